// The interpopulation factorials of models 100 (several plants per plot,
// repeated measures), 181 (lines, with a genotype-by-environment term) and
// 197 (parents of inbreeding Fm, Ff). With the run-wide results set
// directly: section 1 from components worked by hand, the given-proportion
// branch, what the reports leave in H2DADO and H2GDADO, the four rankings of
// a small factorial worked by hand, the capacity stop and the values that
// are not finite. Through the whole engine on unbalanced trials of
// tests/data/fatorial against the REML fit of an independent package (lme4;
// the scripts there made the trials and the numbers kept below): model
// 100's modelo100.txt (gerar100.R), and 181's and 197's modelo181.txt
// (gerar181.R, its locations in the codes); and the second report of model
// 100.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "models/Solucao100.h"
#include "models/Solucao181.h"
#include "models/Solucao197.h"
#include "test_fatorial_apoio.h"

namespace {

using apoio::campoF;
using fatorialApoio::linhaValor;

class FatorialClones : public apoio::TesteLimpo {};

// The report routine of a model, with Fm and Ff set for 197.
struct Modelo {
    const char* nome;
    void (*rotina)(int);
    double Fm = 0.0, Ff = 0.0;
};
std::vector<std::string> rodarRelatorio(const Modelo& m) {
    PARAMETROS::FGENITORESMACHOS = m.Fm;
    PARAMETROS::FGENITORES = m.Ff;
    apoio::Canais canais;
    m.rotina(apoio::RELATORIO);
    return canais.linhasRelatorio();
}

// Two males, two females, 20 records: enough for section 1.
void instalarPequeno() {
    fatorialApoio::instalar({{{"M1", 0}, {"M2", 0}}, {{"F1", 0}, {"F2", 0}}, {}, {}, 20});
}

// The section-1 lines worked by hand from Vgm 1, Vgf 2, Vcec 1.5, V5 0.5,
// V6 1, Ve 4 (Vf 10), 20 records, mean 10: the shares are 0.1, 0.2, 0.15,
// 0.05, 0.1 and r = 6/10.
std::vector<std::string> secao1Esperada100() {
    return {linhaValor("   Vgm         = ", 1),
            linhaValor("   Vgf         = ", 2),
            linhaValor("   Vfm         = ", 1.5),
            linhaValor("   Vperm       = ", 0.5),
            linhaValor("   Vparc       = ", 1),
            linhaValor("   Ve          = ", 4),
            linhaValor("   Vf          = ", 10),
            linhaValor("   c2m         = ", 0.1) + " +- " + campoF(0.2, 7, 4),  // sqrt(8 x 0.1 / 20)
            linhaValor("   c2f         = ", 0.2),
            linhaValor("   c2fm        = ", 0.15),
            linhaValor("   c2perm      = ", 0.05),
            linhaValor("   c2parc      = ", 0.1),
            linhaValor("   r           = ", 0.6),
            linhaValor("   h2am        = ", 0.4),  // 4 x 0.1
            linhaValor("   h2af        = ", 0.8),  // 4 x 2 / 10
            linhaValor("   h2a         = ", 0.6),
            linhaValor("   h2dom       = ", 0.6),  // 4 x 1.5 / 10
            linhaValor("   h2g         = ", 1.2),
            linhaValor("   Média geral = ", 10)};
}
// Models 181 and 197 with their factors: h2am = kM 0.1, h2af = kF 0.2,
// h2dom = kFM 0.15, h2a their half sum of the first two.
std::vector<std::string> secao1Esperada181(double h2am, double h2af, double h2dom) {
    return {linhaValor("   Vgm         = ", 1),
            linhaValor("   Vgf         = ", 2),
            linhaValor("   Vcec        = ", 1.5),
            linhaValor("   Vint       = ", 0.5),
            linhaValor("   Vbloc       = ", 1),
            linhaValor("   Ve          = ", 4),
            linhaValor("   Vf          = ", 10),
            linhaValor("   c2m         = ", 0.1),
            linhaValor("   c2f         = ", 0.2),
            linhaValor("   c2cec        = ", 0.15),
            linhaValor("   c2int      = ", 0.05),
            linhaValor("   c2bloc    = ", 0.1),
            linhaValor("   h2am        = ", h2am),
            linhaValor("   h2af        = ", h2af),
            linhaValor("   h2a         = ", (h2am + h2af) / 2),
            linhaValor("   h2dom       = ", h2dom),
            linhaValor("   h2g         = ", (h2am + h2af) / 2 + h2dom),
            linhaValor("   Média geral = ", 10)};
}

// Section 1 of the three models from the same components, each line exactly
// (the labels of 15, 16 and 18 characters move their values), then h2g kept
// in H2GDADO and 0.75 Vgm/Ve = 0.1875 in H2DADO.
TEST_F(FatorialClones, Section1FromTheComponents) {
    struct Caso {
        Modelo modelo;
        std::vector<std::string> linhas;
        double h2g;
    };
    const Caso casos[] = {
        {{"100", SOLUCAO100::RESOLVER100}, secao1Esperada100(), 1.2},
        {{"181", SOLUCAO181::RESOLVER181}, secao1Esperada181(0.2, 0.4, 0.15), 0.45},
        // Fm 0.5, Ff 0.25: kM = 8/3, kF = 3.2, kFM = 32/15.
        {{"197", SOLUCAO197::RESOLVER197, 0.5, 0.25},
         secao1Esperada181(0.8 / 3, 0.64, 0.32),
         (0.8 / 3 + 0.64) / 2 + 0.32},
        // Fm 1, Ff 0: h2am = 2 c2m, h2af = 4 Vgf/Vf, h2dom = 2 Vcec/Vf.
        {{"197", SOLUCAO197::RESOLVER197, 1.0, 0.0}, secao1Esperada181(0.2, 0.8, 0.3), 0.8},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.modelo.nome) + " Fm " + std::to_string(c.modelo.Fm));
        apoio::reiniciarTudo();
        instalarPequeno();
        apoio::componentes(1, 2, 1.5, 0.5, 1, 4, 10);
        PARAMETROS::METODOANALISE = 'R';
        PARAMETROS::H2DADO = 0.3;
        const auto l = rodarRelatorio(c.modelo);
        const auto esperado = fatorialApoio::linhasSecao1(c.linhas);
        ASSERT_GE(l.size(), esperado.size() + 4);
        EXPECT_EQ(std::vector<std::string>(l.begin(), l.begin() + static_cast<long>(esperado.size())), esperado);
        EXPECT_EQ(l[esperado.size() + 3], apoio::TITULO2);
        EXPECT_NEAR(PARAMETROS::H2GDADO, c.h2g, 1e-12);
        EXPECT_DOUBLE_EQ(PARAMETROS::H2DADO, 0.1875);
    }
}

