// Reports of the half-sib progenies of several populations, models 5 and
// 14, with the run-wide results set directly: section 1 from given
// components (values by hand from the models' formulas), one plant's a, d
// and g with its population's effect and its parent's value, the given
// proportions' weights, the populations' table and the "Proc" column, and
// the re-run's form.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dados/Fatores4.h"
#include "models/Solucao05.h"
#include "models/Solucao14.h"
#include "test_relatorio_apoio.h"

namespace {

using apoio::campos;
using apoio::TITULO1;
using apoio::TITULO2;
using Rotina = void (*)(int, double);

class Procedencias : public apoio::TesteLimpo {};

// N plants: plant i of family i mod F, block i mod nb, plot i, tree 1 + i
// mod n, population of its family (family f in population f mod np), one
// cell per plant. Effects all 0, y 10.
void instalarGrade(int N, int F, int nb, int n, int np) {
    apoio::Ensaio e;
    for (int f = 1; f <= F; ++f) e.familias.push_back("F" + std::to_string(f));
    for (int b = 1; b <= nb; ++b) e.blocos.push_back("B" + std::to_string(b));
    e.parcelas = N;
    for (int i = 0; i < N; ++i) e.registros.push_back({i % F + 1, i % nb + 1, i + 1, 1 + i % n, 10.0});
    apoio::instalar(e, np);
    const int M = CONSTANTES::MAXINDIVIDUOS + 1;
    INDIVIDUOS::INDIVIDUOFATOR4.allocate(M, 0);
    INDIVIDUOS::INDIVIDUOFATOR5.allocate(M, 0);
    CONSTANTES::NFATOR4 = CONSTANTES::MAXFATOR4 = np;
    CONSTANTES::NFATOR5 = N;
    FATORES4::FATOR4CODIGO.allocate(np, rt::codigoBranco());
    FAMILIAS::FAMILIAFATOR4.allocate(F, 0);
    DADOS::Q.allocate(np, 0.0);
    DADOS::P.allocate(N, 0.0);
    for (int k = 1; k <= np; ++k) FATORES4::FATOR4CODIGO(k) = rt::codigo("POP" + std::to_string(k));
    for (int f = 1; f <= F; ++f) FAMILIAS::FAMILIAFATOR4(f) = (f - 1) % np + 1;
    for (int i = 1; i <= N; ++i) {
        INDIVIDUOS::INDIVIDUOFATOR4(i) = FAMILIAS::FAMILIAFATOR4(INDIVIDUOS::INDIVIDUOFAMILIA(i));
        INDIVIDUOS::INDIVIDUOFATOR5(i) = i;
    }
}

std::vector<std::string> rodar(Rotina r) {
    apoio::Canais canais;
    r(apoio::RELATORIO, 0.5);
    return canais.linhasRelatorio();
}

// 100 plants, 5 per plot, mean 20; Va 4, Vparc 1, Vproc 0.5, residual 10:
// Ve 7. Model 5: Vf 12.5, CVgi% 100·2/20, CVgp% 100·1/20, CVe% =
// 100·sqrt(1 + 10/5)/20. Model 14 with Vint 1: Vf 13.5, rgloc 1/(1 + 1).
TEST_F(Procedencias, Section1OfTheWorkedExamples) {
    using L = apoio::LinhaDeValor;
    struct Caso {
        Rotina rotina;
        double Vp;
        std::vector<L> linhas;
    };
    const std::vector<Caso> casos = {
        {SOLUCAO05::RESOLVER05, 0,
         {{"   Va          = ", 4},
          {"   Vparc       = ", 1},
          {"   Vproc       = ", 0.5},
          {"   Ve          = ", 7},
          {"   Vf          = ", 12.5},
          {"   h2a         = ", 0.32, std::nullopt, std::sqrt(32 * 0.32 / 100)},
          {"   c2parc      = ", 0.08},
          {"   c2proc      = ", 0.04},
          {"   CVgi%       = ", 10},
          {"   CVgp%       = ", 5},
          {"   CVe%        = ", 5 * std::sqrt(3.0)},
          {"   Média geral = ", 20}}},
        {SOLUCAO14::RESOLVER14, 1,
         {{"   Va          = ", 4},
          {"   Vparc       = ", 1},
          {"   Vproc       = ", 0.5},
          {"   Vint        = ", 1},
          {"   Ve          = ", 7},
          {"   Vf          = ", 13.5},
          {"   h2a         = ", 4 / 13.5, std::nullopt, std::sqrt(32 * 4 / 13.5 / 100)},
          {"   c2parc      = ", 1 / 13.5},
          {"   c2proc      = ", 0.5 / 13.5},
          {"   c2int       = ", 1 / 13.5},
          {"   rgloc       = ", 0.5},
          {"   Média geral = ", 20}}},
        // No interaction: rgloc 1.
        {SOLUCAO14::RESOLVER14, 0, {{"   Vint        = ", 0}, {"   rgloc       = ", 1}, {"   Média geral = ", 20}}},
    };
    for (const Caso& c : casos) {
        apoio::reiniciarTudo();
        instalarGrade(100, 10, 4, 5, 2);
        apoio::componentes(4, 1, 0.5, c.Vp, 0, 10, 20);
        PARAMETROS::METODOANALISE = 'R';
        apoio::Canais canais;
        c.rotina(apoio::RELATORIO, 0.5);
        const auto l = canais.linhasRelatorio();
        ASSERT_NO_FATAL_FAILURE(apoio::conferirSecao1(l, c.linhas));
        EXPECT_TRUE(canais.linhasErro().empty());
        EXPECT_EQ(apoio::linhasDaTabela(l, "Seleção de Procedencias").size(), 2u);
    }
}

// One plant: y = 25, A = 2 (q = 0.5), B = 19, C = 0.5, its population's
// Q = -0.5, its cell's P = 0.25; Va 4, residual 10: weight 0.3, d's 2/7.
//   5:  a = 1 + 0.3·(25 - 20) - 0.5 = 2,          d = 2/7·(25 - 19 - 0.5 - 2) = 1
//   14: a = 1 + 0.3·(25 - 20.25) - 0.5 = 1.925,   d = 2/7·(25 - 19.75 - 1.925) = 0.95
// Given h2 0.4, c2 0.1, c21 0, c22 0.1: weights 0.375 (5) and 3/7 (14).
// The parent: Q + A = 1.5, in both.
TEST_F(Procedencias, ValuesOfOnePlant) {
    struct Caso {
        const char* caso;
        Rotina rotina;
        char metodo;
        double a, d;
    };
    const double a14 = 1 + 3.0 / 7 * 4.75 - 0.5;
    const std::vector<Caso> casos = {
        {"5", SOLUCAO05::RESOLVER05, 'R', 2, 1},
        {"14", SOLUCAO14::RESOLVER14, 'R', 1.925, 0.95},
        {"5 dado", SOLUCAO05::RESOLVER05, 'B', 1 + 0.375 * 5 - 0.5, 2.0 / 7 * (5.5 - (1 + 0.375 * 5 - 0.5))},
        {"14 dado", SOLUCAO14::RESOLVER14, 'B', a14, 2.0 / 7 * (5.25 - a14)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        apoio::reiniciarTudo();
        instalarGrade(1, 1, 1, 1, 1);
        INDIVIDUOS::INDIVIDUODIAMETRO(1) = 25;
        DADOS::A(1) = 2;
        DADOS::B(1) = 19;
        DADOS::C(1) = 0.5;
        DADOS::Q(1) = -0.5;
        DADOS::P(1) = 0.25;
        apoio::componentes(4, 1, 1, 1, 0, 10, 20);
        PARAMETROS::METODOANALISE = c.metodo;
        PARAMETROS::H2DADO = 0.4;
        PARAMETROS::C2DADO = 0.1;
        PARAMETROS::C21DADO = 0;
        PARAMETROS::C22DADO = 0.1;
        const auto l = rodar(c.rotina);
        const auto individuos = apoio::linhasDaTabela(l, "Seleção de Indivíduos");
        ASSERT_EQ(individuos.size(), 1u);
        const auto linha = campos(individuos[0]);
        ASSERT_EQ(linha.size(), 13u);
        EXPECT_EQ(std::vector<std::string>(linha.begin(), linha.begin() + 5),
                  (std::vector<std::string>{"1", "B1", "F1", "POP1", "1"}));
        const double esperados[] = {25, c.a, c.a + 20, c.a, c.a + 20, 1, c.d, c.a + c.d};
        for (int j = 0; j < 8; ++j) EXPECT_NEAR(std::stod(linha[5 + j]), esperados[j], 5e-5) << j;
        const auto genitores = apoio::linhasDaTabela(l, "Seleção de Genitores");
        ASSERT_EQ(genitores.size(), 1u);
        EXPECT_EQ(campos(genitores[0]), (std::vector<std::string>{"1", "F1", "1.5000", "1.5000", "21.5000"}));
        EXPECT_EQ(apoio::linhasDaTabela(l, "Seleção de Procedencias").at(0),
                  apoio::juntar({apoio::campoI(1, 7), apoio::campoA7("POP1"), apoio::campoF(-0.5, 10, 4),
                                 apoio::campoF(19.5, 10, 4), apoio::campoF(-0.5, 10, 4), apoio::campoF(19.5, 10, 4)}));
        // c22 is a line of 14's given section only.
        if (c.metodo == 'B') {
            EXPECT_EQ(apoio::acharRotulo(l, "   c22         = ") >= 0, c.rotina == SOLUCAO14::RESOLVER14);
        }
    }
}

// The populations ranked by Q under the section heading, equal values in
// population order; the individuals' heading with "Proc"; in the re-run no
// section 1 and no d and g, the weight from the components.
TEST_F(Procedencias, PopulationsTableHeadingsAndTheRerun) {
    for (Rotina r : {SOLUCAO05::RESOLVER05, SOLUCAO14::RESOLVER14}) {
        for (int rerun : {0, 1}) {
            apoio::reiniciarTudo();
            instalarGrade(6, 3, 1, 2, 3);
            DADOS::Q(1) = 0.5;
            DADOS::Q(2) = 1.0;
            DADOS::Q(3) = 0.5;
            apoio::componentes(4, 1, 1, 1, 0, 10, 20);
            PARAMETROS::METODOANALISE = rerun ? 'B' : 'R';
            CONSTANTES::MODOBLUPHET = rerun;
            const auto l = rodar(r);
            EXPECT_EQ(apoio::acharLinha(l, TITULO1), rerun ? -1 : 2);
            const int t2 = apoio::acharLinha(l, TITULO2);
            ASSERT_GE(t2, 0);
            EXPECT_EQ(l[t2 + 4], "Seleção de Procedencias");
            EXPECT_EQ(l[t2 + 7], "  Ordem    Proc          g      u + g      Ganho Nova Média");
            const auto pops = apoio::linhasDaTabela(l, "Seleção de Procedencias");
            ASSERT_EQ(pops.size(), 3u);
            EXPECT_EQ(campos(pops[0])[1], "POP2");
            EXPECT_EQ(campos(pops[1])[1], "POP1");
            EXPECT_EQ(campos(pops[2])[1], "POP3");
            const int ti = apoio::acharLinha(l, "Seleção de Indivíduos");
            ASSERT_GE(ti, 0);
            EXPECT_EQ(l[ti + 3], std::string("  Ordem   Bloco Familia    Proc  Árvore          f          a        u+a") +
                                     "      Ganho Nova Média         Ne" + (rerun ? "" : "          d          g"));
            // Every plant's a = 0.3·(10 - Q) + Q rises with its population's
            // Q: the family of population 2 first.
            const auto individuos = apoio::linhasDaTabela(l, "Seleção de Indivíduos");
            ASSERT_EQ(individuos.size(), 6u);
            EXPECT_EQ(campos(individuos[0])[3], "POP2");
            EXPECT_EQ(campos(individuos[0]).size(), rerun ? 11u : 13u);
            const int tg = apoio::acharLinha(l, "Seleção com Sobreposição de Gerações");
            ASSERT_GE(tg, 0);
            EXPECT_EQ(l[tg + 4], "  Ordem   Bloco Familia  Árvore          a      Ganho Nova Média");
        }
    }
}

}  // namespace
