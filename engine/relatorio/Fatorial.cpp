/*
 * Builds the numbers and ranked tables of a report on crosses between male and female parents.
 * Variance components and given proportions become variance ratios in section 1; the effects A, C
 * and Q of males, females and crosses then feed the level tables, and the records get additive and
 * dominance values of their own. Each ranked table runs through the same steps: write a value into
 * each slot, insert the slots in order, print the heading, then walk the list. The slots and the
 * list are run-wide state that the next table overwrites, so one table must be printed before
 * another is filled.
 */
#include "relatorio/Fatorial.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Blocos.h"
#include "dados/Dados.h"
#include "dados/Familias.h"
#include "dados/Fatores4.h"
#include "dados/Individuos.h"
#include "dados/Parcelas.h"
#include "runtime/Formato.h"
#include "solucao/Solucao.h"

namespace fatorial {

using CONSTANTES::NINDIVIDUOS;
using RELATORIO::efeito;

// ---- section 1 ---------------------------------------------------------------

Parametros parametros(bool latice, double Fm, double Ff) {
    using namespace SOLUCAO;
    // Each factor is formed first and then multiplied into its term; with
    // Fm = Ff = 0 they are 4 and 2 exactly, with Fm = Ff = 1 they are 2 and 1.
    const double kM = 4.0 / (1.0 + Fm), kF = 4.0 / (1.0 + Ff), kFM = 4.0 / ((1.0 + Fm) * (1.0 + Ff));
    // With Fm = Ff = 0, VARA 10, VARC 8, VARQ 4 and VARRESIDUAL 78 outside a lattice, VF is 100,
    // H2AM 0.40, H2AF 0.32, H2DOM 0.16, H2A 0.36 and H2G 0.52. VA is then 36, so H2A is also VA /
    // VF.
    Parametros p;
    p.VF = VARA + VARC + VARQ;
    // VARP counts only for a lattice; otherwise it stays out of VF and so out of every ratio
    // below, whatever it holds.
    if (latice) p.VF += VARP;
    p.VF += VARRESIDUAL;
    p.VA = (2.0 / (1.0 + Fm)) * VARA + (2.0 / (1.0 + Ff)) * VARC;
    p.H2AM = kM * VARA / p.VF;
    p.H2AM_DP = RELATORIO::erroPadrao(32.0, p.H2AM);
    p.H2AF = kF * VARC / p.VF;
    p.H2DOM = kFM * VARQ / p.VF;
    p.H2A = 0.5 * (p.H2AM + p.H2AF);
    p.H2G = p.H2A + p.H2DOM;
    p.CVGP = 100.0 * std::sqrt(VARA + VARC + VARQ) / MEDIAGERAL;
    p.CVE = 100.0 * std::sqrt(VARRESIDUAL) / MEDIAGERAL;
    return p;
}

// The multipliers come from the caller instead of inbreeding coefficients, and VARP and VARU are
// in VF unconditionally, so a model lacking either term needs it to be 0 here.
ParametrosFatores parametrosFatores(const Fatores& k) {
    using namespace SOLUCAO;
    ParametrosFatores p;
    p.VF = VARA + VARC + VARQ + VARP + VARU + VARRESIDUAL;
    p.C2M = VARA / p.VF;
    p.C2M_DP = RELATORIO::erroPadrao(8.0, p.C2M);
    // The share of VF that is not residual, equal to 1 - VARRESIDUAL / VF apart from rounding.
    p.R = (VARA + VARC + VARQ + VARP + VARU) / p.VF;
    p.H2AM = k.kM * p.C2M;
    p.H2AF = (k.kF * VARC) / p.VF;
    p.H2A = (p.H2AM + p.H2AF) * 0.5;
    p.H2DOM = (k.kFM * VARQ) / p.VF;
    p.H2G = p.H2A + p.H2DOM;
    return p;
}

void secao1(int unit, std::initializer_list<RELATORIO::Linha> estimativas,
            std::initializer_list<RELATORIO::Linha> dadas) {
    RELATORIO::secao1Escrever(unit, estimativas, dadas);
}

double pesoDentroParcela() {
    using namespace PARAMETROS;
    // Only 'R' reads the estimated components; every other mode works from the given proportions,
    // where H2DADO enters the divisor at a quarter of its value.
    if (METODOANALISE == 'R') return 0.75 * SOLUCAO::VARA / SOLUCAO::VARRESIDUAL;
    const double h = H2DADO;
    return 0.75 * h / RELATORIO::diferenca(1.0, {0.25 * h, C2DADO, C21DADO, C22DADO, C24DADO});
}

// ---- section 2 ---------------------------------------------------------------

namespace {

// The row of a ranked level: Ordem, code, then up to five values.
constexpr const char* LINHANIVEL = "(I7,TR1,A7,TR1,5(F10.4,TR1))";
// The row of a record: Ordem, block, cross, tree, then eight values.
constexpr const char* LINHAREGISTRO = "(I7,TR1,2(A7,TR1),I7,TR1,8(F10.4,TR1))";

// The parental part A(m) + C(f) of record i and its residual.
struct Registro {
    double parental;  // A(m) + C(f)
    double e;         // y - (Q(k) + parental + B(b) [+ P(s)]), or y - ajuste(i) when the model gives it
};
// The parental part is formed even when ajusteModelo supplies the fitted value, because the caller
// adds it to the weighted residual.
Registro registro(int i, bool latice, const std::function<double(int)>* ajusteModelo = nullptr) {
    using namespace INDIVIDUOS;
    Registro r;
    r.parental = efeito(DADOS::A, INDIVIDUOFAMILIA(i)) + efeito(DADOS::C, INDIVIDUOPARCELA(i));
    double ajuste;
    if (ajusteModelo != nullptr) {
        ajuste = (*ajusteModelo)(i);
    } else {
        ajuste = efeito(DADOS::Q, INDIVIDUOFATOR4(i)) + r.parental + efeito(DADOS::B, INDIVIDUOBLOCO(i));
        if (latice) ajuste += efeito(DADOS::P, INDIVIDUOFATOR5(i));
    }
    r.e = INDIVIDUODIAMETRO(i) - ajuste;
    return r;
}

// The within-cross ratio ka and the dominance ratio kd (C22DADO: the
// lattice's incomplete blocks, always in kd, in ka only for the lattice).
struct Razoes {
    // KA weights the residual in the additive value a, KD in the dominance value d.
    double KA;
    double KD;
};
Razoes razoes(bool latice) {
    using namespace PARAMETROS;
    if (METODOANALISE == 'R')
        return {(SOLUCAO::VARA + SOLUCAO::VARC) / SOLUCAO::VARRESIDUAL, 3.0 * SOLUCAO::VARQ / SOLUCAO::VARRESIDUAL};
    // With H2DADO 0.1, C2DADO 0.1, C21DADO 0.05 and C22DADO 0.05, KA is 0.2 / 0.75 = 0.267 outside
    // a lattice and 0.2 / 0.70 = 0.286 in one; KD is 0.15 / 0.70 = 0.214 in both.
    return {(H2DADO + C2DADO) / RELATORIO::diferenca(1.0, {H2DADO, C2DADO, C21DADO, latice ? C22DADO : 0.0}),
            3.0 * C21DADO / RELATORIO::diferenca(1.0, {H2DADO, C2DADO, C21DADO, C22DADO})};
}

}  // namespace

// Levels borrow the record slots above NINDIVIDUOS, leaving the real records untouched. The code,
// value and indice arrays must therefore reach NINDIVIDUOS + n.
void tabelaNiveis(int unit, std::string_view titulo, std::string_view cabecalho1, std::string_view cabecalho2,
                  int n, const rt::Vetor<rt::Codigo>& codigo, rt::Vetor<int>& indice,
                  const std::function<double(int j)>& valor, bool comMedia, std::optional<double> media) {
    const double m = media.value_or(SOLUCAO::MEDIAGERAL);
    RELATORIO::listaLimpar(NINDIVIDUOS + n);
    std::vector<int> slots;
    // A negative n would turn into a huge unsigned size and make reserve throw; clamped to 0, it
    // gives a table without rows.
    slots.reserve(static_cast<std::size_t>(std::max(n, 0)));
    for (int j = 1; j <= n; ++j) {
        // With 1000 records, level 3 uses slot 1003.
        const int s = NINDIVIDUOS + j;
        INDIVIDUOS::INDIVIDUOCODIGO(s) = codigo(j);
        indice(s) = j;
        INDIVIDUOS::INDIVIDUOVALOR(s) = valor(j);
        slots.push_back(s);
    }
    RELATORIO::inserirOrdenados(slots);
    RELATORIO::TABELATITULO(unit, titulo, 2, {cabecalho1, cabecalho2});
    // A number that is not finite gets one warning naming the table.
    RELATORIO::linhasTabela(unit, titulo, LINHANIVEL, [m, comMedia](const RELATORIO::Caminhada& w, auto& itens) {
        // Without comMedia, m is left out of the row; a value that already holds the mean would
        // otherwise count it twice.
        if (comMedia)
            itens = {w.N, INDIVIDUOS::INDIVIDUOCODIGO(w.I), w.valor(), m + w.valor(), w.ganho(), m + w.ganho()};
        else
            itens = {w.N, INDIVIDUOS::INDIVIDUOCODIGO(w.I), w.valor(), w.ganho()};
    });
}

// Both pointers in niveis are dereferenced here, so neither may be null.
void tabelaNiveis(int unit, const Cabecalho& cabecalho, const Niveis& niveis, bool comMedia,
                  std::optional<double> media) {
    tabelaNiveis(unit, cabecalho.titulo, cabecalho.esquerdo, cabecalho.direito, niveis.n, *niveis.codigo,
                 *niveis.indice, niveis.valor, comMedia, media);
}

Niveis cruzamentosVgc(std::optional<double> media) {
    // The lambda keeps its own copy of media, so it stays valid after the return; without one,
    // MEDIAGERAL is read when each value is asked for. A mean of 20 with Q 0.5, A 1.2 and C -0.3
    // gives 21.4.
    return {CONSTANTES::NFATOR4, &FATORES4::FATOR4CODIGO, &INDIVIDUOS::INDIVIDUOFATOR4, [media](int k) {
                return media.value_or(SOLUCAO::MEDIAGERAL) + DADOS::Q(k) +
                       efeito(DADOS::A, FATORES4::FATOR4FAMILIA(k)) + efeito(DADOS::C, FATORES4::FATOR4PARCELA(k));
            }};
}

void tabelasCruzamentos(int unit, const Cabecalhos& cabecalhos, const Niveis& quarta, std::optional<double> media) {
    using namespace CONSTANTES;
    // Males, females and crosses by their effect g: u + g, Ganho, Nova Média.
    tabelaNiveis(unit, cabecalhos.machos,
                 {NFAMILIAS, &FAMILIAS::FAMILIACODIGO, &INDIVIDUOS::INDIVIDUOFAMILIA, [](int j) { return DADOS::A(j); }},
                 true, media);
    tabelaNiveis(unit, cabecalhos.femeas,
                 {NPARCELAS, &PARCELAS::PARCELACODIGO, &INDIVIDUOS::INDIVIDUOPARCELA, [](int j) { return DADOS::C(j); }},
                 true, media);
    // Crosses are ranked here by Q alone, without their parents' effects, so the order can differ
    // from that of a table ranked by Vgc.
    tabelaNiveis(unit, cabecalhos.cec,
                 {NFATOR4, &FATORES4::FATOR4CODIGO, &INDIVIDUOS::INDIVIDUOFATOR4, [](int j) { return DADOS::Q(j); }},
                 true, media);
    // The fourth: the value and its running mean (under "Nova Media" when
    // the value holds the mean already, as the crosses' Vgc does).
    tabelaNiveis(unit, cabecalhos.quarta, quarta, false, media);
}

void tabelasCruzamentos(int unit) { tabelasCruzamentos(unit, SOLUCAO::MEDIAGERAL, {}); }

void tabelasCruzamentos(int unit, double media, std::string_view cabecalhoNiveis) {
    const char* const colunas = "          g      u + g      Ganho Nova Média";
    // A heading given by the caller replaces those of the first three tables; the fourth keeps its
    // own.
    const bool proprio = !cabecalhoNiveis.empty();
    const std::string_view genitor = proprio ? cabecalhoNiveis : "  Ordem Genitor";
    const std::string_view familia = proprio ? cabecalhoNiveis : "  Ordem Familia";
    tabelasCruzamentos(unit,
                       {{"Seleção de Machos ", genitor, colunas},
                        {"Seleção de Femeas ", genitor, colunas},
                        {"Seleção pela CEC ", familia, colunas},
                        {"Seleção de Cruzamentos", "  Ordem Cruzam.", "        Vgc Nova Media "}},
                       cruzamentosVgc(media), media);
}

namespace {

// Works in two passes, since ranks and running means need every record's value in the list before
// the first row is printed.
void individuos(int unit, bool latice, std::string_view cabecalhoRegistro, double m,
                const std::function<double(int)>* ajuste) {
    const Razoes k = razoes(latice);

    // Every record ranked by its additive value a.
    RELATORIO::listaLimpar(NINDIVIDUOS);
    std::vector<int> registros(static_cast<std::size_t>(std::max(NINDIVIDUOS, 0)));
    for (int i = 1; i <= NINDIVIDUOS; ++i) {
        const Registro r = registro(i, latice, ajuste);
        // A parental part of 1.5, KA 0.25 and a residual of 4 give a = 2.5.
        INDIVIDUOS::INDIVIDUOVALOR(i) = r.parental + k.KA * r.e;
        registros[static_cast<std::size_t>(i - 1)] = i;
    }
    RELATORIO::inserirOrdenados(registros);

    // Ordem, block, cross, tree; f, a, u+a, Ganho, Nova Média; d, g.
    const char* const titulo = "Seleção de Indivíduos";
    RELATORIO::TABELATITULO(unit, titulo, 2,
                            {cabecalhoRegistro, "          f          a", "        u+a      Ganho Nova Média",
                             "          d          g"});
    RELATORIO::linhasTabela(unit, titulo, LINHAREGISTRO, [&](const RELATORIO::Caminhada& w, auto& itens) {
        using namespace INDIVIDUOS;
        const int i = w.I;
        const double a = w.valor();
        // The residual is formed again rather than stored, so ajuste is called twice per record
        // and must return the same value both times. With Q 0.4, KD 0.2 and a residual of 4, d is
        // 1.2; added to an a of 2.5, the last column shows 3.7.
        const double d = efeito(DADOS::Q, INDIVIDUOFATOR4(i)) + k.KD * registro(i, latice, ajuste).e;
        itens = {w.N, BLOCOS::BLOCOCODIGO(INDIVIDUOBLOCO(i)), FATORES4::FATOR4CODIGO(INDIVIDUOFATOR4(i)),
                 INDIVIDUOARVORE(i), INDIVIDUODIAMETRO(i), a, m + a, w.ganho(), m + w.ganho(), d, a + d};
    });
}

}  // namespace

void tabelaIndividuos(int unit, bool latice, std::string_view cabecalhoRegistro) {
    individuos(unit, latice, cabecalhoRegistro, SOLUCAO::MEDIAGERAL, nullptr);
}

// The address of ajuste is used only during this call. An empty function would still be called,
// since only the pointer is tested, and would throw std::bad_function_call.
void tabelaIndividuos(int unit, bool latice, std::string_view cabecalhoRegistro, double media,
                      const std::function<double(int i)>& ajuste) {
    individuos(unit, latice, cabecalhoRegistro, media, &ajuste);
}

}  // namespace fatorial