// Model 197 with Fm = Ff = 0 prints model 100's ratios and with Fm = Ff = 1
// model 181's, to the last digit, whatever the components.
TEST_F(FatorialClones, Model197AtTheEndsOfItsRangeIsModel100Or181) {
    const char* const razoes[] = {"   h2am        = ", "   h2af        = ", "   h2a         = ", "   h2dom       = ",
                                  "   h2g         = "};
    struct Caso {
        double F;
        Modelo outro;
    };
    for (const Caso& c : {Caso{0.0, {"100", SOLUCAO100::RESOLVER100}}, Caso{1.0, {"181", SOLUCAO181::RESOLVER181}}}) {
        SCOPED_TRACE(c.outro.nome);
        std::vector<std::string> linhas[2];
        const Modelo modelos[2] = {{"197", SOLUCAO197::RESOLVER197, c.F, c.F}, c.outro};
        for (int k = 0; k < 2; ++k) {
            apoio::reiniciarTudo();
            instalarPequeno();
            apoio::componentes(0.37, 1.91, 0.73, 0.29, 0.61, 2.17, 13.3);
            PARAMETROS::METODOANALISE = 'R';
            linhas[k] = rodarRelatorio(modelos[k]);
        }
        for (const char* r : razoes) EXPECT_EQ(apoio::linhaDoRotulo(linhas[0], r), apoio::linhaDoRotulo(linhas[1], r));
    }
}

