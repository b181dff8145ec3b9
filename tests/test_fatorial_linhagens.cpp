// The interpopulation factorials of lines (model 98) and of parents of any
// inbreeding Fm, Ff (model 196), one plant per plot. With the run-wide
// results set directly: section 1 from components worked by hand, the given
// proportions, the Va that 196 leaves in VARA, the four rankings of a small
// factorial worked by hand, the capacity stop and the values that are not
// finite. Through the whole engine on the unbalanced trial of
// tests/data/fatorial/modelo98.txt against the REML fit of an independent
// package (lme4; gerar98.R there made the trial and the numbers kept below),
// 196 at Fm = Ff = 1 and 0, and the second report of model 98.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "models/Solucao196.h"
#include "models/Solucao98.h"
#include "test_fatorial_apoio.h"

namespace {

using apoio::campoF;
using fatorialApoio::linhaValor;

class FatorialLinhagens : public apoio::TesteLimpo {};

struct Modelo {
    const char* nome;
    void (*rotina)(int);
    double Fm = 1.0, Ff = 1.0;
};
const Modelo k98{"98", SOLUCAO98::RESOLVER98};

std::vector<std::string> rodarRelatorio(const Modelo& m) {
    PARAMETROS::FGENITORESMACHOS = m.Fm;
    PARAMETROS::FGENITORES = m.Ff;
    apoio::Canais canais;
    m.rotina(apoio::RELATORIO);
    return canais.linhasRelatorio();
}

// Section 1 from Vgm 1, Vgf 2, Vcec 3, Ve 4 (Vf 10), 160 records, mean 20:
// CVgp% = 100 sqrt(6)/20, CVe% = 100 x 2/20. `erro` the standard error of
// h2am (model 98), none for 196.
std::vector<std::string> secao1Esperada(double Va, double h2am, double h2af, double h2dom, bool erro) {
    std::string linhaH2am = linhaValor("   h2am        = ", h2am);
    if (erro) linhaH2am += " +- " + campoF(std::sqrt(32 * h2am / 160), 7, 4);
    return fatorialApoio::linhasSecao1({linhaValor("   Vgm         = ", 1), linhaValor("   Vgf         = ", 2),
                                        linhaValor("   Va          = ", Va), linhaValor("   Vcec        = ", 3),
                                        linhaValor("   Ve          = ", 4), linhaValor("   Vf          = ", 10), linhaH2am,
                                        linhaValor("   h2af        = ", h2af), linhaValor("   c2cec       = ", 0.3),
                                        linhaValor("   h2dom       = ", h2dom),
                                        linhaValor("   h2a         = ", (h2am + h2af) / 2),
                                        linhaValor("   h2g         = ", (h2am + h2af) / 2 + h2dom),
                                        linhaValor("   CVgp%       = ", 100 * std::sqrt(6.0) / 20),
                                        linhaValor("   CVe%        = ", 10), linhaValor("   Média geral = ", 20)});
}

void instalarPequeno() { fatorialApoio::instalar({{{"L1", 0}, {"L2", 0}}, {{"F1", 0}}, {}, {}, 160}); }

// Each line exactly; 196 leaves Va in VARA, 98 leaves Vgm there.
TEST_F(FatorialLinhagens, Section1FromTheComponents) {
    struct Caso {
        Modelo modelo;
        std::vector<std::string> linhas;
        double VARA;
    };
    const Caso casos[] = {
        // h2am 2 x 1/10 with sqrt(32 x 0.2 / 160) = 0.2
        {k98, secao1Esperada(3, 0.2, 0.4, 0.3, true), 1},
        {{"196", SOLUCAO196::RESOLVER196, 1, 1}, secao1Esperada(3, 0.2, 0.4, 0.3, false), 3},
        // Fm = Ff = 0: Va = 2 (1 + 2), h2am 0.4, h2af 0.8, h2dom 1.2 (above 1, as computed)
        {{"196", SOLUCAO196::RESOLVER196, 0, 0}, secao1Esperada(6, 0.4, 0.8, 1.2, false), 6},
        // Fm = 1, Ff = 0: Va = 1 + 4, h2am 0.2, h2af 0.8, h2dom 0.6
        {{"196", SOLUCAO196::RESOLVER196, 1, 0}, secao1Esperada(5, 0.2, 0.8, 0.6, false), 5},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.modelo.nome) + " Fm " + std::to_string(c.modelo.Fm) + " Ff " +
                     std::to_string(c.modelo.Ff));
        apoio::reiniciarTudo();
        instalarPequeno();
        apoio::componentes(1, 2, 3, 0, 0, 4, 20);
        PARAMETROS::METODOANALISE = 'R';
        const auto l = rodarRelatorio(c.modelo);
        ASSERT_GE(l.size(), c.linhas.size() + 4);
        EXPECT_EQ(std::vector<std::string>(l.begin(), l.begin() + static_cast<long>(c.linhas.size())), c.linhas);
        EXPECT_EQ(l[c.linhas.size() + 3], apoio::TITULO2);
        EXPECT_DOUBLE_EQ(SOLUCAO::VARA, c.VARA);
    }
}

