/*
 * Turns variance components and fitted effects into the rankings of a progeny report. One pass
 * derives variance ratios and a within-family weight; the caller hands that weight back for the
 * second pass, which scores records, families and, where the form has them, populations. Scores go
 * into shared record arrays, with families and populations in slots after the records. Each table
 * prints whatever was ranked last, so every ranking must be followed by its table before the next
 * one starts.
 */
#include "relatorio/Linhagens.h"

#include <cmath>

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Arvores.h"
#include "dados/Blocos.h"
#include "dados/Dados.h"
#include "dados/Familias.h"
#include "dados/Fatores4.h"
#include "dados/Individuos.h"
#include "relatorio/Relatorio.h"
#include "runtime/Formato.h"
#include "solucao/Solucao.h"

namespace linhagens {

using CONSTANTES::NFAMILIAS;
using CONSTANTES::NFATOR4;
using CONSTANTES::NINDIVIDUOS;
using RELATORIO::efeito;

// ---- the mixed-mating factor k -------------------------------------------------

double fatorS1() { return (3.0 - PARAMETROS::TAXAAUTOFECUNDACAO) * 0.5; }

// Selfing rate 0.5 gives 4 / (1.5·1.5) = 1.78; the result falls from 4 at rate 0 to 1 at rate 1,
// where pesoDentro's factor k - 1 becomes zero.
double fatorPolinizacaoAberta() {
    const double umMaisS = 1.0 + PARAMETROS::TAXAAUTOFECUNDACAO;
    return 4.0 / (umMaisS * umMaisS);
}

Parametros parametros(double k, const Forma& forma) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    const double b = static_cast<double>(CONSTANTES::NBLOCOS);
    const double n = ARVORES::ARVOREMAXIMA;  // plants per plot
    Parametros p;
    p.VE = SOLUCAO::VARRESIDUAL;
    // Without plots VARC stays out of the sum, so it cannot dilute H2A.
    p.VF = forma.parcela ? (VARA + VARC) + p.VE : VARA + p.VE;
    if (forma.populacao) p.VF = p.VF + SOLUCAO::VARQ;
    p.H2A = (VARA * k) / p.VF;
    p.H2A_DP = RELATORIO::erroPadrao(8.0 * k, p.H2A);
    // Dividing by b and n·b puts the components on the scale of a family mean over all blocks.
    // With VARA 2, VARC 1, VE 12, b 4 and n 5 this is 2 / (0.25 + 2 + 0.6) = 0.70, or 2 / 2.6 =
    // 0.77 without plots.
    p.H2MP = forma.parcela ? VARA / ((VARC / b + VARA) + p.VE / (n * b)) : VARA / (VARA + p.VE / (n * b));
    p.ACPROG = std::sqrt(p.H2MP);
    // C21DADO is passed only with populations, matching the VARQ term in VF. Both lists matter
    // only outside method "R", since pesoDentro ignores them there.
    p.H2AD = forma.populacao ? pesoDentro(k, {PARAMETROS::C2DADO, PARAMETROS::C21DADO})
                             : pesoDentro(k, {PARAMETROS::C2DADO});
    return p;
}

// With given proportions, k 4, H2DADO 0.2 and one further proportion of 0.1 give 0.6 / 0.7 = 0.86.
// The proportions must sum to less than 1 for the divisor to stay positive.
double pesoDentro(double k, std::initializer_list<double> proporcoes) {
    if (PARAMETROS::METODOANALISE == 'R') return (SOLUCAO::VARA * (k - 1.0)) / SOLUCAO::VARRESIDUAL;
    double resto = 1.0 - PARAMETROS::H2DADO;
    for (double p : proporcoes) resto = resto - p;
    return (PARAMETROS::H2DADO * (k - 1.0)) / resto;
}

// ---- section 2 -------------------------------------------------------------------

