#include "relatorio/Estabilidade.h"

#include <cmath>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Arvores.h"
#include "dados/Blocos.h"
#include "dados/Dados.h"
#include "dados/Familias.h"
#include "dados/Fatores4.h"
#include "dados/Individuos.h"
#include "dados/Locais.h"
#include "runtime/Formato.h"
#include "runtime/Unidades.h"
#include "runtime/Vetor.h"
#include "solucao/Solucao.h"
#include "relatorio/Relatorio.h"

namespace estabilidade {

using CONSTANTES::NINDIVIDUOS;

namespace {
inline bool finito(double v) { return std::isfinite(v); }
inline std::size_t ix(int k) { return static_cast<std::size_t>(k - 1); }  // 1-based number to vector index
}  // namespace

// ---- section 1 ---------------------------------------------------------------

void secao1(int unit, std::initializer_list<RELATORIO::Linha> estimativas,
            std::initializer_list<RELATORIO::Linha> dadas) {
    // The heading in both modes and on both runs; the branch follows the
    // analysis mode alone (the heterogeneous-variance run has set "B").
    RELATORIO::SECAO1TITULO(unit);
    const auto& linhas = PARAMETROS::METODOANALISE == 'R' ? estimativas : dadas;
    RELATORIO::linhasEscrever(unit, linhas);
    for (const RELATORIO::Linha& l : linhas)
        if (!finito(l.valor) || (l.erro && !finito(*l.erro))) RELATORIO::avisoNaoFinito(l.rotulo);
}

double locaisPorGenotipo() {
    // Single precision is part of the result: the counts are converted to
    // reals and divided as such.
    const rt::RealSimples l =
        static_cast<rt::RealSimples>(CONSTANTES::NFATOR4) / static_cast<rt::RealSimples>(CONSTANTES::NFAMILIAS);
    return static_cast<double>(l);
}

double celulasPorGenotipo() {
    // The counts pass through single precision; the quotient does not.
    const double nc = static_cast<double>(static_cast<rt::RealSimples>(CONSTANTES::NFATOR4));
    const double ng = static_cast<double>(static_cast<rt::RealSimples>(CONSTANTES::NFAMILIAS));
    return nc / ng;
}

Parametros parametros(double VF, double Vparc) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    const double b = static_cast<double>(CONSTANTES::NBLOCOS);  // blocks of all locations
    const double l = locaisPorGenotipo();
    const double n = ARVORES::ARVOREMAXIMA;  // plants per plot
    Parametros p;
    p.H2G = VARA / VF;
    p.H2G_DP = RELATORIO::erroPadrao(8.0, p.H2G);
    p.H2MP = VARA / (VARA + Vparc / b + VARQ / l + VARRESIDUAL / (n * b));
    p.ACGEN = std::sqrt(p.H2MP);
    p.RGLOC = VARA / (VARA + VARQ);
    p.CVGI = 100.0 * std::sqrt(VARA) / SOLUCAO::MEDIAGERAL;
    return p;
}

// ---- the trial from the run-wide tables --------------------------------------------

namespace {

// The means of a trial whose fixed levels include its checks: the solution
// of the first record's level for the general mean; for each location the
// solution of the level of its first record (in the order the records are
// stored, file order within a location) whose solution is not exactly 0.
void mediasPrimeiroRegistro(Ensaio& e) {
    using RELATORIO::efeito;
    const int nl = CONSTANTES::NLOCAIS;
    e.MEDIAGERAL = NINDIVIDUOS >= 1 ? efeito(DADOS::B, INDIVIDUOS::INDIVIDUOBLOCO(1)) : 0.0;
    std::vector<double> BMEDIOLOCAL(static_cast<std::size_t>(nl), 0.0);
    for (int i = 1; i <= NINDIVIDUOS; ++i) {
        const int l = INDIVIDUOS::INDIVIDUOLOCAL(i);
        if (l < 1 || l > nl) continue;  // no location: no mean to take
        if (BMEDIOLOCAL[ix(l)] == 0.0) BMEDIOLOCAL[ix(l)] = efeito(DADOS::B, INDIVIDUOS::INDIVIDUOBLOCO(i));
    }
    e.mediasLocais = std::move(BMEDIOLOCAL);
}

}  // namespace

