// Report of model 1 (half-sib progenies, randomised blocks, several plants
// per plot), with the run-wide results set directly: section 1 from the
// ANOVA of a balanced trial, the three selection tables worked by hand, the
// three branches of section 1, the capacity stop and undefined values.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "models/Solucao01.h"
#include "runtime/Parada.h"
#include "test_relatorio_apoio.h"

namespace {

using apoio::campoA7;
using apoio::campoF;
using apoio::campoI;
using apoio::juntar;
using apoio::TITULO1;
using apoio::TITULO2;

class Modelo01 : public apoio::TesteLimpo {};

// ---- section 1 from the ANOVA of a balanced trial ------------------------------

TEST_F(Modelo01, Section1FromTheAnovaOfABalancedTrial) {
    const apoio::Anova an = apoio::anova();
    ASSERT_GT(an.sf, 0.0);
    ASSERT_GT(an.sp, 0.0);
    // Half-sib families share one parent: the family variance is Va/4, and
    // the within-plot residual holds 3/4 of Va besides Ve.
    const double Va = 4.0 * an.sf, Vparc = an.sp, Vres = an.se;
    apoio::instalar(apoio::ensaioBalanceado());
    SOLUCAO::VARA = Va;
    SOLUCAO::VARC = Vparc;
    SOLUCAO::VARRESIDUAL = Vres;
    SOLUCAO::MEDIAGERAL = an.media;
    PARAMETROS::METODOANALISE = 'R';

    const double N = 16, nb = 2, n = 2, m = an.media;
    const double Ve = Vres - 0.75 * Va;
    const double Vf = Va + Vparc + Ve;
    const double h2a = Va / Vf;
    const double h2mp = (Va / 4) / (Va / 4 + Vparc / nb + (0.75 * Va + Ve) / (n * nb));
    const double cvgp = 100 * std::sqrt(Va / 4) / m;
    const double cve = 100 * std::sqrt(Vres / n + Vparc) / m;
    const double pev = (1 - h2mp) * Va / 4;
    const std::vector<apoio::LinhaDeValor> esperadas = {
        {"   Va          = ", Va},
        {"   Vparc       = ", Vparc},
        {"   Ve          = ", Ve},
        {"   Vf          = ", Vf},
        {"   h2a         = ", h2a},
        {"   h2aj        = ", Va / (Va + Ve)},
        {"   c2parc      = ", Vparc / Vf},
        {"   h2mp        = ", h2mp},
        {"   Acprog      = ", std::sqrt(h2mp)},
        {"   h2ad        = ", 0.75 * Va / (0.75 * Va + Ve)},
        {"   CVgi%       = ", 100 * std::sqrt(Va) / m},
        {"   CVgp%       = ", cvgp},
        {"   CVe%        = ", cve},
        {"   CVr         = ", cvgp / cve},
        {"   PEV         = ", pev},
        {"   SEP         = ", std::sqrt(pev)},
        {"   Média geral = ", m},
    };

    apoio::Canais canais;
    SOLUCAO01::RESOLVER01(apoio::RELATORIO, 0.5);
    const auto linhas = canais.linhasRelatorio();
    ASSERT_NO_FATAL_FAILURE(apoio::conferirSecao1(linhas, esperadas));
    // h2a +- sqrt(32 h2a / N).
    const std::string h2aLinha = apoio::linhaDoRotulo(linhas, "   h2a         = ");
    EXPECT_NEAR(std::stod(h2aLinha.substr(17 + 15 + 4)), std::sqrt(32 * h2a / N), 5e-5);
}

// ---- the three tables, worked by hand ----------------------------------------

// Two families (parent values A = 3 and -2, q = 0.5), two blocks (B = 9, 11),
// four plots (C = 0.5, -0.5, 0, 0), six records. Va = 4, Vparc = 1,
// VARRESIDUAL = 4, so Ve = 1, the shrinking coefficient 0.75 Va / VARRESIDUAL
// = 0.75 and the coefficient of d, 0.5 Va / Ve, = 2. Mean 10.
//   a = qA + 0.75 (y - (qA + B + C)),  d = 2 (y - (B + a + C)),  g = a + d.
//   rec  fam  blk plot tree  y    residual   a      d     g
//   1    1    1   1    1    13     2        3.0    1.0   4.0
//   2    1    2   2    1    12     0        1.5    0.0   1.5
//   3    2    1   3    1     9     1       -0.25   0.5   0.25
//   4    2    2   4    1    12     2        0.5    1.0   1.5
//   5    2    1   3    2     6    -2       -2.5   -1.0  -3.5
//   6    1    1   1    2    11     0        1.5    0.0   1.5
// Record 1's a equals parent 1's A; records 2 and 6 tie.
void instalarPequeno() {
    apoio::Ensaio e;
    e.familias = {"MaeA-lote7", "MaeB"};  // printed as their first 7 characters
    e.blocos = {"B1", "B2"};
    e.parcelas = 4;
    e.registros = {{1, 1, 1, 1, 13}, {1, 2, 2, 1, 12}, {2, 1, 3, 1, 9},
                   {2, 2, 4, 1, 12}, {2, 1, 3, 2, 6},  {1, 1, 1, 2, 11}};
    apoio::instalar(e);
    DADOS::A(1) = 3.0;
    DADOS::A(2) = -2.0;
    DADOS::B(1) = 9.0;
    DADOS::B(2) = 11.0;
    DADOS::C(1) = 0.5;
    DADOS::C(2) = -0.5;
    DADOS::C(3) = 0.0;
    DADOS::C(4) = 0.0;
    SOLUCAO::VARA = 4.0;
    SOLUCAO::VARC = 1.0;
    SOLUCAO::VARRESIDUAL = 4.0;
    SOLUCAO::MEDIAGERAL = 10.0;
}

struct LinhaIndividuo {
    int ordem;
    const char *bloco, *familia;
    int arvore;
    double f, a, ganho, ne, d;
};
// Ranking 3.0, 1.5 (rec 2), 1.5 (rec 6), 0.5, -0.25, -2.5; Ganho the running
// mean; Ne from the family counts (1,0) (2,0) (3,0) (3,1) (3,2) (3,3):
// 1, 8/5, 12/6, 16/(2+3+(10-8)/2), 20/(2.5+3+(13-12.5)/2.5), 24/(3+3+0).
const std::vector<LinhaIndividuo> INDIVIDUOS_ESPERADOS = {
    {1, "B1", "MaeA-lo", 1, 13, 3.0, 3.0, 1.0, 1.0},
    {2, "B2", "MaeA-lo", 1, 12, 1.5, 2.25, 1.6, 0.0},
    {3, "B1", "MaeA-lo", 2, 11, 1.5, 2.0, 2.0, 0.0},
    {4, "B2", "MaeB", 1, 12, 0.5, 1.625, 16.0 / 6.0, 1.0},
    {5, "B1", "MaeB", 1, 9, -0.25, 1.25, 20.0 / 5.7, 0.5},
    {6, "B1", "MaeB", 2, 6, -2.5, 0.625, 4.0, -1.0},
};

std::string linhaIndividuo(const LinhaIndividuo& e, bool comDG) {
    std::vector<std::string> c = {campoI(e.ordem, 7), campoA7(e.bloco), campoA7(e.familia), campoI(e.arvore, 7),
                                  campoF(e.f, 10, 4), campoF(e.a, 10, 4), campoF(e.a + 10.0, 10, 4),
                                  campoF(e.ganho, 10, 4), campoF(e.ganho + 10.0, 10, 4), campoF(e.ne, 10, 4)};
    if (comDG) {
        c.push_back(campoF(e.d, 10, 4));
        c.push_back(campoF(e.a + e.d, 10, 4));
    }
    return juntar(c);
}

// The lines of the report from the section-2 heading on.
std::vector<std::string> secao2Esperada(bool comDG) {
    std::vector<std::string> l = {"", "", "", TITULO2, "", "", "", "Seleção de Indivíduos", "", ""};
    l.push_back(comDG ? "  Ordem   Bloco Familia  Árvore          f          a        u+a      Ganho Nova Média"
                        "         Ne          d          g"
                      : "  Ordem   Bloco Familia  Árvore          f          a        u+a      Ganho Nova Média"
                        "         Ne");
    for (const auto& e : INDIVIDUOS_ESPERADOS) l.push_back(linhaIndividuo(e, comDG));

    // Parents by A itself: 3 then -2; Ganho 3 and 0.5.
    for (const char* s : {"", "", "", "Seleção de Genitores", "", ""}) l.push_back(s);
    l.push_back("  Ordem Genitor          a      Ganho Nova Média");
    l.push_back(juntar({campoI(1, 7), "MaeA-lo", campoF(3, 10, 4), campoF(3, 10, 4), campoF(13, 10, 4)}));
    l.push_back(juntar({campoI(2, 7), "MaeB   ", campoF(-2, 10, 4), campoF(0.5, 10, 4), campoF(10.5, 10, 4)}));

    // Parents inserted before records: parent 1 (3.0) precedes record 1 (3.0).
    // Running sums 3, 6, 7.5, 9, 9.5, 9.25, 7.25, 4.75.
    for (const char* s : {"", "", "", "Seleção com Sobreposição de Gerações", "", "", ""}) l.push_back(s);
    l.push_back("  Ordem   Bloco Familia  Árvore          a      Ganho Nova Média");
    struct Sobreposicao {
        bool genitor;
        const char *bloco, *familia;
        int arvore;
        double a, soma;
    };
    const std::vector<Sobreposicao> s = {
        {true, "", "MaeA-lo", 0, 3.0, 3.0},     {false, "B1", "MaeA-lo", 1, 3.0, 6.0},
        {false, "B2", "MaeA-lo", 1, 1.5, 7.5},  {false, "B1", "MaeA-lo", 2, 1.5, 9.0},
        {false, "B2", "MaeB", 1, 0.5, 9.5},     {false, "B1", "MaeB", 1, -0.25, 9.25},
        {true, "", "MaeB", 0, -2.0, 7.25},      {false, "B1", "MaeB", 2, -2.5, 4.75},
    };
    for (size_t k = 0; k < s.size(); ++k) {
        const int ordem = static_cast<int>(k + 1);
        const double ganho = s[k].soma / ordem;
        l.push_back(juntar({campoI(ordem, 7), s[k].genitor ? campoI(0, 7) : campoA7(s[k].bloco), campoA7(s[k].familia),
                            campoI(s[k].arvore, 7), campoF(s[k].a, 10, 4), campoF(ganho, 10, 4),
                            campoF(ganho + 10.0, 10, 4)}));
    }
    return l;
}

// The lines from the three empty lines before the section-2 heading on.
std::vector<std::string> secao2(const std::vector<std::string>& linhas) {
    const int t = apoio::acharLinha(linhas, TITULO2);
    if (t < 3) return {};
    return std::vector<std::string>(linhas.begin() + (t - 3), linhas.end());
}

TEST_F(Modelo01, SelectionTablesWorkedByHand) {
    instalarPequeno();
    PARAMETROS::METODOANALISE = 'R';
    apoio::Canais canais;
    SOLUCAO01::RESOLVER01(apoio::RELATORIO, 0.5);
    EXPECT_FALSE(rt::unitIsOpen(apoio::RELATORIO));  // the routine closed its channel
    const auto linhas = canais.linhasRelatorio();
    // Section 1's value lines, then section 2.
    EXPECT_EQ(apoio::acharLinha(linhas, TITULO2), apoio::acharRotulo(linhas, "   Média geral = ") + 4);
    EXPECT_EQ(secao2(linhas), secao2Esperada(true));
    // One row checked character by character, independently of any helper.
    const auto individuos = apoio::linhasDaTabela(linhas, "Seleção de Indivíduos");
    ASSERT_FALSE(individuos.empty());
    EXPECT_EQ(individuos[0],
              "      1 B1      MaeA-lo       1    13.0000     3.0000    13.0000     3.0000    13.0000     1.0000"
              "     1.0000     4.0000");
    // The coefficient left behind is that of d: 0.5 Va / Ve.
    EXPECT_DOUBLE_EQ(PARAMETROS::H2DADO, 2.0);
    // Slots after the records hold the parents of the last tables.
    EXPECT_EQ(INDIVIDUOS::INDIVIDUOCODIGO(7), rt::codigo("MaeA-lote7"));
    EXPECT_EQ(INDIVIDUOS::INDIVIDUOFAMILIA(8), 2);
    EXPECT_DOUBLE_EQ(INDIVIDUOS::INDIVIDUOVALOR(8), -2.0);
}

TEST_F(Modelo01, RerunWithoutSection1NorDAndG) {
    // The heterogeneous-variance re-run: given-ratio method, flag set.
    instalarPequeno();
    PARAMETROS::METODOANALISE = 'B';
    PARAMETROS::H2DADO = 0.9;  // not read: the coefficient comes from the components
    CONSTANTES::MODOBLUPHET = 1;
    apoio::Canais canais;
    SOLUCAO01::RESOLVER01(apoio::RELATORIO, 0.5);
    EXPECT_FALSE(rt::unitIsOpen(apoio::RELATORIO));
    EXPECT_EQ(canais.linhasRelatorio(), secao2Esperada(false));
    EXPECT_DOUBLE_EQ(PARAMETROS::H2DADO, 2.0);
}

TEST_F(Modelo01, GivenProportionsMode) {
    // h2 = 0.4, c2 = 0.1: coefficient 0.75 h2 / ((1 - 0.25 h2) - c2) = 0.375.
    // a: rec1 1.5 + 0.375*2 = 2.25, rec2 1.5, rec6 1.5, rec4 -1 + 0.75 = -0.25,
    //    rec3 -1 + 0.375 = -0.625, rec5 -1 - 0.75 = -1.75.
    // d keeps 0.5 Va / Ve = 2: rec1 2 (13 - (9 + 2.25 + 0.5)) = 2.5.
    instalarPequeno();
    PARAMETROS::METODOANALISE = 'B';
    PARAMETROS::H2DADO = 0.4;
    PARAMETROS::C2DADO = 0.1;
    apoio::Canais canais;
    SOLUCAO01::RESOLVER01(apoio::RELATORIO, 0.5);
    const auto linhas = canais.linhasRelatorio();
    // The heading, the given proportions and the mean in that order, section 2
    // after three empty lines.
    ASSERT_GE(linhas.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(linhas.begin(), linhas.begin() + 4),
              (std::vector<std::string>{"", "", TITULO1, ""}));
    int anterior = 3;
    for (const std::string linha :
         {"   h2          =        0.400000", "   c2          =        0.100000", "   Média geral =       10.000000"}) {
        const int k = apoio::acharRotulo(linhas, linha.substr(0, 17));
        EXPECT_GT(k, anterior) << linha;
        if (k < 0) continue;
        EXPECT_EQ(linhas[k], linha);
        anterior = k;
    }
    ASSERT_GT(static_cast<int>(linhas.size()), anterior + 4);
    EXPECT_EQ(std::vector<std::string>(linhas.begin() + anterior + 1, linhas.begin() + anterior + 5),
              (std::vector<std::string>{"", "", "", TITULO2}));
    const std::vector<double> aEsperados = {2.25, 1.5, 1.5, -0.25, -0.625, -1.75};
    const auto individuos = apoio::linhasDaTabela(linhas, "Seleção de Indivíduos");
    ASSERT_EQ(individuos.size(), aEsperados.size());
    for (size_t k = 0; k < aEsperados.size(); ++k)
        EXPECT_NEAR(std::stod(individuos[k].substr(7 + 1 + 7 + 1 + 7 + 1 + 7 + 1 + 11, 10)), aEsperados[k], 5e-5)
            << individuos[k];
    EXPECT_NEAR(std::stod(individuos[0].substr(7 + 1 + 7 + 1 + 7 + 1 + 7 + 1 + 6 * 11, 10)), 2.5, 5e-5);
    EXPECT_DOUBLE_EQ(PARAMETROS::H2DADO, 2.0);
}

TEST_F(Modelo01, BranchesOfSection1) {
    struct Caso {
        char metodo;
        int reexecucao;
        bool titulo;
        const char* primeira;  // label of the first value line, "" when none
    };
    const std::vector<Caso> casos = {
        {'R', 0, true, "   Va          = "},
        {'R', 1, false, "   Va          = "},  // estimated components are printed on both runs
        {'B', 0, true, "   h2          = "},
        {'B', 1, false, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(1, c.metodo) + std::to_string(c.reexecucao));
        apoio::reiniciarTudo();
        instalarPequeno();
        PARAMETROS::METODOANALISE = c.metodo;
        CONSTANTES::MODOBLUPHET = c.reexecucao;
        apoio::Canais canais;
        SOLUCAO01::RESOLVER01(apoio::RELATORIO, 0.5);
        const auto linhas = canais.linhasRelatorio();
        const int secao2 = apoio::acharLinha(linhas, TITULO2);
        const int inicio = c.titulo ? 4 : 0;  // after the heading, if any
        if (*c.primeira == '\0') {
            EXPECT_EQ(secao2, inicio + 3);
        } else {
            // The value lines run from the first label to the mean, section 2
            // three empty lines after.
            EXPECT_EQ(apoio::acharRotulo(linhas, c.primeira), inicio);
            EXPECT_EQ(apoio::acharRotulo(linhas, "   Média geral = "), secao2 - 4);
        }
        EXPECT_EQ(apoio::acharLinha(linhas, TITULO1) >= 0, c.titulo);
    }
}

TEST_F(Modelo01, CapacityExceededStopsAfterSection1) {
    apoio::Ensaio e;
    e.familias = {"M1", "M2"};
    e.blocos = {"B1"};
    e.parcelas = 2;
    e.registros = {{1, 1, 1, 1, 5}, {2, 1, 2, 1, 6}};
    apoio::instalar(e, -1);  // N + F = MAXINDIVIDUOS + 1
    SOLUCAO::VARA = 1;
    SOLUCAO::VARRESIDUAL = 2;
    SOLUCAO::MEDIAGERAL = 5.5;
    PARAMETROS::METODOANALISE = 'R';
    apoio::Canais canais;
    int status = 0;
    try {
        SOLUCAO01::RESOLVER01(apoio::RELATORIO, 0.5);
    } catch (const rt::RunStop& parada) {
        status = parada.status;
    }
    EXPECT_NE(status, 0);
    const std::string mensagem = "Número de Indivíduos (    2 ) + Número de Famílias (    2 ) maior que    3";
    EXPECT_EQ(canais.linhasErro(), (std::vector<std::string>{"", "", "", mensagem}));
    const auto linhas = canais.linhasRelatorio();
    // Section 1 to its last line, then the message ends the report.
    EXPECT_EQ(apoio::acharLinha(linhas, TITULO1), 2);
    ASSERT_GE(linhas.size(), 5u);
    EXPECT_EQ(apoio::acharRotulo(linhas, "   Média geral = "), static_cast<int>(linhas.size()) - 5);
    EXPECT_EQ(std::vector<std::string>(linhas.end() - 4, linhas.end()), (std::vector<std::string>{"", "", "", mensagem}));
    EXPECT_EQ(apoio::acharLinha(linhas, TITULO2), -1);
}

TEST_F(Modelo01, UndefinedValueGoesLastWithoutSpoilingTheOthers) {
    // Record 3's value is undefined: its a is undefined and ends the table;
    // the other five keep their ranking, Ganho and Ne.
    instalarPequeno();
    INDIVIDUOS::INDIVIDUODIAMETRO(3) = std::numeric_limits<double>::quiet_NaN();
    PARAMETROS::METODOANALISE = 'R';
    apoio::Canais canais;
    SOLUCAO01::RESOLVER01(apoio::RELATORIO, 0.5);
    const auto linhas = canais.linhasRelatorio();
    const auto individuos = apoio::linhasDaTabela(linhas, "Seleção de Indivíduos");
    ASSERT_EQ(individuos.size(), 6u);
    // Without record 3: 3.0, 1.5, 1.5, 0.5, -2.5; running means 3, 2.25, 2, 1.625, 0.8.
    const std::vector<double> ganhos = {3.0, 2.25, 2.0, 1.625, 0.8};
    for (size_t k = 0; k < ganhos.size(); ++k)
        EXPECT_NEAR(std::stod(individuos[k].substr(7 + 1 + 7 + 1 + 7 + 1 + 7 + 1 + 3 * 11, 10)), ganhos[k], 5e-5)
            << individuos[k];
    const std::string ultima = individuos[5];
    EXPECT_EQ(ultima.substr(0, 7), "      6");
    EXPECT_NE(ultima.find("NaN"), std::string::npos);
}

TEST_F(Modelo01, SecondRunInTheSameProcessRepeatsTheReport) {
    std::vector<std::string> primeira;
    for (int vez = 0; vez < 2; ++vez) {
        apoio::reiniciarTudo();
        instalarPequeno();
        PARAMETROS::METODOANALISE = 'R';
        apoio::Canais canais;
        SOLUCAO01::RESOLVER01(apoio::RELATORIO, 0.5);
        if (vez == 0)
            primeira = canais.linhasRelatorio();
        else
            EXPECT_EQ(canais.linhasRelatorio(), primeira);
    }
}

}  // namespace
