// Reports of the inbred-generation models 170 to 179 with the run-wide
// results set directly: section 1 from given components (expected values
// worked by hand from the models' formulas), the same data under every
// generation coefficient, the plants and families ranked, the given
// proportions, a zero divisor in the records' weight, and the capacity stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "dados/Fatores4.h"
#include "dados/Parcelas.h"
#include "models/Solucao_170_a_175.h"
#include "models/Solucao_176_a_179.h"
#include "relatorio/Geracoes.h"
#include "runtime/Parada.h"
#include "runtime/Unidades.h"
#include "test_relatorio_apoio.h"

namespace {

using apoio::TITULO1;
using apoio::TITULO2;
using Rotina = void (*)(int, double, double);

// The generation coefficients as the catalogue passes them.
constexpr double C170 = 1.0, C171 = 0.5, C172 = 0.16699999570846558, C173 = 0.07100000232458115,
                 C174 = 0.032999999821186066, C175 = 0.01600000075995922;

std::string F(double v) { return apoio::campoF(v, 10, 4); }
std::string rtrim(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}
// A table row as its layout writes it: Ordem (I7), the codes (A7), the tree
// (I7) when given, then the values (F10.4), one blank after each field;
// trailing blanks cut.
std::string linha(int N, const std::vector<std::string>& codigos, int arvore, const std::vector<double>& valores) {
    std::string r = apoio::campoI(N, 7) + " ";
    for (const auto& c : codigos) r += apoio::campoA7(c) + " ";
    if (arvore >= 0) r += apoio::campoI(arvore, 7) + " ";
    for (double v : valores) r += F(v) + " ";
    return rtrim(r);
}
constexpr int SEMARVORE = -1;

// ---- a small trial, installed as the reader and the solution leave it ------------

struct Registro {
    int familia, bloco, parcela, fator4, arvore;
    double y;
};
struct Geracao {
    std::vector<std::string> familias, blocos, parcelas, fatores4;
    std::vector<double> A, B, C, Q;
    std::vector<Registro> registros;
    int folga = 0;  // record slots beyond records + families
};

void instalar(const Geracao& g) {
    apoio::Ensaio e;
    e.familias = g.familias;
    e.blocos = g.blocos;
    e.parcelas = static_cast<int>(g.parcelas.size());
    for (const Registro& r : g.registros) e.registros.push_back({r.familia, r.bloco, r.parcela, r.arvore, r.y});
    apoio::instalar(e, g.folga);
    const int nq = static_cast<int>(g.fatores4.size());
    INDIVIDUOS::INDIVIDUOFATOR4.allocate(std::max(CONSTANTES::MAXINDIVIDUOS, 1), 0);
    for (int i = 1; i <= CONSTANTES::NINDIVIDUOS; ++i) INDIVIDUOS::INDIVIDUOFATOR4(i) = g.registros[i - 1].fator4;
    for (std::size_t j = 0; j < g.A.size(); ++j) DADOS::A(static_cast<int>(j) + 1) = g.A[j];
    for (std::size_t j = 0; j < g.B.size(); ++j) DADOS::B(static_cast<int>(j) + 1) = g.B[j];
    for (std::size_t j = 0; j < g.C.size(); ++j) DADOS::C(static_cast<int>(j) + 1) = g.C[j];
    PARCELAS::PARCELACODIGO.allocate(std::max(e.parcelas, 1), rt::codigoBranco());
    for (int j = 1; j <= e.parcelas; ++j) PARCELAS::PARCELACODIGO(j) = rt::codigo(g.parcelas[j - 1]);
    CONSTANTES::NFATOR4 = CONSTANTES::MAXFATOR4 = nq;
    FATORES4::FATOR4CODIGO.allocate(std::max(nq, 1), rt::codigoBranco());
    DADOS::Q.allocate(std::max(nq, 1), 0.0);
    for (int k = 1; k <= nq; ++k) {
        FATORES4::FATOR4CODIGO(k) = rt::codigo(g.fatores4[k - 1]);
        DADOS::Q(k) = g.Q[k - 1];
    }
}

using apoio::componentes;

// Plants measured several times (models 170 to 175): two families, three
// plants, six measures; the third plant's last measure lies in another plot.
// Codes longer than 7 characters print cut.
Geracao plantas() {
    Geracao g;
    g.familias = {"FAMILIA_UM", "F2"};
    g.A = {0.4, -0.2};
    g.blocos = {"B1"};
    g.B = {20.0};
    g.parcelas = {"P1", "PARCELA_LONGA"};
    g.fatores4 = {"K1", "K2", "PLANTA_TRES"};
    g.Q = {0.3, -0.1, 0.5};
    g.registros = {{1, 1, 1, 1, 1, 10}, {1, 1, 1, 2, 2, 11}, {2, 1, 1, 3, 3, 9},
                   {1, 1, 1, 1, 1, 12}, {2, 1, 1, 3, 3, 13}, {2, 1, 2, 3, 3, 14}};
    return g;
}

// One measure per plant (models 176 to 179): two blocks, two progenies,
// four plots, two factor-4 levels. With B = 21, 19 the deviations
// y - (Q + C + A + B) of the four records are -1, -1, 0.1 and -0.1.
Geracao progenies() {
    Geracao g;
    g.familias = {"G1", "PROGENIE_2"};
    g.A = {0.5, -0.5};
    g.blocos = {"BLOCO_UM", "B2"};
    g.B = {21.0, 19.0};
    g.parcelas = {"P1", "P2", "P3", "P4"};
    g.C = {0.2, -0.2, 0.1, -0.1};
    g.fatores4 = {"Q1", "FATOR_QUATRO"};
    g.Q = {0.3, -0.3};
    g.registros = {{1, 1, 1, 1, 1, 21}, {2, 1, 2, 2, 2, 19}, {1, 2, 3, 1, 3, 20}, {2, 2, 4, 2, 4, 18}};
    return g;
}

struct Saida {
    std::vector<std::string> relatorio, erro;
    int status = 0;
    std::string console;
    bool aberto = false;  // the report channel still open when the routine returned
};

Saida rodar(Rotina r, double coef) {
    std::ostringstream console;
    rt::setConsole(nullptr, &console);
    apoio::Canais canais;
    Saida s;
    try {
        r(apoio::RELATORIO, 1.0, coef);
        s.aberto = rt::unitIsOpen(apoio::RELATORIO);
    } catch (const rt::RunStop& parada) {
        s.status = parada.status;
    }
    rt::setConsole(nullptr, nullptr);
    s.relatorio = canais.linhasRelatorio();
    s.erro = canais.linhasErro();
    s.console = console.str();
    return s;
}

class Geracoes : public apoio::TesteLimpo {};

// ---- models 170 to 175 ---------------------------------------------------------

// Va 4, Vparc 1, Vperm 2, Vint 1, Vbloc 1, Ve 10 over 6 records: Vf = 19,
// r = 8/19, rgmed = 0.8; Vat, h2ad, h2atc and the weight w = c·Va/Vperm
// follow the coefficient c.
TEST_F(Geracoes, Section1OfEveryRepeatedMeasuresGeneration) {
    for (double c : {C170, C171, C172, C173, C174, C175}) {
        SCOPED_TRACE(c);
        apoio::reiniciarTudo();
        instalar(plantas());
        componentes(4, 1, 2, 1, 1, 10, 20);
        PARAMETROS::METODOANALISE = 'R';
        const Saida s = rodar(SOLUCAO_170_A_175::RESOLVER_170_A_175, c);
        ASSERT_EQ(s.status, 0);
        const double vat = (1 + c) * 4;
        apoio::conferirSecao1(s.relatorio, {{"   Vat         = ", vat},
                                            {"   Vparc       = ", 1},
                                            {"   Vperm       = ", 2},
                                            {"   Vint        = ", 1},
                                            {"   Vbloc       = ", 1},
                                            {"   Ve          = ", 10},
                                            {"   Vf          = ", 19},
                                            {"   h2a         = ", 4.0 / 19, true, std::sqrt(8 * (4.0 / 19) / 6)},
                                            {"   h2ad        = ", c / 3},
                                            {"   h2atc       = ", vat / (10 + vat)},
                                            {"   c2parc      = ", 1.0 / 19},
                                            {"   c2perm      = ", 2.0 / 19},
                                            {"   c2int       = ", 1.0 / 19},
                                            {"   c2bloc      = ", 1.0 / 19},
                                            {"   r           = ", 8.0 / 19, true, std::sqrt(8 * (8.0 / 19) / 6)},
                                            {"   rgmed       = ", 0.8},
                                            {"   Média geral = ", 20}});
        EXPECT_EQ(apoio::acharRotulo(s.relatorio, "   Va          = "), -1);
        EXPECT_NEAR(PARAMETROS::H2DADO, 2 * c, 1e-15);
        EXPECT_TRUE(s.erro.empty());
        EXPECT_FALSE(s.aberto);
    }
}

// The tables of model 170 (w = 2) written out by hand: a = A(f) + 2·Q(k)
// per measure, f and a averaged per plant, the plant's family and plot
// those of its last measure; the families ranked by A.
TEST_F(Geracoes, PlantAndFamilyTablesOfModel170) {
    instalar(plantas());
    componentes(4, 1, 2, 1, 1, 10, 20);
    PARAMETROS::METODOANALISE = 'R';
    const Saida s = rodar(SOLUCAO_170_A_175::RESOLVER_170_A_175, C170);
    ASSERT_EQ(s.status, 0);
    const auto& l = s.relatorio;
    const int t2 = apoio::acharLinha(l, TITULO2);
    ASSERT_GT(t2, 0);
    EXPECT_EQ(apoio::acharLinha(l, "Seleção de Indivíduos"), t2 + 4);
    EXPECT_EQ(l[t2 + 7], "  Ordem   Indiv Familia Parcela          f          a        u+a      Ganho Nova Média");
    // K1: a = 0.4 + 0.6 = 1.0, f = 11; K3: a = -0.2 + 1.0 = 0.8, f = 12; K2: a = 0.2, f = 11.
    const std::vector<std::string> esperadas = {
        linha(1, {"K1", "FAMILIA_UM", "P1"}, SEMARVORE, {11, 1.0, 21.0, 1.0, 21.0}),
        linha(2, {"PLANTA_TRES", "F2", "PARCELA_LONGA"}, SEMARVORE, {12, 0.8, 20.8, 0.9, 20.9}),
        linha(3, {"K2", "FAMILIA_UM", "P1"}, SEMARVORE, {11, 0.2, 20.2, 2.0 / 3, 20 + 2.0 / 3})};
    const auto linhas = apoio::linhasDaTabela(l, "Seleção de Indivíduos");
    ASSERT_EQ(linhas.size(), esperadas.size());
    for (std::size_t j = 0; j < linhas.size(); ++j) EXPECT_EQ(rtrim(linhas[j]), esperadas[j]);
    // The record values stay in the record slots.
    EXPECT_NEAR(INDIVIDUOS::INDIVIDUOVALOR(6), -0.2 + 2 * 0.5, 1e-15);

    const int tg = apoio::acharLinha(l, "Seleção de Genitores");
    EXPECT_EQ(l[tg + 3], "  Ordem Genitor          a      Ganho Nova Média");
    const auto genitores = apoio::linhasDaTabela(l, "Seleção de Genitores");
    ASSERT_EQ(genitores.size(), 2u);
    EXPECT_EQ(rtrim(genitores[0]), linha(1, {"FAMILIA_UM"}, SEMARVORE, {0.4, 0.4, 20.4}));
    EXPECT_EQ(rtrim(genitores[1]), linha(2, {"F2"}, SEMARVORE, {-0.2, 0.1, 20.1}));
    EXPECT_EQ(l.back(), genitores.back());
}

// The same data under models 170 and 175: the lines that do not hold the
// coefficient and the families' table are the same; Vat, h2ad, h2atc and
// the plants' values change, and with them the plants' order (K2 passes K3
// when w falls from 2 to 0.032).
TEST_F(Geracoes, LabelTwinsAcrossTheRepeatedMeasuresGenerations) {
    auto rodarModelo = [](double c) {
        apoio::reiniciarTudo();
        instalar(plantas());
        componentes(4, 1, 2, 1, 1, 10, 20);
        PARAMETROS::METODOANALISE = 'R';
        return rodar(SOLUCAO_170_A_175::RESOLVER_170_A_175, c);
    };
    const Saida a = rodarModelo(C170), b = rodarModelo(C175);
    for (const char* r : {"   Vparc       = ", "   Vperm       = ", "   Vint        = ", "   Vbloc       = ",
                          "   Ve          = ", "   Vf          = ", "   h2a         = ", "   c2parc      = ",
                          "   c2perm      = ", "   c2int       = ", "   c2bloc      = ", "   r           = ",
                          "   rgmed       = ", "   Média geral = "})
        EXPECT_EQ(apoio::linhaDoRotulo(a.relatorio, r), apoio::linhaDoRotulo(b.relatorio, r)) << r;
    for (const char* r : {"   Vat         = ", "   h2ad        = ", "   h2atc       = "})
        EXPECT_NE(apoio::linhaDoRotulo(a.relatorio, r), apoio::linhaDoRotulo(b.relatorio, r)) << r;
    EXPECT_EQ(apoio::linhasDaTabela(a.relatorio, "Seleção de Genitores"),
              apoio::linhasDaTabela(b.relatorio, "Seleção de Genitores"));
    const auto pa = apoio::linhasDaTabela(a.relatorio, "Seleção de Indivíduos");
    const auto pb = apoio::linhasDaTabela(b.relatorio, "Seleção de Indivíduos");
    ASSERT_EQ(pb.size(), 3u);
    EXPECT_EQ(apoio::campos(pa[1])[1], "PLANTA_");
    // Model 175: K1 0.4 + 0.032·0.3, K2 0.4 - 0.032·0.1, K3 -0.2 + 0.032·0.5.
    EXPECT_EQ(apoio::campos(pb[0])[1], "K1");
    EXPECT_EQ(apoio::campos(pb[1])[1], "K2");
    EXPECT_EQ(apoio::campos(pb[2])[1], "PLANTA_");
    EXPECT_EQ(apoio::campos(pb[2])[5], apoio::campos(F(-0.2 + 2 * C175 * 0.5))[0]);
}

// ---- models 176 to 179 ---------------------------------------------------------

// Vg 2, V2 1, V21 0.5, Ve 10: Vf = 13.5; h2ad = c·Vg/Ve, 0.003200 for model
// 179; no standard error; the mean line unaccented.
TEST_F(Geracoes, Section1OfEveryOneMeasureGeneration) {
    for (double c : {C172, C173, C174, C175}) {
        SCOPED_TRACE(c);
        apoio::reiniciarTudo();
        instalar(progenies());
        componentes(2, 1, 0.5, 0, 0, 10, 20);
        PARAMETROS::METODOANALISE = 'R';
        const Saida s = rodar(SOLUCAO_176_A_179::RESOLVER_176_A_179, c);
        ASSERT_EQ(s.status, 0);
        apoio::conferirSecao1(s.relatorio, {{"   Vg          = ", 2},
                                            {"   V2          = ", 1},
                                            {"   V21         = ", 0.5},
                                            {"   Ve          = ", 10},
                                            {"   Vf          = ", 13.5},
                                            {"   h2a         = ", 2 / 13.5, false},
                                            {"   c2          = ", 1 / 13.5},
                                            {"   c21         = ", 0.5 / 13.5},
                                            {"   h2ad        = ", c * 0.2},
                                            {"   Media geral = ", 20}});
        EXPECT_NEAR(PARAMETROS::H2DADO, c * 0.2, 1e-17);
        if (c == C175) {  // model 179 with Vg 2 and Ve 10
            EXPECT_EQ(apoio::linhaDoRotulo(s.relatorio, "   h2ad        = "), "   h2ad        =        0.003200");
        }
        EXPECT_TRUE(s.aberto);  // the run control closes it at the end of the run
        EXPECT_TRUE(s.erro.empty());
    }
}

// The tables of model 176 (w = 0.167·0.2) written out by hand:
// a = A(f) + w·(y - (Q + C + A + B)) per record, ranked; the progenies by A;
// the report ends with the last progeny row.
TEST_F(Geracoes, IndividualAndProgenyTablesOfModel176) {
    instalar(progenies());
    componentes(2, 1, 0.5, 0, 0, 10, 20);
    PARAMETROS::METODOANALISE = 'R';
    const Saida s = rodar(SOLUCAO_176_A_179::RESOLVER_176_A_179, C172);
    ASSERT_EQ(s.status, 0);
    const auto& l = s.relatorio;
    const double w = C172 * 0.2;
    const int t2 = apoio::acharLinha(l, TITULO2);
    ASSERT_GT(t2, 0);
    EXPECT_EQ(apoio::acharLinha(l, "Selecao de Individuos ( Valor Aditivo )"), t2 + 4);
    EXPECT_EQ(l[t2 + 7],
              "  Ordem   Bloco Familia  Fator4  Árvore          f          a        u+a      Ganho Nova Média");
    struct Linha {
        std::vector<std::string> codigos;
        int arvore;
        double y, a;
    };
    // Records 3, 1, 4, 2.
    const Linha linhas[] = {{{"B2", "G1", "Q1"}, 3, 20, 0.5 + 0.1 * w},
                            {{"BLOCO_UM", "G1", "Q1"}, 1, 21, 0.5 - w},
                            {{"B2", "PROGENIE_2", "FATOR_QUATRO"}, 4, 18, -0.5 - 0.1 * w},
                            {{"BLOCO_UM", "PROGENIE_2", "FATOR_QUATRO"}, 2, 19, -0.5 - w}};
    const auto rows = apoio::linhasDaTabela(l, "Selecao de Individuos ( Valor Aditivo )");
    ASSERT_EQ(rows.size(), 4u);
    double soma = 0;
    for (int j = 0; j < 4; ++j) {
        const Linha& e = linhas[j];
        soma += e.a;
        const double ganho = soma / (j + 1);
        EXPECT_EQ(rtrim(rows[j]), linha(j + 1, e.codigos, e.arvore, {e.y, e.a, 20 + e.a, ganho, 20 + ganho})) << j;
    }
    const int tp = apoio::acharLinha(l, "Selecao de Progenies");
    EXPECT_EQ(l[tp + 3], "  Ordem Progenie         g      Ganho Nova Média");
    const auto progenies = apoio::linhasDaTabela(l, "Selecao de Progenies");
    ASSERT_EQ(progenies.size(), 2u);
    EXPECT_EQ(rtrim(progenies[0]), linha(1, {"G1"}, SEMARVORE, {0.5, 0.5, 20.5}));
    EXPECT_EQ(rtrim(progenies[1]), linha(2, {"PROGENIE_2"}, SEMARVORE, {-0.5, 0.0, 20.0}));
    EXPECT_EQ(l.back(), progenies.back());
}

// Given proportions (any METODOANALISE but the upper-case R): the
// proportions and the mean line, no component; the weight is the same
// ratio on their scale: h2·c/c21 for 170 to 175 (five lines whatever the
// block's own proportion), c·h2/(1 - h2 - c2 - c21) for 176 to 179 (model
// 176 with h2 0.3, c2 0.1, c21 0.1: 0.167·0.3/0.5).
TEST_F(Geracoes, GivenProportionsOfBothGroups) {
    struct Caso {
        Rotina rotina;
        double coef;
        bool plantas;
        double h2, c2, c21, c22;
        std::vector<std::string> linhas;  // from the line after the heading's blank on
        double peso, valor1;              // the weight, and record 1's value a
    };
    const Caso casos[] = {
        {SOLUCAO_170_A_175::RESOLVER_170_A_175, C171, true, 0.3, 0.05, 0.2, 0.1,
         {"   h2          =        0.300000", "   c2          =        0.050000", "   c21         =        0.200000",
          "   c22         =        0.100000", "   Média geral =       20.000000"},
         0.75, 0.4 + 0.75 * 0.3},
        {SOLUCAO_176_A_179::RESOLVER_176_A_179, C172, false, 0.3, 0.1, 0.1, 0.2,
         {"   h2          =        0.300000", "   c2          =        0.100000", "   c21         =        0.100000",
          "   Media geral =       20.000000"},
         0.10019999742507935, 0.5 - 0.10019999742507935},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.plantas ? "170-175" : "176-179");
        apoio::reiniciarTudo();
        instalar(c.plantas ? plantas() : progenies());
        componentes(4, 1, 2, 1, 1, 10, 20);
        PARAMETROS::METODOANALISE = 'B';
        PARAMETROS::H2DADO = c.h2;
        PARAMETROS::C2DADO = c.c2;
        PARAMETROS::C21DADO = c.c21;
        PARAMETROS::C22DADO = c.c22;
        const Saida s = rodar(c.rotina, c.coef);
        ASSERT_EQ(s.status, 0);
        const auto& l = s.relatorio;
        const int n = static_cast<int>(c.linhas.size());
        ASSERT_GE(static_cast<int>(l.size()), 4 + n);
        EXPECT_EQ(l[2], TITULO1);
        EXPECT_EQ(std::vector<std::string>(l.begin() + 4, l.begin() + 4 + n), c.linhas);
        EXPECT_EQ(apoio::acharLinha(l, TITULO2), 4 + n + 3);
        for (const char* r : {"   Vat         = ", "   Vg          = ", "   h2ad        = "})
            EXPECT_EQ(apoio::acharRotulo(l, r), -1) << r;
        EXPECT_NEAR(PARAMETROS::H2DADO, c.peso, 1e-15);
        EXPECT_NEAR(INDIVIDUOS::INDIVIDUOVALOR(1), c.valor1, 1e-15);
    }
}

