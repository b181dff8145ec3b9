// Reports of the diallels with one plant per plot (models 35 and 42 in a
// lattice, 43 in randomised blocks) with the run-wide results set directly:
// section 1 in both modes with its within-cross and dominance ratios, every
// table of a small trial worked by hand (a cross without its father), the
// family BLUPIS when the best g is 0 or every g negative, and the capacity
// check at each model's place.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "dados/Fatores4.h"
#include "dados/Parcelas.h"
#include "models/Solucao35.h"
#include "models/Solucao42.h"
#include "models/Solucao43.h"
#include "runtime/Parada.h"
#include "test_relatorio_apoio.h"

namespace {

using apoio::campoA7;
using apoio::campoF;
using apoio::campoI;
using apoio::juntar;
using apoio::TITULO2;

class DialeloUmaPlanta : public apoio::TesteLimpo {};

using Rotina = void (*)(int, double);

// One plant (one plot) of a trial: its parents (0: "0"), block, incomplete
// block (models 35 and 42), cross, tree, observation and residual.
struct Planta {
    int pai, mae, bloco, incompleto, cruzamento, arvore;
    double y, desvio;
};

// A trial in the run-wide tables: parents P1..P3 (A), crosses X12 = P1 x P2
// and X3 = "0" x P3 (their CEC effects E), blocks B1, B2 (B), incomplete
// blocks E1, E2 (C in models 35 and 42). `naParcela` (model 43): the plot
// column names the cross and C holds the CEC effects; otherwise the crosses
// are factor-4 levels (Q). The record arrays have N + F + K slots,
// MAXINDIVIDUOS says N + F + K + capacidade.
struct Ensaio {
    std::vector<Planta> plantas;
    double A[3], E[2], B[2], C[2];
    double media;
};

constexpr int F = 3, K = 2;

void instalar(const Ensaio& e, bool naParcela, int capacidade = 0) {
    const int N = static_cast<int>(e.plantas.size());
    const int M = N + F + K;
    apoio::alocarTabelas(M, F, 2, 2);
    using namespace INDIVIDUOS;
    INDIVIDUOPAI.allocate(M, 0);
    INDIVIDUOFATOR4.allocate(M, 0);
    INDIVIDUODEV.allocate(M, 0.0);
    CONSTANTES::NINDIVIDUOS = N;
    CONSTANTES::NFAMILIAS = F;
    CONSTANTES::NBLOCOS = 2;
    CONSTANTES::NPARCELAS = 2;
    CONSTANTES::NFATOR4 = naParcela ? 0 : K;
    CONSTANTES::MAXINDIVIDUOS = M + capacidade;
    const char* pais[] = {"P1", "P2", "P3"};
    for (int f = 1; f <= F; ++f) {
        FAMILIAS::FAMILIACODIGO(f) = rt::codigo(pais[f - 1]);
        DADOS::A(f) = e.A[f - 1];
    }
    for (int b = 1; b <= 2; ++b) {
        BLOCOS::BLOCOCODIGO(b) = rt::codigo(b == 1 ? "B1" : "B2");
        DADOS::B(b) = e.B[b - 1];
    }
    auto cruzamentos = [&](rt::Vetor<rt::Codigo>& codigo, rt::Vetor<int>& pai, rt::Vetor<int>& mae,
                           rt::Vetor<int>& contagem, rt::Vetor<double>& efeito) {
        codigo.allocate(K, rt::codigoBranco());
        pai.allocate(K, 0);
        mae.allocate(K, 0);
        contagem.allocate(K, 7);
        efeito.allocate(K, 0.0);
        codigo(1) = rt::codigo("X12");
        pai(1) = 1;
        mae(1) = 2;
        codigo(2) = rt::codigo("X3");
        mae(2) = 3;  // no father
        for (int j = 1; j <= K; ++j) efeito(j) = e.E[j - 1];
    };
    if (naParcela) {
        cruzamentos(PARCELAS::PARCELACODIGO, PARCELAS::PARCELAPAI, PARCELAS::PARCELAFAMILIA,
                    PARCELAS::PARCELAINDIVIDUOS, DADOS::C);
    } else {
        cruzamentos(FATORES4::FATOR4CODIGO, FATORES4::FATOR4PAI, FATORES4::FATOR4FAMILIA, FATORES4::FATOR4INDIVIDUOS,
                    DADOS::Q);
        PARCELAS::PARCELACODIGO.allocate(2, rt::codigoBranco());
        PARCELAS::PARCELACODIGO(1) = rt::codigo("E1");
        PARCELAS::PARCELACODIGO(2) = rt::codigo("E2");
        DADOS::C(1) = e.C[0];
        DADOS::C(2) = e.C[1];
    }
    for (int i = 1; i <= N; ++i) {
        const Planta& x = e.plantas[static_cast<std::size_t>(i - 1)];
        INDIVIDUOCODIGO(i) = rt::codigo("I" + std::to_string(i));
        INDIVIDUOPAI(i) = x.pai;
        INDIVIDUOFAMILIA(i) = x.mae;
        INDIVIDUOBLOCO(i) = x.bloco;
        INDIVIDUOPARCELA(i) = naParcela ? x.cruzamento : x.incompleto;
        INDIVIDUOFATOR4(i) = naParcela ? 0 : x.cruzamento;
        INDIVIDUOARVORE(i) = x.arvore;
        INDIVIDUODIAMETRO(i) = x.y;
        INDIVIDUODEV(i) = x.desvio;
    }
    SOLUCAO::MEDIAGERAL = e.media;
    PARAMETROS::METODOANALISE = 'R';
}

// The small trial worked by hand: A = 1.0, -0.2, 0.4; CEC 0.3 (X12), -0.1
// (X3); B = 9.8, 10.2, mean 10; incomplete blocks C = 0.1 (E1), -0.1 (E2).
Ensaio pequeno() {
    return {{{1, 2, 1, 1, 1, 1, 11.5, 0.4},
             {1, 2, 2, 2, 1, 1, 10.46, -0.2},
             {0, 3, 1, 1, 2, 2, 11.0, 0.0},
             {0, 3, 2, 2, 2, 1, 9.9, 1.0}},
            {1.0, -0.2, 0.4},
            {0.3, -0.1},
            {9.8, 10.2},
            {0.1, -0.1},
            10.0};
}

// ---- section 1 ---------------------------------------------------------------

// 100 plants of cross X12 over two blocks, every effect 0 and the mean 0, so
// a plant's additive value is a = r·y and its dominance deviation d = rd·(y -
// a): the best plant (y = 10) shows r and rd through its a and d.
Ensaio cemPlantas() {
    Ensaio e{{}, {0, 0, 0}, {0, 0}, {0, 0}, {0, 0}, 0.0};
    for (int i = 1; i <= 100; ++i) e.plantas.push_back({1, 2, 1 + i % 2, 1 + i % 2, 1, i, i / 10.0, 0.0});
    return e;
}

// The worked examples: with Va 4, Vbloc 1, Vfam 1, residual 6, 100 plants
// and 4 blocks, model 35 prints Ve 4, Vf 10, h2a 0.4 +- sqrt(16·0.4/100) =
// 0.2530, h2g 0.8, c2bloc and c2fam 0.1, h2fam (2 + 1)/(2 + 1 + 6/4) and uses
// r = 0.5·4/6; model 43 (Vfam 1 in the plot block) Vf 9, h2a 4/9 +-
// sqrt(16·4/9/100) = 0.2667, h2g 8/9, c2fam 1/9, the same h2fam and r. The
// dominance ratio is 3·Vfam/Ve = 0.75. Given proportions h2 0.2, c2 0.1,
// c21 0.1: r = 0.1/0.7 (35) and 0.1/0.8 (43, which leaves c21 out); h2 0.4:
// r = 0.2/0.6 and rd = 0.3/0.4 (35), r = 0.2/0.7 and rd = 0.3/0.5 (43).
TEST_F(DialeloUmaPlanta, Section1AndTheRatiosOfTheWorkedExamples) {
    const std::vector<apoio::LinhaDeValor> reml35 = {
        {"   Va          = ", 4.0},       {"   Vbloc       = ", 1.0},  {"   Vfam        = ", 1.0},
        {"   Ve          = ", 4.0},       {"   Vf          = ", 10.0}, {"   h2a         = ", 0.4, true, 0.2530},
        {"   h2g         = ", 0.8},       {"   c2bloc      = ", 0.1},  {"   c2fam       = ", 0.1},
        {"   h2fam       = ", 3.0 / 4.5}, {"   Média geral = ", 0.0}};
    const std::vector<apoio::LinhaDeValor> reml43 = {{"   Va          = ", 4.0},
                                                     {"   Vfam        = ", 1.0},
                                                     {"   Ve          = ", 4.0},
                                                     {"   Vf          = ", 9.0},
                                                     {"   h2a         = ", 4.0 / 9, true, 0.2667},
                                                     {"   h2g         = ", 8.0 / 9},
                                                     {"   c2fam       = ", 1.0 / 9},
                                                     {"   h2fam       = ", 3.0 / 4.5},
                                                     {"   Média geral = ", 0.0}};
    struct {
        const char* nome;
        Rotina rotina;
        bool naParcela;
        char metodo;
        double h2;
        std::vector<apoio::LinhaDeValor> linhas;
        double r, rd;
    } casos[] = {
        {"35 REML", SOLUCAO35::RESOLVER35, false, 'R', 0.2, reml35, 2.0 / 6, 0.75},
        {"42 REML", SOLUCAO42::RESOLVER42, false, 'R', 0.2, reml35, 2.0 / 6, 0.75},
        {"43 REML", SOLUCAO43::RESOLVER43, true, 'R', 0.2, reml43, 2.0 / 6, 0.75},
        {"35 given",
         SOLUCAO35::RESOLVER35,
         false,
         'B',
         0.2,
         {{"   h2          = ", 0.2},
          {"   c2          = ", 0.1},
          {"   c21         = ", 0.1},
          {"   Média geral = ", 0.0}},
         0.1 / 0.7,
         0.3 / 0.6},
        {"43 given",
         SOLUCAO43::RESOLVER43,
         true,
         'B',
         0.2,
         {{"   h2          = ", 0.2}, {"   c2          = ", 0.1}, {"   Média geral = ", 0.0}},
         0.1 / 0.8,
         0.3 / 0.7},
        {"35 given (lower-case r), h2 0.4",
         SOLUCAO35::RESOLVER35,
         false,
         'r',
         0.4,
         {{"   h2          = ", 0.4},
          {"   c2          = ", 0.1},
          {"   c21         = ", 0.1},
          {"   Média geral = ", 0.0}},
         0.2 / 0.6,
         0.75},
        {"43 given, h2 0.4",
         SOLUCAO43::RESOLVER43,
         true,
         'B',
         0.4,
         {{"   h2          = ", 0.4}, {"   c2          = ", 0.1}, {"   Média geral = ", 0.0}},
         0.2 / 0.7,
         0.6},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        apoio::reiniciarTudo();
        instalar(cemPlantas(), c.naParcela);
        CONSTANTES::NBLOCOS = 4;
        SOLUCAO::VARA = 4.0;
        SOLUCAO::VARC = 1.0;
        SOLUCAO::VARQ = 1.0;
        SOLUCAO::VARRESIDUAL = 6.0;
        PARAMETROS::METODOANALISE = c.metodo;
        PARAMETROS::H2DADO = c.h2;
        PARAMETROS::C2DADO = 0.1;
        PARAMETROS::C21DADO = 0.1;
        apoio::Canais canais;
        c.rotina(apoio::RELATORIO, 0.5);
        const auto linhas = canais.linhasRelatorio();
        apoio::conferirSecao1(linhas, c.linhas);
        EXPECT_EQ(apoio::acharLinha(linhas, TITULO2), 4 + static_cast<int>(c.linhas.size()) + 3);
        // The best plant: a = r·10, d = rd·(10 - a), g = a + d.
        const auto plantas = apoio::linhasDaTabela(linhas, "Seleção de Indivíduos");
        ASSERT_EQ(plantas.size(), 100u);
        const double a = c.r * 10.0, d = c.rd * (10.0 - a);
        EXPECT_EQ(plantas[0].substr(32),
                  juntar({campoF(10.0, 10, 4), campoF(a, 10, 4), campoF(a, 10, 4), campoF(a, 10, 4), campoF(a, 10, 4),
                          campoF(d, 10, 4), campoF(a + d, 10, 4)}));
        // The proportions are read, never written.
        EXPECT_EQ(PARAMETROS::H2DADO, c.h2);
        EXPECT_EQ(PARAMETROS::C2DADO, 0.1);
        EXPECT_EQ(PARAMETROS::C21DADO, 0.1);
    }
}

// ---- the tables of the small trial ------------------------------------------------
//
// Components Va 0.4, Vbloc 0.2 (35), Vfam 0.3, residual 1.2: Ve 1.0, r =
// 0.2/1.2 = 1/6 and rd = 0.9·Vfam/0.3 = 0.9.
// Crosses: Vgc(X12) = 10 + 0.3 + 0.5·(1.0 - 0.2) = 10.7, Vgc(X3) = 10 - 0.1 +
// 0.5·0.4 = 10.1 (its missing father counting 0); g(X12) = 0.4 + 0.3 = 0.7,
// g(X3) = 0.2 - 0.1 = 0.1, so the BLUPIS are 1 and 1/7.
// Plants, model 35 (incomplete blocks E1 0.1, E2 -0.1; Q the CEC):
//   1: a = 0.4 + (11.5 - (0.4 + 9.8 + 0.1 + 0.3))/6 = 0.55,
//      d = 0.3 + 0.9·(11.5 - (9.8 + 0.55 + 0.1 + 0.3)) = 0.975;
//   2: a = 0.4 + (10.46 - 10.8)/6, d = 0.3 + 0.9·(10.46 - (10.2 + a - 0.1 + 0.3)) = 0.045;
//   3: a = 0.2 + (11.0 - 10.0)/6, d = -0.1 + 0.9·(11.0 - (9.8 + a)) = 0.65;
//   4: a = 0.2 + (9.9 - 10.2)/6 = 0.15, d = -0.1 + 0.9·(9.9 - (10.2 + 0.15 - 0.2)) = -0.325.
// Plants, model 43 (C the CEC, no incomplete block):
//   1: a = 0.4 + (11.5 - 10.5)/6, d = 0.3 + 0.9·(11.5 - (9.8 + a + 0.3)) = 1.05;
//   2: a = 0.4 + (10.46 - 10.9)/6, d = 0.3 + 0.9·(10.46 - (10.2 + a + 0.3)) = -0.03;
//   3: a = 0.2 + (11.0 - 9.9)/6, d = -0.1 + 0.9·(11.0 - (9.8 + a - 0.1)) = 0.725;
//   4: a = 0.2 + (9.9 - 10.3)/6, d = -0.1 + 0.9·(9.9 - (10.2 + a - 0.1)) = -0.4.
// Plot genotypic values: VG = residual·(0.5·0.4 + 3·0.3)/20/1.2, residuals
// 0.4, -0.2, 0.0, 1.0: ranked plants 4, 1, 3, 2.
TEST_F(DialeloUmaPlanta, TablesOfASmallTrialWorkedByHand) {
    struct Individuo {
        int planta;
        double a, d;
    };
    struct {
        const char* nome;
        Rotina rotina;
        bool naParcela;
        std::vector<Individuo> individuos;
        std::vector<const char*> blocoDoVG;  // under Bloco, plants 4, 1, 3, 2
    } casos[] = {
        {"35",
         SOLUCAO35::RESOLVER35,
         false,
         {{1, 0.55, 0.975}, {3, 0.2 + 1.0 / 6, 0.65}, {2, 0.4 - 0.34 / 6, 0.045}, {4, 0.15, -0.325}},
         {"E2", "E1", "E1", "E2"}},
        {"42",
         SOLUCAO42::RESOLVER42,
         false,
         {{1, 0.55, 0.975}, {3, 0.2 + 1.0 / 6, 0.65}, {2, 0.4 - 0.34 / 6, 0.045}, {4, 0.15, -0.325}},
         {"E2", "E1", "E1", "E2"}},
        {"43",
         SOLUCAO43::RESOLVER43,
         true,
         {{1, 0.4 + 1.0 / 6, 1.05}, {3, 0.2 + 1.1 / 6, 0.725}, {2, 0.4 - 0.44 / 6, -0.03}, {4, 0.2 - 0.4 / 6, -0.4}},
         {"B2", "B1", "B1", "B2"}},
    };
    const Ensaio e = pequeno();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        apoio::reiniciarTudo();
        instalar(e, c.naParcela);
        SOLUCAO::VARA = 0.4;
        SOLUCAO::VARC = c.naParcela ? 0.3 : 0.2;
        SOLUCAO::VARQ = 0.3;
        SOLUCAO::VARRESIDUAL = 1.2;
        apoio::Canais canais;
        c.rotina(apoio::RELATORIO, 0.5);
        const auto linhas = canais.linhasRelatorio();
        auto cruzDe = [&](int planta) {
            return e.plantas[static_cast<std::size_t>(planta - 1)].cruzamento == 1 ? "X12" : "X3";
        };

        EXPECT_EQ(apoio::linhasDaTabela(linhas, "Seleção de Cruzamentos"),
                  (std::vector<std::string>{
                      juntar({campoI(1, 7), campoA7("X12"), campoF(10.7, 10, 4), campoF(10.7, 10, 4)}),
                      juntar({campoI(2, 7), campoA7("X3"), campoF(10.1, 10, 4), campoF(10.4, 10, 4)})}));
        const int cec = apoio::acharLinha(linhas, "Efeitos CEC");
        ASSERT_GT(cec, 0);
        EXPECT_EQ(std::vector<std::string>(linhas.begin() + cec, linhas.begin() + cec + 6),
                  (std::vector<std::string>{"Efeitos CEC", "Codigo      Efeito", " ",
                                            campoA7("X12") + " " + campoF(0.3, 10, 4),
                                            campoA7("X3") + " " + campoF(-0.1, 10, 4), " "}));

        std::vector<std::string> individuos;
        double soma = 0;
        int n = 0;
        for (const Individuo& x : c.individuos) {
            const Planta& p = e.plantas[static_cast<std::size_t>(x.planta - 1)];
            soma += x.a;
            ++n;
            individuos.push_back(juntar({campoI(n, 7), campoA7(p.bloco == 1 ? "B1" : "B2"), campoA7(cruzDe(x.planta)),
                                         campoI(p.arvore, 7), campoF(p.y, 10, 4), campoF(x.a, 10, 4),
                                         campoF(10 + x.a, 10, 4), campoF(soma / n, 10, 4), campoF(10 + soma / n, 10, 4),
                                         campoF(x.d, 10, 4), campoF(x.a + x.d, 10, 4)}));
        }
        EXPECT_EQ(apoio::linhasDaTabela(linhas, "Seleção de Indivíduos"), individuos);
        auto genitor = [](int n, const char* codigo, double a, double ganho) {
            return juntar(
                {campoI(n, 7), campoA7(codigo), campoF(a, 10, 4), campoF(ganho, 10, 4), campoF(10 + ganho, 10, 4)});
        };
        EXPECT_EQ(apoio::linhasDaTabela(linhas, "Seleção de Genitores"),
                  (std::vector<std::string>{genitor(1, "P1", 1.0, 1.0), genitor(2, "P3", 0.4, 0.7),
                                            genitor(3, "P2", -0.2, 0.4)}));
        // Parents and plants together: P1, the best plant, P3, ..., P2 last.
        const auto conjunta = apoio::linhasDaTabela(linhas, "Seleção com Sobreposição de Gerações");
        ASSERT_EQ(conjunta.size(), 7u);
        EXPECT_EQ(conjunta[0], juntar({campoI(1, 7), campoI(0, 7), campoA7("P1"), campoI(0, 7), campoF(1.0, 10, 4),
                                       campoF(1.0, 10, 4), campoF(11.0, 10, 4)}));
        EXPECT_EQ(conjunta[6].substr(16, 7), campoA7("P2"));

        const int blupis = apoio::acharLinha(linhas, "BLUPIS de Família");
        ASSERT_GT(blupis, apoio::acharLinha(linhas, "Seleção com Sobreposição de Gerações"));
        EXPECT_EQ(linhas[static_cast<std::size_t>(blupis + 3)], "  Ordem Cruzam. g relativo");
        EXPECT_EQ(apoio::linhasDaTabela(linhas, "BLUPIS de Família"),
                  (std::vector<std::string>{juntar({campoI(1, 7), campoA7("X12"), campoF(1.0, 10, 4)}),
                                            juntar({campoI(2, 7), campoA7("X3"), campoF(0.1 / 0.7, 10, 4)})}));

        const int vg = apoio::acharLinha(linhas, "Valores Genotipicos de Parcela");
        ASSERT_GT(vg, blupis);
        EXPECT_EQ(linhas[static_cast<std::size_t>(vg + 3)], "  Ordem Parcela Familia Bloco           VG");
        const int ordem[] = {4, 1, 3, 2};
        std::vector<std::string> valores;
        for (int k = 0; k < 4; ++k) {
            const int i = ordem[k];
            const double residuo = e.plantas[static_cast<std::size_t>(i - 1)].desvio;
            valores.push_back(
                juntar({campoI(k + 1, 7), campoA7("I" + std::to_string(i)), campoA7(cruzDe(i)),
                        campoA7(c.blocoDoVG[static_cast<std::size_t>(k)]), campoF(residuo * 1.1 / 20 / 1.2, 10, 4)}));
        }
        EXPECT_EQ(apoio::linhasDaTabela(linhas, "Valores Genotipicos de Parcela"), valores);
        EXPECT_EQ(linhas.back(), valores.back());  // the report's last line

        // The cross without its father is named once in the error file; the
        // crosses' record counts are left alone; the channel is closed.
        EXPECT_EQ(canais.linhasErro(),
                  std::vector<std::string>{"Aviso: o cruzamento X3 não tem um dos genitores (código \"0\"); o genitor "
                                           "ausente entra no seu Vgc como 0"});
        EXPECT_EQ(c.naParcela ? PARCELAS::PARCELAINDIVIDUOS(1) : FATORES4::FATOR4INDIVIDUOS(1), 7);
        EXPECT_FALSE(rt::unitIsOpen(apoio::RELATORIO));
    }
}