// Given proportions ("B" of the heterogeneous-variance run, a lower-case
// "r"): h2, c2, c21 and the mean, whatever Fm and Ff; VARA untouched.
TEST_F(FatorialLinhagens, GivenProportions) {
    for (const Modelo& m : {k98, Modelo{"196", SOLUCAO196::RESOLVER196, 0.2, 0.7}})
        for (char metodo : {'B', 'r'}) {
            SCOPED_TRACE(std::string(m.nome) + " " + metodo);
            apoio::reiniciarTudo();
            instalarPequeno();
            apoio::componentes(1, 2, 3, 0.5, 0.5, 4, 20);
            PARAMETROS::METODOANALISE = metodo;
            CONSTANTES::MODOBLUPHET = metodo == 'B' ? 1 : 0;
            PARAMETROS::H2DADO = 0.25;
            PARAMETROS::C2DADO = 0.15;
            PARAMETROS::C21DADO = 0.05;
            PARAMETROS::C22DADO = 0.1;
            const auto l = rodarRelatorio(m);
            const auto esperado =
                fatorialApoio::linhasSecao1({linhaValor("   h2          = ", 0.25), linhaValor("   c2          = ", 0.15),
                                             linhaValor("   c21         = ", 0.05), linhaValor("   Média geral = ", 20)});
            ASSERT_GE(l.size(), esperado.size() + 4);
            EXPECT_EQ(std::vector<std::string>(l.begin(), l.begin() + static_cast<long>(esperado.size())), esperado);
            EXPECT_EQ(l[esperado.size() + 3], apoio::TITULO2);
            EXPECT_EQ(SOLUCAO::VARA, 1);
            EXPECT_EQ(PARAMETROS::H2DADO, 0.25);
        }
}

// Section 2 of a small factorial worked by hand, mean 20, the same in 98 and
// in 196 at any Fm, Ff: male lines A = -0.3, 0.4; female lines C = 0.2,
// -0.2, 0.0 (more females than males); crosses L1xF1 Q 0.1, L2xF3 Q -0.5,
// L1xF2 Q 0.3; Vgc = 20 + Q + A + C: 20.0, 19.9, 19.8.
TEST_F(FatorialLinhagens, Section2WorkedByHand) {
    const std::string g = "         g      u + g      Ganho Nova Média";
    std::vector<std::string> esperado = {apoio::TITULO2};
    for (const auto& t :
         {fatorialApoio::tabela("Seleção de Machos ", "  Ordem Linhagem", g, {{"L2", 0.4, 0.4}, {"L1", -0.3, 0.05}},
                                20, true),
          fatorialApoio::tabela("Seleção de Femeas ", "  Ordem Linhagem", g,
                                {{"F1", 0.2, 0.2}, {"F3", 0.0, 0.1}, {"F2", -0.2, 0.0}}, 20, true),
          fatorialApoio::tabela("Seleção pela CEC ", "  Ordem  Cruzam.", g,
                                {{"L1xF2", 0.3, 0.3}, {"L1xF1", 0.1, 0.2}, {"L2xF3", -0.5, -0.1 / 3}}, 20, true),
          fatorialApoio::tabela("Seleção de Cruzamentos", "  Ordem Cruzam.", "        Vgc Nova Media ",
                                {{"L1xF1", 20.0, 20.0}, {"L2xF3", 19.9, 19.95}, {"L1xF2", 19.8, 19.9}}, 20, false)})
        esperado.insert(esperado.end(), t.begin(), t.end());
    for (const Modelo& m : {k98, Modelo{"196", SOLUCAO196::RESOLVER196, 0.5, 0}}) {
        SCOPED_TRACE(m.nome);
        apoio::reiniciarTudo();
        fatorialApoio::instalar({{{"L1", -0.3}, {"L2", 0.4}},
                                 {{"F1", 0.2}, {"F2", -0.2}, {"F3", 0.0}},
                                 {},
                                 {{"L1xF1", 1, 1, 0, 0.1}, {"L2xF3", 2, 3, 0, -0.5}, {"L1xF2", 1, 2, 0, 0.3}},
                                 8});
        apoio::componentes(1, 1, 1, 0, 0, 1, 20);
        PARAMETROS::METODOANALISE = 'R';
        const auto l = rodarRelatorio(m);
        const int t = apoio::acharLinha(l, apoio::TITULO2);
        ASSERT_GE(t, 0);
        EXPECT_EQ(std::vector<std::string>(l.begin() + t, l.end()), esperado);
    }
}