Ensaio ensaioFator4(Medias medias) {
    Ensaio e;
    const int nf = CONSTANTES::NFAMILIAS, nl = CONSTANTES::NLOCAIS, nb = CONSTANTES::NBLOCOS,
              nq = CONSTANTES::NFATOR4;
    e.genotipos.reserve(static_cast<std::size_t>(nf));
    e.g.reserve(static_cast<std::size_t>(nf));
    for (int f = 1; f <= nf; ++f) {
        e.genotipos.push_back(FAMILIAS::FAMILIACODIGO(f));
        e.g.push_back(DADOS::A(f));
    }
    for (int L = 1; L <= nl; ++L) e.locais.push_back(LOCAIS::LOCALCODIGO(L));
    for (int b = 1; b <= nb; ++b) e.blocos.push_back({BLOCOS::BLOCOLOCAL(b), DADOS::B(b)});
    e.celulas.reserve(static_cast<std::size_t>(nq));
    for (int m = 1; m <= nq; ++m)
        e.celulas.push_back(
            {FATORES4::FATOR4LOCAL(m), FATORES4::FATOR4FAMILIA(m), FATORES4::FATOR4CODIGO(m), DADOS::Q(m)});
    e.MEDIAGERAL = SOLUCAO::MEDIAGERAL;
    e.VARA = SOLUCAO::VARA;
    e.VARQ = SOLUCAO::VARQ;
    if (medias == Medias::PrimeiroRegistro) mediasPrimeiroRegistro(e);
    return e;
}

// ---- section 2 ---------------------------------------------------------------

namespace {

// The row layouts, one per table.
constexpr std::string_view LINHATODOS = "(I7,TR2,A7,TR1,5(F10.4,TR1))";
constexpr std::string_view LINHALOCAL = "(TR8,I7,TR2,A7,TR1,5(F10.4,TR1))";  // four values: the row ends there
constexpr std::string_view LINHAMHVG = "(I7,TR1,A8,TR4,F10.4)";
constexpr std::string_view LINHARELATIVA = "(I7,TR1,A8,TR3,2(TR1,F10.4))";  // a measure and the measure x MG
constexpr std::string_view LINHALISTAGEM = "(A7,TR1,F10.4)";

// The sums of the genotypes over their cells, one element per genotype.
struct Somas {
    std::vector<int> NLOCAISFAMILIA;     // cells added
    std::vector<double> ESTABILIDADE;    // sum of 1 / VG
    std::vector<double> ADAPTABILIDADE;  // sum of VG / M(L)
    std::vector<double> ESTAB_ADAPTAB;   // sum of M(L) / VG
    explicit Somas(std::size_t n) : NLOCAISFAMILIA(n, 0), ESTABILIDADE(n, 0.0), ADAPTABILIDADE(n, 0.0),
                                    ESTAB_ADAPTAB(n, 0.0) {}
};

// Slot of the k-th object a table ranks (genotype or cell k).
inline int slot(int k) { return NINDIVIDUOS + k; }

// The list of the genotypes ranked by their values, genotype f in slot
// NINDIVIDUOS + f (valores[f - 1] its key).
void genotiposOrdenar(const Ensaio& e, const std::vector<double>& valores) {
    const int nf = static_cast<int>(e.genotipos.size());
    RELATORIO::listaLimpar(NINDIVIDUOS + nf);
    std::vector<int> slots;
    slots.reserve(static_cast<std::size_t>(nf));
    for (int f = 1; f <= nf; ++f) {
        INDIVIDUOS::INDIVIDUOCODIGO(slot(f)) = e.genotipos[ix(f)];
        INDIVIDUOS::INDIVIDUOFAMILIA(slot(f)) = f;
        INDIVIDUOS::INDIVIDUOVALOR(slot(f)) = valores[ix(f)];
        slots.push_back(slot(f));
    }
    RELATORIO::inserirOrdenados(slots);
}

}  // namespace

// The genotypes over all locations, ranked by g; u+g+gem is g with the mean
// interaction over all the trial's locations, g (VARQ / n + VARA) / VARA,
// whatever the number of locations of the genotype.
void todosLocais(int unit, const Ensaio& e, const Textos& t) {
    genotiposOrdenar(e, e.g);
    RELATORIO::TABELATITULO(unit, t.todos, 2,
                            {"  Ordem Genotipo", "          g      u + g      Ganho Nova Média    u+g+gem"});
    const double nLocais = static_cast<double>(e.locais.size());
    bool naoFinito = false;
    for (RELATORIO::Caminhada w(false); w.proxima();) {
        const double g = w.valor();
        const double AMBIENTEMEDIO = g * (e.VARQ / nLocais + e.VARA) / e.VARA + e.MEDIAGERAL;
        const int f = INDIVIDUOS::INDIVIDUOFAMILIA(w.I);
        rt::write(unit, LINHATODOS,
                  {w.N, e.genotipos[ix(f)], g, g + e.MEDIAGERAL, w.AMEDIO, w.AMEDIO + e.MEDIAGERAL, AMBIENTEMEDIO});
        naoFinito = naoFinito || !finito(g) || !finito(w.AMEDIO) || !finito(AMBIENTEMEDIO);
    }
    if (naoFinito) RELATORIO::avisoNaoFinito(t.todos);
}