// ---- a zero divisor in the records' weight ----------------------------------------

// Vperm (or c21) of 0 in models 170 to 175, Ve (or 1 - h2 - c2 - c21) of 0
// in 176 to 179: one warning naming it, weight 0, so every value is the
// family effect alone; the run goes on and the tables are written.
TEST_F(Geracoes, ZeroDivisorOfTheWeightWarnsAndUsesZero) {
    struct Caso {
        Rotina rotina;
        double coef;
        char metodo;
        double Vq, Vres;     // components
        double h2, c2, c21;  // given proportions
        const char* divisor;
        const char* tabela;
    };
    // With weight 0 the values tie within a family: equal values keep the
    // order of the plants (170 to 175: K1 and K2 at A = 0.4) or of the
    // records (176 to 179: records 1 and 3, then 2 and 4; the tree column
    // numbers the records).
    const std::vector<std::string> ordem170 = {"K1", "K2", "PLANTA_"}, ordem176 = {"1", "3", "2", "4"};
    const char* individuos170 = "Seleção de Indivíduos";
    const char* individuos176 = "Selecao de Individuos ( Valor Aditivo )";
    const Caso casos[] = {
        {SOLUCAO_170_A_175::RESOLVER_170_A_175, C172, 'R', 0, 10, 0, 0, 0, "Vperm", individuos170},
        {SOLUCAO_170_A_175::RESOLVER_170_A_175, C170, 'B', 2, 10, 0.3, 0.1, 0, "c21", individuos170},
        {SOLUCAO_176_A_179::RESOLVER_176_A_179, C172, 'R', 0.5, 0, 0, 0, 0, "Ve", individuos176},
        {SOLUCAO_176_A_179::RESOLVER_176_A_179, C175, 'B', 0.5, 10, 0.5, 0.25, 0.25, "1 - h2 - c2 - c21",
         individuos176},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.divisor);
        apoio::reiniciarTudo();
        const bool plantas170 = c.tabela == individuos170;
        const Geracao g = plantas170 ? plantas() : progenies();
        instalar(g);
        componentes(4, 1, c.Vq, 1, 1, c.Vres, 20);
        PARAMETROS::METODOANALISE = c.metodo;
        PARAMETROS::H2DADO = c.h2;
        PARAMETROS::C2DADO = c.c2;
        PARAMETROS::C21DADO = c.c21;
        const Saida s = rodar(c.rotina, c.coef);
        ASSERT_EQ(s.status, 0);
        EXPECT_EQ(PARAMETROS::H2DADO, 0.0);
        const std::string aviso = geracoes::avisoPesoNulo(c.divisor);
        EXPECT_NE(std::find(s.erro.begin(), s.erro.end(), aviso), s.erro.end());
        EXPECT_NE(s.console.find(aviso), std::string::npos);
        EXPECT_EQ(aviso.find(std::string("Aviso: ") + c.divisor + " = 0"), 0u);
        for (int i = 1; i <= CONSTANTES::NINDIVIDUOS; ++i)
            EXPECT_EQ(INDIVIDUOS::INDIVIDUOVALOR(i), g.A[g.registros[i - 1].familia - 1]) << i;
        // Every record (or plant) still ranked, its values finite.
        const auto linhas = apoio::linhasDaTabela(s.relatorio, c.tabela);
        const std::vector<std::string>& ordem = plantas170 ? ordem170 : ordem176;
        ASSERT_EQ(linhas.size(), ordem.size());
        for (std::size_t j = 0; j < linhas.size(); ++j) {
            EXPECT_EQ(apoio::campos(linhas[j])[plantas170 ? 1 : 4], ordem[j]) << linhas[j];
            EXPECT_EQ(linhas[j].find("NaN"), std::string::npos) << linhas[j];
        }
    }
}