// Records + males above the capacity: the message on the console and at the
// end of the report after section 1, a non-zero exit, no section 2.
TEST_F(FatorialLinhagens, CapacityStop) {
    for (const Modelo& m : {k98, Modelo{"196", SOLUCAO196::RESOLVER196}}) {
        SCOPED_TRACE(m.nome);
        apoio::reiniciarTudo();
        instalarPequeno();
        CONSTANTES::MAXINDIVIDUOS = 160;
        apoio::componentes(1, 2, 3, 0, 0, 4, 20);
        PARAMETROS::METODOANALISE = 'R';
        const auto r = apoio::rodarCapturando([&] { m.rotina(apoio::RELATORIO); });
        EXPECT_NE(r.status, 0);
        const std::string mensagem = "Número de Indivíduos (  160 ) + Número de Famílias (    2 ) maior que  160";
        EXPECT_NE(r.console.find(mensagem), std::string::npos);
        ASSERT_FALSE(r.relatorio.empty());
        EXPECT_EQ(r.relatorio.back(), mensagem);
        EXPECT_EQ(apoio::acharLinha(r.relatorio, apoio::TITULO2), -1);
    }
}

// A negative Vgm makes h2am's standard error the root of a negative number,
// a zero mean makes both coefficients of variation infinite: printed by the
// text rule, each line named once in the error file.
TEST_F(FatorialLinhagens, ValuesThatAreNotFiniteAreWarned) {
    instalarPequeno();
    apoio::componentes(-1, 2, 3, 0, 0, 6, 0);  // Vf 10, h2am -0.2
    PARAMETROS::METODOANALISE = 'R';
    apoio::Canais canais;
    SOLUCAO98::RESOLVER98(apoio::RELATORIO);
    const auto l = canais.linhasRelatorio();
    EXPECT_EQ(apoio::linhaDoRotulo(l, "   h2am        = "), linhaValor("   h2am        = ", -0.2) + " +-     NaN");
    EXPECT_EQ(apoio::linhaDoRotulo(l, "   CVgp%       = "), "   CVgp%       = " + std::string(7, ' ') + "Infinity");
    EXPECT_EQ(canais.linhasErro(), (std::vector<std::string>{apoio::avisoNaoFinito("h2am"),
                                                             apoio::avisoNaoFinito("CVgp%"),
                                                             apoio::avisoNaoFinito("CVe%")}));
}

// ---- through the engine, against lme4 (gerar98.R) ---------------------------------------

const double kVgm = 0.690979098162, kVgf = 0.519142944794, kVcec = 0.634962841293, kVe = 0.796419631140;
const std::map<std::string, double> kBlocos = {
    {"B1", 27.0966370459}, {"B2", 28.1926645640}, {"B3", 28.1585000000}, {"B4", 30.8099402375}};
const std::map<std::string, double> kMachos = {{"L1", 0.284235673353},
                                               {"L2", 0.539070588998},
                                               {"L3", -0.369735335962},
                                               {"L4", -1.090868729383},
                                               {"L5", 0.637297802992}};
const std::map<std::string, double> kFemeas = {
    {"F1", 0.890739818499}, {"F2", -0.042109056219}, {"F3", -0.503233887964}, {"F4", -0.345396874317}};
