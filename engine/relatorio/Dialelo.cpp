/*
 * Writes the reports of crosses between parents: the variance lines, the weights derived from
 * them, and the ranked tables of crosses, plants and parents. A Cruzamentos value tells the tables
 * which columns hold the crosses, so the same code serves crosses kept as factor-4 levels or as
 * plot levels. Records use slots 1 to NINDIVIDUOS, parents the next NFAMILIAS and crosses the K
 * after those. The tables share one ranked list and the value column, so their order matters: a
 * table that only walks the list needs the right ranking made just before it.
 */
#include "relatorio/Dialelo.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Blocos.h"
#include "dados/Dados.h"
#include "dados/Familias.h"
#include "dados/Fatores4.h"
#include "dados/Individuos.h"
#include "dados/Parcelas.h"
#include "runtime/Codigo.h"
#include "runtime/Parada.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"
#include "relatorio/Relatorio.h"

namespace dialelo {

using CONSTANTES::NFAMILIAS;
using CONSTANTES::NINDIVIDUOS;
using RELATORIO::efeito;

// ---- the crosses of a model ------------------------------------------------------

Cruzamentos cruzamentosFator4() {
    // The entries are accessors, not data: count, code, father, mother, effect, the record's cross
    // index and the cross's record count. The family column of the level serves as the mother.
    return {CONSTANTES::NFATOR4,   &FATORES4::FATOR4CODIGO,      &FATORES4::FATOR4PAI, &FATORES4::FATOR4FAMILIA,
            &DADOS::Q,             &INDIVIDUOS::INDIVIDUOFATOR4, &FATORES4::FATOR4INDIVIDUOS};
}

// The same entries over the plot column, with the cross effect in C instead of Q. A change in the
// order of the entries has to be made in both functions.
Cruzamentos cruzamentosParcela() {
    return {CONSTANTES::NPARCELAS, &PARCELAS::PARCELACODIGO,      &PARCELAS::PARCELAPAI, &PARCELAS::PARCELAFAMILIA,
            &DADOS::C,             &INDIVIDUOS::INDIVIDUOPARCELA, &PARCELAS::PARCELAINDIVIDUOS};
}

// ---- section 1 ---------------------------------------------------------------

namespace {
// A line of section 1, and the warning when its value or its error is not
// a finite number.
void linhaEscrever(int unit, const RELATORIO::Linha& l) {
    RELATORIO::linhasEscrever(unit, {l});
    // The line is printed first and the warning follows, so a value that is not finite still shows
    // in the report. A line without a standard error is judged on its value alone.
    if (!std::isfinite(l.valor) || (l.erro && !std::isfinite(*l.erro))) RELATORIO::avisoNaoFinito(l.rotulo);
}
}  // namespace

void secao1(int unit, std::initializer_list<RELATORIO::Linha> estimativas, Proporcoes dadas) {
    RELATORIO::SECAO1TITULO(unit);
    // The estimate branch ends here, so a mean line appears in it only when the model puts one
    // among its estimativas.
    if (PARAMETROS::METODOANALISE == 'R') {
        for (const RELATORIO::Linha& l : estimativas) linhaEscrever(unit, l);
        return;
    }
    linhaEscrever(unit, {"   h2          = ", PARAMETROS::H2DADO});
    for (const meiosIrmaos::Proporcao& p : dadas) linhaEscrever(unit, {p.rotulo, p.valor});
    linhaEscrever(unit, {"   Média geral = ", SOLUCAO::MEDIAGERAL});
}

// Gives the two weights in either mode; variancia is read only with estimated components and
// proporcao only with given ones. Both branches express the same ratios, the second with every
// variance divided by the total. With h2 = 0.4, one entry of 0.2 in dadas and proporcao = 0.1, the
// first is 0.2 / (1 - 0.2 - 0.2) = 0.33 and the second 0.3 / (1 - 0.4 - 0.2) = 0.75.
Coeficientes coeficientes(double variancia, double proporcao, Proporcoes dadas) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARRESIDUAL;
    if (PARAMETROS::METODOANALISE == 'R')
        return {0.5 * VARA / VARRESIDUAL, 3.0 * variancia / (VARRESIDUAL - 0.5 * VARA)};
    const double h2 = PARAMETROS::H2DADO;
    double denominadorR = 1.0 - 0.5 * h2;  // 1 - 0.5·h2 - c2 - ...
    double denominadorK = 1.0 - h2;        // 1 - h2 - c2 - ...
    // Subtracted one by one in list order, which fixes the rounding of both denominators.
    for (const meiosIrmaos::Proporcao& p : dadas) {
        denominadorR = denominadorR - p.valor;
        denominadorK = denominadorK - p.valor;
    }
    return {0.5 * h2 / denominadorR, 3.0 * proporcao / denominadorK};
}

