// Reports of the interpopulation factorials 88 and 91 with the run-wide
// results set directly: section 1 from given components (expected values
// from the model's formulas and worked by hand), the given-proportion
// branch, model 88's expected-mean-square table, and the rankings of small
// trials worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dados/Fatores4.h"
#include "dados/Parcelas.h"
#include "models/Solucao88.h"
#include "models/Solucao91.h"
#include "test_relatorio_apoio.h"

namespace {

using apoio::campoA7;
using apoio::campoF;
using apoio::campoI;
using apoio::juntar;
using apoio::TITULO2;

// Drives two report writers, RESOLVER88 and RESOLVER91, without the estimation engine: a test
// fills the run-wide namespaces by hand, calls the writer and compares the captured report lines.
// The installers come first, because they size the arrays of records, crosses and effects that the
// tests then write into. Components, given proportions and the general mean follow, and
// METODOANALISE picks which form of section 1 is expected. State is shared through globals, so a
// test that loops over modes clears everything before it installs again. The fixture adds nothing
// to its base.
class FatorialInterpopulacional : public apoio::TesteLimpo {};

// N records over the males M1..Mm (record i of male i mod m), one block.
void instalarMachos(int N, int m) {
    // The effects that the tests later set through DADOS::A are indexed by the order in which the
    // males are pushed here, from 1.
    apoio::Ensaio e;
    for (int f = 1; f <= m; ++f) e.familias.push_back("M" + std::to_string(f));
    e.blocos = {"B1"};
    // The fields are male, block, plot, tree number and value, as the factorial installer below
    // also uses them; plot 0 leaves the records without one. Males rotate: with N = 40 and m = 4,
    // i = 0 is M1, i = 3 is M4 and i = 4 is M1 again, which gives ten records each.
    for (int i = 0; i < N; ++i) e.registros.push_back({i % m + 1, 1, 0, 1, 10.0});
    apoio::instalar(e);
}

std::vector<std::string> rodar91() {
    // The channels must exist before the writer runs, since the lines are read back from them; a
    // new object for each call keeps one report's lines apart from the next.
    apoio::Canais canais;
    SOLUCAO91::RESOLVER91(apoio::RELATORIO);
    return canais.linhasRelatorio();
}

// Vgm 1, Vgf 2, Vfm 0.5, Vfml 0.25, Vbloc 0.75, Ve 4.5: Vf 9; 40 records.
TEST_F(FatorialInterpopulacional, Model91Section1FromTheComponents) {
    // The record count matters here, not the values: N = 40 is the divisor in the standard error
    // checked at the end of the test.
    instalarMachos(40, 4);
    // The slots are shared between models, so the expected labels fix their meaning for model 91:
    // VARA holds Vgm, VARC Vgf, VARQ Vfm, VARP Vfml and VARU Vbloc. The six values all differ, so
    // two swapped components would show up in the printed lines.
    SOLUCAO::VARA = 1;
    SOLUCAO::VARC = 2;
    SOLUCAO::VARQ = 0.5;
    SOLUCAO::VARP = 0.25;
    SOLUCAO::VARU = 0.75;
    SOLUCAO::VARRESIDUAL = 4.5;
    SOLUCAO::MEDIAGERAL = 10;
    PARAMETROS::METODOANALISE = 'R';
    const auto l = rodar91();
    // A fatal assertion inside a helper ends just that helper; the wrapper makes the test stop as
    // well, instead of going on with a section that did not match.
    ASSERT_NO_FATAL_FAILURE(apoio::conferirSecao1(l, {{"   Vgm         = ", 1},
                                                      {"   Vgf         = ", 2},
                                                      {"   Vfm         = ", 0.5},
                                                      {"   Vfml        = ", 0.25},
                                                      {"   Vbloc       = ", 0.75},
                                                      {"   Ve          = ", 4.5},
                                                      {"   Vf          = ", 9},
                                                      {"   c2gm        = ", 1.0 / 9, true},
                                                      {"   c2gf        = ", 2.0 / 9},
                                                      {"   c2fm        = ", 0.5 / 9},
                                                      {"   c2fml       = ", 0.25 / 9},
                                                      {"   c2bloc      = ", 0.75 / 9},
                                                      {"   Média geral = ", 10}}));
    // sqrt(8 x (1/9) / 40) = 0.149071
    EXPECT_EQ(apoio::linhaDoRotulo(l, "   c2gm        = "), "   c2gm        =        0.111111 +-  0.1491");
}

// Given proportions (also on the heterogeneous-variance run's "B" and a
// lower-case "r"): h2, c2, c21, c22 and c24 as the run holds them, no c23.
TEST_F(FatorialInterpopulacional, Model91GivenProportions) {
    // The method letter is case-sensitive: 'R' prints the estimated components, while 'r' must
    // take the same given-proportion branch as 'B'.
    for (char metodo : {'B', 'r'}) {
        SCOPED_TRACE(metodo);
        // Clears what the previous letter left in the globals. It has to come before the
        // installer, or the new records would be wiped too.
        apoio::reiniciarTudo();
        instalarMachos(4, 2);
        PARAMETROS::METODOANALISE = metodo;
        CONSTANTES::MODOBLUPHET = metodo == 'B' ? 1 : 0;
        PARAMETROS::H2DADO = 0.1;
        PARAMETROS::C2DADO = 0.2;
        PARAMETROS::C21DADO = 0.05;
        PARAMETROS::C22DADO = 0.03;
        // Set to a value that no expected line has, so that a c23 line wrongly printed could not
        // pass for another; the search for its label below must give -1.
        PARAMETROS::C23DADO = 0.5;
        PARAMETROS::C24DADO = 0.07;
        SOLUCAO::MEDIAGERAL = 10;
        const auto l = rodar91();
        ASSERT_NO_FATAL_FAILURE(apoio::conferirSecao1(l, {{"   h2          = ", 0.1},
                                                          {"   c2          = ", 0.2},
                                                          {"   c21         = ", 0.05},
                                                          {"   c22         = ", 0.03},
                                                          {"   c24         = ", 0.07},
                                                          {"   Média geral = ", 10}}));
        EXPECT_EQ(apoio::acharRotulo(l, "   c23"), -1);
    }
}

// Three males, A = 0.5, -0.2, 0.5: M1 and M3 tie and keep their order;
// mean 10. Only the males are ranked.
TEST_F(FatorialInterpopulacional, Model91RanksTheMalesOnly) {
    instalarMachos(6, 3);
    // The lowest value sits between the two equal ones, so the ranking has to move M3 past M2
    // while M1, first in the records, stays ahead of M3.
    DADOS::A(1) = 0.5;
    DADOS::A(2) = -0.2;
    DADOS::A(3) = 0.5;
    SOLUCAO::VARA = 1;
    SOLUCAO::VARRESIDUAL = 1;
    SOLUCAO::MEDIAGERAL = 10;
    PARAMETROS::METODOANALISE = 'R';
    const auto l = rodar91();
    const int t = apoio::acharLinha(l, TITULO2);
    ASSERT_GE(t, 0);
    std::vector<std::string> esperado = {TITULO2,
                                         "",
                                         "",
                                         "",
                                         "Selecao de Genotipos ( Aditivo )",
                                         "",
                                         "",
                                         "  Ordem Genotipo         g      u + g      Ganho Nova Média"};
    const struct {
        const char* codigo;
        // Ganho is the running mean of the ranked effects: 0.5, then (0.5 + 0.5)/2 = 0.5, then
        // (0.5 + 0.5 - 0.2)/3 = 0.2667. The other two columns add the mean 10 to g and to Ganho,
        // so M2 shows 9.8 and 10.2667.
        double g, ganho;
    } linhas[] = {{"M1", 0.5, 0.5}, {"M3", 0.5, 0.5}, {"M2", -0.2, 0.8 / 3}};
    for (int r = 0; r < 3; ++r)
        esperado.push_back(juntar({campoI(r + 1, 7), campoA7(linhas[r].codigo), campoF(linhas[r].g, 10, 4),
                                   campoF(linhas[r].g + 10, 10, 4), campoF(linhas[r].ganho, 10, 4),
                                   campoF(linhas[r].ganho + 10, 10, 4)}));
    // The comparison runs to the last line of the report, so a further table after the males'
    // would fail here.
    EXPECT_EQ(std::vector<std::string>(l.begin() + t, l.end()), esperado);
    EXPECT_EQ(apoio::acharRotulo(l, "Seleção de Indivíduos"), -1);
}

// ---- model 88 ---------------------------------------------------------------

// nm males x nf females, every cross in each of nb blocks, one record per
// plot (the tree number n, so ARVOREMAXIMA = n): the crosses, plots and
// records as the reader leaves them.
void instalarFatorial(int nm, int nf, int nb, int n) {
    apoio::Ensaio e;
    for (int m = 1; m <= nm; ++m) e.familias.push_back("M" + std::to_string(m));
    for (int b = 1; b <= nb; ++b) e.blocos.push_back("B" + std::to_string(b));
    // The females take the plot slot of the record: a record's plot number is its female's number,
    // and PARCELACODIGO below holds the female codes.
    e.parcelas = nf;
    // The nesting order fixes the record numbers: blocks run fastest, then females, then males.
    // With one block, record i therefore belongs to cross i, which the hand-worked test relies on
    // when it assigns values by index.
    for (int m = 1; m <= nm; ++m)
        for (int f = 1; f <= nf; ++f)
            for (int b = 1; b <= nb; ++b) e.registros.push_back({m, b, f, n, 20.0});
    const int K = nm * nf;
    apoio::instalar(e, K);
    // Taken after the base installer has run, so that the two factor columns below get the same
    // extent as the record arrays they run parallel to.
    const int M = static_cast<int>(INDIVIDUOS::INDIVIDUOVALOR.size());
    PARCELAS::PARCELACODIGO.allocate(nf, rt::codigoBranco());
    for (int f = 1; f <= nf; ++f) PARCELAS::PARCELACODIGO(f) = rt::codigo("F" + std::to_string(f));
    CONSTANTES::NFATOR4 = K;
    // One plot for each cross in each block, which is also the number of records, since a plot has
    // a single record.
    CONSTANTES::NFATOR5 = K * nb;
    INDIVIDUOS::INDIVIDUOFATOR4.allocate(M, 0);
    INDIVIDUOS::INDIVIDUOFATOR5.allocate(M, 0);
    FATORES4::FATOR4CODIGO.allocate(K, rt::codigoBranco());
    FATORES4::FATOR4FAMILIA.allocate(K, 0);
    FATORES4::FATOR4PARCELA.allocate(K, 0);
    DADOS::Q.allocate(K, 0.0);
    DADOS::P.allocate(K * nb, 0.0);
    for (int m = 1; m <= nm; ++m)
        for (int f = 1; f <= nf; ++f) {
            // Crosses are numbered from 1 with the female running fastest: for 2 x 2, M1F1 is 1,
            // M1F2 is 2, M2F1 is 3 and M2F2 is 4.
            const int k = (m - 1) * nf + f;
            FATORES4::FATOR4CODIGO(k) = rt::codigo("M" + std::to_string(m) + "F" + std::to_string(f));
            FATORES4::FATOR4FAMILIA(k) = m;
            FATORES4::FATOR4PARCELA(k) = f;
        }
    for (int i = 1; i <= CONSTANTES::NINDIVIDUOS; ++i) {
        // Must stay the same formula as k above, or a record would point to the code and the Q of
        // another cross.
        INDIVIDUOS::INDIVIDUOFATOR4(i) = (INDIVIDUOS::INDIVIDUOFAMILIA(i) - 1) * nf + INDIVIDUOS::INDIVIDUOPARCELA(i);
        // With one record in each plot, the record number serves as the plot number, so P(1)
        // belongs to the first record alone.
        INDIVIDUOS::INDIVIDUOFATOR5(i) = i;
    }
}

// Writes the report from whatever the globals hold at the time, so a test may change the method
// and call it again on the same trial.
std::vector<std::string> rodar88() {
    apoio::Canais canais;
    SOLUCAO88::RESOLVER88(apoio::RELATORIO);
    return canais.linhasRelatorio();
}

// The expected-mean-square table of components Vgm 1, Vgf 2, Vcec 0.5,
// Vparc 0.25, Ve 4 with n = 4 plants, 3 blocks, 5 males and 6 females:
// QMR = 4/4 + 0.25 = 1.25, QMI = 1.25 + 3 x 0.5 = 2.75; males
// 2.75 + 6 x 3 x 1 = 20.75, F 20.75/2.75; females 2.75 + 5 x 3 x 2 = 32.75;
// residual df 6 x 3 x 5 - (20 + 4 + 5 + 3) = 58. Written in both modes from
// the components; the given-proportion branch shows the five given lines.
TEST_F(FatorialInterpopulacional, Model88ExpectedMeanSquares) {
    for (char metodo : {'R', 'B'}) {
        SCOPED_TRACE(metodo);
        apoio::reiniciarTudo();
        // The 4 is the tree number of every record, not a count of records: the trial has 90
        // records, and the table still divides Ve by 4 plants.
        instalarFatorial(5, 6, 3, 4);
        SOLUCAO::VARA = 1;
        SOLUCAO::VARC = 2;
        SOLUCAO::VARQ = 0.5;
        SOLUCAO::VARP = 0.25;
        SOLUCAO::VARRESIDUAL = 4;
        SOLUCAO::MEDIAGERAL = 20;
        PARAMETROS::METODOANALISE = metodo;
        // Filled in for both letters; under 'R' the expected section 1 ignores them and comes from
        // the components.
        PARAMETROS::H2DADO = 0.1;
        PARAMETROS::C2DADO = 0.2;
        PARAMETROS::C21DADO = 0.05;
        PARAMETROS::C22DADO = 0.03;
        const auto l = rodar88();
        const int t = apoio::acharLinha(l, "        FV         GL         QM          F");
        // At least 1 rather than 0, because the line before the heading is read next; this also
        // stops on the -1 of a missing heading.
        ASSERT_GE(t, 1);
        EXPECT_EQ(l[t - 1], "");
        // The FxM row tests the interaction against the residual, 2.75/1.25 = 2.2, while males and
        // females are tested against the interaction. The 18 and 30 added below are 6 x 3 x 1 and
        // 5 x 3 x 2.
        const double qmr = 4.0 / 4 + 0.25, qmi = qmr + 3 * 0.5;
        const std::vector<std::string> esperado = {
            "Machos (M) " + campoI(4, 10) + " " + campoF(qmi + 18, 10, 4) + " " + campoF((qmi + 18) / qmi, 10, 4),
            "Femeas (F) " + campoI(5, 10) + " " + campoF(qmi + 30, 10, 4) + " " + campoF((qmi + 30) / qmi, 10, 4),
            "FxM        " + campoI(20, 10) + " " + campoF(qmi, 10, 4) + " " + campoF(qmi / qmr, 10, 4),
            "Residuo    " + campoI(58, 10) + " " + campoF(qmr, 10, 4) + "          -"};
        EXPECT_EQ(std::vector<std::string>(l.begin() + t + 1, l.begin() + t + 5), esperado);
        // The literal text checks the layout itself, which the other rows take from the formatting
        // helpers.
        EXPECT_EQ(esperado[0], "Machos (M)          4    20.7500     7.5455");
        if (metodo == 'R') {
            // Va = 2 x (1 + 2) = 6 and Vf = 7.75. h2g = (4 + 8)/2/7.75 + 2/7.75 = 8/7.75 is above
            // 1 and is expected unclipped. CVgp% uses 1 + 2 + 0.5 = 3.5, and CVe% uses the
            // plot-mean variance 0.25 + 4/4 = 1.25.
            ASSERT_NO_FATAL_FAILURE(apoio::conferirSecao1(std::vector<std::string>(l.begin(), l.begin() + t - 1),
                                                          {{"   Vgm         = ", 1},
                                                           {"   Vgf         = ", 2},
                                                           {"   Va          = ", 6},
                                                           {"   Vcec        = ", 0.5},
                                                           {"   Vparc       = ", 0.25},
                                                           {"   Ve          = ", 4},
                                                           {"   Vf          = ", 7.75},
                                                           {"   h2am        = ", 4 / 7.75, true},
                                                           {"   h2af        = ", 8 / 7.75},
                                                           {"   c2cec       = ", 0.5 / 7.75},
                                                           {"   h2dom       = ", 2 / 7.75},
                                                           {"   h2a         = ", 6 / 7.75, false},
                                                           {"   h2g         = ", 8 / 7.75},
                                                           {"   c2parc      = ", 0.25 / 7.75},
                                                           {"   CVgp%       = ", 100 * std::sqrt(3.5) / 20},
                                                           {"   CVe%        = ", 100 * std::sqrt(1.25) / 20},
                                                           {"   Média geral = ", 20}},
                                                          false));
        } else {
            ASSERT_NO_FATAL_FAILURE(apoio::conferirSecao1(std::vector<std::string>(l.begin(), l.begin() + t - 1),
                                                          {{"   h2          = ", 0.1},
                                                           {"   c2          = ", 0.2},
                                                           {"   c21         = ", 0.05},
                                                           {"   c22         = ", 0.03},
                                                           {"   Média geral = ", 20}},
                                                          false));
        }
        // the five rankings follow
        for (const char* titulo : {"Seleção de Machos ", "Seleção de Femeas ", "Seleção pela CEC ",
                                   "Seleção de Cruzamentos", "Seleção de Indivíduos"})
            EXPECT_GE(apoio::acharLinha(l, titulo), 0) << titulo;
    }
}

// Two males (A = 1, -1) x two females (C = 0.5, -0.5), one block (B = 10),
// one plant per cross; CEC Q = 0.2, -0.2, 0.1, -0.1 for M1F1, M1F2, M2F1,
// M2F2; the first record's plot P = 0.3. Vgm = Vgf = Vcec = 1, Ve = 4:
// ka = (1 + 1)/4 = 0.5, kd = 3/4. Per record (y; fitted; e; a; d):
//   M1F1  12   12.0    0     1.5    0.2
//   M1F2  10   10.3   -0.3   0.35  -0.425
//   M2F1   9    9.6   -0.6  -0.8   -0.35
//   M2F2   8    8.4   -0.4  -1.7   -0.4
// Vgc = ((10 + Q) + A) + C: 11.7, 10.3, 9.6, 8.4.
TEST_F(FatorialInterpopulacional, Model88RankingsWorkedByHand) {
    instalarFatorial(2, 2, 1, 1);
    DADOS::A(1) = 1;
    DADOS::A(2) = -1;
    DADOS::C(1) = 0.5;
    DADOS::C(2) = -0.5;
    const double Q[] = {0.2, -0.2, 0.1, -0.1}, y[] = {12, 10, 9, 8};
    for (int k = 1; k <= 4; ++k) DADOS::Q(k) = Q[k - 1];
    // Replaces the 20.0 given by the installer; the f column and the residuals are expected from
    // these values.
    for (int i = 1; i <= 4; ++i) INDIVIDUOS::INDIVIDUODIAMETRO(i) = y[i - 1];
    DADOS::B(1) = 10;
    // Makes the first residual exactly 0: 12 - (10 + 0.2 + 1 + 0.5 + 0.3). If the plot effect were
    // not taken off, e would be 0.3 and a 1.65 instead of 1.5.
    DADOS::P(1) = 0.3;
    SOLUCAO::VARA = SOLUCAO::VARC = SOLUCAO::VARQ = 1;
    SOLUCAO::VARRESIDUAL = 4;
    SOLUCAO::MEDIAGERAL = 10;
    PARAMETROS::METODOANALISE = 'R';
    const auto l = rodar88();
    const int t = apoio::acharLinha(l, TITULO2);
    ASSERT_GE(t, 0);
    std::vector<std::string> esperado = {TITULO2};
    // Appends to the expected report, so the calls below must follow the order in which the report
    // prints its tables.
    auto tabela = [&](const char* titulo, const std::string& cabecalho) {
        for (const char* x : {"", "", ""}) esperado.push_back(x);
        esperado.push_back(titulo);
        esperado.push_back("");
        esperado.push_back("");
        esperado.push_back(cabecalho);
    };
    // Does not sort: the caller passes the levels already ranked. Ganho is the mean of the values
    // so far; for the crosses it begins 0.2, 0.15, 0.0667.
    auto niveis = [&](const std::vector<std::pair<const char*, double>>& v) {
        double soma = 0;
        for (size_t r = 0; r < v.size(); ++r) {
            soma += v[r].second;
            const double g = soma / static_cast<double>(r + 1);
            esperado.push_back(
                juntar({campoI(static_cast<long long>(r + 1), 7), campoA7(v[r].first), campoF(v[r].second, 10, 4),
                        campoF(v[r].second + 10, 10, 4), campoF(g, 10, 4), campoF(g + 10, 10, 4)}));
        }
    };
    const std::string efeitos = "          g      u + g      Ganho Nova Média";
    tabela("Seleção de Machos ", "  Ordem Genitor" + efeitos);
    niveis({{"M1", 1}, {"M2", -1}});
    tabela("Seleção de Femeas ", "  Ordem Genitor" + efeitos);
    niveis({{"F1", 0.5}, {"F2", -0.5}});
    tabela("Seleção pela CEC ", "  Ordem Familia" + efeitos);
    niveis({{"M1F1", 0.2}, {"M2F1", 0.1}, {"M2F2", -0.1}, {"M1F2", -0.2}});
    tabela("Seleção de Cruzamentos", "  Ordem Cruzam.        Vgc Nova Media ");
    // Nova Media is the running mean of Vgc, which already contains the general mean, so nothing
    // is added to it: 11.7, 22/2 = 11, 31.6/3 = 10.5333, 40/4 = 10.
    const std::pair<const char*, double> vgc[] = {{"M1F1", 11.7}, {"M1F2", 10.3}, {"M2F1", 9.6}, {"M2F2", 8.4}};
    double soma = 0;
    for (int r = 0; r < 4; ++r) {
        soma += vgc[r].second;
        esperado.push_back(juntar(
            {campoI(r + 1, 7), campoA7(vgc[r].first), campoF(vgc[r].second, 10, 4), campoF(soma / (r + 1), 10, 4)}));
    }
    tabela(
        "Seleção de Indivíduos",
        "  Ordem   Bloco Familia  Árvore          f          a        u+a      Ganho Nova Média          d          g");
    const struct {
        const char* cruzamento;
        double y, a, d;
    } ind[] = {{"M1F1", 12, 1.5, 0.2}, {"M1F2", 10, 0.35, -0.425}, {"M2F1", 9, -0.8, -0.35}, {"M2F2", 8, -1.7, -0.4}};
    // The accumulator is reused, so it must go back to 0, or the Vgc total of 40 would enter the
    // individuals' Ganho. The running means of a are then 1.5, 0.925, 0.35 and -0.1625.
    soma = 0;
    for (int r = 0; r < 4; ++r) {
        soma += ind[r].a;
        const double g = soma / (r + 1);
        esperado.push_back(
            juntar({campoI(r + 1, 7), campoA7("B1"), campoA7(ind[r].cruzamento), campoI(1, 7), campoF(ind[r].y, 10, 4),
                    campoF(ind[r].a, 10, 4), campoF(ind[r].a + 10, 10, 4), campoF(g, 10, 4), campoF(g + 10, 10, 4),
                    campoF(ind[r].d, 10, 4), campoF(ind[r].a + ind[r].d, 10, 4)}));
    }
    EXPECT_EQ(std::vector<std::string>(l.begin() + t, l.end()), esperado);

    // Given proportions h2 0.1, c2 0.2, c21 0.05, c22 0.03: ka = 0.3/0.62,
    // kd = 0.15/0.62; the second record (e = -0.3) then has
    // a = 0.5 + ka e and d = -0.2 + kd e.
    PARAMETROS::METODOANALISE = 'B';
    PARAMETROS::H2DADO = 0.1;
    PARAMETROS::C2DADO = 0.2;
    PARAMETROS::C21DADO = 0.05;
    PARAMETROS::C22DADO = 0.03;
    // The effects and records stay as set above; just the source of ka and kd changes, with 0.62 =
    // 1 - 0.1 - 0.2 - 0.05 - 0.03. The second record keeps its rank, as its a of about 0.3548
    // still lies between 1.5 and -0.79.
    const auto individuos = apoio::linhasDaTabela(rodar88(), "Seleção de Indivíduos");
    ASSERT_EQ(individuos.size(), 4u);
    // Fixed columns, counted from 0: three 7-wide fields and their separators put the cross at 16,
    // a at 43 and d at 87. The tolerance 5e-5 is half a unit of the fourth printed decimal.
    EXPECT_EQ(individuos[1].substr(16, 7), campoA7("M1F2"));
    EXPECT_NEAR(std::stod(individuos[1].substr(43, 10)), 0.5 - 0.3 * 0.3 / 0.62, 5e-5);
    EXPECT_NEAR(std::stod(individuos[1].substr(87, 10)), -0.2 - 0.3 * 0.15 / 0.62, 5e-5);
}

// All components 0: the ratios over Vf, the F column and the individuals'
// values (whose within-plot ratios divide by Ve) are not finite numbers; the
// report completes and names each label, row and table in the error file.
TEST_F(FatorialInterpopulacional, Model88NamesValuesThatAreNotFinite) {
    instalarFatorial(2, 2, 1, 2);
    // A nonzero mean keeps CVgp% and CVe% at 100 x 0/20 = 0, which is why neither is among the
    // expected notices.
    SOLUCAO::MEDIAGERAL = 20;
    PARAMETROS::METODOANALISE = 'R';
    // Held by the test itself rather than through rodar88, because the error lines are needed as
    // well as the report.
    apoio::Canais canais;
    SOLUCAO88::RESOLVER88(apoio::RELATORIO);
    std::vector<std::string> esperadas;
    for (const char* onde : {"h2am", "h2af", "c2cec", "h2dom", "h2a", "h2g", "c2parc", "Machos (M)", "Femeas (F)",
                             "FxM", "Seleção de Indivíduos"})
        esperadas.push_back(apoio::avisoNaoFinito(onde));
    // Order counts: section 1 labels first, then the rows of the mean-square table, then the
    // individuals, with one notice for their whole table and not one for each record. The residual
    // row prints a dash for F, so it is not named.
    EXPECT_EQ(canais.linhasErro(), esperadas);
    // The row is still printed: 1 degree of freedom from (2 - 1) x (2 - 1), a mean square of 0,
    // and 0/0 shown as NaN.
    EXPECT_EQ(apoio::linhaDoRotulo(canais.linhasRelatorio(), "FxM"), "FxM                 1     0.0000        NaN");
}

}  // namespace