// Given proportions (also on the heterogeneous-variance run's "B" and a
// lower-case "r"): the six given lines, the same in the three models; H2DADO
// then holds 0.75 h2 / (1 - 0.25 h2 - c2 - c21 - c22 - c24) = 0.3 / 0.6, and
// H2GDADO keeps its value.
TEST_F(FatorialClones, GivenProportions) {
    for (const Modelo& m : {Modelo{"100", SOLUCAO100::RESOLVER100}, Modelo{"181", SOLUCAO181::RESOLVER181},
                            Modelo{"197", SOLUCAO197::RESOLVER197, 0.5, 0.5}})
        for (char metodo : {'B', 'r'}) {
            SCOPED_TRACE(std::string(m.nome) + " " + metodo);
            apoio::reiniciarTudo();
            instalarPequeno();
            apoio::componentes(1, 2, 1.5, 0.5, 1, 4, 10);
            PARAMETROS::METODOANALISE = metodo;
            CONSTANTES::MODOBLUPHET = metodo == 'B' ? 1 : 0;
            PARAMETROS::H2DADO = 0.4;
            PARAMETROS::C2DADO = 0.1;
            PARAMETROS::C21DADO = 0.1;
            PARAMETROS::C22DADO = 0.05;
            PARAMETROS::C23DADO = 0.2;
            PARAMETROS::C24DADO = 0.05;
            PARAMETROS::H2GDADO = 0.77;
            const auto l = rodarRelatorio(m);
            const auto esperado = fatorialApoio::linhasSecao1(
                {linhaValor("   h2          = ", 0.4), linhaValor("   c2          = ", 0.1),
                 linhaValor("   c21         = ", 0.1), linhaValor("   c22         = ", 0.05),
                 linhaValor("   c24         = ", 0.05), linhaValor("   Média geral = ", 10)});
            ASSERT_GE(l.size(), esperado.size() + 4);
            EXPECT_EQ(std::vector<std::string>(l.begin(), l.begin() + static_cast<long>(esperado.size())), esperado);
            EXPECT_EQ(l[esperado.size() + 3], apoio::TITULO2);
            EXPECT_DOUBLE_EQ(PARAMETROS::H2DADO, 0.5);
            EXPECT_EQ(PARAMETROS::H2GDADO, 0.77);
        }
}

// Section 2 of a small factorial worked by hand, mean 10: males A = 0.5, -0.2
// (the code of 9 characters cut to 7); females C = 0.1, 0.3; crosses
// M1xF1 Q 0.2, M1xF2 Q -0.1, LONGMALExF1 Q 0.2 (tied with the first: table
// order kept). Vgc = 10 + Q + A + C: 10.8, 10.7, 10.1. The three models
// write the same section 2.
TEST_F(FatorialClones, Section2WorkedByHand) {
    const std::string g = "          g      u + g      Ganho Nova Média";
    std::vector<std::string> esperado = {apoio::TITULO2};
    for (const auto& t :
         {fatorialApoio::tabela("Seleção de Machos ", "  Ordem   Clone", g, {{"M1", 0.5, 0.5}, {"LONGMALE1", -0.2, 0.15}},
                                10, true),
          fatorialApoio::tabela("Seleção de Femeas ", "  Ordem   Clone", g, {{"F2", 0.3, 0.3}, {"F1", 0.1, 0.2}}, 10,
                                true),
          fatorialApoio::tabela("Seleção pela CEC ", "  Ordem Familia", g,
                                {{"M1xF1", 0.2, 0.2}, {"LONGMALExF1", 0.2, 0.2}, {"M1xF2", -0.1, 0.1}}, 10, true),
          fatorialApoio::tabela("Seleção de Cruzamentos", "  Ordem Cruzam.", "        Vgc Nova Media ",
                                {{"M1xF1", 10.8, 10.8}, {"M1xF2", 10.7, 10.75}, {"LONGMALExF1", 10.1, 31.6 / 3}}, 10,
                                false)})
        esperado.insert(esperado.end(), t.begin(), t.end());
    for (const Modelo& m : {Modelo{"100", SOLUCAO100::RESOLVER100}, Modelo{"181", SOLUCAO181::RESOLVER181},
                            Modelo{"197", SOLUCAO197::RESOLVER197, 0.3, 0.6}}) {
        SCOPED_TRACE(m.nome);
        apoio::reiniciarTudo();
        fatorialApoio::instalar({{{"M1", 0.5}, {"LONGMALE1", -0.2}},
                                 {{"F1", 0.1}, {"F2", 0.3}},
                                 {},
                                 {{"M1xF1", 1, 1, 0, 0.2}, {"M1xF2", 1, 2, 0, -0.1}, {"LONGMALExF1", 2, 1, 0, 0.2}},
                                 6});
        apoio::componentes(1, 1, 1, 1, 1, 1, 10);
        PARAMETROS::METODOANALISE = 'R';
        const auto l = rodarRelatorio(m);
        const int t = apoio::acharLinha(l, apoio::TITULO2);
        ASSERT_GE(t, 0);
        EXPECT_EQ(std::vector<std::string>(l.begin() + t, l.end()), esperado);
    }
}