// ---- capacity check -------------------------------------------------------------

void capacidadeVerificar(int unit, const Cruzamentos& c) {
    // The K crosses are counted as well, because cruzamentosRanquear writes that many slots above
    // the records and the parents.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit, c.K);
}

// ---- section 2 ---------------------------------------------------------------

double somaGenitores(int i) {
    // The plain sum for a record, not halved as in metadeGenitores; a formula that wants the
    // parents' mean halves it itself. An absent parent adds 0.
    return efeito(DADOS::A, INDIVIDUOS::INDIVIDUOFAMILIA(i)) + efeito(DADOS::A, INDIVIDUOS::INDIVIDUOPAI(i));
}

namespace {
// A row layout with the code's edit descriptor of the table's layout in
// place of each "%": "(I7,TR1,%,TR1,...)" with "A7" or "A".
std::string formato(std::string_view padrao, const Disposicao& d) {
    // With the code descriptor "A7", "(%,TR1,F10.4)" becomes "(A7,TR1,F10.4)". A "%" inside a
    // repeat group such as 2(%,TR1) is replaced once and serves both columns.
    std::string r;
    for (char ch : padrao) {
        if (ch == '%')
            r += d.codigo;
        else
            r += ch;
    }
    return r;
}
// One row of a table; `naoFinito` remembers a value that is not finite.
void linhaEscrever(int unit, std::string_view layout, std::span<const rt::Item> itens, bool& naoFinito) {
    // The flag is never reset within a table, so avisar gives one warning per table, however many
    // rows are affected.
    naoFinito = naoFinito || RELATORIO::temNaoFinito(itens);
    rt::write(unit, layout, itens);
}
void avisar(bool naoFinito, std::string_view titulo) {
    if (naoFinito) RELATORIO::avisoNaoFinito(titulo);
}
}  // namespace

namespace {
// Half the sum of cross j's parents' additive values, a parent "0"
// contributing 0.
double metadeGenitores(const Cruzamentos& c, int j) {
    // Parents with A of 2.0 and 1.0 give 1.5; with the second one absent the result is 1.0.
    return 0.5 * (efeito(DADOS::A, (*c.pai)(j)) + efeito(DADOS::A, (*c.mae)(j)));
}
// Cross j in slot N + F + j (its code and index), with INDIVIDUOVALOR =
// valor(j), the crosses ranked in level order.
template <class Valor>
void cruzamentosRanquear(const Cruzamentos& c, Valor valor) {
    // Starting above the records and the parents keeps their codes and values intact for the later
    // tables. With 200 records and 10 parents, cross 1 goes to slot 211.
    const int base = NINDIVIDUOS + NFAMILIAS;
    RELATORIO::listaLimpar(base + c.K);
    std::vector<int> slots;
    slots.reserve(static_cast<std::size_t>(std::max(c.K, 0)));
    for (int j = 1; j <= c.K; ++j) {
        const int s = base + j;
        INDIVIDUOS::INDIVIDUOCODIGO(s) = (*c.codigo)(j);
        (*c.doRegistro)(s) = j;
        // The cross index is stored in the slot so that codigoDoRegistro can find the code from
        // the list later. valor runs once per cross in level order, which tabelaCruzamentos uses
        // to reset counts and write its warnings in that order.
        INDIVIDUOS::INDIVIDUOVALOR(s) = valor(j);
        slots.push_back(s);
    }
    RELATORIO::inserirOrdenados(slots);
}
}  // namespace

