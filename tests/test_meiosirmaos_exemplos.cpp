// Reports of the half-sib progeny models 4, 158, 22, 159, 80, 19 and 82
// with the run-wide results set directly: section 1 of each model from given
// components (expected values from the model's formulas and worked by hand),
// one record's a, d and g, the branches of section 1, the re-run's columns,
// and the capacity stop on the console.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "dados/Fatores4.h"
#include "models/Solucao04.h"
#include "models/Solucao158.h"
#include "models/Solucao159.h"
#include "models/Solucao19.h"
#include "models/Solucao22.h"
#include "models/Solucao80.h"
#include "models/Solucao82.h"
#include "runtime/Parada.h"
#include "runtime/Unidades.h"
#include "test_relatorio_apoio.h"

namespace {

using apoio::campos;
using apoio::TITULO1;
using apoio::TITULO2;

using Rotina = void (*)(int, double);

// How each model lays out its report.
struct Modelo {
    int numero;
    Rotina rotina;
    bool fator4;           // records carry a factor-4 level (Q)
    bool arvore;           // tables carry the tree column
    bool dgNaReexecucao;   // d and g stay in the re-run
    std::vector<std::string> rotulosDados;  // given-ratio lines before the mean
};
const std::vector<Modelo> MODELOS = {
    {4, SOLUCAO04::RESOLVER04, true, true, false, {"   h2          = ", "   c2          = ", "   c21         = "}},
    {158, SOLUCAO158::RESOLVER158, true, true, false, {"   h2          = ", "   c2          = ", "   c21         = "}},
    {22, SOLUCAO22::RESOLVER22, false, true, false, {"   h2          = ", "   c2          = "}},
    {159, SOLUCAO159::RESOLVER159, false, true, false, {"   h2          = ", "   c2          = "}},
    {80, SOLUCAO80::RESOLVER80, false, true, true, {"   h2          = ", "   c2          = "}},
    {19, SOLUCAO19::RESOLVER19, false, false, false, {"   h2          = "}},
    {82, SOLUCAO82::RESOLVER82, false, false, true, {"   h2          = "}},
};

class MeiosIrmaos : public apoio::TesteLimpo {};

// A trial of N records over F families and nb blocks (record i in family
// i mod F, block i mod nb, plot i, tree 1 + i mod n), with nq factor-4
// levels when the model has them (record i in level i mod nq).
void instalarGrade(int N, int F, int nb, int n, int nq) {
    apoio::Ensaio e;
    for (int f = 1; f <= F; ++f) e.familias.push_back("F" + std::to_string(f));
    for (int b = 1; b <= nb; ++b) e.blocos.push_back("B" + std::to_string(b));
    e.parcelas = N;
    for (int i = 0; i < N; ++i) e.registros.push_back({i % F + 1, i % nb + 1, i + 1, 1 + i % n, 10.0});
    apoio::instalar(e);
    const int M = CONSTANTES::MAXINDIVIDUOS;
    INDIVIDUOS::INDIVIDUOFATOR4.allocate(M, 0);
    DADOS::Q.allocate(nq > 0 ? nq : 1, 0.0);
    CONSTANTES::NFATOR4 = nq;
    if (nq > 0)
        for (int i = 1; i <= N; ++i) INDIVIDUOS::INDIVIDUOFATOR4(i) = (i - 1) % nq + 1;
}

std::vector<std::string> rodar(Rotina r) {
    apoio::Canais canais;
    r(apoio::RELATORIO, 0.5);
    return canais.linhasRelatorio();
}

// ---- section 1, worked examples ------------------------------------------------

using Linha = apoio::LinhaDeValor;
struct Exemplo {
    int modelo;
    Rotina rotina;
    double Va, Vw, Vq, Vres, media;
    int N, F, nb, n, nq;
    std::vector<Linha> linhas;
    double erroH2a;  // after " +- " on the h2a line
};

std::vector<Exemplo> exemplos() {
    // Model 4: Va 4, Vparc 1, Vint 1, residual 10, 4 blocks of 5 plants per
    // plot, 20 cells over 10 families (L = 2), 400 records.
    const double Ve = 10 - 0.75 * 4;                 // 7
    const double Vf4 = 4 + 1 + Ve + 1;               // 13
    const double h2mp4 = 1.0 / (1 + 1.0 / 4 + 1.0 / 2 + 10.0 / 20);  // 4/9
    const double h2mp158 = 1.0 / (1 + 1.0 / 3 + 1.0 / 2 + 10.0 / 20);  // 3/7: the pair term over 3
    const double pev4 = (1 - h2mp4) * 1.0, pev158 = (1 - h2mp158) * 1.0;
    auto linhas4 = [&](const char* vw, const char* vq, const char* c2w, const char* c2q, double h2mp, double pev) {
        return std::vector<Linha>{{"   Va          = ", 4},          {vw, 1},
                                  {vq, 1},                           {"   Ve          = ", 7},
                                  {"   Vf          = ", 13},         {"   h2a         = ", 4 / Vf4},
                                  {c2w, 1 / Vf4},                    {c2q, 1 / Vf4},
                                  {"   h2mp        = ", h2mp},       {"   Acprog      = ", std::sqrt(h2mp)},
                                  {"   h2ad        = ", 0.3},        {"   rgloc       = ", 0.5},
                                  {"   PEV         = ", pev},        {"   SEP         = ", std::sqrt(pev)},
                                  {"   Média geral = ", 20}};
    };
    // Model 22: Va 4, Vint 1, residual 10: Ve 7, Vf 12.
    auto linhas22 = [&](const char* vw, const char* c2w) {
        return std::vector<Linha>{{"   Va          = ", 4},       {vw, 1},
                                  {"   Ve          = ", 7},       {"   Vf          = ", 12},
                                  {"   h2a         = ", 1.0 / 3}, {c2w, 1.0 / 12},
                                  {"   rgloc       = ", 0.5},     {"   Média geral = ", 20}};
    };
    return {
        {4, SOLUCAO04::RESOLVER04, 4, 1, 1, 10, 20, 400, 10, 4, 5, 20,
         linhas4("   Vparc       = ", "   Vint        = ", "   c2parc      = ", "   c2int       = ", h2mp4, pev4),
         std::sqrt(32 * (4 / Vf4) / 400)},
        {158, SOLUCAO158::RESOLVER158, 4, 1, 1, 10, 20, 400, 10, 4, 5, 20,
         linhas4("   Vparejas    = ", "   VintFamBloc = ", "   c2parejas   = ", "   c2intFamBloc= ", h2mp158, pev158),
         std::sqrt(32 * (4 / Vf4) / 400)},
        {22, SOLUCAO22::RESOLVER22, 4, 1, 0, 10, 20, 100, 10, 4, 1, 0,
         linhas22("   Vint        = ", "   c2int       = "), std::sqrt(32.0 / 3 / 100)},
        {159, SOLUCAO159::RESOLVER159, 4, 1, 0, 10, 20, 100, 10, 4, 1, 0,
         linhas22("   VintFamBloc = ", "   c2intFamBloc= "), std::sqrt(32.0 / 3 / 100)},
        // Model 80: Va 4, Vparc 1, residual 10, 5 plants per plot, 100 records.
        {80, SOLUCAO80::RESOLVER80, 4, 1, 0, 10, 20, 100, 10, 1, 5, 0,
         {{"   Va          = ", 4},
          {"   Vparc       = ", 1},
          {"   Ve          = ", 7},
          {"   Vf          = ", 12},
          {"   h2a         = ", 1.0 / 3},
          {"   h2aj        = ", 4.0 / 11},
          {"   c2parc      = ", 1.0 / 12},
          {"   h2ad        = ", 0.3},
          {"   CVgi%       = ", 10},
          {"   CVgp%       = ", 5},
          {"   CVe%        = ", 100 * std::sqrt(10.0 / 5 + 1) / 20},  // 8.660254
          {"   Média geral = ", 20}},
         std::sqrt(32.0 / 3 / 100)},
        // Model 19: Va 4, residual 10, 5 blocks, 100 records.
        {19, SOLUCAO19::RESOLVER19, 4, 0, 0, 10, 20, 100, 10, 5, 1, 0,
         {{"   Va          = ", 4},
          {"   Ve          = ", 7},
          {"   Vf          = ", 11},
          {"   h2a         = ", 4.0 / 11},
          {"   h2mp        = ", 1.0 / 3},  // 1 / (1 + 10/5)
          {"   Acprog      = ", std::sqrt(1.0 / 3)},
          {"   h2ad        = ", 0.3},
          {"   CVgi%       = ", 10},
          {"   CVgp%       = ", 5},
          {"   CVe%        = ", 100 * std::sqrt(10.0) / 20},
          {"   CVr         = ", 5 / (100 * std::sqrt(10.0) / 20)},
          {"   PEV         = ", 2.0 / 3},
          {"   SEP         = ", std::sqrt(2.0 / 3)},
          {"   Média geral = ", 20}},
         std::sqrt(32 * (4.0 / 11) / 100)},
        // Model 82: Va 4, residual 10, 200 records.
        {82, SOLUCAO82::RESOLVER82, 4, 0, 0, 10, 20, 200, 10, 1, 1, 0,
         {{"   Va          = ", 4},
          {"   Ve          = ", 7},
          {"   Vf          = ", 11},
          {"   h2a         = ", 4.0 / 11},
          {"   h2ad        = ", 0.3},
          {"   CVgi%       = ", 10},
          {"   CVgp%       = ", 5},
          {"   CVe%        = ", 100 * std::sqrt(10.0) / 20},
          {"   Média geral = ", 20}},
         std::sqrt(32 * (4.0 / 11) / 200)},
    };
}

// The run-wide results of an example, components estimated.
void instalarExemplo(const Exemplo& ex) {
    apoio::reiniciarTudo();
    instalarGrade(ex.N, ex.F, ex.nb, ex.n, ex.nq);
    SOLUCAO::VARA = ex.Va;
    SOLUCAO::VARC = ex.Vw;
    SOLUCAO::VARQ = ex.Vq;
    SOLUCAO::VARRESIDUAL = ex.Vres;
    SOLUCAO::MEDIAGERAL = ex.media;
    PARAMETROS::METODOANALISE = 'R';
}

TEST_F(MeiosIrmaos, Section1OfTheWorkedExamples) {
    for (const Exemplo& ex : exemplos()) {
        SCOPED_TRACE("modelo " + std::to_string(ex.modelo));
        instalarExemplo(ex);
        const auto l = rodar(ex.rotina);
        ASSERT_NO_FATAL_FAILURE(apoio::conferirSecao1(l, ex.linhas));
        EXPECT_NEAR(std::stod(apoio::linhaDoRotulo(l, "   h2a         = ").substr(36)), ex.erroH2a, 5e-5);
    }
}

// Figures the worked examples give, printed exactly.
TEST_F(MeiosIrmaos, PrintedValuesOfTheWorkedExamples) {
    struct Caso {
        int modelo;
        std::string linha;
    };
    const std::vector<Caso> casos = {
        {4, "   h2a         =        0.307692 +-  0.1569"}, {4, "   h2mp        =        0.444444"},
        {4, "   SEP         =        0.745356"},            {158, "   h2mp        =        0.428571"},
        {158, "   c2intFamBloc=        0.076923"},          {80, "   CVe%        =        8.660254"},
        {80, "   h2a         =        0.333333 +-  0.3266"}, {19, "   h2a         =        0.363636 +-  0.3411"},
        {19, "   CVr         =        0.316228"},           {19, "   SEP         =        0.816497"},
        {82, "   h2a         =        0.363636 +-  0.2412"}, {82, "   CVe%        =       15.811388"},
    };
    for (const Exemplo& ex : exemplos()) {
        instalarExemplo(ex);
        const auto l = rodar(ex.rotina);
        for (const Caso& c : casos)
            if (c.modelo == ex.modelo) {
                EXPECT_GE(apoio::acharLinha(l, c.linha), 0) << c.modelo << ": " << c.linha;
            }
    }
}

// With five blocks the pair term of model 158 still divides by 3; with no
// pair variance both models give the same h2mp.
TEST_F(MeiosIrmaos, PairTermIsDividedByThree) {
    struct Caso {
        double Vw;
        double h2mp4, h2mp158;
    };
    // Va 4, Vq 1, residual 10, 5 blocks, 2 plants, 20 cells over 10 families.
    const double resto = 1 + 1.0 / 2 + 10.0 / 10;  // 0.25 Va + Vq/L + Vres/(n nb)
    const std::vector<Caso> casos = {{1.5, 1 / (resto + 1.5 / 5), 1 / (resto + 1.5 / 3)}, {0.0, 1 / resto, 1 / resto}};
    for (const Caso& c : casos) {
        for (int modelo : {4, 158}) {
            apoio::reiniciarTudo();
            instalarGrade(40, 10, 5, 2, 20);
            SOLUCAO::VARA = 4;
            SOLUCAO::VARC = c.Vw;
            SOLUCAO::VARQ = 1;
            SOLUCAO::VARRESIDUAL = 10;
            SOLUCAO::MEDIAGERAL = 20;
            PARAMETROS::METODOANALISE = 'R';
            const auto l = rodar(modelo == 4 ? SOLUCAO04::RESOLVER04 : SOLUCAO158::RESOLVER158);
            ASSERT_GE(apoio::acharRotulo(l, "   h2mp        = "), 0);
            EXPECT_NEAR(apoio::valorDoRotulo(l, "   h2mp        = "), modelo == 4 ? c.h2mp4 : c.h2mp158, 5e-7)
                << modelo << " " << c.Vw;
        }
    }
}

// Families spread over unequal numbers of locations: L = 15 cells / 7
// families is a real quotient, not 2.
TEST_F(MeiosIrmaos, LocationsPerFamilyMayBeFractional) {
    instalarGrade(35, 7, 5, 1, 15);
    SOLUCAO::VARA = 4;
    SOLUCAO::VARC = 1;
    SOLUCAO::VARQ = 1;
    SOLUCAO::VARRESIDUAL = 10;
    SOLUCAO::MEDIAGERAL = 20;
    PARAMETROS::METODOANALISE = 'R';
    const auto l = rodar(SOLUCAO04::RESOLVER04);
    ASSERT_GE(apoio::acharRotulo(l, "   h2mp        = "), 0);
    EXPECT_NEAR(apoio::valorDoRotulo(l, "   h2mp        = "), 1 / (1 + 1.0 / 5 + 7.0 / 15 + 10.0 / 5), 5e-7);
}

// ---- one record's a, d and g -----------------------------------------------------

// One record (y = 25, A = 2, B = 19, C = 0.5, Q = -0.5, q = 0.5) with
// Va 4 and residual 10: the individual value uses 0.75 Va / residual = 0.3,
// d uses 0.5 Va / Ve = 2/7.
TEST_F(MeiosIrmaos, ValuesOfOneRecord) {
    struct Caso {
        int modelo;
        double B, C, Q;
        double a, d;
    };
    const std::vector<Caso> casos = {
        // a = 1 + 0.3 (25 - (1 + 19 + 0.5 - 0.5)) = 2.5; d = 2/7 (25 - (19 + 2.5 + 0.5 - 0.5)) = 1
        {4, 19, 0.5, -0.5, 2.5, 1.0},
        {158, 19, 0.5, -0.5, 2.5, 1.0},
        // a = 1 + 0.3 (25 - 20.5) = 2.35; d = 2/7 (25 - 21.85) = 0.9
        {22, 19, 0.5, 0, 2.35, 0.9},
        {159, 19, 0.5, 0, 2.35, 0.9},
        {80, 19, 0.5, 0, 2.35, 0.9},
        // no plot effect: a = 1 + 0.3 (25 - 1 - 19) = 2.5; d = 2/7 (25 - 21.5) = 1
        {19, 19, 0, 0, 2.5, 1.0},
        // a = 1 + 0.3 (25 - 1 - 20) = 2.2; d = 2/7 (25 - 20 - 2.2) = 0.8
        {82, 20, 0, 0, 2.2, 0.8},
    };
    for (const Caso& c : casos) {
        const Modelo& m = *std::find_if(MODELOS.begin(), MODELOS.end(), [&](const Modelo& x) { return x.numero == c.modelo; });
        SCOPED_TRACE("modelo " + std::to_string(c.modelo));
        apoio::reiniciarTudo();
        instalarGrade(1, 1, 1, 1, m.fator4 ? 1 : 0);
        INDIVIDUOS::INDIVIDUODIAMETRO(1) = 25;
        DADOS::A(1) = 2;
        DADOS::B(1) = c.B;
        DADOS::C(1) = c.C;
        DADOS::Q(1) = c.Q;
        SOLUCAO::VARA = 4;
        SOLUCAO::VARC = 1;
        SOLUCAO::VARQ = 1;
        SOLUCAO::VARRESIDUAL = 10;
        SOLUCAO::MEDIAGERAL = 20;
        PARAMETROS::METODOANALISE = 'R';
        const auto l = rodar(m.rotina);
        const auto individuos = apoio::linhasDaTabela(l, "Seleção de Indivíduos");
        ASSERT_EQ(individuos.size(), 1u);
        const auto linha = campos(individuos[0]);
        const size_t x = m.arvore ? 4 : 3;  // first value column
        ASSERT_EQ(linha.size(), x + 8);
        EXPECT_EQ(linha[0], "1");
        EXPECT_EQ(linha[1], "B1");
        EXPECT_EQ(linha[2], "F1");
        if (m.arvore) {
            EXPECT_EQ(linha[3], "1");
        }
        EXPECT_NEAR(std::stod(linha[x]), 25.0, 5e-5);
        EXPECT_NEAR(std::stod(linha[x + 1]), c.a, 5e-5);
        EXPECT_NEAR(std::stod(linha[x + 2]), c.a + 20, 5e-5);
        EXPECT_NEAR(std::stod(linha[x + 3]), c.a, 5e-5);       // Ganho of one row
        EXPECT_NEAR(std::stod(linha[x + 5]), 1.0, 5e-5);       // Ne of one family: 4/(1+3)
        EXPECT_NEAR(std::stod(linha[x + 6]), c.d, 5e-5);
        EXPECT_NEAR(std::stod(linha[x + 7]), c.a + c.d, 5e-5);
        // the parent's own value, not q times it
        const auto genitores = apoio::linhasDaTabela(l, "Seleção de Genitores");
        ASSERT_EQ(genitores.size(), 1u);
        EXPECT_EQ(campos(genitores[0]), (std::vector<std::string>{"1", "F1", "2.0000", "2.0000", "22.0000"}));
        // and the coefficient of d stays in H2DADO
        EXPECT_NEAR(PARAMETROS::H2DADO, 2.0 / 7.0, 1e-15);
    }
}

// ---- the tables without a tree column, worked by hand ------------------------------

// One block (B = 20), two families (A = 2 and 1, q = 0.5), Va 4 and residual
// 10: a = qA + 0.3 (y - qA - 20), d = 2/7 (y - 20 - a), g = a + d.
//   rec fam   y     a      d     g
//   1   F1   25   2.2    0.8   3.0
//   2   F2   18  -0.25  -0.5  -0.75
//   3   F1   21   1.0    0.0   1.0    (ties with parent F2's A = 1)
//   4   F2   24   1.55   0.7   2.25
std::vector<std::string> secao2SemArvore() {
    using apoio::campoA7;
    using apoio::campoF;
    using apoio::campoI;
    using apoio::juntar;
    std::vector<std::string> l = {"", "", "", TITULO2, "", "", "", "Seleção de Indivíduos", "", ""};
    l.push_back("  Ordem   Bloco Familia          f          a        u+a      Ganho Nova Média         Ne          d"
                "          g");
    struct Individuo {
        const char* familia;
        double y, a, ganho, ne, d;
    };
    // Ne from the family counts (1,0) (1,1) (2,1) (2,2): 1, 2, 12/(1.5+3+1/3), 16/5.
    const std::vector<Individuo> ind = {{"F1", 25, 2.2, 2.2, 1.0, 0.8},
                                        {"F2", 24, 1.55, 1.875, 2.0, 0.7},
                                        {"F1", 21, 1.0, 4.75 / 3, 12 / (1.5 + 3 + 1.0 / 3), 0.0},
                                        {"F2", 18, -0.25, 1.125, 3.2, -0.5}};
    for (size_t k = 0; k < ind.size(); ++k) {
        const Individuo& e = ind[k];
        l.push_back(juntar({campoI(k + 1, 7), campoA7("1"), campoA7(e.familia), campoF(e.y, 10, 4),
                            campoF(e.a, 10, 4), campoF(e.a + 20, 10, 4), campoF(e.ganho, 10, 4),
                            campoF(e.ganho + 20, 10, 4), campoF(e.ne, 10, 4), campoF(e.d, 10, 4),
                            campoF(e.a + e.d, 10, 4)}));
    }
    for (const char* t : {"", "", "", "Seleção de Genitores", "", ""}) l.push_back(t);
    l.push_back("  Ordem Genitor          a      Ganho Nova Média");
    l.push_back(juntar({campoI(1, 7), campoA7("F1"), campoF(2, 10, 4), campoF(2, 10, 4), campoF(22, 10, 4)}));
    l.push_back(juntar({campoI(2, 7), campoA7("F2"), campoF(1, 10, 4), campoF(1.5, 10, 4), campoF(21.5, 10, 4)}));
    for (const char* t : {"", "", "", "Seleção com Sobreposição de Gerações", "", "", ""}) l.push_back(t);
    l.push_back("  Ordem   Bloco Familia          a      Ganho Nova Média");
    // r1 2.2, parent F1 2.0, r4 1.55, parent F2 1.0, r3 1.0 (after the
    // parent), r2 -0.25; running sums 2.2 4.2 5.75 6.75 7.75 7.5.
    struct Sobreposicao {
        bool genitor;
        const char* familia;
        double a, soma;
    };
    const std::vector<Sobreposicao> sob = {{false, "F1", 2.2, 2.2},  {true, "F1", 2.0, 4.2},
                                           {false, "F2", 1.55, 5.75}, {true, "F2", 1.0, 6.75},
                                           {false, "F1", 1.0, 7.75},  {false, "F2", -0.25, 7.5}};
    for (size_t k = 0; k < sob.size(); ++k) {
        const Sobreposicao& e = sob[k];
        const double ganho = e.soma / static_cast<double>(k + 1);
        l.push_back(juntar({campoI(k + 1, 7), e.genitor ? campoI(0, 7) : campoA7("1"), campoA7(e.familia),
                            campoF(e.a, 10, 4), campoF(ganho, 10, 4), campoF(ganho + 20, 10, 4)}));
    }
    return l;
}

TEST_F(MeiosIrmaos, TablesWithoutTreeWorkedByHand) {
    for (Rotina r : {SOLUCAO82::RESOLVER82, SOLUCAO19::RESOLVER19}) {
        apoio::reiniciarTudo();
        apoio::Ensaio e;
        e.familias = {"F1", "F2"};
        e.blocos = {"1"};
        e.registros = {{1, 1, 0, 1, 25}, {2, 1, 0, 1, 18}, {1, 1, 0, 1, 21}, {2, 1, 0, 1, 24}};
        apoio::instalar(e);
        DADOS::A(1) = 2;
        DADOS::A(2) = 1;
        DADOS::B(1) = 20;
        SOLUCAO::VARA = 4;
        SOLUCAO::VARRESIDUAL = 10;
        SOLUCAO::MEDIAGERAL = 20;
        PARAMETROS::METODOANALISE = 'R';
        const auto l = rodar(r);
        const int t = apoio::acharLinha(l, TITULO2);
        ASSERT_GE(t, 3);
        EXPECT_EQ(std::vector<std::string>(l.begin() + t - 3, l.end()), secao2SemArvore());
    }
}

// ---- branches of section 1 and the re-run ----------------------------------------

// One record of value 25 in one family, block and plot (and cross): A = 2,
// B = 19, Va = 4, residual 10, general mean 20.
void instalarUmRegistro(const Modelo& m) {
    instalarGrade(1, 1, 1, 1, m.fator4 ? 1 : 0);
    INDIVIDUOS::INDIVIDUODIAMETRO(1) = 25;
    DADOS::A(1) = 2;
    DADOS::B(1) = 19;
    SOLUCAO::VARA = 4;
    SOLUCAO::VARRESIDUAL = 10;
    SOLUCAO::MEDIAGERAL = 20;
}

// Given proportions h2 0.4, c2 0.1, c21 0.05 (as far as the model takes them):
// the heading, the proportions and the mean; the record's a uses the
// coefficient formed from them.
TEST_F(MeiosIrmaos, GivenProportions) {
    for (const Modelo& m : MODELOS) {
        SCOPED_TRACE("modelo " + std::to_string(m.numero));
        apoio::reiniciarTudo();
        instalarUmRegistro(m);
        PARAMETROS::METODOANALISE = 'B';
        PARAMETROS::H2DADO = 0.4;
        PARAMETROS::C2DADO = 0.1;
        PARAMETROS::C21DADO = 0.05;
        const double valores[] = {0.4, 0.1, 0.05};
        double denominador = 1 - 0.25 * 0.4;
        for (size_t k = 1; k < m.rotulosDados.size(); ++k) denominador -= valores[k];
        const double coef = 0.75 * 0.4 / denominador;  // 0.3/0.9, 0.3/0.8 or 0.3/0.75
        const auto l = rodar(m.rotina);
        ASSERT_GT(l.size(), 2u);
        ASSERT_EQ(l[2], TITULO1);
        // The given proportions in the model's order, then the mean, section 2
        // after three empty lines.
        int anterior = 3;
        for (size_t k = 0; k < m.rotulosDados.size(); ++k) {
            SCOPED_TRACE(m.rotulosDados[k]);
            const int r = apoio::acharRotulo(l, m.rotulosDados[k]);
            EXPECT_GT(r, anterior);
            anterior = r;
            EXPECT_NEAR(apoio::valorDoRotulo(l, m.rotulosDados[k]), valores[k], 5e-7);
        }
        const int media = apoio::acharRotulo(l, "   Média geral = ");
        EXPECT_GT(media, anterior);
        EXPECT_EQ(apoio::linhaDoRotulo(l, "   Média geral = "), "   Média geral =       20.000000");
        EXPECT_EQ(apoio::acharLinha(l, TITULO2), media + 4);
        const auto individuos = apoio::linhasDaTabela(l, "Seleção de Indivíduos");
        ASSERT_FALSE(individuos.empty());
        const auto linha = campos(individuos[0]);
        EXPECT_NEAR(std::stod(linha[m.arvore ? 5 : 4]), 1 + coef * (25 - 20), 5e-5);
    }
}

// The heterogeneous-variance re-run: no section 1; the individual table
// keeps d and g only in the models that keep them; the coefficient of a
// comes from the components (0.3), whatever H2DADO held.
TEST_F(MeiosIrmaos, Rerun) {
    for (const Modelo& m : MODELOS) {
        for (char metodo : {'B', 'R'}) {
            SCOPED_TRACE("modelo " + std::to_string(m.numero) + " " + metodo);
            apoio::reiniciarTudo();
            instalarUmRegistro(m);
            PARAMETROS::METODOANALISE = metodo;
            PARAMETROS::H2DADO = 0.9;
            CONSTANTES::MODOBLUPHET = 1;
            const auto l = rodar(m.rotina);
            EXPECT_EQ(apoio::acharLinha(l, TITULO1), -1);
            if (metodo == 'B') {
                ASSERT_GE(l.size(), 4u);
                EXPECT_EQ(l[3], TITULO2);  // the first lines are those of section 2
            } else {
                EXPECT_EQ(l[0].substr(0, 17), "   Va          = ");  // estimates on both runs
            }
            const int t = apoio::acharLinha(l, "Seleção de Indivíduos");
            ASSERT_GE(t, 0);
            const std::string cabecalho = std::string(m.arvore ? "  Ordem   Bloco Familia  Árvore"
                                                               : "  Ordem   Bloco Familia") +
                                          "          f          a        u+a      Ganho Nova Média         Ne" +
                                          (m.dgNaReexecucao ? "          d          g" : "");
            EXPECT_EQ(l[t + 3], cabecalho);
            const auto individuos = apoio::linhasDaTabela(l, "Seleção de Indivíduos");
            ASSERT_FALSE(individuos.empty());
            const auto linha = campos(individuos[0]);
            const size_t x = m.arvore ? 4 : 3;
            EXPECT_EQ(linha.size(), x + (m.dgNaReexecucao ? 8 : 6));
            EXPECT_NEAR(std::stod(linha[x + 1]), 1 + 0.3 * (25 - 20), 5e-5);
        }
    }
}

// ---- capacity ---------------------------------------------------------------------

TEST_F(MeiosIrmaos, CapacityExceededOnTheConsole) {
    for (const Modelo& m : MODELOS) {
        for (int folga : {0, -1}) {
            SCOPED_TRACE("modelo " + std::to_string(m.numero) + " folga " + std::to_string(folga));
            apoio::reiniciarTudo();
            apoio::Ensaio e;
            e.familias = {"M1", "M2"};
            e.blocos = {"B1"};
            e.parcelas = 2;
            e.registros = {{1, 1, 1, 1, 5}, {2, 1, 2, 1, 6}};
            apoio::instalar(e, folga);
            INDIVIDUOS::INDIVIDUOFATOR4.allocate(CONSTANTES::MAXINDIVIDUOS, 0);
            DADOS::Q.allocate(1, 0.0);
            SOLUCAO::VARA = 1;
            SOLUCAO::VARRESIDUAL = 2;
            SOLUCAO::MEDIAGERAL = 5.5;
            PARAMETROS::METODOANALISE = 'R';
            const apoio::RelatorioCapturado r = apoio::rodarCapturando([&] { m.rotina(apoio::RELATORIO, 0.5); });
            const auto& linhas = r.relatorio;
            const std::string mensagem =
                "Número de Indivíduos (    2 ) + Número de Famílias (    2 ) maior que    3";
            if (folga == 0) {
                // N + F equal to the capacity passes.
                EXPECT_EQ(r.status, 0);
                EXPECT_GE(apoio::acharLinha(linhas, TITULO2), 0);
                EXPECT_EQ(r.console.find("maior que"), std::string::npos);
            } else {
                EXPECT_NE(r.status, 0);
                EXPECT_EQ(r.console, "\n\n\n" + mensagem + "\n");
                // The message goes to the console only (the error file may
                // hold section 1's warnings of this fixture's bare values).
                for (const std::string& l : r.erro) EXPECT_EQ(l.find("maior que"), std::string::npos) << l;
                EXPECT_EQ(apoio::acharLinha(linhas, TITULO2), -1);
                EXPECT_EQ(linhas.back(), mensagem);
            }
        }
    }
}

}  // namespace