const std::map<std::string, double> kCruzamentos = {
    {"L1xF1", 0.6741852057994},  {"L1xF2", 0.6420962078707},  {"L1xF3", -0.0574292063106}, {"L1xF4", -0.9976589364930},
    {"L2xF1", 0.2944723647132},  {"L2xF2", -0.0437117418634}, {"L2xF3", -0.0078200382771}, {"L2xF4", 0.2524286585179},
    {"L3xF1", 0.1481155527930},  {"L3xF2", -1.2409630492248}, {"L3xF3", 0.9485861775578},  {"L3xF4", -0.1955003324888},
    {"L4xF1", -0.0127945665783}, {"L4xF2", -0.0220450297958}, {"L4xF3", -0.9918264380594}, {"L4xF4", 0.0242317933262},
    {"L5xF1", -0.0145162194664}, {"L5xF2", 0.6131200989059},  {"L5xF3", -0.5070149962062}, {"L5xF4", 0.4940444952791}};
constexpr double kN = 72;
const double kVf = kVgm + kVgf + kVcec + kVe;

// Section 1 from the package's components by the factors of Fm and Ff.
std::vector<std::pair<std::string, double>> estimativas(double Fm, double Ff) {
    const double m = fatorialApoio::media(kBlocos);
    const double h2am = 4 / (1 + Fm) * kVgm / kVf, h2af = 4 / (1 + Ff) * kVgf / kVf;
    const double h2dom = 4 / ((1 + Fm) * (1 + Ff)) * kVcec / kVf, h2a = (h2am + h2af) / 2;
    return {{"   Vgm         = ", kVgm},
            {"   Vgf         = ", kVgf},
            {"   Va          = ", 2 / (1 + Fm) * kVgm + 2 / (1 + Ff) * kVgf},
            {"   Vcec        = ", kVcec},
            {"   Ve          = ", kVe},
            {"   Vf          = ", kVf},
            {"   h2am        = ", h2am},
            {"   h2af        = ", h2af},
            {"   c2cec       = ", kVcec / kVf},
            {"   h2dom       = ", h2dom},
            {"   h2a         = ", h2a},
            {"   h2g         = ", h2a + h2dom},
            {"   CVgp%       = ", 100 * std::sqrt(kVgm + kVgf + kVcec) / m},
            {"   CVe%        = ", 100 * std::sqrt(kVe) / m},
            {"   Média geral = ", m}};
}

// The four tables against the package's BLUPs, and Vgc read back as u + g of
// the cross plus the g of its male and of its female line.
void conferirTabelas(const std::vector<std::string>& l, const std::vector<std::map<std::string, double>>& g,
                     double tol) {
    const double m = fatorialApoio::media(kBlocos);
    fatorialApoio::conferirNiveis(l, "Seleção de Machos ", g[0], m, true, tol);
    fatorialApoio::conferirNiveis(l, "Seleção de Femeas ", g[1], m, true, tol);
    fatorialApoio::conferirNiveis(l, "Seleção pela CEC ", g[2], m, true, tol);
    std::map<std::string, double> vgc;
    for (const auto& [k, q] : g[2]) vgc[k] = m + q + g[0].at(k.substr(0, 2)) + g[1].at(k.substr(3));
    fatorialApoio::conferirNiveis(l, "Seleção de Cruzamentos", vgc, m, false, tol);
    const auto machos = fatorialApoio::valoresDaTabela(l, "Seleção de Machos ");
    const auto femeas = fatorialApoio::valoresDaTabela(l, "Seleção de Femeas ");
    const auto ug = fatorialApoio::valoresDaTabela(l, "Seleção pela CEC ", 3);
    for (const auto& [k, v] : fatorialApoio::valoresDaTabela(l, "Seleção de Cruzamentos"))
        EXPECT_NEAR(v, ug.at(k) + machos.at(k.substr(0, 2)) + femeas.at(k.substr(3)), 3e-4) << k;
}