void tabelaCruzamentos(int unit, const Cruzamentos& c, const Disposicao& disposicao) {
    constexpr std::string_view titulo = "Seleção de Cruzamentos";
    cruzamentosRanquear(c, [&](int j) {
        // A side effect of the ranking: the cross's record count is set back to 0 before any row
        // is printed. A null contagem marks a model without such a count.
        if (c.contagem != nullptr) (*c.contagem)(j) = 0;
        if (disposicao.avisarGenitorAusente && ((*c.pai)(j) < 1 || (*c.mae)(j) < 1))
            rt::warn("Aviso: o cruzamento " + std::string(rt::semBrancosFinais((*c.codigo)(j))) +
                         " não tem um dos genitores (código \"0\"); o genitor ausente entra no seu Vgc como 0",
                     CONSTANTES::UNIDADEERRO);
        // Vgc: the mean, the cross's own effect and half of each parent's.
        return SOLUCAO::MEDIAGERAL + (*c.efeito)(j) + metadeGenitores(c, j);
    });
    RELATORIO::TABELATITULO(unit, titulo, 2, {disposicao.cabecalhoCruzamentos, "        Vgc Nova Média"});
    const std::string linha = formato("(I7,TR1,%,TR1,5(F10.4,TR1))", disposicao);
    bool naoFinito = false;
    for (RELATORIO::Caminhada w(false); w.proxima();) {
        // Vgc already holds the general mean: the running mean of Vgc is the
        // new mean itself, and the table has no Ganho.
        const rt::Item itens[] = {w.N, c.codigoDoRegistro(w.I), w.valor(), w.AMEDIO};
        linhaEscrever(unit, linha, itens, naoFinito);
    }
    avisar(naoFinito, titulo);
}

// Lists the crosses' own effects in level order, reading them directly, so the ranked list is
// neither used nor changed.
void tabelaCEC(int unit, const Cruzamentos& c, const Disposicao& disposicao) {
    constexpr std::string_view titulo = "Efeitos CEC";
    rt::write(unit, "(/,/,/,A)", {titulo});
    // Without crosses the title still appears, but no heading and no rows follow it.
    if (c.K <= 0) return;
    rt::write(unit, "(A)", {disposicao.cabecalhoCEC});
    rt::write(unit, "(A)", {" "});
    const std::string linha = formato("(%,TR1,F10.4)", disposicao);
    bool naoFinito = false;
    for (int j = 1; j <= c.K; ++j) {
        const rt::Item itens[] = {(*c.codigo)(j), (*c.efeito)(j)};
        linhaEscrever(unit, linha, itens, naoFinito);
    }
    rt::write(unit, "(A)", {" "});
    avisar(naoFinito, titulo);
}

ColunasFinais dominancia(Desvio d) {
    // The deviation is moved into the lambda, so the columns stay usable after d has gone out of
    // scope. It is evaluated once per row and used twice: a = 1.2 and d = 0.3 print 0.3 and 1.5.
    return {"          d          g", [d = std::move(d)](int i, double a, std::vector<rt::Item>& itens) {
                const double di = d(i, a);
                itens.insert(itens.end(), {di, a + di});
            }};
}

namespace {
// The first columns of a plant's row: Ordem, its block, its cross, its tree.
void colunasDaPlanta(std::vector<rt::Item>& itens, const Cruzamentos& c, int ordem, int i) {
    // The caller reuses one vector for every row; clearing it drops the previous row but keeps the
    // reserved space.
    itens.clear();
    itens.insert(itens.end(), {ordem, BLOCOS::BLOCOCODIGO(INDIVIDUOS::INDIVIDUOBLOCO(i)), c.codigoDoRegistro(i),
                               INDIVIDUOS::INDIVIDUOARVORE(i)});
}
// Of the eight values, five are fixed in tabelaIndividuos, which leaves three for the columns of
// ColunasFinais.
constexpr std::string_view PLANTA = "(I7,TR1,2(%,TR1),I7,TR1,8(F10.4,TR1))";
constexpr std::string_view PLANTASOBREPOSICAO = "(I7,TR1,2(%,TR1),I7,TR1,5(F10.4,TR1))";
// A parent has no block, so an integer field stands where the plant layout has the block's code.
constexpr std::string_view GENITORSOBREPOSICAO = "(2(I7,TR1),%,TR1,I7,TR1,5(F10.4,TR1))";
}  // namespace

