#include "relatorio/MeiosIrmaos.h"

#include <algorithm>
#include <cmath>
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
#include "runtime/Formato.h"
#include "solucao/Solucao.h"

namespace meiosIrmaos {

using CONSTANTES::NFAMILIAS;
using CONSTANTES::NINDIVIDUOS;
using RELATORIO::efeito;
using SOLUCAO::VARA;
using SOLUCAO::VARC;
using SOLUCAO::VARQ;
using SOLUCAO::VARRESIDUAL;

// ---- section 1 ---------------------------------------------------------------

void secao1(int unit, std::initializer_list<RELATORIO::Linha> estimativas, std::initializer_list<Proporcao> dadas,
            bool avisos) {
    if (CONSTANTES::MODOBLUPHET == 0) RELATORIO::SECAO1TITULO(unit);
    switch (RELATORIO::secao1Ramo()) {
    case RELATORIO::Secao1::Estimada:
        if (avisos)
            RELATORIO::linhasConferidas(unit, estimativas);
        else
            RELATORIO::linhasEscrever(unit, estimativas);
        PARAMETROS::H2DADO = 0.75 * VARA / VARRESIDUAL;
        break;
    case RELATORIO::Secao1::Dada: {
        // The proportions print as they stand on entry; H2DADO changes after.
        const double h2 = PARAMETROS::H2DADO;
        RELATORIO::VALORESCREVER(unit, "   h2          = ", h2);
        for (const Proporcao& p : dadas) RELATORIO::VALORESCREVER(unit, p.rotulo, p.valor);
        RELATORIO::VALORESCREVER(unit, "   Média geral = ", SOLUCAO::MEDIAGERAL);
        // 1 - 0.25·h2 - the further proportions, 0 when they sum to 1 up to
        // rounding (the weight is then not finite).
        std::vector<double> subtraendos{0.25 * h2};
        for (const Proporcao& p : dadas) subtraendos.push_back(p.valor);
        PARAMETROS::H2DADO = 0.75 * h2 / RELATORIO::diferenca(1.0, subtraendos);
        break;
    }
    case RELATORIO::Secao1::Omitida:
        // The re-run takes the weight from the components.
        PARAMETROS::H2DADO = 0.75 * VARA / VARRESIDUAL;
        break;
    }
}

// ---- values two models share ---------------------------------------------------

ParametrosFator4 parametrosFator4(double divisorW) {
    const double nb = static_cast<double>(CONSTANTES::NBLOCOS);
    const double n = ARVORES::ARVOREMAXIMA;  // plants per plot (or per pair)
    // Interaction cells per family (locations, or blocks, per family): a
    // real quotient, fractional when the families are unevenly spread.
    const double L = static_cast<double>(CONSTANTES::NFATOR4) / static_cast<double>(NFAMILIAS);
    ParametrosFator4 p;
    p.VE = VARRESIDUAL - 0.75 * VARA;
    p.VF = ((VARA + VARC) + p.VE) + VARQ;
    p.H2A = VARA / p.VF;
    p.H2A_DP = RELATORIO::erroPadrao(32.0, p.H2A);
    p.H2MP = 0.25 * VARA / (0.25 * VARA + VARC / divisorW + VARQ / L + VARRESIDUAL / (n * nb));
    p.ACPROG = std::sqrt(p.H2MP);
    p.PEV = (1.0 - p.H2MP) * VARA * 0.25;
    return p;
}

ParametrosInteracao parametrosInteracao() {
    ParametrosInteracao p;
    p.VE = VARRESIDUAL - 0.75 * VARA;
    p.VF = VARA + VARC + p.VE;
    p.H2A = VARA / p.VF;
    p.H2A_DP = RELATORIO::erroPadrao(32.0, p.H2A);
    return p;
}

// ---- section 2: the records' values ---------------------------------------------

namespace {

// What the model fitted to record i beyond `inicio` (q·A(f) + B(b) for a,
// B(b) + a for d): inicio + C(p) + Q(k) + P(m), each where `termos` names
// it, summed in this order.
double ajustado(int i, double inicio, Termos termos) {
    using namespace INDIVIDUOS;
    double s = inicio;
    if (termos.C) s = s + efeito(DADOS::C, INDIVIDUOPARCELA(i));
    if (termos.Q) s = s + efeito(DADOS::Q, INDIVIDUOFATOR4(i));
    if (termos.P) s = s + efeito(DADOS::P, INDIVIDUOFATOR5(i));
    return s;
}

double valorComTermos(int i, double q, Termos termos) {
    using namespace INDIVIDUOS;
    const double qA = q * efeito(DADOS::A, INDIVIDUOFAMILIA(i));
    return qA + PARAMETROS::H2DADO *
                    (INDIVIDUODIAMETRO(i) - ajustado(i, qA + efeito(DADOS::B, INDIVIDUOBLOCO(i)), termos));
}

double desvioTermos(int i, double a, Termos termos) {
    using namespace INDIVIDUOS;
    return PARAMETROS::H2DADO *
           (INDIVIDUODIAMETRO(i) - ajustado(i, efeito(DADOS::B, INDIVIDUOBLOCO(i)) + a, termos));
}

constexpr Termos PARCELA{.C = true};
constexpr Termos FATOR4{.C = true, .Q = true};

}  // namespace

ValorIndividual valorComParcela(double q) {
    return [q](int i) { return valorComTermos(i, q, PARCELA); };
}

double desvioComParcela(int i, double a) { return desvioTermos(i, a, PARCELA); }

ValorIndividual valorSemParcela(double q) {
    return [q](int i) {
        using namespace INDIVIDUOS;
        const double qA = q * efeito(DADOS::A, INDIVIDUOFAMILIA(i));
        return qA + PARAMETROS::H2DADO * (INDIVIDUODIAMETRO(i) - qA - efeito(DADOS::B, INDIVIDUOBLOCO(i)));
    };
}

ValorIndividual valorComFator4(double q) {
    return [q](int i) { return valorComTermos(i, q, FATOR4); };
}

double desvioComFator4(int i, double a) { return desvioTermos(i, a, FATOR4); }

Desvio desvioComTermos(Termos termos) {
    return [termos](int i, double a) { return desvioTermos(i, a, termos); };
}

void valoresIndividuais(const ValorIndividual& a) {
    RELATORIO::listaLimpar(NINDIVIDUOS);
    std::vector<int> slots(static_cast<std::size_t>(std::max(NINDIVIDUOS, 0)));
    for (int i = 1; i <= NINDIVIDUOS; ++i) {
        INDIVIDUOS::INDIVIDUOVALOR(i) = a(i);
        slots[static_cast<std::size_t>(i - 1)] = i;
    }
    RELATORIO::inserirOrdenados(slots);
}

void valoresIndividuais(double q, Termos termos) {
    valoresIndividuais([q, termos](int i) { return valorComTermos(i, q, termos); });
}

ValorIndividual valorComTermos(double q, Termos termos) {
    return [q, termos](int i) { return valorComTermos(i, q, termos); };
}

// ---- families of several populations ----------------------------------------------

namespace {
double populacao(int i) { return efeito(DADOS::Q, INDIVIDUOS::INDIVIDUOFATOR4(i)); }
}  // namespace

ValorIndividual valorComPopulacao(double q, Termos termos) {
    return [q, termos](int i) { return valorComTermos(i, q, termos) + populacao(i); };
}

Desvio desvioComPopulacao(Termos termos) {
    return [termos](int i, double a) {
        using namespace INDIVIDUOS;
        return PARAMETROS::H2DADO *
               (INDIVIDUODIAMETRO(i) - ajustado(i, (efeito(DADOS::B, INDIVIDUOBLOCO(i)) + a) - populacao(i), termos));
    };
}

double genitorComPopulacao(int f) {
    return efeito(DADOS::Q, FAMILIAS::FAMILIAFATOR4(f)) + efeito(DADOS::A, f);
}

void tabelaProcedencias(int unit) {
    using CONSTANTES::NFATOR4;
    const int inicio = NINDIVIDUOS + NFAMILIAS;
    RELATORIO::slotsRanquear(inicio + NFATOR4, inicio + 1, NFATOR4, [](int k, int s) {
        INDIVIDUOS::INDIVIDUOCODIGO(s) = FATORES4::FATOR4CODIGO(k);
        INDIVIDUOS::INDIVIDUOFATOR4(s) = k;
        return efeito(DADOS::Q, k);
    });
    constexpr std::string_view titulo = "Seleção de Procedencias";
    RELATORIO::TABELATITULO(unit, titulo, 2, {"  Ordem    Proc", "          g      u + g      Ganho Nova Média"});
    const double m = SOLUCAO::MEDIAGERAL;
    RELATORIO::linhasTabela(unit, titulo, "(I7,TR1,A7,TR1,5(F10.4,TR1))",
                            [m](const RELATORIO::Caminhada& w, std::vector<rt::Item>& itens) {
                                itens.insert(itens.end(), {w.N, FATORES4::FATOR4CODIGO(INDIVIDUOS::INDIVIDUOFATOR4(w.I)),
                                                           w.valor(), w.valor() + m, w.ganho(), w.ganho() + m});
                            });
}

void secao2Procedencias(int unit, double q, Termos termos) {
    static constexpr Colunas COLUNAS{.arvore = true,
                                     .dgNaReexecucao = false,
                                     .cabecalhoIndividuos = "  Ordem   Bloco Familia    Proc  Árvore",
                                     .avisos = true,
                                     .tituloSecao2 = false,
                                     .fator4NosIndividuos = true,
                                     .valorGenitor = genitorComPopulacao};
    RELATORIO::SECAO2TITULO(unit);
    tabelaProcedencias(unit);
    valoresIndividuais(valorComPopulacao(q, termos));
    tabelas(unit, COLUNAS, desvioComPopulacao(termos));
}

// ---- section 2: the tables ---------------------------------------------------------

namespace {

// The two record shapes of the tables. A record row is Ordem, Bloco,
// Familia, the tree number where the records carry one, then its values; a
// parent's row in the table of both generations has the integer 0 under
// Bloco (and under Árvore). Each shape has one layout per row kind; a row
// ends after its last item.
struct FormaRegistro {
    bool arvore;
    std::string_view cabecalho;  // heading over Ordem and the record's columns
    std::string_view registro;   // a record's row, up to eight values
    std::string_view genitor;    // a parent's row among the records
};
constexpr FormaRegistro COMARVORE{true, "  Ordem   Bloco Familia  Árvore", "(I7,TR1,2(A7,TR1),I7,TR1,8(F10.4,TR1))",
                                  "(2(I7,TR1),A7,TR1,I7,TR1,5(F10.4,TR1))"};
constexpr FormaRegistro SEMARVORE{false, "  Ordem   Bloco Familia", "(I7,TR1,2(A7,TR1),8(F10.4,TR1))",
                                  "(2(I7,TR1),A7,TR1,5(F10.4,TR1))"};
// A record's row of the individuals' table with its factor-4 code after the
// family's, by shape.
constexpr std::string_view REGISTROCOMFATOR4[] = {"(I7,TR1,3(A7,TR1),8(F10.4,TR1))",
                                                  "(I7,TR1,3(A7,TR1),I7,TR1,8(F10.4,TR1))"};

// Appends a row's items one by one: a row of a big table is built tens of
// thousands of times, and an insertion of a list costs a call each time.
template <class... Valores>
void anexar(std::vector<rt::Item>& itens, Valores... valores) {
    (itens.emplace_back(valores), ...);
}

// Starts the items of a row whose first columns are those of slot s: a
// record's block code, or 0 for a parent's slot, its family code and, in
// the shape with trees, its tree number (0 in a parent's slot).
void colunasDoRegistro(std::vector<rt::Item>& itens, const FormaRegistro& forma, int ordem, int s) {
    itens.clear();
    itens.push_back(ordem);
    if (s > NINDIVIDUOS)
        itens.push_back(0);
    else
        itens.push_back(BLOCOS::BLOCOCODIGO(INDIVIDUOS::INDIVIDUOBLOCO(s)));
    itens.push_back(FAMILIAS::FAMILIACODIGO(INDIVIDUOS::INDIVIDUOFAMILIA(s)));
    if (forma.arvore) itens.push_back(INDIVIDUOS::INDIVIDUOARVORE(s));
}

}  // namespace

void tabelas(int unit, const Colunas& colunas, const Desvio& desvio, std::optional<double> media) {
    const double m = media.value_or(SOLUCAO::MEDIAGERAL);
    const bool comDG = colunas.dgNaReexecucao || CONSTANTES::MODOBLUPHET != 1;
    const FormaRegistro& forma = colunas.arvore ? COMARVORE : SEMARVORE;
    const std::string_view registro =
        colunas.fator4NosIndividuos ? REGISTROCOMFATOR4[colunas.arvore ? 1 : 0] : forma.registro;
    std::vector<rt::Item> itens;  // the items of the row being written
    itens.reserve(13);
    // Each layout parsed once for its tens of thousands of rows.
    const rt::Formato linhaRegistro(registro);

    // Individuals, ranked by a: f, a, u+a, Ganho, Nova Média, Ne, then d and g.
    if (colunas.tituloSecao2) RELATORIO::SECAO2TITULO(unit);
    const std::string_view cabecalho =
        colunas.cabecalhoIndividuos.empty() ? forma.cabecalho : colunas.cabecalhoIndividuos;
    RELATORIO::TABELATITULO(unit, "Seleção de Indivíduos", 2,
                            {cabecalho, "          f          a", "        u+a      Ganho Nova Média",
                             comDG ? "         Ne          d          g" : "         Ne"});
    // Within-family coefficient of the deviation d: 0.5·Va/Ve (not finite
    // when the residual equals 0.75·Va up to rounding).
    PARAMETROS::H2DADO = 0.5 * VARA / RELATORIO::diferenca(VARRESIDUAL, {0.75 * VARA});
    bool naoFinito = false;
    for (RELATORIO::Caminhada w(true); w.proxima();) {
        const int i = w.I;
        const double a = w.valor();
        colunasDoRegistro(itens, forma, w.N, i);
        if (colunas.fator4NosIndividuos)
            itens.insert(itens.begin() + 3, FATORES4::FATOR4CODIGO(INDIVIDUOS::INDIVIDUOFATOR4(i)));
        anexar(itens, INDIVIDUOS::INDIVIDUODIAMETRO(i), a, a + m, w.ganho(), w.ganho() + m, w.TAMANHOEFETIVO);
        if (comDG) {
            const double d = desvio(i, a);
            anexar(itens, d, a + d);
        }
        naoFinito = naoFinito || RELATORIO::temNaoFinito(itens);
        rt::write(unit, linhaRegistro, itens);
    }
    if (naoFinito && colunas.avisos) RELATORIO::avisoNaoFinito("Seleção de Indivíduos");

    // Parents: each family's common parent, ranked by its own additive value
    // A (not q·A).
    std::vector<int> genitores =
        RELATORIO::tabelaGenitores(unit, "Seleção de Genitores", {"  Ordem Genitor", "          a      Ganho Nova Média"},
                                   colunas.avisos, "A7", m, colunas.valorGenitor);

    // Overlapping generations: parents inserted first, so that a parent
    // precedes a record of equal value; nothing is recomputed.
    RELATORIO::listaLimpar(NINDIVIDUOS + NFAMILIAS);
    std::vector<int> todos = std::move(genitores);
    todos.reserve(todos.size() + static_cast<std::size_t>(std::max(NINDIVIDUOS, 0)));
    for (int i = 1; i <= NINDIVIDUOS; ++i) todos.push_back(i);
    RELATORIO::inserirOrdenados(todos);
    const FormaRegistro& geracoes = colunas.geracoesSemArvore ? SEMARVORE : forma;
    RELATORIO::TABELATITULO(
        unit, "Seleção com Sobreposição de Gerações", 3,
        {colunas.cabecalhoGeracoes.empty() ? geracoes.cabecalho : colunas.cabecalhoGeracoes,
         "          a      Ganho Nova Média"});
    naoFinito = false;
    const rt::Formato linhaGeracoes(geracoes.registro), linhaGenitor(geracoes.genitor);
    for (RELATORIO::Caminhada w(false); w.proxima();) {
        colunasDoRegistro(itens, geracoes, w.N, w.I);
        anexar(itens, w.valor(), w.ganho(), w.ganho() + m);
        naoFinito = naoFinito || RELATORIO::temNaoFinito(itens);
        rt::write(unit, w.I > NINDIVIDUOS ? linhaGenitor : linhaGeracoes, itens);
    }
    if (naoFinito && colunas.avisos) RELATORIO::avisoNaoFinito("Seleção com Sobreposição de Gerações");
}

void tabelaIndividuos(int unit, std::string_view titulo, std::initializer_list<std::string_view> cabecalho) {
    const double m = SOLUCAO::MEDIAGERAL;
    RELATORIO::TABELATITULO(unit, titulo, 2, cabecalho);
    RELATORIO::linhasTabela(unit, titulo, COMARVORE.registro,
                            [m](const RELATORIO::Caminhada& w, std::vector<rt::Item>& itens) {
                                colunasDoRegistro(itens, COMARVORE, w.N, w.I);
                                itens.insert(itens.end(), {INDIVIDUOS::INDIVIDUODIAMETRO(w.I), w.valor(),
                                                           w.valor() + m, w.ganho(), w.novaMedia()});
                            });
}

void secao2ComCoeficiente(int unit, bool arvore, double w, const ValorIndividual& a, const Desvio& d) {
    secao2ComCoeficiente(unit, {.arvore = arvore, .dgNaReexecucao = true}, w, a, d);
}

void secao2ComCoeficiente(int unit, const Colunas& colunas, double w, const ValorIndividual& a, const Desvio& d) {
    const double h2Entrada = PARAMETROS::H2DADO;
    PARAMETROS::H2DADO = w;
    valoresIndividuais(a);
    Colunas c = colunas;
    c.dgNaReexecucao = true;
    tabelas(unit, c, d);
    PARAMETROS::H2DADO = h2Entrada;
}

}  // namespace meiosIrmaos
