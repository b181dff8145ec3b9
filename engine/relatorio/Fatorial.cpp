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

Parametros parametros(bool latice) {
    using namespace SOLUCAO;
    Parametros p;
    p.VF = VARA + VARC + VARQ;
    if (latice) p.VF += VARP;
    p.VF += VARRESIDUAL;
    p.H2AM = 4.0 * VARA / p.VF;
    p.H2AM_DP = RELATORIO::erroPadrao(32.0, p.H2AM);
    p.H2AF = 4.0 * VARC / p.VF;
    p.H2DOM = 4.0 * VARQ / p.VF;
    p.H2A = 0.5 * (p.H2AM + p.H2AF);
    p.H2G = p.H2A + p.H2DOM;
    p.CVGP = 100.0 * std::sqrt(VARA + VARC + VARQ) / MEDIAGERAL;
    p.CVE = 100.0 * std::sqrt(VARRESIDUAL) / MEDIAGERAL;
    return p;
}

void secao1(int unit, std::initializer_list<RELATORIO::Linha> estimativas,
            std::initializer_list<RELATORIO::Linha> dadas) {
    RELATORIO::SECAO1TITULO(unit);
    RELATORIO::linhasEscrever(unit, PARAMETROS::METODOANALISE == 'R' ? estimativas : dadas);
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
    double KA;
    double KD;
};
Razoes razoes(bool latice) {
    using namespace PARAMETROS;
    if (METODOANALISE == 'R')
        return {(SOLUCAO::VARA + SOLUCAO::VARC) / SOLUCAO::VARRESIDUAL, 3.0 * SOLUCAO::VARQ / SOLUCAO::VARRESIDUAL};
    return {(H2DADO + C2DADO) / (1.0 - H2DADO - C2DADO - C21DADO - (latice ? C22DADO : 0.0)),
            3.0 * C21DADO / (1.0 - H2DADO - C2DADO - C21DADO - C22DADO)};
}

}  // namespace

void tabelaNiveis(int unit, std::string_view titulo, std::string_view cabecalho1, std::string_view cabecalho2,
                  int n, const rt::Vetor<rt::Codigo>& codigo, rt::Vetor<int>& indice,
                  const std::function<double(int j)>& valor, bool comMedia, std::optional<double> media) {
    const double m = media.value_or(SOLUCAO::MEDIAGERAL);
    RELATORIO::listaLimpar(NINDIVIDUOS + n);
    std::vector<int> slots;
    slots.reserve(static_cast<std::size_t>(std::max(n, 0)));
    for (int j = 1; j <= n; ++j) {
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
        if (comMedia)
            itens = {w.N, INDIVIDUOS::INDIVIDUOCODIGO(w.I), w.valor(), m + w.valor(), w.ganho(), m + w.ganho()};
        else
            itens = {w.N, INDIVIDUOS::INDIVIDUOCODIGO(w.I), w.valor(), w.ganho()};
    });
}

void tabelasCruzamentos(int unit) { tabelasCruzamentos(unit, SOLUCAO::MEDIAGERAL, {}); }

void tabelasCruzamentos(int unit, double media, std::string_view cabecalhoNiveis) {
    using namespace CONSTANTES;
    // Males, females and crosses by their effect g: u + g, Ganho, Nova Média.
    const char* const colunas = "          g      u + g      Ganho Nova Média";
    const bool proprio = !cabecalhoNiveis.empty();
    const std::string_view genitor = proprio ? cabecalhoNiveis : "  Ordem Genitor";
    const std::string_view familia = proprio ? cabecalhoNiveis : "  Ordem Familia";
    tabelaNiveis(unit, "Seleção de Machos ", genitor, colunas, NFAMILIAS, FAMILIAS::FAMILIACODIGO,
                 INDIVIDUOS::INDIVIDUOFAMILIA, [](int j) { return DADOS::A(j); }, true, media);
    tabelaNiveis(unit, "Seleção de Femeas ", genitor, colunas, NPARCELAS, PARCELAS::PARCELACODIGO,
                 INDIVIDUOS::INDIVIDUOPARCELA, [](int j) { return DADOS::C(j); }, true, media);
    tabelaNiveis(unit, "Seleção pela CEC ", familia, colunas, NFATOR4, FATORES4::FATOR4CODIGO,
                 INDIVIDUOS::INDIVIDUOFATOR4, [](int j) { return DADOS::Q(j); }, true, media);
    // Crosses by their genotypic value, which holds the mean already: the
    // running mean of the values written so far under "Nova Media".
    tabelaNiveis(
        unit, "Seleção de Cruzamentos", "  Ordem Cruzam.", "        Vgc Nova Media ", NFATOR4,
        FATORES4::FATOR4CODIGO, INDIVIDUOS::INDIVIDUOFATOR4,
        [media](int j) {
            return media + DADOS::Q(j) + efeito(DADOS::A, FATORES4::FATOR4FAMILIA(j)) +
                   efeito(DADOS::C, FATORES4::FATOR4PARCELA(j));
        },
        false, media);
}

namespace {

void individuos(int unit, bool latice, std::string_view cabecalhoRegistro, double m,
                const std::function<double(int)>* ajuste) {
    const Razoes k = razoes(latice);

    // Every record ranked by its additive value a.
    RELATORIO::listaLimpar(NINDIVIDUOS);
    std::vector<int> registros(static_cast<std::size_t>(std::max(NINDIVIDUOS, 0)));
    for (int i = 1; i <= NINDIVIDUOS; ++i) {
        const Registro r = registro(i, latice, ajuste);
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
        const double d = efeito(DADOS::Q, INDIVIDUOFATOR4(i)) + k.KD * registro(i, latice, ajuste).e;
        itens = {w.N, BLOCOS::BLOCOCODIGO(INDIVIDUOBLOCO(i)), FATORES4::FATOR4CODIGO(INDIVIDUOFATOR4(i)),
                 INDIVIDUOARVORE(i), INDIVIDUODIAMETRO(i), a, m + a, w.ganho(), m + w.ganho(), d, a + d};
    });
}

}  // namespace

void tabelaIndividuos(int unit, bool latice, std::string_view cabecalhoRegistro) {
    individuos(unit, latice, cabecalhoRegistro, SOLUCAO::MEDIAGERAL, nullptr);
}

void tabelaIndividuos(int unit, bool latice, std::string_view cabecalhoRegistro, double media,
                      const std::function<double(int i)>& ajuste) {
    individuos(unit, latice, cabecalhoRegistro, media, &ajuste);
}

}  // namespace fatorial