// Walks the ranked list as it finds it: valoresIndividuais must have ranked the records last, or
// the rows would be those of another table.
void tabelaIndividuos(int unit, const Cruzamentos& c, const ColunasFinais& finais, const Disposicao& disposicao) {
    constexpr std::string_view titulo = "Seleção de Indivíduos";
    const double m = SOLUCAO::MEDIAGERAL;
    RELATORIO::TABELATITULO(unit, titulo, 2,
                            {disposicao.cabecalhoIndividuos, "          f          a",
                             "        u+a      Ganho Nova Média", finais.cabecalho});
    const std::string linha = formato(PLANTA, disposicao);
    std::vector<rt::Item> itens;
    itens.reserve(12);
    bool naoFinito = false;
    for (RELATORIO::Caminhada w(false); w.proxima();) {
        const int i = w.I;
        const double a = w.valor();
        colunasDaPlanta(itens, c, w.N, i);
        itens.insert(itens.end(), {INDIVIDUOS::INDIVIDUODIAMETRO(i), a, m + a, w.ganho(), w.novaMedia()});
        // Appends the model's own columns after Nova Média; their number and order must match
        // finais.cabecalho.
        finais.valores(i, a, itens);
        linhaEscrever(unit, linha, itens, naoFinito);
    }
    avisar(naoFinito, titulo);
}

void tabelaGenitores(int unit, const Disposicao& disposicao) {
    // The rows are printed outside this function, which cannot inspect them and therefore tests
    // the numbers they are made of.
    RELATORIO::tabelaGenitores(unit, disposicao.cabecalhoGenitores, disposicao.codigo);
    // Its rows hold A(f), their running mean and that mean plus the general
    // mean: a value that is not finite comes from one of these.
    bool naoFinito = !std::isfinite(SOLUCAO::MEDIAGERAL);
    for (int f = 1; f <= NFAMILIAS; ++f) naoFinito = naoFinito || !std::isfinite(DADOS::A(f));
    avisar(naoFinito, "Seleção de Genitores");
}

// Ranks parents and plants in a single list, so Ganho runs over both generations. It sets no
// values itself: those of the plants' and the parents' slots must already be in INDIVIDUOVALOR,
// which is why secao2 calls it last.
void tabelaSobreposicao(int unit, const Cruzamentos& c, const Disposicao& disposicao) {
    constexpr std::string_view titulo = "Seleção com Sobreposição de Gerações";
    RELATORIO::listaLimpar(NINDIVIDUOS + NFAMILIAS);
    std::vector<int> todos;
    todos.reserve(static_cast<std::size_t>(std::max(NINDIVIDUOS + NFAMILIAS, 0)));
    for (int f = 1; f <= NFAMILIAS; ++f) todos.push_back(NINDIVIDUOS + f);
    for (int i = 1; i <= NINDIVIDUOS; ++i) todos.push_back(i);
    RELATORIO::inserirOrdenados(todos);
    RELATORIO::TABELATITULO(unit, titulo, 3, {disposicao.cabecalhoSobreposicao, "          a      Ganho Nova Média"});
    const std::string planta = formato(PLANTASOBREPOSICAO, disposicao);
    const std::string genitor = formato(GENITORSOBREPOSICAO, disposicao);
    std::vector<rt::Item> itens;
    itens.reserve(8);
    bool naoFinito = false;
    for (RELATORIO::Caminhada w(false); w.proxima();) {
        const int s = w.I;
        // The slot number alone tells the generations apart: with 200 records, slot 203 is a
        // parent and slot 57 a plant.
        if (s > NINDIVIDUOS) {
            itens.clear();
            // Zeros fill the block and tree columns, so that the code and the values stand under
            // the same headings as in a plant's row.
            itens.insert(itens.end(), {w.N, 0, FAMILIAS::FAMILIACODIGO(INDIVIDUOS::INDIVIDUOFAMILIA(s)), 0});
        } else {
            colunasDaPlanta(itens, c, w.N, s);
        }
        itens.insert(itens.end(), {w.valor(), w.ganho(), w.novaMedia()});
        linhaEscrever(unit, s > NINDIVIDUOS ? genitor : planta, itens, naoFinito);
    }
    avisar(naoFinito, titulo);
}