namespace {

// The record's deviation from its fitted effects and its value without the
// population effect: q·A(f) + h2ad·(y - (((q·A(f) + B(b)) + C(p)) + Q(r))). A
// form without plots never reads the record's plot, one without populations
// never its population.
double valorDentro(int i, double q, double h2ad, const Forma& forma) {
    using namespace INDIVIDUOS;
    const double qA = q * efeito(DADOS::A, INDIVIDUOFAMILIA(i));
    double ajuste = qA + efeito(DADOS::B, INDIVIDUOBLOCO(i));
    if (forma.parcela) ajuste = ajuste + efeito(DADOS::C, INDIVIDUOPARCELA(i));
    if (forma.populacao) ajuste = ajuste + efeito(DADOS::Q, INDIVIDUOFATOR4(i));
    // The family effect is removed from the deviation and then kept whole, so only the remainder
    // is shrunk. With qA 2, block 1, plot 0.5, population -0.5, y 8 and h2ad 0.3, the fit is 3 and
    // the value 2 + 0.3·5 = 3.5.
    return qA + h2ad * (INDIVIDUODIAMETRO(i) - ajuste);
}

// The two row layouts: a record (Ordem, block, family, [population], tree,
// then up to eight values; five are written) and a level (Ordem, its code,
// then up to five values).
constexpr const char* REGISTRO = "(I7,TR1,2(A7,TR1),I7,TR1,8(F10.4,TR1))";
constexpr const char* REGISTROPOPULACAO = "(I7,TR1,3(A7,TR1),I7,TR1,8(F10.4,TR1))";
constexpr const char* NIVEL = "(I7,TR1,A7,TR1,5(F10.4,TR1))";

// The individuals' table of the values already ranked.
void tabelaIndividuos(int unit, std::string_view titulo, const Forma& forma) {
    const double m = SOLUCAO::MEDIAGERAL;
    RELATORIO::TABELATITULO(unit, titulo, 2,
                            {forma.cabecalhoRegistro, "          f          a", "        u+a      Ganho Nova Média"});
    RELATORIO::linhasTabela(unit, titulo, forma.populacao ? REGISTROPOPULACAO : REGISTRO,
                            [&](const RELATORIO::Caminhada& w, std::vector<rt::Item>& itens) {
                                using namespace INDIVIDUOS;
                                // Records are ranked in slots 1 to NINDIVIDUOS, so the slot number
                                // is also the record number and indexes its block, family and tree
                                // directly.
                                const int i = w.I;
                                itens.push_back(w.N);
                                itens.push_back(BLOCOS::BLOCOCODIGO(INDIVIDUOBLOCO(i)));
                                itens.push_back(FAMILIAS::FAMILIACODIGO(INDIVIDUOFAMILIA(i)));
                                // This item must be present exactly when REGISTROPOPULACAO is the
                                // format: its third A7 takes the code, and a mismatch would shift
                                // the tree number into a text field.
                                if (forma.populacao) itens.push_back(FATORES4::FATOR4CODIGO(INDIVIDUOFATOR4(i)));
                                itens.insert(itens.end(), {INDIVIDUOARVORE(i), INDIVIDUODIAMETRO(i), w.valor(),
                                                           m + w.valor(), w.ganho(), w.novaMedia()});
                            });
}

// The lines' table of the values already ranked.
void tabelaLinhagens(int unit, std::string_view titulo, const Forma& forma) {
    const double m = SOLUCAO::MEDIAGERAL;
    RELATORIO::TABELATITULO(unit, titulo, 2, {forma.cabecalhoLinhagem, forma.cabecalhoLinhagens});
    RELATORIO::linhasTabela(unit, titulo, NIVEL, [&](const RELATORIO::Caminhada& w, std::vector<rt::Item>& itens) {
        // w.I is a slot past the records here, so the family is read from INDIVIDUOFAMILIA, which
        // linhasRanquear must have filled first.
        itens.insert(itens.end(), {w.N, FAMILIAS::FAMILIACODIGO(INDIVIDUOS::INDIVIDUOFAMILIA(w.I)), w.valor()});
        if (forma.linhaComMedia) itens.push_back(m + w.valor());
        itens.insert(itens.end(), {w.ganho(), w.novaMedia()});
    });
}

// Ranks the families as lines by A(f), plus their population's Q(g) when
// `comPopulacao`.
void linhasRanquear(bool comPopulacao) {
    // With 100 records and 10 families, family f takes slot 100 + f, so slots 101 to 110 are used
    // and no record's value is overwritten.
    RELATORIO::slotsRanquear(NINDIVIDUOS + NFAMILIAS, NINDIVIDUOS + 1, NFAMILIAS, [comPopulacao](int f, int s) {
        INDIVIDUOS::INDIVIDUOCODIGO(s) = FAMILIAS::FAMILIACODIGO(f);
        INDIVIDUOS::INDIVIDUOFAMILIA(s) = f;
        const double a = DADOS::A(f);
        return comPopulacao ? a + efeito(DADOS::Q, FAMILIAS::FAMILIAFATOR4(f)) : a;
    });
}

}  // namespace