namespace {

// M(L): the mean given for the location, else the mean of the solutions of
// the location's blocks.
double mediaLocal(const Ensaio& e, int L) {
    if (!e.mediasLocais.empty()) return e.mediasLocais[ix(L)];
    double BMEDIOLOCAL = 0.0;
    int NBLOCOSLOCAL = 0;
    for (const Bloco& b : e.blocos)
        if (b.local == L) {
            NBLOCOSLOCAL = NBLOCOSLOCAL + 1;
            BMEDIOLOCAL = BMEDIOLOCAL + b.efeito;
        }
    return BMEDIOLOCAL / static_cast<double>(NBLOCOSLOCAL);
}

// The genotypes within each location, ranked by g+ge; each printed row adds
// its cell's genotypic value VG = g+ge + M(L) to the sums of its genotype
// (when `s` is given). Returns the location means.
std::vector<double> porLocalSomando(int unit, const Ensaio& e, const Textos& t, Somas* s) {
    const int nl = static_cast<int>(e.locais.size());
    const int nc = static_cast<int>(e.celulas.size());
    // The cells of each location, in ascending order (the order of insertion
    // that keeps equal values apart).
    std::vector<std::vector<int>> celulasDoLocal(static_cast<std::size_t>(nl));
    for (int m = 1; m <= nc; ++m) celulasDoLocal[ix(e.celulas[ix(m)].local)].push_back(m);

    RELATORIO::TABELATITULO(unit, t.porLocal, 2, {t.cabecalhoPorLocal, "       g+ge     u+g+ge      Ganho Nova Media"});
    std::vector<double> BMEDIOLOCAL(static_cast<std::size_t>(nl), 0.0);
    bool naoFinito = false;
    for (int L = 1; L <= nl; ++L) {
        const double M = BMEDIOLOCAL[ix(L)] = mediaLocal(e, L);
        RELATORIO::listaLimpar(NINDIVIDUOS + nc);
        std::vector<int> slots;
        for (int m : celulasDoLocal[ix(L)]) {
            const Celula& c = e.celulas[ix(m)];
            INDIVIDUOS::INDIVIDUOCODIGO(slot(m)) = e.genotipos[ix(c.genotipo)];
            INDIVIDUOS::INDIVIDUOFAMILIA(slot(m)) = c.genotipo;
            INDIVIDUOS::INDIVIDUOLOCALFAM(slot(m)) = L;
            INDIVIDUOS::INDIVIDUOVALOR(slot(m)) = e.g[ix(c.genotipo)] + c.ge;
            slots.push_back(slot(m));
        }
        RELATORIO::inserirOrdenados(slots);

        rt::write(unit, "(/,A7)", {e.locais[ix(L)]});
        for (RELATORIO::Caminhada w(false); w.proxima();) {
            const double gge = w.valor();
            rt::write(unit, LINHALOCAL, {w.N, INDIVIDUOS::INDIVIDUOCODIGO(w.I), gge, gge + M, w.AMEDIO, w.AMEDIO + M});
            naoFinito = naoFinito || !finito(gge + M) || !finito(w.AMEDIO + M);

            if (s == nullptr) continue;
            const std::size_t F = ix(INDIVIDUOS::INDIVIDUOFAMILIA(w.I));
            const double AUX = gge + M;
            s->ADAPTABILIDADE[F] = s->ADAPTABILIDADE[F] + AUX / M;
            s->ESTAB_ADAPTAB[F] = s->ESTAB_ADAPTAB[F] + M / AUX;
            s->ESTABILIDADE[F] = s->ESTABILIDADE[F] + 1.0 / AUX;
            s->NLOCAISFAMILIA[F] = s->NLOCAISFAMILIA[F] + 1;
        }
    }
    if (naoFinito) RELATORIO::avisoNaoFinito(t.porLocal);
    return BMEDIOLOCAL;
}

// One of the three measure tables: the genotypes ranked by `medida`, the
// measure times the general mean beside it where the table has that column.
template <class Medida>
void tabelaMedida(int unit, const Ensaio& e, std::string_view titulo, std::string_view cabecalho, bool vezesMG,
                  Medida medida) {
    std::vector<double> valores(e.genotipos.size());
    for (std::size_t f = 0; f < valores.size(); ++f) valores[f] = medida(f);
    genotiposOrdenar(e, valores);

    RELATORIO::TABELATITULO(unit, titulo, 2, {cabecalho});
    bool naoFinito = false;
    for (RELATORIO::Caminhada w(false); w.proxima();) {
        const double v = w.valor();
        if (vezesMG)
            rt::write(unit, LINHARELATIVA, {w.N, INDIVIDUOS::INDIVIDUOCODIGO(w.I), v, v * e.MEDIAGERAL});
        else
            rt::write(unit, LINHAMHVG, {w.N, INDIVIDUOS::INDIVIDUOCODIGO(w.I), v});
        naoFinito = naoFinito || !finito(v) || (vezesMG && !finito(v * e.MEDIAGERAL));
    }
    if (naoFinito) RELATORIO::avisoNaoFinito(titulo);
}

void medidas(int unit, const Ensaio& e, const Somas& s) {
    auto n = [&s](std::size_t f) { return static_cast<double>(s.NLOCAISFAMILIA[f]); };
    tabelaMedida(unit, e, "Estabilidade de Valores Geneticos ( MHVG )", "  Ordem   Genotipo        MHVG", false,
                 [&](std::size_t f) { return n(f) / s.ESTABILIDADE[f]; });
    tabelaMedida(unit, e, "Adaptabilidade de Valores Geneticos ( PRVG )", "  Ordem   Genotipo        PRVG    PRVG*MG",
                 true, [&](std::size_t f) { return s.ADAPTABILIDADE[f] / n(f); });
    tabelaMedida(unit, e, "Estabilidade e Adaptabilidade de Valores Geneticos ( MHPRVG )",
                 "  Ordem   Genotipo      MHPRVG  MHPRVG*MG", true,
                 [&](std::size_t f) { return n(f) / s.ESTAB_ADAPTAB[f]; });
}

}  // namespace