// Ranks the crosses again and so replaces the current list; it must not come between
// valoresIndividuais and tabelaIndividuos.
void tabelaBlupis(int unit, const Cruzamentos& c, const Disposicao& disposicao) {
    constexpr std::string_view titulo = "BLUPIS de Família";
    // g: half of each parent's additive value and the cross's own effect,
    // without the mean.
    cruzamentosRanquear(c, [&](int j) { return metadeGenitores(c, j) + (*c.efeito)(j); });
    RELATORIO::TABELATITULO(unit, titulo, 2, {disposicao.cabecalhoCruzamentos, " g relativo"});
    const std::string linha = formato("(I7,TR1,%,TR1,5(F10.4,TR1))", disposicao);
    bool naoFinito = false;
    double primeiro = 0.0;  // g of the first-ranked cross
    for (RELATORIO::Caminhada w(false); w.proxima();) {
        // Every g is shown relative to the leader: 2.0 and 1.5 print as 1.0 and 0.75. A leader of
        // exactly 0 gives quotients that are not finite, and the table then gets its warning.
        if (w.N == 1) primeiro = w.valor();
        const rt::Item itens[] = {w.N, c.codigoDoRegistro(w.I), w.valor() / primeiro};
        linhaEscrever(unit, linha, itens, naoFinito);
    }
    avisar(naoFinito, titulo);
}

void tabelaValoresParcela(int unit, const Cruzamentos& c, double variancia, const CodigoDoRegistro& bloco,
                          const Disposicao& disposicao) {
    constexpr std::string_view titulo = "Valores Genotipicos de Parcela";
    // The genetic variance within a cross, 0.5·Va + 3·Vfam, over twenty
    // times the residual variance, evaluated left to right.
    const double s = 0.5 * SOLUCAO::VARA + 3.0 * variancia;
    // Each record is ranked in its own slot, so the new values replace the individual values a(i)
    // there. Tables that still need a(i) have to be printed before this one.
    RELATORIO::slotsRanquear(NINDIVIDUOS, 1, NINDIVIDUOS, [&](int i, int) {
        return INDIVIDUOS::INDIVIDUODEV(i) * s / 20.0 / SOLUCAO::VARRESIDUAL;
    });
    RELATORIO::TABELATITULO(unit, titulo, 2, {"  Ordem Parcela Familia Bloco  ", "         VG"});
    const std::string linha = formato("(I7,3(TR1,%),TR1,F10.4)", disposicao);
    bool naoFinito = false;
    for (RELATORIO::Caminhada w(false); w.proxima();) {
        const int i = w.I;
        const rt::Item itens[] = {w.N, INDIVIDUOS::INDIVIDUOCODIGO(i), c.codigoDoRegistro(i), bloco(i), w.valor()};
        linhaEscrever(unit, linha, itens, naoFinito);
    }
    avisar(naoFinito, titulo);
}

// The short form for models whose last columns are d and g; it passes through the next overload,
// which supplies the default layout.
void secao2(int unit, const Cruzamentos& c, const ValorIndividual& a, Desvio d) {
    secao2(unit, c, a, dominancia(std::move(d)));
}

void secao2(int unit, const Cruzamentos& c, const ValorIndividual& a, const ColunasFinais& finais) {
    secao2(unit, c, a, finais, Disposicao{});
}

// The full form that the other two overloads reach. It writes neither section 1 nor the close,
// which stay with the caller.
void secao2(int unit, const Cruzamentos& c, const ValorIndividual& a, const ColunasFinais& finais,
            const Disposicao& disposicao) {
    RELATORIO::SECAO2TITULO(unit);
    tabelaCruzamentos(unit, c, disposicao);
    tabelaCEC(unit, c, disposicao);
    // Some layouts check the capacity only at this point, after the two cross tables; K is not
    // passed here, unlike in capacidadeVerificar.
    if (disposicao.capacidadeAposCEC) RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);
    // Must follow tabelaCruzamentos, which leaves the crosses in the list, and precede
    // tabelaIndividuos, which walks the ranking made here.
    valoresIndividuais(a);
    tabelaIndividuos(unit, c, finais, disposicao);
    tabelaGenitores(unit, disposicao);
    tabelaSobreposicao(unit, c, disposicao);
}

}  // namespace dialelo