// No crosses: the two cross tables print their titles and headings only.
TEST_F(FatorialClones, NoCrossesLeavesTheirTablesEmpty) {
    fatorialApoio::instalar({{{"M1", 0.5}}, {{"F1", 0.1}}, {}, {}, 4});
    apoio::componentes(1, 1, 1, 1, 1, 1, 10);
    PARAMETROS::METODOANALISE = 'R';
    const auto l = rodarRelatorio({"100", SOLUCAO100::RESOLVER100});
    const int t = apoio::acharLinha(l, "Seleção pela CEC ");
    ASSERT_GE(t, 0);
    const std::string g = "          g      u + g      Ganho Nova Média";
    EXPECT_EQ(std::vector<std::string>(l.begin() + t, l.end()),
              (std::vector<std::string>{"Seleção pela CEC ", "", "", "  Ordem Familia" + g, "", "", "",
                                        "Seleção de Cruzamentos", "", "", "  Ordem Cruzam.        Vgc Nova Media "}));
}

// Records + males above the capacity: the message on the console and at the
// end of the report after section 1, a non-zero exit, no section 2.
TEST_F(FatorialClones, CapacityStop) {
    for (const Modelo& m : {Modelo{"100", SOLUCAO100::RESOLVER100}, Modelo{"181", SOLUCAO181::RESOLVER181},
                            Modelo{"197", SOLUCAO197::RESOLVER197}}) {
        SCOPED_TRACE(m.nome);
        apoio::reiniciarTudo();
        instalarPequeno();
        CONSTANTES::MAXINDIVIDUOS = 21;
        apoio::componentes(1, 2, 1.5, 0.5, 1, 4, 10);
        PARAMETROS::METODOANALISE = 'R';
        const auto r = apoio::rodarCapturando([&] { m.rotina(apoio::RELATORIO); });
        EXPECT_NE(r.status, 0);
        const std::string mensagem = "Número de Indivíduos (   20 ) + Número de Famílias (    2 ) maior que   21";
        EXPECT_NE(r.console.find(mensagem), std::string::npos);
        ASSERT_FALSE(r.relatorio.empty());
        EXPECT_EQ(r.relatorio.back(), mensagem);
        EXPECT_EQ(apoio::acharLinha(r.relatorio, apoio::TITULO2), -1);
        EXPECT_GE(apoio::acharRotulo(r.relatorio, "   Média geral = "), 0);
    }
}

