// Reports of the mixed-mating models 107 to 112 (the individuals-and-lines
// frame) with the run-wide results set directly: section 1 from given
// components at several selfing rates (expected values from the model's
// formulas), the given-proportion branch and its within-family weight,
// section 2 of small trials worked by hand, the S1 and open-pollinated
// reports side by side where their factors agree, the capacity stop, and
// the warnings of values that are not finite numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "dados/Fatores4.h"
#include "models/Solucao107.h"
#include "models/Solucao108.h"
#include "models/Solucao109.h"
#include "models/Solucao110.h"
#include "models/Solucao111.h"
#include "models/Solucao112.h"
#include "runtime/Parada.h"
#include "runtime/Unidades.h"
#include "test_relatorio_apoio.h"

namespace {

using apoio::campoA7;
using apoio::campoF;
using apoio::campoI;
using apoio::juntar;
using apoio::TITULO1;
using apoio::TITULO2;

using Rotina = void (*)(int, double);

// How each model is built: its routine, its factor k of s, and its record shape.
struct Modelo {
    int numero;
    Rotina rotina;
    bool s1;         // S1 factor (3 - s)/2, else the open-pollinated 4/(1 + s)^2
    bool parcela;    // plots
    bool populacao;  // several populations
};
const std::vector<Modelo> MODELOS = {
    {107, SOLUCAO107::RESOLVER107, true, true, false},   {108, SOLUCAO108::RESOLVER108, true, false, false},
    {109, SOLUCAO109::RESOLVER109, true, true, true},    {110, SOLUCAO110::RESOLVER110, false, true, false},
    {111, SOLUCAO111::RESOLVER111, false, false, false}, {112, SOLUCAO112::RESOLVER112, false, true, true},
};
const Modelo& modelo(int numero) {
    for (const Modelo& m : MODELOS)
        if (m.numero == numero) return m;
    throw "no such model";
}

double fator(const Modelo& m, double s) { return m.s1 ? (3 - s) / 2 : 4 / ((1 + s) * (1 + s)); }

class Linhagens : public apoio::TesteLimpo {};

// The population tables beside the report tables of apoio::instalar (which
// must leave room for the population slots above the families): each
// record's population, each family's, the populations' codes.
void instalarPopulacoes(const std::vector<std::string>& codigos, const std::vector<int>& registro,
                        const std::vector<int>& familia) {
    INDIVIDUOS::INDIVIDUOFATOR4.allocate(INDIVIDUOS::INDIVIDUOVALOR.size(), 0);
    const int R = static_cast<int>(codigos.size());
    CONSTANTES::NFATOR4 = R;
    FATORES4::FATOR4CODIGO.allocate(R, rt::codigoBranco());
    DADOS::Q.allocate(R, 0.0);
    for (int r = 1; r <= R; ++r) FATORES4::FATOR4CODIGO(r) = rt::codigo(codigos[r - 1]);
    for (size_t i = 0; i < registro.size(); ++i) INDIVIDUOS::INDIVIDUOFATOR4(static_cast<int>(i) + 1) = registro[i];
    FAMILIAS::FAMILIAFATOR4.allocate(static_cast<int>(familia.size()), 0);
    for (size_t f = 0; f < familia.size(); ++f) FAMILIAS::FAMILIAFATOR4(static_cast<int>(f) + 1) = familia[f];
}

// A grid of N records over F families and nb blocks (record i in family
// i mod F, block i mod nb, plot i, tree 1 + i mod n), with two populations
// (family f in population f mod 2) where the model has them.
void instalarGrade(const Modelo& m, int N, int F, int nb, int n) {
    apoio::Ensaio e;
    for (int f = 1; f <= F; ++f) e.familias.push_back("F" + std::to_string(f));
    for (int b = 1; b <= nb; ++b) e.blocos.push_back("B" + std::to_string(b));
    e.parcelas = m.parcela ? N : 0;
    for (int i = 0; i < N; ++i) e.registros.push_back({i % F + 1, i % nb + 1, m.parcela ? i + 1 : 0, 1 + i % n, 10.0});
    apoio::instalar(e, m.populacao ? 2 : 0);
    if (m.populacao) {
        std::vector<int> registro, familia;
        for (int i = 0; i < N; ++i) registro.push_back(i % F % 2 + 1);
        for (int f = 0; f < F; ++f) familia.push_back(f % 2 + 1);
        instalarPopulacoes({"R1", "R2"}, registro, familia);
    }
}

std::vector<std::string> rodar(Rotina r, double q = 1.0) {
    apoio::Canais canais;
    r(apoio::RELATORIO, q);
    return canais.linhasRelatorio();
}

// ---- section 1 ---------------------------------------------------------------------

// Components Vg 2, Vparc 0.5, Vproc 1, Ve 6, mean 20; 40 records over 5
// families and 2 blocks, 4 plants per plot (one in the models without
// plots). The lines of each model at s = 0, 0.2, 0.5 and 1, from the
// formulas written out here: Vf, k Vg / Vf with sqrt(8 k h2a / 40), the
// plot and population ratios, h2mp = Vg / ((Vparc/b + Vg) + Ve/(n b)) (no
// plot term with one plant per plot), (k - 1) Vg / Ve.
TEST_F(Linhagens, Section1FromTheComponentsAtSeveralSelfingRates) {
    const double Vg = 2, Vp = 0.5, Vr = 1, Ve = 6;
    for (const Modelo& m : MODELOS) {
        for (double s : {0.0, 0.2, 0.5, 1.0}) {
            SCOPED_TRACE("modelo " + std::to_string(m.numero) + " s " + std::to_string(s));
            apoio::reiniciarTudo();
            instalarGrade(m, 40, 5, 2, m.parcela ? 4 : 1);
            SOLUCAO::VARA = Vg;
            SOLUCAO::VARC = Vp;
            SOLUCAO::VARQ = Vr;
            SOLUCAO::VARRESIDUAL = Ve;
            SOLUCAO::MEDIAGERAL = 20;
            PARAMETROS::METODOANALISE = 'R';
            PARAMETROS::TAXAAUTOFECUNDACAO = s;
            const double k = fator(m, s);
            const double Vf = Vg + Ve + (m.parcela ? Vp : 0) + (m.populacao ? Vr : 0);
            const double h2a = k * Vg / Vf;
            const double h2mp = m.parcela ? Vg / (Vp / 2 + Vg + Ve / 8) : Vg / (Vg + Ve / 2);
            std::vector<apoio::LinhaDeValor> esperadas = {{"   Vg          = ", Vg}};
            if (m.parcela) esperadas.push_back({"   Vparc       = ", Vp});
            if (m.populacao) esperadas.push_back({"   Vproc       = ", Vr});
            esperadas.push_back({"   Ve          = ", Ve});
            esperadas.push_back({"   Vf          = ", Vf});
            esperadas.push_back({"   h2a         = ", h2a});
            if (m.parcela) esperadas.push_back({"   c2parc      = ", Vp / Vf});
            if (m.populacao) esperadas.push_back({"   c2proc      = ", Vr / Vf});
            if (!m.populacao) {
                esperadas.push_back({"   h2mp        = ", h2mp});
                esperadas.push_back({"   Acprog      = ", std::sqrt(h2mp)});
            }
            esperadas.push_back({"   h2ad        = ", (k - 1) * Vg / Ve});
            esperadas.push_back({"   Média geral = ", 20});
            const auto l = rodar(m.rotina);
            ASSERT_NO_FATAL_FAILURE(apoio::conferirSecao1(l, esperadas));
            EXPECT_NEAR(std::stod(apoio::linhaDoRotulo(l, "   h2a         = ").substr(36)), std::sqrt(8 * k * h2a / 40),
                        5e-5);
        }
    }
}

// Lines as printed, worked by hand: at s = 0 the S1 factor is 1.5 and the
// open-pollinated factor 4; at s = 0.5 the latter is 16/9.
TEST_F(Linhagens, PrintedLinesOfTheWorkedExamples) {
    struct Caso {
        int modelo;
        double s;
        std::vector<std::string> linhas;
    };
    const std::vector<Caso> casos = {
        // 1.5 x 2 / 8.5 = 0.352941, sqrt(12 x 0.352941 / 40) = 0.3254; 0.5 x 2 / 6
        {107,
         0.0,
         {"   h2a         =        0.352941 +-  0.3254", "   h2ad        =        0.166667",
          "   h2mp        =        0.666667", "   c2parc      =        0.058824"}},
        // 4 x 2 / 8.5 = 0.941176, sqrt(32 x 0.941176 / 40) = 0.8677; 3 x 2 / 6
        {110, 0.0, {"   h2a         =        0.941176 +-  0.8677", "   h2ad        =        1.000000"}},
        // 16/9 x 2 / 8.5 = 0.418301, sqrt(128/9 x 0.418301 / 40) = 0.3857; 7/9 x 2 / 6
        {110, 0.5, {"   h2a         =        0.418301 +-  0.3857", "   h2ad        =        0.259259"}},
        // one plant per plot: Vf 8, h2mp = 2 / (2 + 6/2) = 0.4
        {108,
         0.0,
         {"   Vf          =        8.000000", "   h2a         =        0.375000 +-  0.3354",
          "   h2mp        =        0.400000", "   Acprog      =        0.632456"}},
        {111, 0.0, {"   h2a         =        1.000000 +-  0.8944", "   h2ad        =        1.000000"}},
        // Vf 9.5: 1.5 x 2 / 9.5 = 0.315789; c2proc 1 / 9.5
        {109,
         0.0,
         {"   Vf          =        9.500000", "   h2a         =        0.315789 +-  0.3078",
          "   c2proc      =        0.105263"}},
        {112, 1.0, {"   h2a         =        0.210526 +-  0.2052", "   h2ad        =        0.000000"}},
    };
    for (const Caso& c : casos) {
        const Modelo& m = modelo(c.modelo);
        SCOPED_TRACE("modelo " + std::to_string(c.modelo));
        apoio::reiniciarTudo();
        instalarGrade(m, 40, 5, 2, m.parcela ? 4 : 1);
        SOLUCAO::VARA = 2;
        SOLUCAO::VARC = 0.5;
        SOLUCAO::VARQ = 1;
        SOLUCAO::VARRESIDUAL = 6;
        SOLUCAO::MEDIAGERAL = 20;
        PARAMETROS::METODOANALISE = 'R';
        PARAMETROS::TAXAAUTOFECUNDACAO = c.s;
        const auto l = rodar(m.rotina);
        for (const std::string& linha : c.linhas) EXPECT_GE(apoio::acharLinha(l, linha), 0) << linha;
    }
}

// Given proportions h2 0.2, c2 0.1, c21 0.05: the heading and the lines the
// model writes, section 2 right after; the record's value uses the weight
// (k - 1) h2 / (1 - h2 - c2 [- c21]), c2 entering also where no c2 line is
// written. Lower-case "r" and the heterogeneous-variance run's "B" (whatever
// MODOBLUPHET says) take this branch too.
TEST_F(Linhagens, GivenProportionsAndTheirWithinFamilyWeight) {
    for (const Modelo& m : MODELOS) {
        for (char metodo : {'B', 'r'}) {
            for (int modo : {0, 1}) {
                SCOPED_TRACE("modelo " + std::to_string(m.numero) + " " + metodo + " " + std::to_string(modo));
                apoio::reiniciarTudo();
                instalarGrade(m, 1, 1, 1, 1);
                INDIVIDUOS::INDIVIDUODIAMETRO(1) = 25;
                DADOS::A(1) = 2;
                DADOS::B(1) = 19;
                if (m.parcela) DADOS::C(1) = 0.5;
                if (m.populacao) DADOS::Q(1) = -0.5;
                SOLUCAO::VARA = 9;  // components the branch must not use
                SOLUCAO::VARRESIDUAL = 1;
                SOLUCAO::MEDIAGERAL = 20;
                PARAMETROS::METODOANALISE = metodo;
                CONSTANTES::MODOBLUPHET = modo;
                PARAMETROS::TAXAAUTOFECUNDACAO = 0.0;
                PARAMETROS::H2DADO = 0.2;
                PARAMETROS::C2DADO = 0.1;
                PARAMETROS::C21DADO = 0.05;
                const double k = fator(m, 0.0);
                const double peso = (k - 1) * 0.2 / (m.populacao ? 0.65 : 0.7);
                std::vector<apoio::LinhaDeValor> esperadas = {{"   h2          = ", 0.2}};
                if (m.parcela) esperadas.push_back({"   c2          = ", 0.1});
                if (m.populacao) esperadas.push_back({"   c21         = ", 0.05});
                esperadas.push_back({"   Média geral = ", 20});
                const auto l = rodar(m.rotina);
                ASSERT_NO_FATAL_FAILURE(apoio::conferirSecao1(l, esperadas));
                // y - fitted: 25 - (2 + 19 [+ 0.5] [- 0.5]); the population's effect added back.
                const double desvio = 25 - (2 + 19 + (m.parcela ? 0.5 : 0) + (m.populacao ? -0.5 : 0));
                const double a = 2 + peso * desvio + (m.populacao ? -0.5 : 0);
                const auto individuos =
                    apoio::linhasDaTabela(l, m.populacao ? "Seleção de Individuos" : "Seleção de Indivíduos");
                ASSERT_EQ(individuos.size(), 1u);
                const size_t x = m.populacao ? 51 : 43;  // the a column
                EXPECT_NEAR(std::stod(individuos[0].substr(x, 10)), a, 5e-5);
                // nothing of the run's parameters is written
                EXPECT_EQ(PARAMETROS::H2DADO, 0.2);
                EXPECT_EQ(PARAMETROS::C2DADO, 0.1);
            }
        }
    }
}

// ---- section 2, worked by hand ------------------------------------------------------

// Two families (A = 1, -0.5), blocks B = 10 and 12, four plots (C = 0.2,
// -0.2, 0.4, -0.4), five records; Vg 2, Vparc 0.5, Ve 6 at s = 0, so
// h2ad = 0.5 x 2 / 6 = 1/6 in the S1 models and a = A + (y - fitted)/6.
void instalarCinco() {
    apoio::Ensaio e;
    e.familias = {"F1", "F2"};
    e.blocos = {"B1", "B2"};
    e.parcelas = 4;
    e.registros = {{1, 1, 1, 1, 13}, {1, 1, 1, 2, 11}, {2, 1, 2, 1, 10}, {1, 2, 3, 1, 14}, {2, 2, 4, 1, 12}};
    apoio::instalar(e);
    DADOS::A(1) = 1;
    DADOS::A(2) = -0.5;
    DADOS::B(1) = 10;
    DADOS::B(2) = 12;
    const double C[] = {0.2, -0.2, 0.4, -0.4};
    for (int p = 1; p <= 4; ++p) DADOS::C(p) = C[p - 1];
    SOLUCAO::VARA = 2;
    SOLUCAO::VARC = 0.5;
    SOLUCAO::VARRESIDUAL = 6;
    SOLUCAO::MEDIAGERAL = 20;
    PARAMETROS::METODOANALISE = 'R';
    PARAMETROS::TAXAAUTOFECUNDACAO = 0.0;
}

struct Individuo {
    int registro;
    const char* bloco;
    const char* familia;
    int arvore;
    double y, a;
};

// The lines of section 2 from its heading: the individuals (in the order
// given, with their running Ganho) and the lines F1 (A = 1), F2 (-0.5).
std::vector<std::string> secao2Esperada(const std::string& cabecalho, const std::vector<Individuo>& ind) {
    std::vector<std::string> l = {TITULO2,
                                  "",
                                  "",
                                  "",
                                  "Seleção de Indivíduos",
                                  "",
                                  "",
                                  cabecalho + "          f          a        u+a      Ganho Nova Média"};
    double soma = 0;
    for (size_t k = 0; k < ind.size(); ++k) {
        const Individuo& e = ind[k];
        soma += e.a;
        const double ganho = soma / static_cast<double>(k + 1);
        l.push_back(juntar({campoI(static_cast<long long>(k + 1), 7), campoA7(e.bloco), campoA7(e.familia),
                            campoI(e.arvore, 7), campoF(e.y, 10, 4), campoF(e.a, 10, 4), campoF(e.a + 20, 10, 4),
                            campoF(ganho, 10, 4), campoF(ganho + 20, 10, 4)}));
    }
    for (const char* t : {"", "", "", "Seleção de Linhagens", "", ""}) l.push_back(t);
    l.push_back("  Ordem Linhagem          a      Ganho Nova Média");
    l.push_back(juntar({campoI(1, 7), campoA7("F1"), campoF(1, 10, 4), campoF(1, 10, 4), campoF(21, 10, 4)}));
    l.push_back(juntar({campoI(2, 7), campoA7("F2"), campoF(-0.5, 10, 4), campoF(0.25, 10, 4), campoF(20.25, 10, 4)}));
    return l;
}

std::vector<std::string> desdeSecao2(const std::vector<std::string>& l) {
    const int t = apoio::acharLinha(l, TITULO2);
    EXPECT_GE(t, 0);
    return t < 0 ? std::vector<std::string>{} : std::vector<std::string>(l.begin() + t, l.end());
}

TEST_F(Linhagens, TablesWithPlotsWorkedByHand) {
    // fitted A + B + C: 11.2, 11.2, 9.3, 13.4, 11.1
    const std::vector<Individuo> esperados = {{1, "B1", "F1", 1, 13, 1 + 1.8 / 6},
                                              {4, "B2", "F1", 1, 14, 1 + 0.6 / 6},
                                              {2, "B1", "F1", 2, 11, 1 - 0.2 / 6},
                                              {5, "B2", "F2", 1, 12, -0.5 + 0.9 / 6},
                                              {3, "B1", "F2", 1, 10, -0.5 + 0.7 / 6}};
    apoio::reiniciarTudo();
    instalarCinco();
    EXPECT_EQ(desdeSecao2(rodar(SOLUCAO107::RESOLVER107)),
              secao2Esperada("  Ordem   Bloco Familia Individ", esperados));
    // the records keep their values, the family slots A(f)
    EXPECT_NEAR(INDIVIDUOS::INDIVIDUOVALOR(1), 1.3, 1e-12);
    EXPECT_EQ(INDIVIDUOS::INDIVIDUOVALOR(6), 1.0);
    EXPECT_EQ(INDIVIDUOS::INDIVIDUOVALOR(7), -0.5);
}

// One plant per plot: no plot effect in the fitted values, even where the
// records carry a plot index whose C is not zero (the model reads none).
// Records 3 and 5 tie at -0.5 + 0.5/6 and list in record order.
TEST_F(Linhagens, TablesWithoutPlotsWorkedByHand) {
    const std::vector<Individuo> esperados = {{1, "B1", "F1", 1, 13, 1 + 2.0 / 6},
                                              {4, "B2", "F1", 1, 14, 1 + 1.0 / 6},
                                              {2, "B1", "F1", 2, 11, 1.0},
                                              {3, "B1", "F2", 1, 10, -0.5 + 0.5 / 6},
                                              {5, "B2", "F2", 1, 12, -0.5 + 0.5 / 6}};
    apoio::reiniciarTudo();
    instalarCinco();
    EXPECT_EQ(desdeSecao2(rodar(SOLUCAO108::RESOLVER108)),
              secao2Esperada("  Ordem   Bloco Familia   Indiv", esperados));
}

// At s = 1 both factors are 1: h2ad is 0, every record's value is q A(f)
// and the records of a family tie in record order.
TEST_F(Linhagens, FullSelfingGivesEveryRecordItsFamilyValue) {
    for (int numero : {107, 110}) {
        SCOPED_TRACE(numero);
        apoio::reiniciarTudo();
        instalarCinco();
        PARAMETROS::TAXAAUTOFECUNDACAO = 1.0;
        const auto l = rodar(modelo(numero).rotina, 0.5);
        EXPECT_EQ(apoio::linhaDoRotulo(l, "   h2ad        = "), "   h2ad        =        0.000000");
        const auto individuos = apoio::linhasDaTabela(l, "Seleção de Indivíduos");
        ASSERT_EQ(individuos.size(), 5u);
        const double a[] = {0.5, 0.5, 0.5, -0.25, -0.25};
        const char* arvore[] = {"1", "2", "1", "1", "1"};  // records 1, 2, 4, then 3, 5
        const char* bloco[] = {"B1", "B1", "B2", "B1", "B2"};
        for (int r = 0; r < 5; ++r) {
            EXPECT_EQ(individuos[r].substr(8, 7), campoA7(bloco[r])) << r;
            EXPECT_EQ(individuos[r].substr(24, 7), campoI(std::stoi(arvore[r]), 7)) << r;
            EXPECT_EQ(individuos[r].substr(43, 10), campoF(a[r], 10, 4)) << r;
        }
    }
}

// Two populations (R1: Q = 1, R2: Q = -1) and three families (F1 and F2 in
// R1 with A = -0.5 and 0.3, F3 in R2 with A = 0.8), one block (B = 10),
// zero plot effects; h2ad = 1/6 as above. Within-population values:
//   record 1 (F1, y 11):   -0.5 + (11 - 10.5)/6   = -5/12
//   record 2 (F2, y 11.9):  0.3 + (11.9 - 11.3)/6 =  0.4
//   record 3 (F3, y 9.2):   0.8 + (9.2 - 9.8)/6   =  0.7
// With the population effect they are 7/12, 1.4 and -0.3; the lines A + Q
// are 0.5, 1.3 and -0.2. The better population's lines come first only
// while its effect is added.
TEST_F(Linhagens, FivePopulationTablesWorkedByHand) {
    for (int numero : {109, 112}) {
        SCOPED_TRACE(numero);
        apoio::reiniciarTudo();
        apoio::Ensaio e;
        e.familias = {"F1", "F2", "F3"};
        e.blocos = {"B1"};
        e.parcelas = 3;
        e.registros = {{1, 1, 1, 1, 11}, {2, 1, 2, 1, 11.9}, {3, 1, 3, 1, 9.2}};
        apoio::instalar(e, 2);
        instalarPopulacoes({"R1", "R2"}, {1, 1, 2}, {1, 1, 2});
        DADOS::A(1) = -0.5;
        DADOS::A(2) = 0.3;
        DADOS::A(3) = 0.8;
        DADOS::B(1) = 10;
        DADOS::Q(1) = 1;
        DADOS::Q(2) = -1;
        SOLUCAO::VARA = 2;
        SOLUCAO::VARC = 0.5;
        SOLUCAO::VARQ = 1;
        SOLUCAO::MEDIAGERAL = 20;
        PARAMETROS::METODOANALISE = 'R';
        // k - 1 = 0.5 at s = 0 (S1) and at s = 4/sqrt(6) - 1 (open-pollinated: k = 1.5)
        PARAMETROS::TAXAAUTOFECUNDACAO = numero == 109 ? 0.0 : 4 / std::sqrt(6.0) - 1;
        SOLUCAO::VARRESIDUAL = 6;
        const auto l = desdeSecao2(rodar(modelo(numero).rotina));

        std::vector<std::string> esperado = {TITULO2,
                                             "",
                                             "",
                                             "",
                                             "Seleção de Populacoes",
                                             "",
                                             "",
                                             "  Ordem    Proc          g      u + g      Ganho Nova Média"};
        esperado.push_back(juntar(
            {campoI(1, 7), campoA7("R1"), campoF(1, 10, 4), campoF(21, 10, 4), campoF(1, 10, 4), campoF(21, 10, 4)}));
        esperado.push_back(juntar(
            {campoI(2, 7), campoA7("R2"), campoF(-1, 10, 4), campoF(19, 10, 4), campoF(0, 10, 4), campoF(20, 10, 4)}));
        struct Linha {
            int registro;
            double y, a;
        };
        const char* familia[] = {"F1", "F2", "F3"};
        const char* populacao[] = {"R1", "R1", "R2"};
        auto individuos = [&](const char* titulo, const std::vector<Linha>& linhas) {
            for (const char* t : {"", "", ""}) esperado.push_back(t);
            esperado.push_back(titulo);
            esperado.push_back("");
            esperado.push_back("");
            esperado.push_back(
                "  Ordem   Bloco Familia    Proc  Árvore          f          a        u+a      Ganho "
                "Nova Média");
            double soma = 0;
            for (size_t k = 0; k < linhas.size(); ++k) {
                const Linha& x = linhas[k];
                soma += x.a;
                const double g = soma / static_cast<double>(k + 1);
                esperado.push_back(
                    juntar({campoI(static_cast<long long>(k + 1), 7), campoA7("B1"), campoA7(familia[x.registro - 1]),
                            campoA7(populacao[x.registro - 1]), campoI(1, 7), campoF(x.y, 10, 4), campoF(x.a, 10, 4),
                            campoF(x.a + 20, 10, 4), campoF(g, 10, 4), campoF(g + 20, 10, 4)}));
            }
        };
        auto linhagens = [&](const char* titulo, const std::vector<std::pair<int, double>>& linhas) {
            for (const char* t : {"", "", ""}) esperado.push_back(t);
            esperado.push_back(titulo);
            esperado.push_back("");
            esperado.push_back("");
            esperado.push_back("  Ordem Linhagem         a      Ganho Nova Média");
            double soma = 0;
            for (size_t k = 0; k < linhas.size(); ++k) {
                soma += linhas[k].second;
                const double g = soma / static_cast<double>(k + 1);
                esperado.push_back(
                    juntar({campoI(static_cast<long long>(k + 1), 7), campoA7(familia[linhas[k].first - 1]),
                            campoF(linhas[k].second, 10, 4), campoF(g, 10, 4), campoF(g + 20, 10, 4)}));
            }
        };
        individuos("Seleção de Individuos", {{2, 11.9, 1.4}, {1, 11, 7.0 / 12}, {3, 9.2, -0.3}});
        linhagens("Seleção de Linhagens", {{2, 1.3}, {1, 0.5}, {3, -0.2}});
        individuos("Selecao de Individuos dentro de Populacao", {{3, 9.2, 0.7}, {2, 11.9, 0.4}, {1, 11, -5.0 / 12}});
        linhagens("Selecao de Linhagens dentro de Populacao", {{3, 0.8}, {2, 0.3}, {1, -0.5}});
        EXPECT_EQ(l, esperado);
        // the population slots hold Q(r), the records their within-population values
        EXPECT_EQ(INDIVIDUOS::INDIVIDUOVALOR(3 + 3 + 1), 1.0);
        EXPECT_NEAR(INDIVIDUOS::INDIVIDUOVALOR(3), 0.7, 1e-12);
    }
}

// ---- the S1 and open-pollinated reports where their factors agree -------------------

// k agrees only at s = 1 within 0 to 1 ((3 - s)(1 + s)^2 = 8 has no other
// root there): 107 and 110, 108 and 111, 109 and 112 then write the same
// report from section 1 on, in both branches of section 1.
TEST_F(Linhagens, S1AndOpenPollinatedReportsAgreeAtFullSelfing) {
    const int pares[][2] = {{107, 110}, {108, 111}, {109, 112}};
    for (const auto& par : pares) {
        for (char metodo : {'R', 'B'}) {
            SCOPED_TRACE(std::to_string(par[0]) + " " + metodo);
            std::vector<std::string> relatorios[2];
            for (int lado = 0; lado < 2; ++lado) {
                const Modelo& m = modelo(par[lado]);
                apoio::reiniciarTudo();
                instalarGrade(m, 24, 4, 3, 2);
                for (int i = 1; i <= 24; ++i) INDIVIDUOS::INDIVIDUODIAMETRO(i) = 10 + 0.37 * i - 0.01 * i * i;
                for (int f = 1; f <= 4; ++f) DADOS::A(f) = 0.3 * f - 0.7;
                for (int b = 1; b <= 3; ++b) DADOS::B(b) = 9 + b;
                if (m.parcela)
                    for (int p = 1; p <= 24; ++p) DADOS::C(p) = 0.05 * (p % 5) - 0.1;
                if (m.populacao) {
                    DADOS::Q(1) = 0.4;
                    DADOS::Q(2) = -0.4;
                }
                SOLUCAO::VARA = 1.5;
                SOLUCAO::VARC = 0.3;
                SOLUCAO::VARQ = 0.2;
                SOLUCAO::VARRESIDUAL = 4;
                SOLUCAO::MEDIAGERAL = 12;
                PARAMETROS::METODOANALISE = metodo;
                PARAMETROS::H2DADO = 0.25;
                PARAMETROS::C2DADO = 0.05;
                PARAMETROS::C21DADO = 0.04;
                PARAMETROS::TAXAAUTOFECUNDACAO = 1.0;
                relatorios[lado] = rodar(m.rotina);
            }
            ASSERT_GT(relatorios[0].size(), 40u);
            EXPECT_EQ(relatorios[0], relatorios[1]);
        }
    }
    // and at s = 0 they differ (1.5 against 4)
    apoio::reiniciarTudo();
    instalarCinco();
    const auto s1 = rodar(SOLUCAO107::RESOLVER107);
    apoio::reiniciarTudo();
    instalarCinco();
    EXPECT_NE(s1, rodar(SOLUCAO110::RESOLVER110));
}

// ---- capacity and values that are not finite --------------------------------------------

TEST_F(Linhagens, CapacityExceededOnTheConsole) {
    for (const Modelo& m : MODELOS) {
        for (int folga : {0, -1}) {
            SCOPED_TRACE("modelo " + std::to_string(m.numero) + " folga " + std::to_string(folga));
            apoio::reiniciarTudo();
            apoio::Ensaio e;
            e.familias = {"M1", "M2"};
            e.blocos = {"B1"};
            e.parcelas = 2;
            e.registros = {{1, 1, 1, 1, 5}, {2, 1, 2, 1, 6}};
            // A population's slot lies above the two counts that the check covers.
            apoio::instalar(e, folga + (m.populacao ? 1 : 0));
            if (m.populacao) {
                instalarPopulacoes({"R1"}, {1, 1}, {1, 1});
                CONSTANTES::MAXINDIVIDUOS -= 1;
            }
            SOLUCAO::VARA = 1;
            SOLUCAO::VARRESIDUAL = 2;
            SOLUCAO::MEDIAGERAL = 5.5;
            PARAMETROS::METODOANALISE = 'R';
            const apoio::RelatorioCapturado r = apoio::rodarCapturando([&] { m.rotina(apoio::RELATORIO, 1.0); });
            const std::string mensagem = "Número de Indivíduos (    2 ) + Número de Famílias (    2 ) maior que    3";
            if (folga == 0) {
                EXPECT_EQ(r.status, 0);
                EXPECT_GE(apoio::acharLinha(r.relatorio, TITULO2), 0);
                EXPECT_EQ(r.console, "");
            } else {
                EXPECT_NE(r.status, 0);
                EXPECT_EQ(r.console, "\n\n\n" + mensagem + "\n");
                EXPECT_EQ(apoio::acharLinha(r.relatorio, TITULO2), -1);
                EXPECT_GE(apoio::acharRotulo(r.relatorio, "   Vg          = "), 0);  // section 1 is written
                EXPECT_EQ(r.relatorio.back(), mensagem);
                EXPECT_TRUE(r.erro.empty());
            }
        }
    }
}

// All components 0: Vf and Ve are 0, so the ratios print as NaN, and every
// individual value with them. The report completes and the error file names
// each label and table where a value that is not a finite number appeared.
TEST_F(Linhagens, ValuesThatAreNotFiniteAreNamedInTheErrorFile) {
    struct Caso {
        int modelo;
        std::vector<std::string> onde;
    };
    const std::vector<Caso> casos = {
        {107, {"h2a", "c2parc", "h2mp", "Acprog", "h2ad", "Seleção de Indivíduos"}},
        {108, {"h2a", "h2mp", "Acprog", "h2ad", "Seleção de Indivíduos"}},
        {109,
         {"h2a", "c2parc", "c2proc", "h2ad", "Seleção de Individuos", "Selecao de Individuos dentro de Populacao"}},
    };
    for (const Caso& c : casos) {
        const Modelo& m = modelo(c.modelo);
        SCOPED_TRACE(c.modelo);
        apoio::reiniciarTudo();
        instalarGrade(m, 6, 2, 1, 2);
        SOLUCAO::MEDIAGERAL = 10;
        PARAMETROS::METODOANALISE = 'R';
        apoio::Canais canais;
        m.rotina(apoio::RELATORIO, 1.0);
        const auto l = canais.linhasRelatorio();
        EXPECT_EQ(apoio::linhaDoRotulo(l, "   h2a         = "), "   h2a         =             NaN +-     NaN");
        std::vector<std::string> esperadas;
        for (const std::string& o : c.onde)
            esperadas.push_back(apoio::avisoNaoFinito(o));
        EXPECT_EQ(canais.linhasErro(), esperadas);
    }
}

}  // namespace
