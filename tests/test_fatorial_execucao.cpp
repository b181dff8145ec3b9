// The interpopulation factorial reports, models 87, 90 and 89, through the
// whole engine on the small trials of tests/data/fatorial/, against the REML
// fits of an independent mixed-model package (lme4; the script gerar.R
// there made the trials and the numbers kept below): the variance
// components, the block solutions, whose mean is the general mean, and the
// BLUP of every male, female, cross and genetic unit. The individual values
// follow from those and the records by the report's formulas. Each report
// is written again by the heterogeneous-variance run (record 23 "S") in its
// given-proportion form, from the proportions the estimation left.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "test_runcontrol_apoio.h"

namespace {

using apoio::campos;

namespace fs = std::filesystem;
using runcontrol::ArquivoParametros;
using apoio::acharLinha;
using apoio::linhasDoArquivo;
using apoio::PastaTemporaria;

// ---- what lme4 gave (gerar.R) -----------------------------------------------------

const std::map<std::string, double> kMachos87 = {
    {"M1", -1.047041258484}, {"M2", -0.723168326834}, {"M3", -0.540863762568},
    {"M4", -0.639275960977}, {"M5", 2.950349308865}};
const std::map<std::string, double> kFemeas87 = {
    {"F1", 0.0159846454748}, {"F2", -0.1681143748201}, {"F3", -0.5765496264326}, {"F4", 0.7286793557784}};
const std::map<std::string, double> kCruzamentos87 = {
    {"M1F1", -0.3304818898376}, {"M1F2", 0.2441102777403},  {"M1F3", -0.0527935806244}, {"M1F4", 0.0646106290602},
    {"M2F1", -0.0266363818644}, {"M2F2", -0.3608635003954}, {"M2F3", 0.4053628031738},  {"M2F4", -0.0693561153073},
    {"M3F1", -0.0691461021326}, {"M3F2", -0.0606595313314}, {"M3F3", -0.3503861396576}, {"M3F4", 0.4416795736339},
    {"M4F1", 0.4575270720105},  {"M4F2", -0.0480568911866}, {"M4F3", -0.0695337793287}, {"M4F4", -0.3854560407108},
    {"M5F1", -0.0222498094027}, {"M5F2", 0.1306789184208},  {"M5F3", -0.2577348779331}, {"M5F4", 0.3593853656732}};
const std::map<std::string, double> kBlocos87 = {{"B1", 18.14900}, {"B2", 18.85275}, {"B3", 20.54325}};

const std::map<std::string, double> kMachos90 = {
    {"M1", 0.405292659744}, {"M2", -0.299187766927}, {"M3", -0.607526771696},
    {"M4", -0.170987993554}, {"M5", 0.672409872432}};
const std::map<std::string, double> kFemeas90 = {
    {"F1", 0.4090984120684}, {"F2", 0.3398069995439}, {"F3", -0.0694809103685}, {"F4", -0.6794245012436}};
const std::map<std::string, double> kCruzamentos90 = {
    {"M1F1", 1.1411300567124},  {"M1F2", -0.5136209028766}, {"M1F3", 0.6374818603547},  {"M1F4", -0.6642377018842},
    {"M2F1", -0.2047915438653}, {"M2F2", 0.4886574249037},  {"M2F3", -0.4635603740583}, {"M2F4", -0.2637826775170},
    {"M3F1", -0.3088866980205}, {"M3F2", -0.2452844496545}, {"M3F3", 0.0473485310212},  {"M3F4", -0.3936963333837},
    {"M4F1", -0.4738112262682}, {"M4F2", -0.3534698709383}, {"M4F3", 0.4577365314910},  {"M4F4", 0.1160941243560},
    {"M5F1", 0.5365806366799},  {"M5F2", 1.1970321812440},  {"M5F3", -0.7962331076768}, {"M5F4", 0.0593135393805}};
const std::map<std::string, double> kBlocosIncompletos90 = {
    {"S1", 0.7987607819322},  {"S2", -1.4942566500887}, {"S3", 0.5633770986424},  {"S4", 0.1321187695141},
    {"S5", 0.5126127970827},  {"S6", 0.0445790250376},  {"S7", -0.2943721373001}, {"S8", -0.2628196848202}};
const std::map<std::string, double> kRepeticoes90 = {{"R1", 21.23350}, {"R2", 19.18125}};

const std::map<std::string, double> kUnidades89 = {
    {"M1", -0.3247857276533}, {"M2", 0.0401288724188}, {"M3", 1.7396218201503}, {"M4", -1.4549649649186}};
const std::map<std::string, double> kBlocos89 = {
    {"L1B1", 19.6555555556}, {"L1B2", 20.8766666667}, {"L2B1", 19.1786111111}, {"L2B2", 20.2647222222}};

// ---- reading the report -------------------------------------------------------------

const double kTolLinha = 5e-5;   // F15.6 against the package's optimum
const double kTolTabela = 2e-4;  // F10.4
const double kTolEfe = 2e-3;     // from effects read back in F10.4

fs::path fixture(const std::string& nome) { return fs::path(TAVORAM_SOURCE_DIR) / "tests" / "data" / "fatorial" / nome; }

double media(const std::map<std::string, double>& m) {
    double s = 0;
    for (const auto& [k, v] : m) s += v;
    return s / static_cast<double>(m.size());
}

// The section-1 lines between its heading and section 2: label and value.
std::vector<std::pair<std::string, double>> secao1(const std::vector<std::string>& linhas) {
    std::vector<std::pair<std::string, double>> r;
    const int i = acharLinha(linhas, "1. Componentes de Variância ( REML Individual )");
    if (i < 0) return r;
    for (int k = i + 2; k < static_cast<int>(linhas.size()) && !linhas[static_cast<std::size_t>(k)].empty(); ++k) {
        // The label ends with "= " (17 characters; "é" takes two bytes).
        const std::string& l = linhas[static_cast<std::size_t>(k)];
        const std::size_t fim = l.find("= ") + 2;
        r.emplace_back(l.substr(0, fim), std::stod(l.substr(fim, 15)));
    }
    return r;
}

// The estimate lines of models 87 and 90 (with Vbloc, the lattice's) from
// the components and the general mean.
std::vector<std::pair<std::string, double>> estimativas(double Vgm, double Vgf, double Vcec, double Ve, double m,
                                                        bool latice = false, double Vbloc = 0.0) {
    const double Vf = Vgm + Vgf + Vcec + Vbloc + Ve;
    const double h2am = 4 * Vgm / Vf, h2af = 4 * Vgf / Vf, h2dom = 4 * Vcec / Vf;
    std::vector<std::pair<std::string, double>> r = {{"   Vgm         = ", Vgm},
                                                     {"   Vgf         = ", Vgf},
                                                     {"   Va          = ", 2 * (Vgm + Vgf)},
                                                     {"   Vcec        = ", Vcec}};
    if (latice) r.push_back({"   Vbloc       = ", Vbloc});
    r.insert(r.end(), {{"   Ve          = ", Ve},
                       {"   Vf          = ", Vf},
                       {"   h2am        = ", h2am},
                       {"   h2af        = ", h2af},
                       {"   c2cec       = ", Vcec / Vf},
                       {"   h2dom       = ", h2dom},
                       {"   h2a         = ", (h2am + h2af) / 2},
                       {"   h2g         = ", (h2am + h2af) / 2 + h2dom}});
    if (latice) r.push_back({"   c2bloc      = ", Vbloc / Vf});
    r.insert(r.end(), {{"   CVgp%       = ", 100 * std::sqrt(Vgm + Vgf + Vcec) / m},
                       {"   CVe%        = ", 100 * std::sqrt(Ve) / m},
                       {"   Média geral = ", m}});
    return r;
}

void conferirSecao1(const std::vector<std::string>& linhas, const std::vector<std::pair<std::string, double>>& esperado) {
    const auto s = secao1(linhas);
    ASSERT_EQ(s.size(), esperado.size());
    for (std::size_t k = 0; k < s.size(); ++k) {
        EXPECT_EQ(s[k].first, esperado[k].first);
        EXPECT_NEAR(s[k].second, esperado[k].second, kTolLinha * std::max(1.0, std::fabs(esperado[k].second)))
            << esperado[k].first;
    }
}

// A table of levels ranked by their values: order, code, g, u + g, Ganho and
// Nova Média (or Vgc and its running mean, `comMedia` false).
void conferirNiveis(const std::vector<std::string>& linhas, const std::string& titulo,
                    const std::map<std::string, double>& valores, double m, bool comMedia = true) {
    SCOPED_TRACE(titulo);
    std::vector<std::pair<std::string, double>> ordem(valores.begin(), valores.end());
    std::stable_sort(ordem.begin(), ordem.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    const auto t = apoio::linhasDaTabela(linhas, titulo);
    ASSERT_EQ(t.size(), ordem.size());
    double soma = 0;
    for (std::size_t r = 0; r < t.size(); ++r) {
        const auto c = campos(t[r]);
        soma += ordem[r].second;
        const double ganho = soma / static_cast<double>(r + 1);
        EXPECT_EQ(c[0], std::to_string(r + 1));
        EXPECT_EQ(c[1], ordem[r].first.substr(0, 7));
        EXPECT_NEAR(std::stod(c[2]), ordem[r].second, kTolTabela);
        if (comMedia) {
            ASSERT_EQ(c.size(), 6u) << t[r];
            EXPECT_NEAR(std::stod(c[3]), m + ordem[r].second, kTolTabela);
            EXPECT_NEAR(std::stod(c[4]), ganho, kTolTabela);
            EXPECT_NEAR(std::stod(c[5]), m + ganho, kTolTabela);
        } else {
            ASSERT_EQ(c.size(), 4u) << t[r];
            EXPECT_NEAR(std::stod(c[3]), ganho, kTolTabela);
        }
    }
}

// One record of the trial files: codes and value.
struct Registro {
    std::string macho, bloco, femea, cruzamento, blocoIncompleto;
    int arvore;
    double y;
};
std::vector<Registro> lerTrial(const fs::path& p, bool latice) {
    std::vector<Registro> r;
    const auto linhas = linhasDoArquivo(p);
    for (std::size_t k = 1; k < linhas.size(); ++k) {
        const auto c = campos(linhas[k]);
        Registro x;
        x.macho = c[1];
        x.bloco = c[2];
        x.femea = c[3];
        x.cruzamento = c[4];
        x.blocoIncompleto = latice ? c[5] : "";
        x.arvore = std::stoi(c[latice ? 6 : 5]);
        x.y = std::stod(c[latice ? 7 : 6]);
        r.push_back(x);
    }
    return r;
}

// The effects of the effect file, per group, by code.
std::vector<std::map<std::string, double>> efeitos(const fs::path& p) {
    std::vector<std::map<std::string, double>> g;
    for (const auto& l : linhasDoArquivo(p)) {
        if (l.rfind("Efeito ", 0) == 0) {
            g.emplace_back();
        } else if (l.size() > 16 && l != "Codigo      Efeito") {
            g.back()[campos(l.substr(0, 15))[0]] = std::stod(l.substr(16));
        }
    }
    return g;
}

// The individual table: every record ranked by a = A + C + ka e, with
// d = Q + kd e and g = a + d, e = y - (Q + A + C + B [+ P]). Effects read
// back from an effect file (four decimals) need the wider tolerance.
struct Efeitos {
    std::map<std::string, double> A, C, Q, B, P;
};
void conferirIndividuos(const std::vector<std::string>& linhas, const std::vector<Registro>& regs, const Efeitos& ef,
                        double ka, double kd, double m, const std::string& cabecalho, double tol = kTolTabela) {
    struct Linha {
        double a, d;
        const Registro* r;
    };
    std::vector<Linha> esperado;
    for (const auto& r : regs) {
        const double par = ef.A.at(r.macho) + ef.C.at(r.femea);
        double e = r.y - (ef.Q.at(r.cruzamento) + par + ef.B.at(r.bloco));
        if (!r.blocoIncompleto.empty()) e -= ef.P.at(r.blocoIncompleto);
        esperado.push_back({par + ka * e, ef.Q.at(r.cruzamento) + kd * e, &r});
    }
    std::stable_sort(esperado.begin(), esperado.end(), [](const Linha& x, const Linha& y) { return x.a > y.a; });
    const int titulo = acharLinha(linhas, "Seleção de Indivíduos");
    ASSERT_GE(titulo, 0);
    EXPECT_EQ(linhas[static_cast<std::size_t>(titulo + 3)],
              cabecalho + "          f          a        u+a      Ganho Nova Média          d          g");
    const auto t = apoio::linhasDaTabela(linhas, "Seleção de Indivíduos");
    ASSERT_EQ(t.size(), esperado.size());
    double soma = 0;
    for (std::size_t k = 0; k < t.size(); ++k) {
        const auto c = campos(t[k]);
        ASSERT_EQ(c.size(), 11u) << t[k];
        const Linha& x = esperado[k];
        soma += x.a;
        EXPECT_EQ(c[1], x.r->bloco);
        EXPECT_EQ(c[2], x.r->cruzamento);
        EXPECT_EQ(c[3], std::to_string(x.r->arvore));
        EXPECT_NEAR(std::stod(c[4]), x.r->y, 1e-9);
        EXPECT_NEAR(std::stod(c[5]), x.a, tol) << t[k];
        EXPECT_NEAR(std::stod(c[6]), m + x.a, tol);
        EXPECT_NEAR(std::stod(c[7]), soma / static_cast<double>(k + 1), tol);
        EXPECT_NEAR(std::stod(c[8]), m + soma / static_cast<double>(k + 1), tol);
        EXPECT_NEAR(std::stod(c[9]), x.d, tol) << t[k];
        EXPECT_NEAR(std::stod(c[10]), x.a + x.d, tol);
    }
}

// Runs model `modelo` on fixture `trial` in a scratch folder (REML, a tight
// tolerance, record 23 "S"); returns the folder.
void rodar(const PastaTemporaria& pasta, const std::string& modelo, const std::string& trial, char metodo = 'R',
           const std::vector<std::pair<int, std::string>>& registros = {}) {
    fs::copy_file(fixture(trial), pasta / trial);
    ArquivoParametros par;
    par[1] = trial;
    par[2] = modelo;
    par[4] = std::string(1, metodo);
    par[5] = "  1";
    par[7] = "0.3";
    par[8] = "0.1";
    par[9] = "0.1";
    par[10] = "0.1";
    par[12] = "0.1";
    par[16] = "P  1.00E-0011";
    par[17] = "10";
    par[23] = "S";
    for (const auto& [r, v] : registros) par[r] = v;
    par.gravar(pasta / "Tavoram.dad");
    const auto execucao = apoio::executarMotor(pasta.caminho(), "Tavoram.dad");
    ASSERT_EQ(execucao.status, 0) << execucao.erro;
}

// ---- the tests ----------------------------------------------------------------------

TEST(Fatorial, Model87EqualsTheIndependentPackage) {
    PastaTemporaria pasta;
    rodar(pasta, " 87", "modelo87.txt");
    const auto res = linhasDoArquivo(pasta / "modelo87_V01.Res");
    const double Vgm = 2.847407798980, Vgf = 0.359582961259, Vcec = 0.202749647446, Ve = 1.043416666019;
    const double m = media(kBlocos87), N = 120, Vf = Vgm + Vgf + Vcec + Ve, h2am = 4 * Vgm / Vf;
    conferirSecao1(res, estimativas(Vgm, Vgf, Vcec, Ve, m));
    EXPECT_NEAR(std::stod(apoio::linhaDoRotulo(res, "   h2am        = ").substr(36)), std::sqrt(32 * h2am / N), 1e-4);
    conferirNiveis(res, "Seleção de Machos ", kMachos87, m);
    conferirNiveis(res, "Seleção de Femeas ", kFemeas87, m);
    conferirNiveis(res, "Seleção pela CEC ", kCruzamentos87, m);
    std::map<std::string, double> vgc;
    for (const auto& [k, q] : kCruzamentos87) vgc[k] = m + q + kMachos87.at(k.substr(0, 2)) + kFemeas87.at(k.substr(2));
    conferirNiveis(res, "Seleção de Cruzamentos", vgc, m, false);
    const auto regs = lerTrial(pasta / "modelo87.txt", false);
    conferirIndividuos(res, regs, {kMachos87, kFemeas87, kCruzamentos87, kBlocos87, {}}, (Vgm + Vgf) / Ve,
                       3 * Vcec / Ve, m, "  Ordem   Bloco Familia  Árvore");

    // The second report: the given proportions the estimation left (each
    // component over Vf), the tables from the second solution's effects.
    const auto het = linhasDoArquivo(pasta / "modelo87_V01.Het");
    conferirSecao1(het, {{"   h2          = ", Vgm / Vf},
                         {"   c2          = ", Vgf / Vf},
                         {"   c21         = ", Vcec / Vf},
                         {"   Média geral = ", m}});
    const auto g = efeitos(pasta / "modelo87_Het_V01.Efe");
    ASSERT_EQ(g.size(), 3u);  // males, females, crosses: no blocks
    conferirNiveis(het, "Seleção de Machos ", g[0], m);
    conferirIndividuos(het, regs, {g[0], g[1], g[2], kBlocos87, {}}, (Vgm + Vgf) / Ve, 3 * Vcec / Ve, m,
                       "  Ordem   Bloco Familia  Árvore", kTolEfe);
}

TEST(Fatorial, Model90EqualsTheIndependentPackage) {
    PastaTemporaria pasta;
    rodar(pasta, " 90", "modelo90.txt");
    const auto res = linhasDoArquivo(pasta / "modelo90_V01.Res");
    const double Vgm = 0.418557486321, Vgf = 0.367724048843, Vcec = 0.620415372082, Vbloc = 0.703354882212,
                 Ve = 0.975210334116;
    const double m = media(kRepeticoes90), Vf = Vgm + Vgf + Vcec + Vbloc + Ve;
    conferirSecao1(res, estimativas(Vgm, Vgf, Vcec, Ve, m, true, Vbloc));
    conferirNiveis(res, "Seleção de Machos ", kMachos90, m);
    conferirNiveis(res, "Seleção de Femeas ", kFemeas90, m);
    conferirNiveis(res, "Seleção pela CEC ", kCruzamentos90, m);
    const auto regs = lerTrial(pasta / "modelo90.txt", true);
    // Each residual takes off its own incomplete block; the replicate heads
    // the block column.
    conferirIndividuos(res, regs, {kMachos90, kFemeas90, kCruzamentos90, kRepeticoes90, kBlocosIncompletos90},
                       (Vgm + Vgf) / Ve, 3 * Vcec / Ve, m, "  Ordem  Repet. Familia  Árvore");

    // The second report: five given lines, c22 fourth; ka subtracts c22 too.
    const auto het = linhasDoArquivo(pasta / "modelo90_V01.Het");
    conferirSecao1(het, {{"   h2          = ", Vgm / Vf},
                         {"   c2          = ", Vgf / Vf},
                         {"   c21         = ", Vcec / Vf},
                         {"   c22         = ", Vbloc / Vf},
                         {"   Média geral = ", m}});
    const auto g = efeitos(pasta / "modelo90_Het_V01.Efe");
    ASSERT_EQ(g.size(), 4u);  // males, females, crosses, incomplete blocks
    conferirIndividuos(het, regs, {g[0], g[1], g[2], kRepeticoes90, g[3]}, (Vgm + Vgf) / Ve, 3 * Vcec / Ve, m,
                       "  Ordem  Repet. Familia  Árvore", kTolEfe);
}

// Given proportions on the main run: four lines (five with the lattice's
// c22), and the given c22 enters kd always but ka only in the lattice.
TEST(Fatorial, GivenProportionsEnterKaAndKd) {
    struct Caso {
        const char* modelo;
        const char* trial;
        bool latice;
    };
    for (const Caso c : {Caso{" 87", "modelo87.txt", false}, Caso{" 90", "modelo90.txt", true}}) {
        SCOPED_TRACE(c.modelo);
        PastaTemporaria pasta;
        const double h2 = 0.3, c2 = 0.1, c21 = 0.1, c22 = 0.05;
        rodar(pasta, c.modelo, c.trial, 'B', {{10, "0.05"}, {23, "N"}});
        const std::string base = std::string("modelo") + (c.latice ? "90" : "87");
        const auto res = linhasDoArquivo(pasta / (base + "_V01.Res"));
        const auto g = efeitos(pasta / (base + "_V01.Efe"));
        // Groups: males, blocks, females, crosses (and incomplete blocks).
        ASSERT_EQ(g.size(), c.latice ? 5u : 4u);
        const double m = media(g[1]);
        std::vector<std::pair<std::string, double>> dadas = {
            {"   h2          = ", h2}, {"   c2          = ", c2}, {"   c21         = ", c21}};
        if (c.latice) dadas.push_back({"   c22         = ", c22});
        dadas.push_back({"   Média geral = ", m});
        conferirSecao1(res, dadas);
        const double ka = (h2 + c2) / (1 - h2 - c2 - c21 - (c.latice ? c22 : 0.0));
        const double kd = 3 * c21 / (1 - h2 - c2 - c21 - c22);
        conferirIndividuos(res, lerTrial(pasta / c.trial, c.latice),
                           {g[0], g[2], g[3], g[1], c.latice ? g[4] : std::map<std::string, double>{}}, ka, kd, m,
                           c.latice ? "  Ordem  Repet. Familia  Árvore" : "  Ordem   Bloco Familia  Árvore", kTolEfe);
    }
}

TEST(Fatorial, Model89EqualsTheIndependentPackage) {
    PastaTemporaria pasta;
    rodar(pasta, " 89", "modelo89.txt");
    const auto res = linhasDoArquivo(pasta / "modelo89_V01.Res");
    const double Va = 2.071571148659, Val = 0.480520244123, Vfm = 0.156396316560, Vfml = 0.219928357794,
                 Vparc = 0.303018050242, Ve = 0.943959718703;
    const double m = media(kBlocos89), Vf = Va + Val + Vfm + Vfml + Vparc + Ve, N = 144;
    conferirSecao1(res, {{"   Va          = ", Va},
                         {"   Val         = ", Val},
                         {"   Vfm         = ", Vfm},
                         {"   Vfml        = ", Vfml},
                         {"   Vparc       = ", Vparc},
                         {"   Ve          = ", Ve},
                         {"   Vf          = ", Vf},
                         {"   h2a         = ", Va / Vf},
                         {"   c2al        = ", Val / Vf},
                         {"   c2fm        = ", Vfm / Vf},
                         {"   c2fml       = ", Vfml / Vf},
                         {"   c2parc      = ", Vparc / Vf},
                         {"   Média geral = ", m}});
    EXPECT_NEAR(std::stod(apoio::linhaDoRotulo(res, "   h2a         = ").substr(36)), std::sqrt(8 * (Va / Vf) / N), 1e-4);
    conferirNiveis(res, "Selecao de Genotipos ( Aditivo )", kUnidades89, m);
    EXPECT_EQ(acharLinha(res, "Seleção de Indivíduos"), -1);

    // The second report prints what the first left in H2DADO, 0.75 Va/Ve, and
    // the proportions of the estimation; its table the second solution's A.
    const auto het = linhasDoArquivo(pasta / "modelo89_V01.Het");
    conferirSecao1(het, {{"   h2          = ", 0.75 * Va / Ve},
                         {"   c2          = ", Val / Vf},
                         {"   c21         = ", Vfm / Vf},
                         {"   c22         = ", Vfml / Vf},
                         {"   c24         = ", Vparc / Vf},
                         {"   Média geral = ", m}});
    const auto g = efeitos(pasta / "modelo89_Het_V01.Efe");
    ASSERT_EQ(g.size(), 5u);  // units, plots, factors 4, 5 and 6: no blocks
    conferirNiveis(het, "Selecao de Genotipos ( Aditivo )", g[0], m);
}

}  // namespace