// Values that are not finite numbers print by the text rule, each line (or
// table) adding one warning to the error file: a negative Vgm under model
// 100's square root; every component 0 (Vf = 0) in model 181.
TEST_F(FatorialClones, ValuesThatAreNotFiniteAreWarned) {
    {
        SCOPED_TRACE("100");
        instalarPequeno();
        apoio::componentes(-1, 2, 1.5, 0.5, 1, 7, 10);  // Vf 11, c2m -1/11
        PARAMETROS::METODOANALISE = 'R';
        PARAMETROS::FGENITORESMACHOS = 0;
        apoio::Canais canais;
        SOLUCAO100::RESOLVER100(apoio::RELATORIO);
        const auto l = canais.linhasRelatorio();
        EXPECT_EQ(apoio::linhaDoRotulo(l, "   c2m         = "),
                  linhaValor("   c2m         = ", -1.0 / 11) + " +-     NaN");
        EXPECT_EQ(canais.linhasErro(), std::vector<std::string>{apoio::avisoNaoFinito("c2m")});
    }
    {
        SCOPED_TRACE("181");
        apoio::reiniciarTudo();
        instalarPequeno();
        apoio::componentes(0, 0, 0, 0, 0, 0, 10);
        PARAMETROS::METODOANALISE = 'R';
        apoio::Canais canais;
        SOLUCAO181::RESOLVER181(apoio::RELATORIO);
        const auto l = canais.linhasRelatorio();
        const std::string nan = std::string(12, ' ') + "NaN";
        EXPECT_EQ(apoio::linhaDoRotulo(l, "   c2cec        = "), "   c2cec        = " + nan);
        EXPECT_EQ(apoio::linhaDoRotulo(l, "   h2g         = "), "   h2g         = " + nan);
        const auto erro = canais.linhasErro();
        for (const char* nome : {"c2m", "c2f", "c2cec", "c2int", "c2bloc", "h2am", "h2af", "h2a", "h2dom", "h2g"})
            EXPECT_EQ(std::count(erro.begin(), erro.end(), apoio::avisoNaoFinito(nome)), 1) << nome;
        EXPECT_EQ(erro.size(), 10u);
    }
}

// ---- through the engine, against lme4 --------------------------------------------------

// A trial of tests/data/fatorial and the package's REML fit of it: the
// components of the reader's columns in order (males, females, crosses,
// factor 5, factor 6, residual), the block solutions and the BLUPs of the
// males, females and crosses (cross M1F1 of male M1 and female F1).
struct Ajuste {
    const char* arquivo;
    double Vgm, Vgf, Vcec, V5, V6, Ve;
    std::map<std::string, double> blocos, machos, femeas, cruzamentos;
    double N;  // records
    double Vf() const { return Vgm + Vgf + Vcec + V5 + V6 + Ve; }
};
// Model 100's trial (gerar100.R): blocks, two plants of every cross in a
// plot, each measured twice.
const Ajuste AJUSTE100 = {
    "modelo100.txt",
    0.4859838839606, 0.2059245848907, 0.5852737314202, 0.2749653075304, 0.0942520777661, 0.5163802463755,
    {{"B1", 19.9427034986}, {"B2", 18.4483963727}, {"B3", 20.0640063042}},
    {{"M1", -0.256932463943}, {"M2", 0.460711365917}, {"M3", -0.335590906677}, {"M4", 0.780983132763},
     {"M5", -0.649171128060}},
    {{"F1", -0.00537662358078}, {"F2", 0.15932973054000}, {"F3", 0.32782609310955}, {"F4", -0.48177920006856}},
    {{"M1F1", -0.139824933818}, {"M1F2", 0.163887635578},  {"M1F3", 0.726448870447},  {"M1F4", -1.059937104325},
     {"M2F1", -0.273359993028}, {"M2F2", -0.245999933408}, {"M2F3", 0.662033733018},  {"M2F4", 0.412164057671},
     {"M3F1", -0.248897494926}, {"M3F2", -0.170487853816}, {"M3F3", 0.680372943705},  {"M3F4", -0.665142030251},
     {"M4F1", -0.209988286952}, {"M4F2", 0.563376505504},  {"M4F3", 0.281672605469},  {"M4F4", 0.305482530140},
     {"M5F1", 0.856789402963},  {"M5F2", 0.142066641887},  {"M5F3", -1.418788987677}, {"M5F4", -0.361868308180}},
    216};