Textos textosSafras(std::string_view medias, std::string_view cabecalhoMedias) {
    Textos t;
    t.todos = "Seleção de Genotipos - Todas Safras";
    t.porLocal = "Seleção de Genotipos por Safra";
    t.cabecalhoPorLocal = " Safra    Ordem Genotipo";
    t.medias = medias;
    t.cabecalhoMedias = cabecalhoMedias;
    return t;
}

void secao2Fator4(int unit, const Textos& t) {
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);
    RELATORIO::SECAO2TITULO(unit);
    selecao(unit, ensaioFator4(), t);
    RELATORIO::RELATORIOFECHAR(unit);
}

void selecao(int unit, const Ensaio& e, const Textos& t) {
    todosLocais(unit, e, t);
    Somas s(e.genotipos.size());
    const std::vector<double> BMEDIOLOCAL = porLocalSomando(unit, e, t, &s);
    medidas(unit, e, s);
    interacoes(unit, e, t);
    mediasLocais(unit, e, BMEDIOLOCAL, t);
}

std::vector<double> porLocal(int unit, const Ensaio& e, const Textos& t) {
    return porLocalSomando(unit, e, t, nullptr);
}

// The genotype-by-location effects, unranked. Without a title the heading
// alone follows two empty lines.
void interacoes(int unit, const Ensaio& e, const Textos& t) {
    if (t.interacao.empty())
        rt::write(unit, "(/,/,A)", {t.cabecalhoInteracao});
    else
        RELATORIO::TABELATITULO(unit, t.interacao, 2, {t.cabecalhoInteracao});
    bool naoFinito = false;
    for (const Celula& c : e.celulas) {
        rt::write(unit, LINHALISTAGEM, {c.codigo, c.ge});
        naoFinito = naoFinito || !finito(c.ge);
    }
    if (naoFinito) RELATORIO::avisoNaoFinito(t.interacao.empty() ? t.cabecalhoInteracao : t.interacao);
}

// The location means, unranked.
void mediasLocais(int unit, const Ensaio& e, const std::vector<double>& BMEDIOLOCAL, const Textos& t) {
    RELATORIO::TABELATITULO(unit, t.medias, 2, {t.cabecalhoMedias});
    bool naoFinito = false;
    for (std::size_t L = 0; L < e.locais.size(); ++L) {
        rt::write(unit, LINHALISTAGEM, {e.locais[L], BMEDIOLOCAL[L]});
        naoFinito = naoFinito || !finito(BMEDIOLOCAL[L]);
    }
    if (naoFinito) RELATORIO::avisoNaoFinito(t.medias);
}

}  // namespace estabilidade
