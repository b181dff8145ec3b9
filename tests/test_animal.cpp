// Reports of the reduced animal models for males 84, 86 and 85 with the
// run-wide results set directly: section 1 of the worked examples (values
// by hand from the models' formulas), an animal's a, d and g, the tables'
// headings and the sire rows of the table of both generations, Ne, the
// given proportions and the heterogeneous-variance run's call (the
// proportion the solution left printed and given back, the same weight),
// and the stops (capacity; a weight of the permanent effect that is not
// finite) and warnings.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dados/Fatores4.h"
#include "models/Solucao84.h"
#include "models/Solucao85.h"
#include "models/Solucao86.h"
#include "relatorio/Permanentes.h"
#include "test_relatorio_apoio.h"

namespace {

using apoio::campos;
using apoio::TITULO1;
using Rotina = void (*)(int, double);

// One record per animal: its sire, fixed-effect level, group (plot column),
// number (tree column), observation and, for model 85, the animal it
// measures (factor 4, 1-based).
struct Animal {
    int sire, bloco, grupo, numero;
    double y;
    int animal = 0;
};
struct Trial {
    std::vector<double> A{2.0, -1.0};  // sire effects S1, S2
    std::vector<double> B{19.0, 21.0}; // fixed-effect levels E1, E2
    std::vector<double> C{0.5, -0.5};  // groups G1, G2
    std::vector<double> Q;             // permanent effects of the animals (85)
    std::vector<Animal> registros;
    int folga = 0;
};

void instalar(const Trial& t) {
    apoio::Ensaio e;
    for (size_t s = 0; s < t.A.size(); ++s) e.familias.push_back("S" + std::to_string(s + 1));
    for (size_t b = 0; b < t.B.size(); ++b) e.blocos.push_back("E" + std::to_string(b + 1));
    e.parcelas = static_cast<int>(t.C.size());
    for (const Animal& a : t.registros) e.registros.push_back({a.sire, a.bloco, a.grupo, a.numero, a.y});
    const int nq = static_cast<int>(t.Q.size());
    apoio::instalar(e, t.folga + nq);
    for (size_t s = 0; s < t.A.size(); ++s) DADOS::A(static_cast<int>(s) + 1) = t.A[s];
    for (size_t b = 0; b < t.B.size(); ++b) DADOS::B(static_cast<int>(b) + 1) = t.B[b];
    for (size_t c = 0; c < t.C.size(); ++c) DADOS::C(static_cast<int>(c) + 1) = t.C[c];
    INDIVIDUOS::INDIVIDUOFATOR4.allocate(CONSTANTES::MAXINDIVIDUOS, 0);
    CONSTANTES::NFATOR4 = CONSTANTES::MAXFATOR4 = nq;
    FATORES4::FATOR4CODIGO.allocate(std::max(nq, 1), rt::codigoBranco());
    FATORES4::FATOR4FAMILIA.allocate(std::max(nq, 1), 0);
    DADOS::Q.allocate(std::max(nq, 1), 0.0);
    for (int k = 1; k <= nq; ++k) {
        FATORES4::FATOR4CODIGO(k) = rt::codigo("AN" + std::to_string(k));
        DADOS::Q(k) = t.Q[static_cast<size_t>(k - 1)];
    }
    for (int i = 1; i <= CONSTANTES::NINDIVIDUOS; ++i) {
        const int k = t.registros[static_cast<size_t>(i - 1)].animal;
        INDIVIDUOS::INDIVIDUOFATOR4(i) = k;
        if (k >= 1 && FATORES4::FATOR4FAMILIA(k) == 0)
            FATORES4::FATOR4FAMILIA(k) = t.registros[static_cast<size_t>(i - 1)].sire;
    }
}

// n records alternating between the two sires and the two levels; for 85
// every two records measure one animal.
Trial grade(int n, bool animais) {
    Trial t;
    for (int i = 0; i < n; ++i)
        t.registros.push_back({i % 2 + 1, i % 2 + 1, i % 2 + 1, i + 1, 20.0, animais ? i / 2 + 1 : 0});
    if (animais)
        for (int k = 0; k < (n + 1) / 2; ++k) t.Q.push_back(0.0);
    return t;
}

std::vector<std::string> rodar(Rotina r) {
    apoio::Canais canais;
    r(apoio::RELATORIO, 0.5);
    return canais.linhasRelatorio();
}

class ModeloAnimal : public apoio::TesteLimpo {};

// ---- section 1 of the worked examples ----------------------------------------------

TEST_F(ModeloAnimal, Section1OfTheWorkedExamples) {
    using L = apoio::LinhaDeValor;
    struct Caso {
        const char* caso;
        Rotina rotina;
        double Va, Vc, Vq, Vres;
        std::vector<L> linhas;
    };
    // 100 records. 84: Va 2, residual 2.5: Ve 1, Vf 3, h2a 2/3. 86: Va 1,
    // Vfem/mac 0.25, residual 2: Vd 0, Ve 1.25, Vf 2.5, h2a = h2g = 0.4.
    // 85: Va 2, Vperm 1, residual 3: Ve 1.5, Vf 4.5, h2a 4/9 +- 0.3771, r 2/3
    // +- 0.2309.
    const std::vector<Caso> casos = {
        {"84", SOLUCAO84::RESOLVER84, 2, 0, 0, 2.5,
         {{"   Va          = ", 2}, {"   Ve          = ", 1}, {"   Vf          = ", 3},
          {"   h2a         = ", 2.0 / 3, std::nullopt, std::sqrt(32 * 2.0 / 3 / 100)}, {"   Média geral = ", 20}}},
        {"86", SOLUCAO86::RESOLVER86, 1, 0.25, 0, 2,
         {{"   Va          = ", 1},
          {"   Vfem/mac    = ", 0.25},
          {"   Vd          = ", 0},
          {"   Ve          = ", 1.25},
          {"   Vf          = ", 2.5},
          {"   h2a         = ", 0.4, std::nullopt, std::sqrt(32 * 0.4 / 100)},
          {"   h2g         = ", 0.4},
          {"   c2fem/mac   = ", 0.1},
          {"   Média geral = ", 20}}},
        {"85", SOLUCAO85::RESOLVER85, 2, 0, 1, 3,
         {{"   Va          = ", 2},
          {"   Vperm       = ", 1},
          {"   Ve          = ", 1.5},
          {"   Vf          = ", 4.5},
          {"   h2a         = ", 4.0 / 9, std::nullopt, 0.3771},
          {"   r           = ", 2.0 / 3, true, 0.2309},
          {"   c2perm      = ", 2.0 / 9},
          {"   Média geral = ", 20}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        apoio::reiniciarTudo();
        instalar(grade(100, c.rotina == SOLUCAO85::RESOLVER85));
        apoio::componentes(c.Va, c.Vc, c.Vq, 0, 0, c.Vres, 20);
        PARAMETROS::METODOANALISE = 'R';
        PARAMETROS::H2DADO = 0.3;
        apoio::Canais canais;
        c.rotina(apoio::RELATORIO, 0.5);
        ASSERT_NO_FATAL_FAILURE(apoio::conferirSecao1(canais.linhasRelatorio(), c.linhas));
        EXPECT_TRUE(canais.linhasErro().empty());
        // The weights are values of the report: the proportion stays.
        EXPECT_EQ(PARAMETROS::H2DADO, 0.3);
    }
}

// ---- an animal's values ------------------------------------------------------------

// One animal: y = 25, sire effect 2 (q = 0.5), fixed effect 19, group 0.5.
//   84, Va 2, residual 2.5: a = 1 + 0.6·(25 - 20) = 4, d = 1·(25 - 4 - 19) = 2.
//   84, given h2 0.4: weight 0.3/0.9, a = 1 + 5/3; d keeps 1 from the components.
//   86, Va 1, Vfem/mac 0.25, residual 2: a = (1 + 0.5·1) + 0.25·4.5 = 2.625, d =
//       0 + 0·4.5 (Vd 0); with Vfem/mac 0.5: a = 1.25 + 1.125, d = 0.5·0.5 +
//       0.375·4.5; with Vfem/mac 0.125 (Vd < 0, negative weights): a = 2 +
//       1.125, d = -0.5 - 0.1875·4.5.
//   86, given h2 0.4, c2 0.1: weight 0.2/0.8 = 0.25, as from the components.
TEST_F(ModeloAnimal, ValuesOfOneAnimal) {
    struct Caso {
        const char* caso;
        Rotina rotina;
        char metodo;
        double Va, Vc, Vres, a, d;
    };
    const std::vector<Caso> casos = {
        {"84", SOLUCAO84::RESOLVER84, 'R', 2, 0, 2.5, 4, 2},
        {"84 dado", SOLUCAO84::RESOLVER84, 'B', 2, 0, 2.5, 1 + 5.0 / 3, 25 - 19 - (1 + 5.0 / 3)},
        {"86", SOLUCAO86::RESOLVER86, 'R', 1, 0.25, 2, 2.625, 0},
        {"86 dado", SOLUCAO86::RESOLVER86, 'B', 1, 0.25, 2, 2.625, 0},
        {"86 Vd 1", SOLUCAO86::RESOLVER86, 'R', 1, 0.5, 2, 2.375, 0.25 + 0.375 * 4.5},
        {"86 Vd < 0", SOLUCAO86::RESOLVER86, 'R', 1, 0.125, 2, 3.125, -0.5 - 0.1875 * 4.5},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        apoio::reiniciarTudo();
        Trial t;
        t.registros = {{1, 1, 1, 7, 25.0}};
        instalar(t);
        apoio::componentes(c.Va, c.Vc, 0, 0, 0, c.Vres, 20);
        PARAMETROS::METODOANALISE = c.metodo;
        PARAMETROS::H2DADO = 0.4;
        PARAMETROS::C2DADO = 0.1;
        const auto l = rodar(c.rotina);
        const auto individuos = apoio::linhasDaTabela(l, "Seleção de Indivíduos");
        ASSERT_EQ(individuos.size(), 1u);
        const auto linha = campos(individuos[0]);
        ASSERT_EQ(linha.size(), 12u);
        EXPECT_EQ(std::vector<std::string>(linha.begin(), linha.begin() + 4),
                  (std::vector<std::string>{"1", "E1", "S1", "7"}));
        const double esperados[] = {25, c.a, c.a + 20, c.a, c.a + 20, 1, c.d, c.a + c.d};
        for (int j = 0; j < 8; ++j) EXPECT_NEAR(std::stod(linha[4 + j]), esperados[j], 1e-4) << j;
        // The sire's own effect, not q times it.
        const auto sires = apoio::linhasDaTabela(l, "Seleção de Genitores");
        ASSERT_EQ(sires.size(), 2u);
        EXPECT_EQ(campos(sires[0]), (std::vector<std::string>{"1", "S1", "2.0000", "2.0000", "22.0000"}));
    }
}

// Model 85: an animal with two records (10 and 14), sire effect 2,
// permanent effect 0.4: λ = 1.5, a = 1 + 1.5·0.4 = 1.6 for both, f = 12,
// d = 1·0.4, g = 2; its row gives the level and the number of its last
// record. Given h2 0.4 and c21 0.2: λ = 0.3/0.2 = 1.5 too.
TEST_F(ModeloAnimal, Model85GathersTheRecordsOfAnAnimal) {
    for (char metodo : {'R', 'B'}) {
        SCOPED_TRACE(metodo);
        apoio::reiniciarTudo();
        Trial t;
        t.Q = {0.4, -0.2};
        t.registros = {{1, 1, 1, 3, 10.0, 1}, {2, 2, 1, 5, 9.0, 2}, {1, 2, 1, 4, 14.0, 1}};
        instalar(t);
        apoio::componentes(2, 0, 1, 0, 0, 3, 20);
        PARAMETROS::METODOANALISE = metodo;
        PARAMETROS::H2DADO = 0.4;
        PARAMETROS::C21DADO = 0.2;
        const auto l = rodar(SOLUCAO85::RESOLVER85);
        EXPECT_EQ(apoio::acharLinha(l, "Seleção de Indivíduos") + 3,
                  apoio::acharLinha(l, "  Ordem Ef.Fixo Genitor  Indiv.          f          a        u+a      Ganho "
                                       "Nova Média         Ne          d          g"));
        const auto individuos = apoio::linhasDaTabela(l, "Seleção de Indivíduos");
        ASSERT_EQ(individuos.size(), 2u);
        const double esperados[] = {12, 1.6, 21.6, 1.6, 21.6, 1, 0.4, 2};
        const auto c = campos(individuos[0]);
        ASSERT_EQ(c.size(), 12u);
        EXPECT_EQ(std::vector<std::string>(c.begin(), c.begin() + 4), (std::vector<std::string>{"1", "E2", "S1", "4"}));
        for (int j = 0; j < 8; ++j) EXPECT_NEAR(std::stod(c[4 + j]), esperados[j], 5e-5) << j;
        // Both generations: sire S1 (2), the animal AN1 (1.6) with its last
        // record's level and number, the animal AN2 (-0.5 - 0.3), sire S2 (-1).
        const auto geracoes = apoio::linhasDaTabela(l, "Seleção com Sobreposição de Gerações");
        ASSERT_EQ(geracoes.size(), 4u);
        EXPECT_EQ(geracoes[0], apoio::juntar({apoio::campoI(1, 7), apoio::campoI(0, 7), apoio::campoA7("S1"),
                                              apoio::campoI(0, 7), apoio::campoF(2, 10, 4), apoio::campoF(2, 10, 4),
                                              apoio::campoF(22, 10, 4)}));
        EXPECT_EQ(geracoes[1], apoio::juntar({apoio::campoI(2, 7), apoio::campoA7("E2"), apoio::campoA7("S1"),
                                              apoio::campoI(4, 7), apoio::campoF(1.6, 10, 4), apoio::campoF(1.8, 10, 4),
                                              apoio::campoF(21.8, 10, 4)}));
        EXPECT_EQ(campos(geracoes[2])[1], "E2");
        EXPECT_EQ(campos(geracoes[3])[1], "0");
        EXPECT_EQ(PARAMETROS::H2DADO, 0.4);
    }
}

// ---- headings, Ne and the table of both generations ------------------------------------

// Four animals of two sires, alternating: the fourth row's Ne is 3.2 (two
// sires of two animals); the second's 2. The heading texts; the sire rows of
// both generations give 0 under Ef.Fixo (and under Indiv. in 86).
TEST_F(ModeloAnimal, HeadingsAndNe) {
    struct Caso {
        Rotina rotina;
        std::string individuos, geracoes;
        size_t camposGeracoes;
    };
    const std::string resto = "          f          a        u+a      Ganho Nova Média         Ne          d          g";
    const std::vector<Caso> casos = {
        {SOLUCAO84::RESOLVER84, "  Ordem Ef.Fixo Genitor   Indiv" + resto,
         "  Ordem Ef.Fixo Genitor          a      Ganho Nova Média", 6},
        {SOLUCAO86::RESOLVER86, "  Ordem Ef.Fixo Genitor  Indiv." + resto,
         "  Ordem Ef.Fixo Genitor  Indiv.          a      Ganho Nova Média", 7},
    };
    for (const Caso& c : casos) {
        apoio::reiniciarTudo();
        Trial t = grade(4, false);
        t.A = {0, 0};  // every a 0: sires first, then the records in their order
        t.B = {20, 20};
        t.C = {0, 0};
        instalar(t);
        apoio::componentes(1, 0.5, 0, 0, 0, 2, 20);
        PARAMETROS::METODOANALISE = 'R';
        const auto l = rodar(c.rotina);
        const int t1 = apoio::acharLinha(l, "Seleção de Indivíduos");
        ASSERT_GE(t1, 0);
        EXPECT_EQ(l[t1 + 3], c.individuos);
        const auto individuos = apoio::linhasDaTabela(l, "Seleção de Indivíduos");
        ASSERT_EQ(individuos.size(), 4u);
        EXPECT_NEAR(std::stod(campos(individuos[1])[9]), 2.0, 5e-5);
        EXPECT_NEAR(std::stod(campos(individuos[3])[9]), 3.2, 5e-5);
        for (const std::string& linha : individuos) EXPECT_EQ(rt::nCaracteres(linha), 119);
        const int t3 = apoio::acharLinha(l, "Seleção com Sobreposição de Gerações");
        ASSERT_GE(t3, 0);
        EXPECT_EQ(l[t3 + 4], c.geracoes);
        const auto geracoes = apoio::linhasDaTabela(l, "Seleção com Sobreposição de Gerações");
        ASSERT_EQ(geracoes.size(), 6u);
        for (size_t k = 0; k < 2; ++k) {  // the sires first at equal value (0)
            const auto f = campos(geracoes[k]);
            ASSERT_EQ(f.size(), c.camposGeracoes);
            EXPECT_EQ(f[1], "0");
            if (c.camposGeracoes == 7) { EXPECT_EQ(f[3], "0"); }
        }
        EXPECT_EQ(campos(geracoes[2])[1], "E1");
        EXPECT_EQ(static_cast<int>(rt::nCaracteres(geracoes[2])), c.camposGeracoes == 7 ? 64 : 56);
    }
}

// ---- the heterogeneous-variance run's call ----------------------------------------------

// The second call comes with METODOANALISE "B" and the proportions the
// solution left: h2 = Va/(Va + Ve) = 2/3 (84), and h2 = Va/Vf, c21 =
// Vperm/Vf (85): the h2 line prints them, and the weight formed from them is
// the first call's (84: 0.75·(2/3)/(1 - 1/6) = 0.6; 85: λ = 1.5).
TEST_F(ModeloAnimal, SecondCallPrintsTheSolutionsProportion) {
    struct Caso {
        Rotina rotina;
        double h2, c21, a;
    };
    const std::vector<Caso> casos = {{SOLUCAO84::RESOLVER84, 2.0 / 3, 0, 4}, {SOLUCAO85::RESOLVER85, 2.0 / 4.5, 1 / 4.5, 1.6}};
    for (const Caso& c : casos) {
        const bool m85 = c.rotina == SOLUCAO85::RESOLVER85;
        std::vector<double> as;
        for (int chamada : {0, 1}) {
            SCOPED_TRACE(std::to_string(chamada) + (m85 ? " 85" : " 84"));
            if (chamada == 0) apoio::reiniciarTudo();
            Trial t;
            if (m85) {
                t.Q = {0.4};
                t.registros = {{1, 1, 1, 3, 10.0, 1}, {1, 1, 1, 4, 14.0, 1}};
            } else {
                t.registros = {{1, 1, 1, 7, 25.0}};
            }
            instalar(t);
            apoio::componentes(2, 0, m85 ? 1 : 0, 0, 0, m85 ? 3 : 2.5, 20);
            PARAMETROS::METODOANALISE = chamada == 0 ? 'R' : 'B';
            CONSTANTES::MODOBLUPHET = chamada;
            if (chamada == 0) {
                PARAMETROS::H2DADO = c.h2;
                PARAMETROS::C21DADO = c.c21;
            }
            const auto l = rodar(c.rotina);
            EXPECT_EQ(apoio::acharLinha(l, TITULO1), 2);
            if (chamada == 1) { EXPECT_NEAR(apoio::valorDoRotulo(l, "   h2          = "), c.h2, 5e-7); }
            as.push_back(std::stod(campos(apoio::linhasDaTabela(l, "Seleção de Indivíduos").at(0))[5]));
        }
        EXPECT_NEAR(as[0], c.a, 5e-5);
        EXPECT_NEAR(as[1], c.a, 5e-5);
    }
}

// ---- stops and warnings ------------------------------------------------------------------

// λ not a finite number (Vperm 0 from REML, c21 0 given) would make every
// value of model 85 meaningless: the grouping's stop, its message in the
// error file, after section 1.
TEST_F(ModeloAnimal, Model85StopsOnAWeightThatIsNotFinite) {
    for (char metodo : {'R', 'B'}) {
        SCOPED_TRACE(metodo);
        apoio::reiniciarTudo();
        Trial t;
        t.Q = {0.0};
        t.registros = {{1, 1, 1, 3, 10.0, 1}, {1, 1, 1, 4, 14.0, 1}};
        instalar(t);
        apoio::componentes(2, 0, 0, 0, 0, 3, 20);
        PARAMETROS::METODOANALISE = metodo;
        PARAMETROS::H2DADO = 0.4;
        PARAMETROS::C21DADO = 0;
        const apoio::RelatorioCapturado r = apoio::rodarCapturando([] { SOLUCAO85::RESOLVER85(apoio::RELATORIO, 0.5); });
        EXPECT_NE(r.status, 0);
        ASSERT_FALSE(r.erro.empty());
        EXPECT_EQ(r.erro.back(), permanentes::PESONAOFINITO);
        EXPECT_GE(apoio::acharLinha(r.relatorio, TITULO1), 0);
        EXPECT_EQ(apoio::acharLinha(r.relatorio, apoio::TITULO2), -1);
    }
}

// Records and sires beyond the capacity: the message on the console and at
// the end of the report, after section 1, and a non-zero status; exactly at
// it the report completes.
TEST_F(ModeloAnimal, CapacityStop) {
    const std::string mensagem = "Número de Indivíduos (    2 ) + Número de Famílias (    2 ) maior que    3";
    for (Rotina r : {SOLUCAO84::RESOLVER84, SOLUCAO86::RESOLVER86}) {
        for (int folga : {0, -1}) {
            apoio::reiniciarTudo();
            Trial t = grade(2, false);
            t.folga = folga;
            instalar(t);
            apoio::componentes(1, 0.5, 0, 0, 0, 2, 20);
            PARAMETROS::METODOANALISE = 'R';
            const apoio::RelatorioCapturado c = apoio::rodarCapturando([r] { r(apoio::RELATORIO, 0.5); });
            if (folga == 0) {
                EXPECT_EQ(c.status, 0);
                continue;
            }
            EXPECT_NE(c.status, 0);
            EXPECT_NE(c.console.find(mensagem), std::string::npos);
            EXPECT_EQ(c.relatorio.back(), mensagem);
            EXPECT_EQ(apoio::acharLinha(c.relatorio, apoio::TITULO2), -1);
        }
    }
}

// VARRESIDUAL = 0.75·Va in 84: Ve = 0 and Vf = Va, the weight of d
// infinite; every component 0: Vf = 0. Printed by the text rule with one
// warning per line or table; the report completes.
TEST_F(ModeloAnimal, ValuesThatAreNotFinite) {
    using apoio::avisoNaoFinito;
    struct Caso {
        const char* caso;
        double Va, Vres;
        std::vector<std::string> avisos;
    };
    const std::vector<Caso> casos = {
        {"Ve 0", 4, 3, {avisoNaoFinito("Seleção de Indivíduos")}},
        {"Vf 0", 0, 0,
         {avisoNaoFinito("h2a"), avisoNaoFinito("Seleção de Indivíduos"),
          avisoNaoFinito("Seleção com Sobreposição de Gerações")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        apoio::reiniciarTudo();
        Trial t;
        t.registros = {{1, 1, 1, 7, 25.0}};
        instalar(t);
        apoio::componentes(c.Va, 0, 0, 0, 0, c.Vres, 20);
        PARAMETROS::METODOANALISE = 'R';
        const apoio::RelatorioCapturado r = apoio::rodarCapturando([] { SOLUCAO84::RESOLVER84(apoio::RELATORIO, 0.5); });
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.erro, c.avisos);
        EXPECT_GE(apoio::acharLinha(r.relatorio, "Seleção com Sobreposição de Gerações"), 0);
    }
}

}  // namespace