// 181's and 197's trial (gerar181.R): two locations in the codes alone,
// two replicates (the fixed effect) at each, split into incomplete blocks
// (factor 6), the cross-by-location interaction in factor 5.
const Ajuste AJUSTE181 = {
    "modelo181.txt",
    0.675124590612, 0.125134603312, 0.394799664709, 0.201392405694, 0.192576592678, 0.363056641834,
    {{"L1R1", 20.3714566313}, {"L1R2", 18.6172180463}, {"L2R1", 20.1152568734}, {"L2R2", 20.6063794989}},
    {{"M1", -1.105897864179}, {"M2", 0.674144377422}, {"M3", 0.356864499009}, {"M4", 0.501716935361},
     {"M5", -0.426827947614}},
    {{"F1", -0.272462730969}, {"F2", -0.164668079178}, {"F3", 0.192624565695}, {"F4", 0.244506244452}},
    {{"M1F1", 0.2326187206196},  {"M1F2", -0.8433801753554}, {"M1F3", 0.1060945540833},  {"M1F4", -0.1420405546109},
     {"M2F1", -0.1915581676531}, {"M2F2", -0.2100127895466}, {"M2F3", 0.8120742674181},  {"M2F4", -0.0162768550236},
     {"M3F1", -0.4443221735210}, {"M3F2", 0.2302833123917},  {"M3F3", 0.0462071979472},  {"M3F4", 0.3765190469843},
     {"M4F1", 0.5664750891453},  {"M4F2", -0.1466846150750}, {"M4F3", -0.1095772601261}, {"M4F4", -0.0168189566262},
     {"M5F1", -1.0228333657676}, {"M5F2", 0.4502664892797},  {"M5F3", -0.2470682680081}, {"M5F4", 0.5700345034441}},
    144};

// Section 1 of model 100, 181 or 197 from the components by the factors.
std::vector<std::pair<std::string, double>> estimativas(const Ajuste& a, bool modelo100, double kM, double kF,
                                                        double kFM) {
    const double Vf = a.Vf(), c2m = a.Vgm / Vf;
    const double h2am = kM * c2m, h2af = kF * a.Vgf / Vf, h2dom = kFM * a.Vcec / Vf, h2a = (h2am + h2af) / 2;
    std::vector<std::pair<std::string, double>> r = {
        {"   Vgm         = ", a.Vgm},
        {"   Vgf         = ", a.Vgf},
        {modelo100 ? "   Vfm         = " : "   Vcec        = ", a.Vcec},
        {modelo100 ? "   Vperm       = " : "   Vint       = ", a.V5},
        {modelo100 ? "   Vparc       = " : "   Vbloc       = ", a.V6},
        {"   Ve          = ", a.Ve},
        {"   Vf          = ", Vf},
        {"   c2m         = ", c2m},
        {"   c2f         = ", a.Vgf / Vf},
        {modelo100 ? "   c2fm        = " : "   c2cec        = ", a.Vcec / Vf},
        {modelo100 ? "   c2perm      = " : "   c2int      = ", a.V5 / Vf},
        {modelo100 ? "   c2parc      = " : "   c2bloc    = ", a.V6 / Vf}};
    if (modelo100) r.push_back({"   r           = ", (Vf - a.Ve) / Vf});
    r.insert(r.end(), {{"   h2am        = ", h2am},
                       {"   h2af        = ", h2af},
                       {"   h2a         = ", h2a},
                       {"   h2dom       = ", h2dom},
                       {"   h2g         = ", h2a + h2dom},
                       {"   Média geral = ", fatorialApoio::media(a.blocos)}});
    return r;
}