// Model 98 on the trial, then its second report (record 23 "S"): the given
// proportions the estimation left (each component over Vf) and the mean,
// the tables from the second solution's effects.
TEST(FatorialLinhagensMotor, Model98EqualsTheIndependentPackage) {
    apoio::PastaTemporaria pasta;
    const auto execucao = fatorialApoio::rodar(pasta, " 98", "modelo98.txt", 'R', {{23, "S"}});
    ASSERT_EQ(execucao.status, 0) << execucao.erro;
    const auto res = apoio::linhasDoArquivo(pasta / "modelo98_V01.Res");
    fatorialApoio::conferirSecao1(res, estimativas(1, 1));
    const double h2am = 2 * kVgm / kVf;
    EXPECT_NEAR(std::stod(apoio::linhaDoRotulo(res, "   h2am        = ").substr(36)), std::sqrt(32 * h2am / kN), 1e-4);
    conferirTabelas(res, {kMachos, kFemeas, kCruzamentos}, 2e-4);

    const auto het = apoio::linhasDoArquivo(pasta / "modelo98_V01.Het");
    const double m = fatorialApoio::media(kBlocos);
    fatorialApoio::conferirSecao1(het, {{"   h2          = ", kVgm / kVf},
                                        {"   c2          = ", kVgf / kVf},
                                        {"   c21         = ", kVcec / kVf},
                                        {"   Média geral = ", m}});
    const auto g = fatorialApoio::efeitos(pasta / "modelo98_Het_V01.Efe");
    ASSERT_EQ(g.size(), 3u);  // males, females, crosses: no blocks
    conferirTabelas(het, g, 2e-3);  // effects read back in four decimals
}

// Model 196 on the same trial: at Fm = Ff = 1 model 98's section 1 without
// the standard error of h2am, at 0 the factors 4; the rankings are model
// 98's, byte for byte, whatever Fm and Ff.
TEST(FatorialLinhagensMotor, Model196AtBothEndsOfItsRange) {
    apoio::PastaTemporaria pasta98;
    ASSERT_EQ(fatorialApoio::rodar(pasta98, " 98", "modelo98.txt").status, 0);
    const auto res98 = apoio::linhasDoArquivo(pasta98 / "modelo98_V01.Res");
    const int t98 = apoio::acharLinha(res98, apoio::TITULO2);
    ASSERT_GE(t98, 0);
    for (const char* F : {"1.0", "0.0"}) {
        SCOPED_TRACE(F);
        apoio::PastaTemporaria pasta;
        const auto execucao = fatorialApoio::rodar(pasta, "196", "modelo98.txt", 'R', {{25, F}, {26, F}});
        ASSERT_EQ(execucao.status, 0) << execucao.erro;
        const auto res = apoio::linhasDoArquivo(pasta / "modelo98_V01.Res");
        const double f = std::stod(F);
        fatorialApoio::conferirSecao1(res, estimativas(f, f));
        EXPECT_EQ(apoio::linhaDoRotulo(res, "   h2am        = ").size(), 32u);
        if (f == 1.0) {
            for (const char* r : {"   Va          = ", "   h2af        = ", "   h2dom       = ", "   h2g         = "})
                EXPECT_EQ(apoio::linhaDoRotulo(res, r), apoio::linhaDoRotulo(res98, r));
        }
        const int t = apoio::acharLinha(res, apoio::TITULO2);
        ASSERT_GE(t, 0);
        EXPECT_EQ(std::vector<std::string>(res.begin() + t, res.end()),
                  std::vector<std::string>(res98.begin() + t98, res98.end()));
    }
}

// A cross met again with another male or female line is an input error
// naming the line where it appears.
TEST(FatorialLinhagensMotor, CrossWithTwoParentPairsIsAnInputError) {
    for (const char* modelo : {" 98", "196"}) {
        SCOPED_TRACE(modelo);
        apoio::PastaTemporaria pasta;
        std::string texto = apoio::textoDoArquivo(fatorialApoio::fixture("modelo98.txt"));
        texto += "X1 L1 B1 F2 L1xF1 1 30.0\n";  // line 74: cross L1xF1 of female F2
        apoio::escreverArquivo(pasta / "modelo98.txt", texto);
        const auto execucao = fatorialApoio::rodar(pasta, modelo, "modelo98.txt");
        EXPECT_NE(execucao.status, 0);
        const std::string erro = apoio::textoDoArquivo(pasta / "modelo98.txt.Err");
        EXPECT_NE(erro.find("linha 74"), std::string::npos) << erro;
        EXPECT_NE(erro.find("L1xF1"), std::string::npos) << erro;
    }
}

}  // namespace
