// Reports of the lattice half-sib progeny models 6, 15, 10 and 13 with the
// run-wide results set directly: section 1 of each model from given
// components (expected values worked by hand from the models' formulas), one
// record's a, d and g with each model's design terms, the given proportions,
// the re-run's form, the replicate heading of the individuals' table, the
// capacity stop in the error file and the warnings for values that are not
// finite numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "dados/Fatores4.h"
#include "models/Solucao06.h"
#include "models/Solucao10.h"
#include "models/Solucao13.h"
#include "models/Solucao15.h"
#include "test_relatorio_apoio.h"

namespace {

using apoio::campos;
using apoio::TITULO1;
using apoio::TITULO2;

using Rotina = void (*)(int, double);

// What sets the models apart in section 2: the given proportions they print
// before the mean, and which of C (plot column), Q (factor 4) and P (factor
// 5) a record's deviation loses.
struct Modelo {
    int numero;
    Rotina rotina;
    std::vector<std::string> rotulosDados;  // given-proportion lines after h2
    bool Q, P;
};
const std::vector<Modelo> MODELOS = {
    {6, SOLUCAO06::RESOLVER06, {"   c2          = ", "   c21         = "}, true, false},
    {15, SOLUCAO15::RESOLVER15, {"   c2          = "}, false, false},
    {10, SOLUCAO10::RESOLVER10, {"   c2          = ", "   c21         = "}, true, false},
    {13, SOLUCAO13::RESOLVER13, {"   c2          = ", "   c21         = ", "   c22         = "}, true, true},
};

class MeiosIrmaosLatice : public apoio::TesteLimpo {};

// N records over F families and nb replicates (record i in family i mod F,
// replicate i mod nb, plot i, tree 1 + i mod n), nq factor-4 and np factor-5
// levels (record i in level i mod nq, i mod np).
void instalarGrade(int N, int F, int nb, int n, int nq, int np, int folga = 0) {
    apoio::Ensaio e;
    for (int f = 1; f <= F; ++f) e.familias.push_back("F" + std::to_string(f));
    for (int b = 1; b <= nb; ++b) e.blocos.push_back("R" + std::to_string(b));
    e.parcelas = N;
    for (int i = 0; i < N; ++i) e.registros.push_back({i % F + 1, i % nb + 1, i + 1, 1 + i % n, 10.0});
    apoio::instalar(e, folga);
    const int M = CONSTANTES::MAXINDIVIDUOS + 1;
    INDIVIDUOS::INDIVIDUOFATOR4.allocate(M, 0);
    INDIVIDUOS::INDIVIDUOFATOR5.allocate(M, 0);
    DADOS::Q.allocate(nq > 0 ? nq : 1, 0.0);
    DADOS::P.allocate(np > 0 ? np : 1, 0.0);
    CONSTANTES::NFATOR4 = nq;
    CONSTANTES::NFATOR5 = np;
    for (int i = 1; i <= N; ++i) {
        if (nq > 0) INDIVIDUOS::INDIVIDUOFATOR4(i) = (i - 1) % nq + 1;
        if (np > 0) INDIVIDUOS::INDIVIDUOFATOR5(i) = (i - 1) % np + 1;
    }
}

std::vector<std::string> rodar(Rotina r) {
    apoio::Canais canais;
    r(apoio::RELATORIO, 0.5);
    return canais.linhasRelatorio();
}

// ---- section 1, worked examples ------------------------------------------------

using Linha = apoio::LinhaDeValor;
struct Exemplo {
    const char* caso;
    Rotina rotina;
    double Va, Vc, Vq, Vp;  // VARA, VARC, VARQ, VARP; the residual is 10, the mean 20
    std::vector<Linha> linhas;
    double erroH2a;
};

// 100 records, 4 replicates, 5 plants per plot. Ve = 10 - 0.75·4 = 7.
std::vector<Exemplo> exemplos() {
    // Model 6, Vparc 1 and Vbloc 0.5: Vf = 4 + 1 + 7 + 0.5 = 12.5; h2mp =
    // 1 / (1 + 1/4 + 10/20) = 4/7 without the incomplete blocks; CVe% =
    // 100·sqrt(10/5 + 1)/20.
    auto modelo6 = [](double Vq, double Vf) {
        const double cve = 5 * std::sqrt(3.0);
        return std::vector<Linha>{{"   Va          = ", 4},
                                  {"   Vparc       = ", 1},
                                  {"   Vbloc       = ", Vq},
                                  {"   Ve          = ", 7},
                                  {"   Vf          = ", Vf},
                                  {"   h2a         = ", 4 / Vf},
                                  {"   h2aj        = ", 4.0 / 11},
                                  {"   c2parc      = ", 1 / Vf},
                                  {"   c2bloc      = ", Vq / Vf},
                                  {"   CVgi%       = ", 10},
                                  {"   CVgp%       = ", 5},
                                  {"   CVe%        = ", cve},
                                  {"   CVr         = ", 5 / cve},
                                  {"   h2mp        = ", 4.0 / 7},
                                  {"   h2ad        = ", 0.3},
                                  {"   Acprog      = ", std::sqrt(4.0 / 7)},
                                  {"   Média geral = ", 20}};
    };
    return {
        {"modelo 6", SOLUCAO06::RESOLVER06, 4, 1, 0.5, 0, modelo6(0.5, 12.5), std::sqrt(32 * 0.32 / 100)},
        // A larger Vbloc changes Vf, h2a, c2parc and c2bloc only.
        {"modelo 6, Vbloc 3", SOLUCAO06::RESOLVER06, 4, 1, 3, 0, modelo6(3, 15), std::sqrt(32 * (4.0 / 15) / 100)},
        // Model 15, Vbloc 1: Vf = 12; h2mp = 1 / (1 + 7/4) = 4/11; PEV = 7/11.
        {"modelo 15",
         SOLUCAO15::RESOLVER15,
         4,
         1,
         0,
         0,
         {{"   Va          = ", 4},
          {"   Vbloc       = ", 1},
          {"   Ve          = ", 7},
          {"   Vf          = ", 12},
          {"   h2a         = ", 1.0 / 3},
          {"   c2bloc      = ", 1.0 / 12},
          {"   h2mp        = ", 4.0 / 11},
          {"   Acprog      = ", std::sqrt(4.0 / 11)},
          {"   CVgi%       = ", 10},
          {"   CVgp%       = ", 5},
          {"   CVe%        = ", 5 * std::sqrt(10.0)},
          {"   PEV         = ", 7.0 / 11},
          {"   SEP         = ", std::sqrt(7.0 / 11)},
          {"   Média geral = ", 20}},
         std::sqrt(32.0 / 3 / 100)},
        // Model 10, Vbloc 1 and Vint 0.5: Vf = 12.5; rgloc = 1 / (1 + 0.5).
        {"modelo 10",
         SOLUCAO10::RESOLVER10,
         4,
         1,
         0.5,
         0,
         {{"   Va          = ", 4},
          {"   Vbloc       = ", 1},
          {"   Vint        = ", 0.5},
          {"   Ve          = ", 7},
          {"   Vf          = ", 12.5},
          {"   h2a         = ", 0.32},
          {"   c2bloc      = ", 0.08},
          {"   c2int       = ", 0.04},
          {"   rgloc       = ", 2.0 / 3},
          {"   Média geral = ", 20}},
         0.32},
        // Model 13, Vparc 1, Vbloc 0.5, Vint 1: Vf = 13.5; rgloc = 1 / (1 + 1).
        {"modelo 13",
         SOLUCAO13::RESOLVER13,
         4,
         1,
         0.5,
         1,
         {{"   Va          = ", 4},
          {"   Vparc       = ", 1},
          {"   Vbloc       = ", 0.5},
          {"   Vint        = ", 1},
          {"   Ve          = ", 7},
          {"   Vf          = ", 13.5},
          {"   h2a         = ", 4 / 13.5},
          {"   c2parc      = ", 1 / 13.5},
          {"   c2bloc      = ", 0.5 / 13.5},
          {"   c2int       = ", 1 / 13.5},
          {"   rgloc       = ", 0.5},
          {"   Média geral = ", 20}},
         std::sqrt(32 * (4 / 13.5) / 100)},
        // Vint 0 with Va > 0: rgloc 1.
        {"modelo 13, Vint 0",
         SOLUCAO13::RESOLVER13,
         4,
         1,
         0.5,
         0,
         {{"   Vint        = ", 0},
          {"   Vf          = ", 12.5},
          {"   c2int       = ", 0},
          {"   rgloc       = ", 1},
          {"   Média geral = ", 20}},
         0.32},
    };
}

TEST_F(MeiosIrmaosLatice, Section1OfTheWorkedExamples) {
    for (const Exemplo& ex : exemplos()) {
        SCOPED_TRACE(ex.caso);
        apoio::reiniciarTudo();
        instalarGrade(100, 10, 4, 5, 20, 20);
        apoio::componentes(ex.Va, ex.Vc, ex.Vq, ex.Vp, 0, 10, 20);
        PARAMETROS::METODOANALISE = 'R';
        apoio::Canais canais;
        ex.rotina(apoio::RELATORIO, 0.5);
        const auto l = canais.linhasRelatorio();
        ASSERT_NO_FATAL_FAILURE(apoio::conferirSecao1(l, ex.linhas));
        EXPECT_NEAR(std::stod(apoio::linhaDoRotulo(l, "   h2a         = ").substr(36)), ex.erroH2a, 5e-5);
        EXPECT_TRUE(canais.linhasErro().empty());
        // h is the within-family heritability 0.75·Va / residual; then the
        // coefficient of d, 0.5·Va/Ve, stays in H2DADO.
        EXPECT_NEAR(PARAMETROS::H2DADO, 2.0 / 7.0, 1e-15);
    }
}

// Figures of the worked examples as printed.
TEST_F(MeiosIrmaosLatice, PrintedValuesOfTheWorkedExamples) {
    struct Caso {
        Rotina rotina;
        double Vq, Vp;
        std::vector<std::string> linhas;
    };
    const std::vector<Caso> casos = {
        {SOLUCAO06::RESOLVER06,
         0.5,
         0,
         {"   h2a         =        0.320000 +-  0.3200", "   CVe%        =        8.660254",
          "   CVr         =        0.577350", "   h2mp        =        0.571429", "   Acprog      =        0.755929"}},
        {SOLUCAO15::RESOLVER15,
         0,
         0,
         {"   h2a         =        0.333333 +-  0.3266", "   h2mp        =        0.363636",
          "   CVe%        =       15.811388", "   SEP         =        0.797724"}},
        {SOLUCAO10::RESOLVER10, 0.5, 0, {"   rgloc       =        0.666667", "   c2int       =        0.040000"}},
        {SOLUCAO13::RESOLVER13, 0.5, 1, {"   h2a         =        0.296296 +-  0.3079", "   c2int       =        0.074074"}},
    };
    for (const Caso& c : casos) {
        apoio::reiniciarTudo();
        instalarGrade(100, 10, 4, 5, 20, 20);
        apoio::componentes(4, 1, c.Vq, c.Vp, 0, 10, 20);
        PARAMETROS::METODOANALISE = 'R';
        const auto l = rodar(c.rotina);
        for (const std::string& linha : c.linhas) EXPECT_GE(apoio::acharLinha(l, linha), 0) << linha;
    }
}

// ---- one record's a, d and g -------------------------------------------------------

// One record, y = 25, A = 2 (q = 0.5), B = 19, C = 0.5, Q = -0.5, P = 0.25,
// Va 4, residual 10: a = q·A + 0.3·(y - fitted), d = 2/7·(y - (B + a + terms)).
//   15 (C):        a = 1 + 0.3·(25 - 20.5)  = 2.35,  d = 2/7·(25 - 21.85)  = 0.9
//   6, 10 (C, Q):  a = 1 + 0.3·(25 - 20)    = 2.5,   d = 2/7·(25 - 21.5)   = 1
//   13 (C, Q, P):  a = 1 + 0.3·(25 - 20.25) = 2.425, d = 2/7·(25 - 21.675) = 0.95
// With the given proportions h2 0.4, c2 0.1, c21 0.05, c22 0.05 the weight
// 0.75·h2 / (1 - 0.25·h2 - c2 ...) is 0.375 (15), 0.4 (6, 10), 3/7 (13); d
// keeps 0.5·Va/Ve = 2/7 from the components.
void instalarUmRegistro() {
    instalarGrade(1, 1, 1, 1, 1, 1);
    INDIVIDUOS::INDIVIDUODIAMETRO(1) = 25;
    DADOS::A(1) = 2;
    DADOS::B(1) = 19;
    DADOS::C(1) = 0.5;
    DADOS::Q(1) = -0.5;
    DADOS::P(1) = 0.25;
    apoio::componentes(4, 1, 1, 1, 0, 10, 20);
}

TEST_F(MeiosIrmaosLatice, ValuesOfOneRecord) {
    struct Caso {
        int modelo;
        char metodo;
        double a, d;
    };
    const std::vector<Caso> casos = {
        {15, 'R', 2.35, 0.9},
        {6, 'R', 2.5, 1.0},
        {10, 'R', 2.5, 1.0},
        {13, 'R', 2.425, 0.95},
        // a = 1 + 0.375·4.5; d = 2/7·(25 - 19 - 2.6875 - 0.5)
        {15, 'B', 2.6875, 2.0 / 7 * 2.8125},
        // a = 1 + 0.4·5; d = 2/7·(25 - 19 - 3)
        {6, 'B', 3.0, 6.0 / 7},
        {10, 'B', 3.0, 6.0 / 7},
        // a = 1 + 3/7·4.75; d = 2/7·(25 - 19 - a - 0.25)
        {13, 'B', 1 + 3.0 / 7 * 4.75, 2.0 / 7 * (5.75 - (1 + 3.0 / 7 * 4.75))},
    };
    for (const Caso& c : casos) {
        const Modelo& m = *std::find_if(MODELOS.begin(), MODELOS.end(), [&](const Modelo& x) { return x.numero == c.modelo; });
        SCOPED_TRACE("modelo " + std::to_string(c.modelo) + " " + c.metodo);
        apoio::reiniciarTudo();
        instalarUmRegistro();
        PARAMETROS::METODOANALISE = c.metodo;
        PARAMETROS::H2DADO = 0.4;
        PARAMETROS::C2DADO = 0.1;
        PARAMETROS::C21DADO = 0.05;
        PARAMETROS::C22DADO = 0.05;
        const auto l = rodar(m.rotina);
        const auto individuos = apoio::linhasDaTabela(l, "Seleção de Indivíduos");
        ASSERT_EQ(individuos.size(), 1u);
        const auto linha = campos(individuos[0]);
        ASSERT_EQ(linha.size(), 12u);
        EXPECT_EQ(std::vector<std::string>(linha.begin(), linha.begin() + 4),
                  (std::vector<std::string>{"1", "R1", "F1", "1"}));
        EXPECT_NEAR(std::stod(linha[4]), 25.0, 5e-5);
        EXPECT_NEAR(std::stod(linha[5]), c.a, 5e-5);
        EXPECT_NEAR(std::stod(linha[6]), c.a + 20, 5e-5);
        EXPECT_NEAR(std::stod(linha[7]), c.a, 5e-5);       // Ganho of one row
        EXPECT_NEAR(std::stod(linha[8]), c.a + 20, 5e-5);  // Nova Média
        EXPECT_NEAR(std::stod(linha[9]), 1.0, 5e-5);       // Ne of one family: 4/(1 + 3)
        EXPECT_NEAR(std::stod(linha[10]), c.d, 5e-5);
        EXPECT_NEAR(std::stod(linha[11]), c.a + c.d, 5e-5);
        // The parent's own value, not q times it.
        const auto genitores = apoio::linhasDaTabela(l, "Seleção de Genitores");
        ASSERT_EQ(genitores.size(), 1u);
        EXPECT_EQ(campos(genitores[0]), (std::vector<std::string>{"1", "F1", "2.0000", "2.0000", "22.0000"}));
    }
}

// ---- the branches of section 1, the headings and the re-run ------------------------

// Given proportions: the heading, h2, the model's further proportions, the
// mean; then section 2 three empty lines after.
TEST_F(MeiosIrmaosLatice, GivenProportionsLines) {
    for (const Modelo& m : MODELOS) {
        SCOPED_TRACE("modelo " + std::to_string(m.numero));
        apoio::reiniciarTudo();
        instalarUmRegistro();
        PARAMETROS::METODOANALISE = 'B';
        PARAMETROS::H2DADO = 0.4;
        PARAMETROS::C2DADO = 0.1;
        PARAMETROS::C21DADO = 0.05;
        PARAMETROS::C22DADO = 0.03;
        const double valores[] = {0.1, 0.05, 0.03};
        std::vector<Linha> esperadas = {{"   h2          = ", 0.4}};
        for (size_t k = 0; k < m.rotulosDados.size(); ++k) esperadas.push_back({m.rotulosDados[k], valores[k]});
        esperadas.push_back({"   Média geral = ", 20});
        const auto l = rodar(m.rotina);
        ASSERT_NO_FATAL_FAILURE(apoio::conferirSecao1(l, esperadas));
        EXPECT_EQ(apoio::acharLinha(l, TITULO2), static_cast<int>(esperadas.size()) + 3 + 4);
    }
}

// The individuals' table heads the replicate "Repet."; the table of both
// generations keeps "Bloco" over the same column. In the re-run (given
// branch, MODOBLUPHET 1) there is no section 1 at all, the individuals' rows
// end with Ne, and a takes 0.75·Va/residual from the components whatever
// H2DADO held.
TEST_F(MeiosIrmaosLatice, HeadingsAndTheRerun) {
    const std::string individuos = "  Ordem  Repet. Familia  Árvore          f          a        u+a      Ganho Nova Média"
                                   "         Ne";
    const std::string geracoes = "  Ordem   Bloco Familia  Árvore          a      Ganho Nova Média";
    struct Caso {
        int modelo;
        double a;  // with the weight 0.3
    };
    for (const Caso& c : std::vector<Caso>{{6, 2.5}, {15, 2.35}, {10, 2.5}, {13, 2.425}}) {
        const Modelo& m = *std::find_if(MODELOS.begin(), MODELOS.end(), [&](const Modelo& x) { return x.numero == c.modelo; });
        for (int rerun : {0, 1}) {
            SCOPED_TRACE("modelo " + std::to_string(c.modelo) + " re-run " + std::to_string(rerun));
            apoio::reiniciarTudo();
            instalarUmRegistro();
            PARAMETROS::METODOANALISE = rerun ? 'B' : 'R';
            PARAMETROS::H2DADO = 0.9;
            CONSTANTES::MODOBLUPHET = rerun;
            const auto l = rodar(m.rotina);
            EXPECT_EQ(apoio::acharLinha(l, TITULO1), rerun ? -1 : 2);
            if (rerun) {
                ASSERT_GE(l.size(), 4u);
                EXPECT_EQ(l[3], TITULO2);  // the first lines are those of section 2
            }
            const int t = apoio::acharLinha(l, "Seleção de Indivíduos");
            ASSERT_GE(t, 0);
            EXPECT_EQ(l[t + 3], individuos + (rerun ? "" : "          d          g"));
            const int s = apoio::acharLinha(l, "Seleção com Sobreposição de Gerações");
            ASSERT_GE(s, 0);
            EXPECT_EQ(l[s + 4], geracoes);
            const auto linha = campos(apoio::linhasDaTabela(l, "Seleção de Indivíduos").at(0));
            EXPECT_EQ(linha.size(), rerun ? 10u : 12u);
            EXPECT_NEAR(std::stod(linha[5]), c.a, 5e-5);
            // The parent (A = 2) after the record: 0 under Bloco and Árvore.
            const double ganho = (c.a + 2) / 2;
            EXPECT_EQ(l[s + 6], apoio::juntar({apoio::campoI(2, 7), apoio::campoI(0, 7), apoio::campoA7("F1"),
                                               apoio::campoI(0, 7), apoio::campoF(2, 10, 4),
                                               apoio::campoF(ganho, 10, 4), apoio::campoF(ganho + 20, 10, 4)}));
        }
    }
}

// ---- capacity and values that are not finite ----------------------------------------

// N + F above the capacity: the message in the error file and at the end of
// the report, after section 1, and a stop with a non-zero status; N + F
// equal to it passes.
TEST_F(MeiosIrmaosLatice, CapacityExceededInTheErrorFile) {
    const std::string mensagem = "Número de Indivíduos (    2 ) + Número de Famílias (    2 ) maior que    3";
    for (const Modelo& m : MODELOS) {
        for (int folga : {0, -1}) {
            SCOPED_TRACE("modelo " + std::to_string(m.numero) + " folga " + std::to_string(folga));
            apoio::reiniciarTudo();
            instalarGrade(2, 2, 1, 1, 2, 2, folga);
            apoio::componentes(1, 0.2, 0.2, 0.2, 0, 2, 5.5);
            PARAMETROS::METODOANALISE = 'R';
            const apoio::RelatorioCapturado r = apoio::rodarCapturando([&] { m.rotina(apoio::RELATORIO, 0.5); });
            if (folga == 0) {
                EXPECT_EQ(r.status, 0);
                EXPECT_GE(apoio::acharLinha(r.relatorio, TITULO2), 0);
                EXPECT_TRUE(r.erro.empty());
                continue;
            }
            EXPECT_NE(r.status, 0);
            EXPECT_EQ(r.erro, (std::vector<std::string>{"", "", "", mensagem}));
            EXPECT_EQ(apoio::acharLinha(r.relatorio, TITULO2), -1);
            ASSERT_GE(r.relatorio.size(), 5u);
            EXPECT_EQ(r.relatorio.back(), mensagem);
            EXPECT_EQ(r.relatorio[r.relatorio.size() - 5].rfind("   Média geral = ", 0), 0u);
        }
    }
}

// A value that is not a finite number prints by the text rule and adds one
// warning naming its line or table to the error file; the report completes.
TEST_F(MeiosIrmaosLatice, ValuesThatAreNotFinite) {
    using apoio::avisoNaoFinito;
    struct Caso {
        const char* caso;
        Rotina rotina;
        double Va, Vres;
        std::vector<std::string> avisos;
    };
    const std::vector<Caso> casos = {
        // Residual 0.75·Va: Ve = 0, the coefficient of d is infinite; section 1
        // stays finite.
        {"modelo 6, Ve 0", SOLUCAO06::RESOLVER06, 4, 3, {avisoNaoFinito("Seleção de Indivíduos")}},
        {"modelo 13, Ve 0", SOLUCAO13::RESOLVER13, 4, 3, {avisoNaoFinito("Seleção de Indivíduos")}},
        // Every component 0: Vf = 0; a = q·A + (0/0)·(...) in both record
        // tables; the parents keep A.
        {"modelo 15, Vf 0",
         SOLUCAO15::RESOLVER15,
         0,
         0,
         {avisoNaoFinito("h2a"), avisoNaoFinito("c2bloc"), avisoNaoFinito("h2mp"), avisoNaoFinito("Acprog"),
          avisoNaoFinito("PEV"), avisoNaoFinito("SEP"), avisoNaoFinito("Seleção de Indivíduos"),
          avisoNaoFinito("Seleção com Sobreposição de Gerações")}},
        {"modelo 10, Vf 0",
         SOLUCAO10::RESOLVER10,
         0,
         0,
         {avisoNaoFinito("h2a"), avisoNaoFinito("c2bloc"), avisoNaoFinito("c2int"), avisoNaoFinito("rgloc"),
          avisoNaoFinito("Seleção de Indivíduos"), avisoNaoFinito("Seleção com Sobreposição de Gerações")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        apoio::reiniciarTudo();
        instalarUmRegistro();
        const double V = c.Va > 0 ? 1 : 0;
        apoio::componentes(c.Va, V, V, V, 0, c.Vres, 20);
        PARAMETROS::METODOANALISE = 'R';
        const apoio::RelatorioCapturado r = apoio::rodarCapturando([&] { c.rotina(apoio::RELATORIO, 0.5); });
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.erro, c.avisos);
        const auto linha = campos(apoio::linhasDaTabela(r.relatorio, "Seleção de Indivíduos").at(0));
        ASSERT_EQ(linha.size(), 12u);
        // With Ve 0 the weight of a is 1, so the deviation left for d is 0:
        // d = (2/0)·0. With Vf 0, a itself.
        EXPECT_EQ(linha[c.Va > 0 ? 10 : 5], "NaN");
    }
}

}  // namespace