// The four tables of a report against the package's BLUPs: males, females,
// crosses by their specific effect and by Vgc = mean + Q + A + C; and Vgc
// read back as u + g of the cross plus the g of its male and of its female.
void conferirTabelas(const std::vector<std::string>& l, const Ajuste& a) {
    const double m = fatorialApoio::media(a.blocos);
    fatorialApoio::conferirNiveis(l, "Seleção de Machos ", a.machos, m);
    fatorialApoio::conferirNiveis(l, "Seleção de Femeas ", a.femeas, m);
    fatorialApoio::conferirNiveis(l, "Seleção pela CEC ", a.cruzamentos, m);
    std::map<std::string, double> vgc;
    for (const auto& [k, q] : a.cruzamentos) vgc[k] = m + q + a.machos.at(k.substr(0, 2)) + a.femeas.at(k.substr(2));
    fatorialApoio::conferirNiveis(l, "Seleção de Cruzamentos", vgc, m, false);
    const auto machos = fatorialApoio::valoresDaTabela(l, "Seleção de Machos ");
    const auto femeas = fatorialApoio::valoresDaTabela(l, "Seleção de Femeas ");
    const auto ug = fatorialApoio::valoresDaTabela(l, "Seleção pela CEC ", 3);
    for (const auto& [k, v] : fatorialApoio::valoresDaTabela(l, "Seleção de Cruzamentos"))
        EXPECT_NEAR(v, ug.at(k) + machos.at(k.substr(0, 2)) + femeas.at(k.substr(2)), 3e-4) << k;
}

// The report's base name of a trial file.
std::string base(const Ajuste& a) { return std::string(a.arquivo).substr(0, std::string(a.arquivo).find('.')); }

// 100 on its trial; 181 and 197 on theirs (a valid layout of 100 is none of
// theirs: a plant is of one plot, an interaction level of one location), 197
// at Fm = Ff = 0 with 100's factors.
TEST(FatorialClonesMotor, ThreeModelsEqualTheIndependentPackage) {
    struct Caso {
        const char* modelo;
        const Ajuste& ajuste;
        std::vector<std::pair<int, std::string>> registros;
        bool modelo100;
        double kM, kF, kFM;
    };
    const Caso casos[] = {
        {"100", AJUSTE100, {}, true, 4, 4, 4},
        {"181", AJUSTE181, {}, false, 2, 2, 1},
        {"197", AJUSTE181, {{25, "0.25"}, {26, "0.5"}}, false, 4 / 1.5, 4 / 1.25, 4 / (1.5 * 1.25)},
        {"197", AJUSTE181, {{25, "0.0"}, {26, "0.0"}}, false, 4, 4, 4},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.modelo) + " " + c.ajuste.arquivo);
        const Ajuste& a = c.ajuste;
        apoio::PastaTemporaria pasta;
        const auto execucao = fatorialApoio::rodar(pasta, c.modelo, a.arquivo, 'R', c.registros);
        ASSERT_EQ(execucao.status, 0) << execucao.erro;
        const auto res = apoio::linhasDoArquivo(pasta / (base(a) + "_V01.Res"));
        fatorialApoio::conferirSecao1(res, estimativas(a, c.modelo100, c.kM, c.kF, c.kFM));
        if (c.modelo100) {
            EXPECT_NEAR(std::stod(apoio::linhaDoRotulo(res, "   c2m         = ").substr(36)),
                        std::sqrt(8 * a.Vgm / a.Vf() / a.N), 1e-4);
        } else {
            EXPECT_EQ(apoio::linhaDoRotulo(res, "   c2m         = ").size(), 32u);
        }
        conferirTabelas(res, a);
    }
}

// 197 at Fm = Ff = 1 against 181 on the same trial: the same ratio lines and
// the same section 2, byte for byte.
TEST(FatorialClonesMotor, Model197AtTheEndsOfItsRangeOnTheTrial) {
    std::vector<std::string> res[2];
    const std::string modelos[2] = {"197", "181"};
    for (int k = 0; k < 2; ++k) {
        apoio::PastaTemporaria pasta;
        const auto execucao = fatorialApoio::rodar(pasta, modelos[k], AJUSTE181.arquivo, 'R', {{25, "1.0"}, {26, "1.0"}});
        ASSERT_EQ(execucao.status, 0) << execucao.erro;
        res[k] = apoio::linhasDoArquivo(pasta / (base(AJUSTE181) + "_V01.Res"));
    }
    for (const char* r : {"   h2am        = ", "   h2af        = ", "   h2a         = ", "   h2dom       = ",
                          "   h2g         = ", "   Média geral = "})
        EXPECT_EQ(apoio::linhaDoRotulo(res[0], r), apoio::linhaDoRotulo(res[1], r));
    const int t0 = apoio::acharLinha(res[0], apoio::TITULO2), t1 = apoio::acharLinha(res[1], apoio::TITULO2);
    ASSERT_GE(t0, 0);
    ASSERT_GE(t1, 0);
    EXPECT_EQ(std::vector<std::string>(res[0].begin() + t0, res[0].end()),
              std::vector<std::string>(res[1].begin() + t1, res[1].end()));
}

