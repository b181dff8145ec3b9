// Factorial crosses of lines beside their parent lines (model 192), the
// simultaneous selection by parents, F1 and F2 (194) and the selection over
// four genetic entities (195). With the run-wide results set directly:
// section 1 from components worked by hand, the given proportions, the five
// tables and the indices of a small factorial worked by hand (a link "none"
// adding 0), the capacity stop and the values that are not finite. Through
// the whole engine on the unbalanced trial of tests/data/fatorial/
// modelo192.txt (the three models fit the same equations) against the REML
// fit of an independent package (lme4; gerar192.R there made the trial and
// the numbers kept below), with the index identities of 194 (b = 0: every
// index is the mean; b1 = 2: mean + g of both parents) and 195 (b3 = 1: the
// index is the u + g of the g3 table).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "models/Solucao192.h"
#include "models/Solucao194.h"
#include "models/Solucao195.h"
#include "test_fatorial_apoio.h"

namespace {

using fatorialApoio::linhaValor;
using fatorialApoio::tabela;

class FatorialSelecao : public apoio::TesteLimpo {};

// The report routines with their weights.
struct Modelo {
    const char* nome;
    void (*rotina)(int, double, double, double, double);
};
void rodar192(int u, double, double, double, double) { SOLUCAO192::RESOLVER192(u); }
void rodar194(int u, double b1, double b2, double b3, double) { SOLUCAO194::RESOLVER194(u, b1, b2, b3); }
const Modelo k192{"192", rodar192}, k194{"194", rodar194}, k195{"195", SOLUCAO195::RESOLVER195};

std::vector<std::string> rodarRelatorio(const Modelo& m, double b1 = 0, double b2 = 0, double b3 = 0,
                                        double b4 = 0) {
    apoio::Canais canais;
    m.rotina(apoio::RELATORIO, b1, b2, b3, b4);
    return canais.linhasRelatorio();
}

// Two parents 1 (P1 A 0.4, P2 A -0.2), two parents 2 (Q1 C 0.1, Q2 C -0.3),
// four F1 crosses (P1xQ1 Q 0.2 of F2 G1, P2xQ2 Q 0.1 of G2, P1xQ2 Q -0.1 of
// G1, P2xQ1 Q 0.0 with no F2), two F2 populations (G1 P 0.3, G2 P -0.5).
void instalarPequeno() {
    fatorialApoio::instalar({{{"P1", 0.4}, {"P2", -0.2}},
                             {{"Q1", 0.1}, {"Q2", -0.3}},
                             {{"G1", 0.3}, {"G2", -0.5}},
                             {{"P1xQ1", 1, 1, 1, 0.2}, {"P2xQ2", 2, 2, 2, 0.1}, {"P1xQ2", 1, 2, 1, -0.1},
                              {"P2xQ1", 2, 1, 0, 0.0}},
                             12});
}

// Components Vgm 1, Vgf 2, Vcec 0.5, V5 1.5, Vbloc 0.5, Ve 2, mean 30, each
// line exactly. 192: Vf-hib 6, Vf-genitor 4; 194: each entity's component +
// 0.5 + 2; 195: Vf = 7.5.
TEST_F(FatorialSelecao, Section1FromTheComponents) {
    struct Caso {
        Modelo modelo;
        std::vector<std::string> linhas;
    };
    const Caso casos[] = {
        {k192,
         {linhaValor("   Vgm         = ", 1), linhaValor("   Vgf         = ", 2), linhaValor("   Vcec        = ", 0.5),
          linhaValor("   Vgenitor    = ", 1.5), linhaValor("   Vbloc       = ", 0.5),
          linhaValor("   Ve          = ", 2), linhaValor("   Vf-hib      = ", 6), linhaValor("   Vf-genitor  = ", 4),
          linhaValor("   c2m         = ", 1.0 / 6), linhaValor("   c2f         = ", 1.0 / 3),
          linhaValor("   c2cec       = ", 0.5 / 6), linhaValor("   c2genitor   = ", 1.5 / 4),
          linhaValor("   c2bloc      = ", 0.5 / 6), linhaValor("   h2a         = ", 0.5),
          linhaValor("   h2dom       = ", 0.5 / 6), linhaValor("   h2g         = ", 3.5 / 6),
          linhaValor("   Média geral = ", 30)}},
        {k194,
         {linhaValor("   Vpai1       = ", 1), linhaValor("   Vpai2       = ", 2), linhaValor("   VF1         = ", 0.5),
          linhaValor("   VF2         = ", 1.5), linhaValor("   Vbloc       = ", 0.5),
          linhaValor("   Ve          = ", 2), linhaValor("   Vf-F2       = ", 4), linhaValor("   Vf-F1       = ", 3),
          linhaValor("   Vf-Pai1     = ", 3.5), linhaValor("   Vf-Pai2     = ", 4.5),
          linhaValor("   c2pai1      = ", 1 / 3.5), linhaValor("   c2pai2      = ", 2 / 4.5),
          linhaValor("   c2F1        = ", 0.5 / 3), linhaValor("   c2F2        = ", 1.5 / 4),
          linhaValor("   Média geral = ", 30)}},
        {k195,
         {linhaValor("   Vg1         = ", 1), linhaValor("   Vg2         = ", 2), linhaValor("   Vg3         = ", 0.5),
          linhaValor("   Vg4         = ", 1.5), linhaValor("   Vbloc       = ", 0.5),
          linhaValor("   Ve          = ", 2), linhaValor("   Vf          = ", 7.5),
          linhaValor("   c2g1        = ", 1 / 7.5), linhaValor("   c2g2        = ", 2 / 7.5),
          linhaValor("   c2g3        = ", 0.5 / 7.5), linhaValor("   c2g4        = ", 1.5 / 7.5),
          linhaValor("   Média geral = ", 30)}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo.nome);
        apoio::reiniciarTudo();
        instalarPequeno();
        apoio::componentes(1, 2, 0.5, 1.5, 0.5, 2, 30);
        PARAMETROS::METODOANALISE = 'R';
        const auto l = rodarRelatorio(c.modelo);
        const auto esperado = fatorialApoio::linhasSecao1(c.linhas);
        ASSERT_GE(l.size(), esperado.size() + 4);
        EXPECT_EQ(std::vector<std::string>(l.begin(), l.begin() + static_cast<long>(esperado.size())), esperado);
        EXPECT_EQ(l[esperado.size() + 3], apoio::TITULO2);
    }
}

// Given proportions ("B", a lower-case "r"): the same six lines in the three
// models, no c23.
TEST_F(FatorialSelecao, GivenProportions) {
    for (const Modelo& m : {k192, k194, k195})
        for (char metodo : {'B', 'r'}) {
            SCOPED_TRACE(std::string(m.nome) + " " + metodo);
            apoio::reiniciarTudo();
            instalarPequeno();
            apoio::componentes(1, 2, 0.5, 1.5, 0.5, 2, 30);
            PARAMETROS::METODOANALISE = metodo;
            PARAMETROS::H2DADO = 0.2;
            PARAMETROS::C2DADO = 0.15;
            PARAMETROS::C21DADO = 0.1;
            PARAMETROS::C22DADO = 0.05;
            PARAMETROS::C23DADO = 0.3;
            PARAMETROS::C24DADO = 0.12;
            const auto l = rodarRelatorio(m, 1, 1, 1, 1);
            const auto esperado = fatorialApoio::linhasSecao1(
                {linhaValor("   h2          = ", 0.2), linhaValor("   c2          = ", 0.15),
                 linhaValor("   c21         = ", 0.1), linhaValor("   c22         = ", 0.05),
                 linhaValor("   c24         = ", 0.12), linhaValor("   Média geral = ", 30)});
            ASSERT_GE(l.size(), esperado.size() + 4);
            EXPECT_EQ(std::vector<std::string>(l.begin(), l.begin() + static_cast<long>(esperado.size())), esperado);
            EXPECT_EQ(l[esperado.size() + 3], apoio::TITULO2);
        }
}

// Section 2 of the small factorial, mean 10, worked by hand.
//   192: Vgc = 10 + Q + A + C: P1xQ1 10.7, P2xQ2 9.6, P1xQ2 10.0, P2xQ1 9.9.
//   194 (b1 1, b2 2, b3 1): I = 10 + 2 Q + 0.5 (A + C) + P:
//        P1xQ1 10.95, P2xQ2 9.45, P1xQ2 10.15, P2xQ1 9.95 (no F2: P adds 0).
//   195 (b1 1, b2 -1, b3 2, b4 0.5): I = 10 + 2 Q + A - C + 0.5 P:
//        P1xQ1 10.85, P2xQ2 10.05, P1xQ2 10.65, P2xQ1 9.7.
TEST_F(FatorialSelecao, Section2WorkedByHand) {
    const std::string g = "          g      u + g      Ganho Nova Média";
    const std::vector<fatorialApoio::Linha> pais1 = {{"P1", 0.4, 0.4}, {"P2", -0.2, 0.1}},
                                            pais2 = {{"Q1", 0.1, 0.1}, {"Q2", -0.3, -0.1}},
                                            f1 = {{"P1xQ1", 0.2, 0.2}, {"P2xQ2", 0.1, 0.15}, {"P2xQ1", 0.0, 0.1},
                                                  {"P1xQ2", -0.1, 0.05}},
                                            f2 = {{"G1", 0.3, 0.3}, {"G2", -0.5, -0.1}};
    struct Caso {
        Modelo modelo;
        double b1, b2, b3, b4;
        std::vector<std::vector<std::string>> tabelas;
    };
    const Caso casos[] = {
        {k192,
         0, 0, 0, 0,
         {tabela("Seleção de Machos ", "  Ordem   Clone", g, pais1, 10, true),
          tabela("Seleção de Femeas ", "  Ordem   Clone", g, pais2, 10, true),
          tabela("Seleção pela CEC ", "  Ordem Familia", g, f1, 10, true),
          tabela("Seleção de Cruzamentos", "  Ordem Cruzam.", "        Vgc Nova Media ",
                 {{"P1xQ1", 10.7, 10.7}, {"P1xQ2", 10.0, 10.35}, {"P2xQ1", 9.9, 10.2}, {"P2xQ2", 9.6, 10.05}}, 10,
                 false)}},
        {k194,
         1, 2, 1, 0,
         {tabela("Seleção de Pais1 ", "  Ordem   Clone", g, pais1, 10, true),
          tabela("Seleção de Pais2 ", "  Ordem   Clone", g, pais2, 10, true),
          tabela("Seleção pela F1 ", "  Ordem Familia", g, f1, 10, true),
          tabela("Seleção pela F2 ", "  Ordem Cruzam.", "        Vgc     Ganho ", f2, 10, false),
          tabela("Seleção por b1 x 0.5 (Pai1 + Pai2) + b2 x F1 + b3 x F2", "  Ordem Cruzam.",
                 "        Vgc Nova Media ",
                 {{"P1xQ1", 10.95, 10.95}, {"P1xQ2", 10.15, 10.55}, {"P2xQ1", 9.95, 10.35}, {"P2xQ2", 9.45, 10.125}},
                 10, false)}},
        {k195,
         1, -1, 2, 0.5,
         {tabela("Seleção por g1 ", "  Ordem   Clone", g, pais1, 10, true),
          tabela("Seleção por g2 ", "  Ordem   Clone", g, pais2, 10, true),
          tabela("Seleção por g3 ", "  Ordem Familia", g, f1, 10, true),
          tabela("Seleção por g4 ", "  Ordem Cruzam.", "        Vgc      Ganho ", f2, 10, false),
          tabela("Seleção por b1 x g1 + b2 x g2 + b3 x g3 + b4 x g4", "  Ordem Cruzam.", "        Vgc Nova Media ",
                 {{"P1xQ1", 10.85, 10.85}, {"P1xQ2", 10.65, 10.75}, {"P2xQ2", 10.05, 31.55 / 3}, {"P2xQ1", 9.7, 10.3125}},
                 10, false)}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo.nome);
        apoio::reiniciarTudo();
        instalarPequeno();
        apoio::componentes(1, 1, 1, 1, 1, 1, 10);
        PARAMETROS::METODOANALISE = 'R';
        const auto l = rodarRelatorio(c.modelo, c.b1, c.b2, c.b3, c.b4);
        std::vector<std::string> esperado = {apoio::TITULO2};
        for (const auto& t : c.tabelas) esperado.insert(esperado.end(), t.begin(), t.end());
        const int t = apoio::acharLinha(l, apoio::TITULO2);
        ASSERT_GE(t, 0);
        EXPECT_EQ(std::vector<std::string>(l.begin() + t, l.end()), esperado);
    }
}

// Records + first-table entries above the capacity: the message on the
// console and at the end of the report after section 1, a non-zero exit.
TEST_F(FatorialSelecao, CapacityStop) {
    for (const Modelo& m : {k192, k194, k195}) {
        SCOPED_TRACE(m.nome);
        apoio::reiniciarTudo();
        instalarPequeno();
        CONSTANTES::MAXINDIVIDUOS = 13;
        apoio::componentes(1, 2, 0.5, 1.5, 0.5, 2, 30);
        PARAMETROS::METODOANALISE = 'R';
        const auto r = apoio::rodarCapturando([&] { m.rotina(apoio::RELATORIO, 1, 1, 1, 1); });
        EXPECT_NE(r.status, 0);
        const std::string mensagem = "Número de Indivíduos (   12 ) + Número de Famílias (    2 ) maior que   13";
        EXPECT_NE(r.console.find(mensagem), std::string::npos);
        ASSERT_FALSE(r.relatorio.empty());
        EXPECT_EQ(r.relatorio.back(), mensagem);
        EXPECT_EQ(apoio::acharLinha(r.relatorio, apoio::TITULO2), -1);
    }
}

// Every component 0: the ratios are 0/0, printed by the text rule and each
// named once in the error file; the report goes on to its tables.
TEST_F(FatorialSelecao, ValuesThatAreNotFiniteAreWarned) {
    struct Caso {
        Modelo modelo;
        std::vector<std::string> razoes;
    };
    const Caso casos[] = {
        {k192, {"c2m", "c2f", "c2cec", "c2genitor", "c2bloc", "h2a", "h2dom", "h2g"}},
        {k194, {"c2pai1", "c2pai2", "c2F1", "c2F2"}},
        {k195, {"c2g1", "c2g2", "c2g3", "c2g4"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo.nome);
        apoio::reiniciarTudo();
        instalarPequeno();
        apoio::componentes(0, 0, 0, 0, 0, 0, 30);
        PARAMETROS::METODOANALISE = 'R';
        apoio::Canais canais;
        c.modelo.rotina(apoio::RELATORIO, 1, 1, 1, 1);
        const auto l = canais.linhasRelatorio();
        std::vector<std::string> esperado;
        for (const std::string& r : c.razoes) {
            std::string rotulo = "   " + r;
            rotulo.resize(15, ' ');
            EXPECT_EQ(apoio::linhaDoRotulo(l, rotulo + "= "), rotulo + "= " + std::string(12, ' ') + "NaN");
            esperado.push_back(apoio::avisoNaoFinito(r));
        }
        EXPECT_EQ(canais.linhasErro(), esperado);
        EXPECT_GE(apoio::acharRotulo(l, "  Ordem Cruzam.        Vgc Nova Media "), 0);
    }
}

// ---- through the engine, against lme4 (gerar192.R) ---------------------------------------

// REML of the 194 trial with "0" in the other generation's column
// (gerar194_f1f2.py).
const double kF1F2Vpai1 = 5.022261270, kF1F2Vpai2 = 2.529131979, kF1F2VF1 = 0.706806351, kF1F2VF2 = 0.227800741,
             kF1F2Vbloc = 0.482087126, kF1F2Ve = 0.725221780;

const double kV2 = 0.366993928784, kV4 = 0.885631754785, kV5 = 0.360032369642, kV6 = 0.628336544605,
             kV7 = 0.291006282987, kVe = 0.953611780218;
const std::map<std::string, double> kRepeticoes = {
    {"R1", 39.1057552202}, {"R2", 39.6602462586}, {"R3", 39.4557345440}};
const std::map<std::string, double> kMachos = {{"M1", -0.00589244065986},
                                               {"M2", -0.44218739770634},
                                               {"M3", -0.09675033698604},
                                               {"M4", 0.86677483144056},
                                               {"M5", -0.32194465608805}};
const std::map<std::string, double> kFemeas = {
    {"F1", -0.803937211705}, {"F2", -0.681790180099}, {"F3", 0.493457159209}, {"F4", 0.992270232596}};
const std::map<std::string, double> kCruzamentos = {
    {"M1F1", 0.2252040038421},  {"M1F2", -0.5763559160803}, {"M1F3", -0.2606420402584}, {"M1F4", 0.6060132863675},
    {"M2F1", -0.0674881992724}, {"M2F2", 0.4120396715746},  {"M2F3", 0.0548484337450},  {"M2F4", -0.8331993891873},
    {"M3F1", -0.1127634423091}, {"M3F2", -0.3287278998097}, {"M3F3", 0.1931914307020},  {"M3F4", 0.1533848450989},
    {"M4F1", -0.1598260269224}, {"M4F2", 0.5203853471709},  {"M4F3", 0.2614413337827},  {"M4F4", 0.2283322044543},
    {"M5F1", -0.2119477459415}, {"M5F2", -0.3045066644750}, {"M5F3", -0.0482359734229}, {"M5F4", 0.2488527409414}};
const std::map<std::string, double> kGrupos = {
    {"G1", 0.381733221553}, {"G2", 0.735018784902}, {"G3", -0.185632939151}, {"G4", -0.931119067303}};

// Runs a model on the trial; the report's lines, and no warning in the
// error file (the plot column holds the female line or parent 2, met in
// every block by design).
std::vector<std::string> rodarTrial(const std::string& modelo, const std::vector<std::pair<int, std::string>>& b = {}) {
    apoio::PastaTemporaria pasta;
    const auto execucao = fatorialApoio::rodar(pasta, modelo, "modelo192.txt", 'R', b);
    EXPECT_EQ(execucao.status, 0) << execucao.erro;
    EXPECT_EQ(apoio::textoDoArquivo(pasta / "modelo192.txt.Err"), "");
    return apoio::linhasDoArquivo(pasta / "modelo192_V01.Res");
}

TEST(FatorialSelecaoMotor, Model192EqualsTheIndependentPackage) {
    const auto res = rodarTrial("192");
    const double m = fatorialApoio::media(kRepeticoes);
    const double Vf = kV2 + kV4 + kV5 + kV7 + kVe, Vg = kV6 + kV7 + kVe;
    fatorialApoio::conferirSecao1(res, {{"   Vgm         = ", kV2},
                                        {"   Vgf         = ", kV4},
                                        {"   Vcec        = ", kV5},
                                        {"   Vgenitor    = ", kV6},
                                        {"   Vbloc       = ", kV7},
                                        {"   Ve          = ", kVe},
                                        {"   Vf-hib      = ", Vf},
                                        {"   Vf-genitor  = ", Vg},
                                        {"   c2m         = ", kV2 / Vf},
                                        {"   c2f         = ", kV4 / Vf},
                                        {"   c2cec       = ", kV5 / Vf},
                                        {"   c2genitor   = ", kV6 / Vg},
                                        {"   c2bloc      = ", kV7 / Vf},
                                        {"   h2a         = ", (kV2 + kV4) / Vf},
                                        {"   h2dom       = ", kV5 / Vf},
                                        {"   h2g         = ", (kV2 + kV4 + kV5) / Vf},
                                        {"   Média geral = ", m}});
    fatorialApoio::conferirNiveis(res, "Seleção de Machos ", kMachos, m);
    fatorialApoio::conferirNiveis(res, "Seleção de Femeas ", kFemeas, m);
    fatorialApoio::conferirNiveis(res, "Seleção pela CEC ", kCruzamentos, m);
    std::map<std::string, double> vgc;
    for (const auto& [k, q] : kCruzamentos) vgc[k] = m + q + kMachos.at(k.substr(0, 2)) + kFemeas.at(k.substr(2));
    fatorialApoio::conferirNiveis(res, "Seleção de Cruzamentos", vgc, m, false);
}

// 194 and 195 on the trial: section 1, the four entity tables against the
// package, and the indices of b1 = 2 (194: mean + g of both parents) and of
// b1..b4 = 1, 0.5, -1, 2 (195: each weight on its entity).
TEST(FatorialSelecaoMotor, Models194And195EqualTheIndependentPackage) {
    const double m = fatorialApoio::media(kRepeticoes);
    {
        SCOPED_TRACE("194");
        const auto res = rodarTrial("194", {{18, "2.0"}});
        const double f2 = kV6 + kV7 + kVe, f1 = kV5 + kV7 + kVe, p1 = kV2 + kV7 + kVe, p2 = kV4 + kV7 + kVe;
        fatorialApoio::conferirSecao1(res, {{"   Vpai1       = ", kV2},
                                            {"   Vpai2       = ", kV4},
                                            {"   VF1         = ", kV5},
                                            {"   VF2         = ", kV6},
                                            {"   Vbloc       = ", kV7},
                                            {"   Ve          = ", kVe},
                                            {"   Vf-F2       = ", f2},
                                            {"   Vf-F1       = ", f1},
                                            {"   Vf-Pai1     = ", p1},
                                            {"   Vf-Pai2     = ", p2},
                                            {"   c2pai1      = ", kV2 / p1},
                                            {"   c2pai2      = ", kV4 / p2},
                                            {"   c2F1        = ", kV5 / f1},
                                            {"   c2F2        = ", kV6 / f2},
                                            {"   Média geral = ", m}});
        fatorialApoio::conferirNiveis(res, "Seleção de Pais1 ", kMachos, m);
        fatorialApoio::conferirNiveis(res, "Seleção de Pais2 ", kFemeas, m);
        fatorialApoio::conferirNiveis(res, "Seleção pela F1 ", kCruzamentos, m);
        fatorialApoio::conferirNiveis(res, "Seleção pela F2 ", kGrupos, m, false);
        std::map<std::string, double> indice;
        for (const auto& [k, q] : kCruzamentos) indice[k] = m + kMachos.at(k.substr(0, 2)) + kFemeas.at(k.substr(2));
        fatorialApoio::conferirNiveis(res, "Seleção por b1 x 0.5 (Pai1 + Pai2) + b2 x F1 + b3 x F2", indice, m, false);
    }
    {
        // In 195 the fourth entity (factor 5) is the individual of one g3
        // progeny: the trial's groups, each met under several crosses, stop
        // the run at the first group that comes back under another cross
        // (G1: line 5 with M1F3, line 6 with M5F3).
        SCOPED_TRACE("195");
        apoio::PastaTemporaria pasta;
        const auto execucao = fatorialApoio::rodar(pasta, "195", "modelo192.txt", 'R');
        EXPECT_EQ(execucao.status, 1);
        EXPECT_EQ(apoio::textoDoArquivo(pasta / "modelo192.txt.Err"),
                  "Erro no arquivo modelo192.txt, linha 6: a entidade genética 4 \"G1\" tem aqui entidade genética 3 "
                  "\"M5F3\", mas no seu primeiro registro entidade genética 3 \"M1F3\"; dê a cada entidade genética 4 um "
                  "código próprio dentro da sua entidade genética 3, como C3D4\n");
    }
}

// 194 with every weight 0: every index is the general mean, the crosses in
// the order of their first record; 195 with b3 = 1 alone: each index is the
// u + g of its g3 level, the same bytes in the same order.
TEST(FatorialSelecaoMotor, IndexIdentities) {
    {
        SCOPED_TRACE("194, b = 0");
        const auto res = rodarTrial("194");
        const std::string media = apoio::campoF(fatorialApoio::media(kRepeticoes), 10, 4);
        std::vector<std::string> primeiros;  // crosses in the order of their first record
        const auto trial = apoio::linhasDoArquivo(fatorialApoio::fixture("modelo192.txt"));
        for (std::size_t k = 1; k < trial.size(); ++k) {
            const std::string c = apoio::campos(trial[k])[4];
            if (std::find(primeiros.begin(), primeiros.end(), c) == primeiros.end()) primeiros.push_back(c);
        }
        const auto t = apoio::linhasDaTabela(res, "Seleção por b1 x 0.5 (Pai1 + Pai2) + b2 x F1 + b3 x F2");
        ASSERT_EQ(t.size(), primeiros.size());
        for (std::size_t r = 0; r < t.size(); ++r)
            EXPECT_EQ(t[r], apoio::juntar({apoio::campoI(static_cast<long long>(r + 1), 7),
                                           apoio::campoA7(primeiros[r]), media, media}));
    }
    {
        // 195 on the trial with the fourth entity written within its g3
        // progeny (the cross's code before the group's).
        SCOPED_TRACE("195, b3 = 1");
        apoio::PastaTemporaria pasta;
        std::string aninhado;
        for (const std::string& l : apoio::linhasDoArquivo(fatorialApoio::fixture("modelo192.txt"))) {
            std::vector<std::string> c = apoio::campos(l);
            if (!aninhado.empty()) c[5] = c[4] + c[5];
            aninhado += apoio::juntar(c) + "\n";
        }
        apoio::escreverArquivo(pasta / "modelo192.txt", aninhado);
        const auto execucao = fatorialApoio::rodar(pasta, "195", "modelo192.txt", 'R', {{20, "1.0"}});
        EXPECT_EQ(execucao.status, 0) << execucao.erro;
        const auto res = apoio::linhasDoArquivo(pasta / "modelo192_V01.Res");
        const auto g3 = apoio::linhasDaTabela(res, "Seleção por g3 ");
        const auto indice = apoio::linhasDaTabela(res, "Seleção por b1 x g1 + b2 x g2 + b3 x g3 + b4 x g4");
        ASSERT_EQ(indice.size(), g3.size());
        ASSERT_EQ(g3.size(), kCruzamentos.size());
        for (std::size_t r = 0; r < g3.size(); ++r) {
            // Ordem and code with the blank after them (16 columns), then
            // the 10 columns of u + g, the second value field.
            EXPECT_EQ(indice[r].substr(0, 26), g3[r].substr(0, 16) + g3[r].substr(27, 10));
        }
    }
}

// Model 194 on the layout that tells its F1 from its F2 variance: F1 plots
// with "0" in the F2 column, F2 plots with "0" in the F1 column (3 x 3
// parents, F1 and F2 plots in 3 random blocks, the generation fixed). "0" is
// a level of each column, owned by no cross, so the trial runs; its REML
// components come out the same from two starts far apart, and equal a dense
// REML fit of the same model made apart from the engine
// (tests/data/fatorial/gerar194_f1f2.py, which also writes the trial).
TEST(FatorialSelecaoMotor, Model194TellsF1FromF2WithZeroInTheOtherColumn) {
    const std::vector<std::pair<std::string, double>> esperado = {
        {"   Vpai1       = ", kF1F2Vpai1}, {"   Vpai2       = ", kF1F2Vpai2}, {"   VF1         = ", kF1F2VF1},
        {"   VF2         = ", kF1F2VF2},   {"   Vbloc       = ", kF1F2Vbloc}, {"   Ve          = ", kF1F2Ve}};
    const std::vector<std::vector<std::pair<int, std::string>>> inicios = {
        {{7, "0.3"}, {8, "0.1"}, {9, "0.1"}, {10, "0.1"}, {12, "0.1"}},
        {{7, "0.05"}, {8, "0.05"}, {9, "0.02"}, {10, "0.4"}, {12, "0.3"}}};
    for (const auto& inicio : inicios) {
        SCOPED_TRACE(inicio[0].second);
        apoio::PastaTemporaria pasta;
        const auto execucao = fatorialApoio::rodar(pasta, "194", "modelo194_f1f2.txt", 'R', inicio);
        ASSERT_EQ(execucao.status, 0) << execucao.erro;
        EXPECT_EQ(apoio::textoDoArquivo(pasta / "modelo194_f1f2.txt.Err"), "");
        const auto s = fatorialApoio::secao1(apoio::linhasDoArquivo(pasta / "modelo194_f1f2_V01.Res"));
        ASSERT_GE(s.size(), esperado.size());
        for (std::size_t k = 0; k < esperado.size(); ++k) {
            EXPECT_EQ(s[k].first, esperado[k].first);
            EXPECT_NEAR(s[k].second, esperado[k].second, 2e-6 * std::max(1.0, esperado[k].second)) << esperado[k].first;
        }
    }
}

// A cross met again with another male or female line is an input error of
// model 192 naming the line where it appears.
TEST(FatorialSelecaoMotor, CrossWithTwoParentPairsIsAnInputError) {
    apoio::PastaTemporaria pasta;
    std::string texto = apoio::textoDoArquivo(fatorialApoio::fixture("modelo192.txt"));
    texto += "X1 M1 R1 F2 M1F1 G3 R1I1 1 40.0\n";  // line 110: cross M1F1 of female F2
    apoio::escreverArquivo(pasta / "modelo192.txt", texto);
    const auto execucao = fatorialApoio::rodar(pasta, "192", "modelo192.txt");
    EXPECT_NE(execucao.status, 0);
    const std::string erro = apoio::textoDoArquivo(pasta / "modelo192.txt.Err");
    EXPECT_NE(erro.find("linha 110"), std::string::npos) << erro;
    EXPECT_NE(erro.find("M1F1"), std::string::npos) << erro;
}

}  // namespace