// The family BLUPIS relative to the first-ranked cross: with its g 0 the
// quotients are not finite numbers (0/0 and -0.1/0), printed as such and
// the table named once in the error file; with every g negative the first
// row is 1 and the other above it (-0.5/-0.1).
TEST_F(DialeloUmaPlanta, FamilyBlupisRelativeToAZeroOrNegativeBest) {
    struct {
        const char* nome;
        double cec1, cec2;  // the parents' A are 0: g is the CEC effect
        std::vector<std::string> linhas;
        bool aviso;
    } casos[] = {
        {"best g 0",
         0.0,
         -0.1,
         {juntar({campoI(1, 7), campoA7("X12"), "       NaN"}), juntar({campoI(2, 7), campoA7("X3"), " -Infinity"})},
         true},
        {"every g negative",
         -0.5,
         -0.1,
         {juntar({campoI(1, 7), campoA7("X3"), campoF(1.0, 10, 4)}),
          juntar({campoI(2, 7), campoA7("X12"), campoF(5.0, 10, 4)})},
         false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        apoio::reiniciarTudo();
        Ensaio e = pequeno();
        e.A[0] = e.A[1] = e.A[2] = 0.0;
        e.E[0] = c.cec1;
        e.E[1] = c.cec2;
        instalar(e, false);
        SOLUCAO::VARA = 0.4;
        SOLUCAO::VARC = 0.2;
        SOLUCAO::VARQ = 0.3;
        SOLUCAO::VARRESIDUAL = 1.2;
        apoio::Canais canais;
        SOLUCAO35::RESOLVER35(apoio::RELATORIO, 0.5);
        const auto linhas = canais.linhasRelatorio();
        EXPECT_EQ(apoio::linhasDaTabela(linhas, "BLUPIS de Família"), c.linhas);
        std::vector<std::string> erro = canais.linhasErro();
        ASSERT_GE(erro.size(), 1u);  // the cross without its father first
        EXPECT_EQ(erro.size(), c.aviso ? 2u : 1u);
        if (c.aviso) { EXPECT_EQ(erro.back(), apoio::avisoNaoFinito("BLUPIS de Família")); }
        // the report goes on to its last table
        EXPECT_EQ(apoio::linhasDaTabela(linhas, "Valores Genotipicos de Parcela").size(), 4u);
    }
}

// The capacity check, through the frame's stop: models 35 and 42 after the
// CEC effects, model 43 directly after section 1 (before any slot above the
// records is written). With one slot too few the console and the end of the
// report get the message, the run stops with a non-zero status carrying it
// (the run control writes it to the error file); with room enough the
// report is whole.
TEST_F(DialeloUmaPlanta, CapacityCheckAtEachModelsPlace) {
    struct {
        const char* nome;
        Rotina rotina;
        bool naParcela;
        const char* ultimoTitulo;  // the last title before the message; "" for section 1's
    } casos[] = {{"35", SOLUCAO35::RESOLVER35, false, "Efeitos CEC"},
                 {"42", SOLUCAO42::RESOLVER42, false, "Efeitos CEC"},
                 {"43", SOLUCAO43::RESOLVER43, true, ""}};
    for (const auto& c : casos)
        for (bool falta : {true, false}) {
            SCOPED_TRACE(std::string(c.nome) + (falta ? " short" : " enough"));
            apoio::reiniciarTudo();
            // 35 counts the records and parents (4 + 3 > 6); 43 the crosses too (4 + 3 + 2 > 8).
            const int capacidade = falta ? (c.naParcela ? -1 : -K - 1) : 0;
            instalar(pequeno(), c.naParcela, capacidade);
            SOLUCAO::VARA = 0.4;
            SOLUCAO::VARC = 0.2;
            SOLUCAO::VARQ = 0.3;
            SOLUCAO::VARRESIDUAL = 1.2;
            std::string mensagemParada;
            const auto r = apoio::rodarCapturando([&] {
                try {
                    c.rotina(apoio::RELATORIO, 0.5);
                } catch (const rt::RunStop& parada) {
                    mensagemParada = parada.message;
                    throw;
                }
            });
            const std::string mensagem = "Número de Indivíduos (    4 ) + Número de Famílias (    3 ) maior que " +
                                         campoI(CONSTANTES::MAXINDIVIDUOS, 4);
            if (!falta) {
                EXPECT_EQ(r.status, 0);
                EXPECT_EQ(r.console.find("maior que"), std::string::npos);
                EXPECT_EQ(apoio::linhasDaTabela(r.relatorio, "Valores Genotipicos de Parcela").size(), 4u);
                continue;
            }
            EXPECT_NE(r.status, 0);
            EXPECT_EQ(mensagemParada, mensagem);
            EXPECT_NE(r.console.find("\n\n\n" + mensagem + "\n"), std::string::npos);
            ASSERT_GE(r.relatorio.size(), 1u);
            EXPECT_EQ(r.relatorio.back(), mensagem);
            EXPECT_EQ(apoio::acharLinha(r.relatorio, "Seleção de Indivíduos"), -1);
            if (c.ultimoTitulo[0] == '\0') {
                EXPECT_EQ(apoio::acharLinha(r.relatorio, TITULO2), -1);
                EXPECT_EQ(INDIVIDUOS::INDIVIDUOCODIGO(4 + F + 1), rt::codigoBranco());
            } else {
                EXPECT_GT(apoio::acharLinha(r.relatorio, c.ultimoTitulo), apoio::acharLinha(r.relatorio, TITULO2));
            }
        }
}

}  // namespace