// ---- capacity --------------------------------------------------------------------

// Records plus families beyond the record slots: the message on the console
// after section 1, and the run stops.
TEST_F(Geracoes, CapacityStopAfterSection1) {
    struct Caso {
        Rotina rotina;
        double coef;
        bool plantas;
        int folga;
        bool para;
    };
    const Caso casos[] = {
        {SOLUCAO_170_A_175::RESOLVER_170_A_175, C171, true, 0, false},
        {SOLUCAO_170_A_175::RESOLVER_170_A_175, C171, true, -1, true},
        {SOLUCAO_176_A_179::RESOLVER_176_A_179, C173, false, 0, false},
        {SOLUCAO_176_A_179::RESOLVER_176_A_179, C173, false, -1, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.folga) + (c.plantas ? " plantas" : " progenies"));
        apoio::reiniciarTudo();
        Geracao g = c.plantas ? plantas() : progenies();
        g.folga = c.folga;
        instalar(g);
        componentes(4, 1, 2, 1, 1, 10, 20);
        PARAMETROS::METODOANALISE = 'R';
        const Saida s = rodar(c.rotina, c.coef);
        if (!c.para) {
            EXPECT_EQ(s.status, 0);
            EXPECT_EQ(s.console.find("maior que"), std::string::npos);
            continue;
        }
        EXPECT_NE(s.status, 0);
        const int N = CONSTANTES::NINDIVIDUOS, nf = CONSTANTES::NFAMILIAS;
        const std::string mensagem = "Número de Indivíduos ( " + apoio::campoI(N, 4) + " ) + Número de Famílias ( " +
                                     apoio::campoI(nf, 4) + " ) maior que " + apoio::campoI(N + nf - 1, 4);
        EXPECT_NE(s.console.find("\n\n\n" + mensagem + "\n"), std::string::npos) << s.console;
        EXPECT_GE(apoio::acharRotulo(s.relatorio, c.plantas ? "   Média geral = " : "   Media geral = "), 0);
        EXPECT_EQ(apoio::acharLinha(s.relatorio, TITULO2), -1);
    }
}

}  // namespace