void secao2(int unit, double q, double h2ad, const Forma& forma) {
    RELATORIO::SECAO2TITULO(unit);

    if (!forma.populacao) {
        RELATORIO::slotsRanquear(NINDIVIDUOS, 1, NINDIVIDUOS,
                                 [&](int i, int) { return valorDentro(i, q, h2ad, forma); });
        tabelaIndividuos(unit, forma.tituloIndividuos, forma);
        linhasRanquear(false);
        tabelaLinhagens(unit, forma.tituloLinhagens, forma);
        return;
    }

    // Populations, in the slots after the families, ranked by Q(r).
    const double m = SOLUCAO::MEDIAGERAL;
    // Population slots start after the family slots: with 100 records, 10 families and 3
    // populations they are 111 to 113.
    RELATORIO::slotsRanquear(NINDIVIDUOS + NFAMILIAS + NFATOR4, NINDIVIDUOS + NFAMILIAS + 1, NFATOR4, [](int r, int s) {
        INDIVIDUOS::INDIVIDUOCODIGO(s) = FATORES4::FATOR4CODIGO(r);
        // The table below finds the population's code through this entry, as the slot number
        // itself is not a level number.
        INDIVIDUOS::INDIVIDUOFATOR4(s) = r;
        return DADOS::Q(r);
    });
    RELATORIO::TABELATITULO(unit, "Seleção de Populacoes", 2,
                            {"  Ordem    Proc", "          g      u + g      Ganho Nova Média"});
    RELATORIO::linhasTabela(
        unit, "Seleção de Populacoes", NIVEL, [m](const RELATORIO::Caminhada& w, std::vector<rt::Item>& itens) {
            itens.insert(itens.end(), {w.N, FATORES4::FATOR4CODIGO(INDIVIDUOS::INDIVIDUOFATOR4(w.I)), w.valor(),
                                       m + w.valor(), w.ganho(), w.novaMedia()});
        });

    // Individuals and lines with their population's effect.
    RELATORIO::slotsRanquear(NINDIVIDUOS, 1, NINDIVIDUOS, [&](int i, int) {
        // valorDentro takes Q(r) out of the deviation, so adding it here counts it once and
        // unshrunk: the value 3.5 with a population effect of -0.5 ranks as 3.0.
        return valorDentro(i, q, h2ad, forma) + efeito(DADOS::Q, INDIVIDUOS::INDIVIDUOFATOR4(i));
    });
    tabelaIndividuos(unit, forma.tituloIndividuos, forma);
    linhasRanquear(true);
    tabelaLinhagens(unit, forma.tituloLinhagens, forma);

    // The same within populations: one list over all of them.
    RELATORIO::slotsRanquear(NINDIVIDUOS, 1, NINDIVIDUOS, [&](int i, int) { return valorDentro(i, q, h2ad, forma); });
    // The ranking just above overwrote the record values with ones lacking Q(r); these are what
    // the record slots hold on return.
    tabelaIndividuos(unit, "Selecao de Individuos dentro de Populacao", forma);
    // Ranking again without Q puts plain A(f) back in the family slots, replacing the sums left by
    // the earlier call.
    linhasRanquear(false);
    tabelaLinhagens(unit, "Selecao de Linhagens dentro de Populacao", forma);
}

}  // namespace linhagens