// The second report of model 100 (record 23 "S"): the given-proportion lines
// with the h2 the first call left in H2DADO (0.75 Vgm/Ve) and the
// proportions of the estimation, the tables from the second solution's
// effects and the main run's mean.
TEST(FatorialClonesMotor, SecondReportOfModel100) {
    apoio::PastaTemporaria pasta;
    const auto execucao = fatorialApoio::rodar(pasta, "100", "modelo100.txt", 'R', {{23, "S"}});
    ASSERT_EQ(execucao.status, 0) << execucao.erro;
    const auto het = apoio::linhasDoArquivo(pasta / "modelo100_V01.Het");
    const Ajuste& a = AJUSTE100;
    const double Vf = a.Vf(), m = fatorialApoio::media(a.blocos);
    fatorialApoio::conferirSecao1(het, {{"   h2          = ", 0.75 * a.Vgm / a.Ve},
                                        {"   c2          = ", a.Vgf / Vf},
                                        {"   c21         = ", a.Vcec / Vf},
                                        {"   c22         = ", a.V5 / Vf},
                                        {"   c24         = ", a.V6 / Vf},
                                        {"   Média geral = ", m}});
    const auto g = fatorialApoio::efeitos(pasta / "modelo100_Het_V01.Efe");
    ASSERT_EQ(g.size(), 5u);  // males, females, crosses, plants, plots: no blocks
    const double tol = 2e-3;  // effects read back in four decimals
    fatorialApoio::conferirNiveis(het, "Seleção de Machos ", g[0], m, true, tol);
    fatorialApoio::conferirNiveis(het, "Seleção de Femeas ", g[1], m, true, tol);
    fatorialApoio::conferirNiveis(het, "Seleção pela CEC ", g[2], m, true, tol);
    std::map<std::string, double> vgc;
    for (const auto& [k, q] : g[2]) vgc[k] = m + q + g[0].at(k.substr(0, 2)) + g[1].at(k.substr(2));
    fatorialApoio::conferirNiveis(het, "Seleção de Cruzamentos", vgc, m, false, tol);
}

// A cross met again with another male or female is an input error naming
// the line where it appears, in each of the three models.
TEST(FatorialClonesMotor, CrossWithTwoParentPairsIsAnInputError) {
    struct Caso {
        const char* modelo;
        const Ajuste& ajuste;
        const char* registro;  // a record of cross M1F1 of male M2, after the trial's last line
        const char* linha;     // its line
    } casos[] = {
        {"100", AJUSTE100, "X1 M2 B1 F1 M1F1 X1P X1Q 1 20.0\n", "218"},
        {"181", AJUSTE181, "X1 M2 L1R1 F1 M1F1 X1P X1Q 1 20.0\n", "146"},
        {"197", AJUSTE181, "X1 M2 L1R1 F1 M1F1 X1P X1Q 1 20.0\n", "146"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo);
        apoio::PastaTemporaria pasta;
        const std::string arquivo = c.ajuste.arquivo;
        apoio::escreverArquivo(pasta / arquivo, apoio::textoDoArquivo(fatorialApoio::fixture(arquivo)) + c.registro);
        const auto execucao = fatorialApoio::rodar(pasta, c.modelo, arquivo);
        EXPECT_NE(execucao.status, 0);
        const std::string erro = apoio::textoDoArquivo(pasta / (arquivo + ".Err"));
        EXPECT_NE(erro.find(std::string("linha ") + c.linha + ":"), std::string::npos) << erro;
        EXPECT_NE(erro.find("M1F1"), std::string::npos) << erro;
    }
}

}  // namespace
