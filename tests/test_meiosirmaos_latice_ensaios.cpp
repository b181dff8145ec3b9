// Whole engine runs of the lattice half-sib progeny models 6, 15 and 10 on the
// 16-record trial of tests/data/meiosirmaos (4 families, 2 replicates split
// into 2 incomplete blocks each, 2 plants of a family per replicate), against
// the REML components and solutions of an independent mixed-model package
// (the script lme4_latice.R made the data files and the numbers kept here):
// section 1 by the models' formulas on those components, the parents ranked
// by A (twice the package's family effect, a record loading 0.5·A) and every
// record's a; model 6 with given proportions, its a, d, g and Ne recomputed
// from the solution of the mixed-model equations; the second report of the
// heterogeneous-variance run; the family-by-location cell of one family.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "test_ensaios_apoio.h"
#include "test_relatorio_apoio.h"
#include "test_runcontrol_apoio.h"

namespace {

namespace fs = std::filesystem;
using apoio::campos;
using apoio::PastaTemporaria;

// ---- the trial and the package's numbers ----------------------------------------

struct Registro {
    std::string familia, rep, parcela, bloco;
    int arvore;
    double y;
};

// The records of latice06.txt (latice15.txt holds the same records without
// the plot column).
std::vector<Registro> registros() {
    std::vector<Registro> r;
    std::ifstream f(fs::path(TAVORAM_SOURCE_DIR) / "tests/data/meiosirmaos/latice06.txt");
    std::string cabecalho;
    std::getline(f, cabecalho);
    std::string planta;
    Registro x;
    while (f >> planta >> x.familia >> x.rep >> x.parcela >> x.bloco >> x.arvore >> x.y) r.push_back(x);
    return r;
}

// A solution: the family effects A (the package's family effect times 2),
// the replicates B, the plots C and the incomplete blocks.
struct Solucao {
    std::map<std::string, double> A, B, C, Q;
};

// Model 6, REML (lme4_latice.R, "modelo 6").
const double VA6 = 4 * 1.5913652534, VPARC6 = 0.5734167894, VBLOC6 = 0.5332667267, VRES6 = 9.9999999363;
Solucao solucao6() {
    return {{{"F1", 2 * 0.9107531652}, {"F2", 2 * 0.2944553025}, {"F3", 2 * -0.4761979349}, {"F4", 2 * -0.7290105328}},
            {{"R1", 19}, {"R2", 21}},
            {{"F1R1", 0.2988733755},
             {"F1R2", 0.0292983970},
             {"F2R1", -0.1006983966},
             {"F2R2", 0.2067995031},
             {"F3R1", 0.0679547268},
             {"F3R2", -0.2395431729},
             {"F4R1", -0.2661297057},
             {"F4R2", 0.0034452728}},
            {{"I1", 0.1842989676}, {"I2", -0.1842989676}, {"I3", -0.1955236496}, {"I4", 0.1955236496}}};
}

// Model 15, REML ("modelo 15"): the incomplete blocks in the plot column.
const double VA15 = 4 * 1.8279826872, VBLOC15 = 0.7768275638, VRES15 = 10.1793234714;
Solucao solucao15() {
    return {{{"F1", 2 * 1.0548783511}, {"F2", 2 * 0.3035544818}, {"F3", 2 * -0.5125712469}, {"F4", 2 * -0.8458615860}},
            {{"R1", 19}, {"R2", 21}},
            {},
            {{"I1", 0.2504213542}, {"I2", -0.2504213542}, {"I3", -0.2972813543}, {"I4", 0.2972813543}}};
}

// Model 6 with h2 0.4, c2 0.1, c21 0.05 and phenotypic variance 10
// ("modelo 6, proporcoes dadas"): Va 4, residual 7.5.
Solucao solucao6Dada() {
    return {{{"F1", 1.4770737680}, {"F2", 0.4667278849}, {"F3", -0.7630241812}, {"F4", -1.1807774717}},
            {{"R1", 19}, {"R2", 21}},
            {{"F1R1", 0.6403428222},
             {"F1R2", 0.0981940618},
             {"F2R1", -0.2006734007},
             {"F2R2", 0.4340373431},
             {"F3R1", 0.1265993266},
             {"F3R2", -0.5081114172},
             {"F4R1", -0.5662687481},
             {"F4R2", -0.0241199878}},
            {{"I1", 0.2198347107}, {"I2", -0.2198347107}, {"I3", -0.2049586777}, {"I4", 0.2049586777}}};
}

// ---- running the engine ---------------------------------------------------------

// Runs `modelo` on a copy of the data file, REML ('R') or with the given
// proportions h2 0.4, c2 0.1, c21 0.05 and phenotypic variance 10, until
// the deviance changes by less than 1.0E-12, with acceleration (EM creeps
// on this small trial); with the heterogeneous-variance run when `segunda`.
apoio::Execucao rodar(const PastaTemporaria& pasta, int modelo, const std::string& dados, char metodo,
                      bool segunda = false) {
    fs::copy_file(fs::path(TAVORAM_SOURCE_DIR) / "tests/data/meiosirmaos" / dados, pasta / "ensaio.txt");
    runcontrol::ArquivoParametros p;
    p[1] = "ensaio.txt";
    p[2] = std::to_string(modelo);
    p[4] = std::string(1, metodo);
    p[5] = "  1";
    p[6] = "  1";
    p[7] = "0.4";
    p[8] = "0.1";
    p[9] = "0.05";
    p[16] = "D  1.00E-0012";
    p[17] = "10";
    p[23] = segunda ? "S" : "N";
    p[24] = "1.000";
    p.gravar(pasta / "Tavoram.dad");
    return apoio::executarMotor(pasta.caminho(), "Tavoram.dad");
}

double efeito(const std::map<std::string, double>& m, const std::string& k) {
    const auto i = m.find(k);
    return i == m.end() ? 0.0 : i->second;
}

// Every record's a = 0.5·A + h·(y - (((0.5·A + B) + C) + Q)) and
// d = h'·(y - (((B + a) + C) + Q)) from a solution (C empty: model 15).
struct Valores {
    double a, d;
};
Valores valores(const Registro& r, const Solucao& s, double h, double hd) {
    const double qA = 0.5 * efeito(s.A, r.familia);
    const double C = efeito(s.C, r.parcela), Q = efeito(s.Q, r.bloco), B = efeito(s.B, r.rep);
    const double a = qA + h * (r.y - (qA + B + C + Q));
    return {a, hd * (r.y - (B + a + C + Q))};
}

// The individuals' table against the records ranked by a (stable in record
// order): replicate, family, tree, f, a, u+a, Ganho, Nova Média, Ne from the
// families of the rows so far, and d, g when `comDG`.
void conferirIndividuos(const std::vector<std::string>& tabela, const std::vector<Registro>& rs, const Solucao& s,
                        double h, double hd, double media, bool comDG) {
    std::vector<size_t> ordem(rs.size());
    std::vector<Valores> v;
    for (size_t k = 0; k < rs.size(); ++k) {
        ordem[k] = k;
        v.push_back(valores(rs[k], s, h, hd));
    }
    std::stable_sort(ordem.begin(), ordem.end(), [&](size_t x, size_t y) { return v[x].a > v[y].a; });
    ASSERT_EQ(tabela.size(), rs.size());
    std::map<std::string, int> porFamilia;
    double soma = 0;
    for (size_t n = 0; n < ordem.size(); ++n) {
        SCOPED_TRACE("row " + std::to_string(n + 1));
        const Registro& r = rs[ordem[n]];
        const Valores& x = v[ordem[n]];
        const auto c = campos(tabela[n]);
        ASSERT_EQ(c.size(), comDG ? 12u : 10u);
        EXPECT_EQ(c[0], std::to_string(n + 1));
        EXPECT_EQ(c[1], r.rep);
        EXPECT_EQ(c[2], r.familia);
        EXPECT_EQ(c[3], std::to_string(r.arvore));
        soma += x.a;
        porFamilia[r.familia] += 1;
        const double N = static_cast<double>(n + 1);
        const double ne = apoio::tamanhoEfetivo(porFamilia);
        const double esperados[] = {r.y, x.a, x.a + media, soma / N, soma / N + media, ne, x.d, x.a + x.d};
        for (size_t j = 0; j < (comDG ? 8u : 6u); ++j) EXPECT_NEAR(std::stod(c[4 + j]), esperados[j], 1e-4) << j;
    }
}

// The parents' table: the families ranked by A.
void conferirGenitores(const std::vector<std::string>& tabela, const Solucao& s, double media) {
    std::vector<std::pair<std::string, double>> a(s.A.begin(), s.A.end());
    std::stable_sort(a.begin(), a.end(), [](const auto& x, const auto& y) { return x.second > y.second; });
    ASSERT_EQ(tabela.size(), a.size());
    double soma = 0;
    for (size_t n = 0; n < a.size(); ++n) {
        const auto c = campos(tabela[n]);
        ASSERT_EQ(c.size(), 5u);
        soma += a[n].second;
        EXPECT_EQ(c[1], a[n].first);
        EXPECT_NEAR(std::stod(c[2]), a[n].second, 1e-4);
        EXPECT_NEAR(std::stod(c[3]), soma / (n + 1), 1e-4);
        EXPECT_NEAR(std::stod(c[4]), soma / (n + 1) + media, 1e-4);
    }
}

// ---- the runs ---------------------------------------------------------------------

TEST(MeiosIrmaosLaticeExecucao, Model6AgainstTheMixedModelPackage) {
    PastaTemporaria pasta;
    const apoio::Execucao x = rodar(pasta, 6, "latice06.txt", 'R');
    ASSERT_EQ(x.status, 0) << x.erro;
    const auto l = apoio::linhasDoArquivo(pasta / "ensaio_V01.Res");
    const double Va = VA6, Vparc = VPARC6, Vbloc = VBLOC6, R = VRES6, m = 20, nb = 2, n = 2;
    const double Ve = R - 0.75 * Va, Vf = Va + Vparc + Ve + Vbloc;
    const double cvgp = 100 * std::sqrt(0.25 * Va) / m, cve = 100 * std::sqrt(R / n + Vparc) / m;
    const double h2mp = 0.25 * Va / (0.25 * Va + Vparc / nb + (0.75 * Va + Ve) / (n * nb));
    ensaios::conferirSecao1(l, {{"   Va          = ", Va},
                                {"   Vparc       = ", Vparc},
                                {"   Vbloc       = ", Vbloc},
                                {"   Ve          = ", Ve},
                                {"   Vf          = ", Vf},
                                {"   h2a         = ", Va / Vf},
                                {"   h2aj        = ", Va / (Va + Ve)},
                                {"   c2parc      = ", Vparc / Vf},
                                {"   c2bloc      = ", Vbloc / Vf},
                                {"   CVgi%       = ", 100 * std::sqrt(Va) / m},
                                {"   CVgp%       = ", cvgp},
                                {"   CVe%        = ", cve},
                                {"   CVr         = ", cvgp / cve},
                                {"   h2mp        = ", h2mp},
                                {"   h2ad        = ", 0.75 * Va / R},
                                {"   Acprog      = ", std::sqrt(h2mp)},
                                {"   Média geral = ", m}});
    EXPECT_NEAR(std::stod(apoio::linhaDoRotulo(l, "   h2a         = ").substr(36)), std::sqrt(32 * Va / Vf / 16), 1e-4);
    conferirIndividuos(apoio::linhasDaTabela(l, "Seleção de Indivíduos"), registros(), solucao6(), 0.75 * Va / R,
                       0.5 * Va / Ve, m, true);
    conferirGenitores(apoio::linhasDaTabela(l, "Seleção de Genitores"), solucao6(), m);
}

TEST(MeiosIrmaosLaticeExecucao, Model15AgainstTheMixedModelPackage) {
    PastaTemporaria pasta;
    const apoio::Execucao x = rodar(pasta, 15, "latice15.txt", 'R');
    ASSERT_EQ(x.status, 0) << x.erro;
    const auto l = apoio::linhasDoArquivo(pasta / "ensaio_V01.Res");
    const double Va = VA15, Vbloc = VBLOC15, R = VRES15, m = 20, nb = 2;
    const double Ve = R - 0.75 * Va, Vf = Va + Vbloc + Ve;
    const double h2mp = 0.25 * Va / (0.25 * Va + Ve / nb), pev = (1 - h2mp) * 0.25 * Va;
    ensaios::conferirSecao1(l, {{"   Va          = ", Va},
                                {"   Vbloc       = ", Vbloc},
                                {"   Ve          = ", Ve},
                                {"   Vf          = ", Vf},
                                {"   h2a         = ", Va / Vf},
                                {"   c2bloc      = ", Vbloc / Vf},
                                {"   h2mp        = ", h2mp},
                                {"   Acprog      = ", std::sqrt(h2mp)},
                                {"   CVgi%       = ", 100 * std::sqrt(Va) / m},
                                {"   CVgp%       = ", 100 * std::sqrt(0.25 * Va) / m},
                                {"   CVe%        = ", 100 * std::sqrt(R) / m},
                                {"   PEV         = ", pev},
                                {"   SEP         = ", std::sqrt(pev)},
                                {"   Média geral = ", m}});
    // The plot column holds the incomplete block: the records keep it as
    // their "plot", the individuals' values take it off as C.
    std::vector<Registro> rs = registros();
    for (Registro& r : rs) r.parcela = r.bloco;
    Solucao s = solucao15();
    s.C = s.Q;
    s.Q.clear();
    conferirIndividuos(apoio::linhasDaTabela(l, "Seleção de Indivíduos"), rs, s, 0.75 * Va / R, 0.5 * Va / Ve, m, true);
    conferirGenitores(apoio::linhasDaTabela(l, "Seleção de Genitores"), s, m);
}

// Model 10 on the same records, each replicate a location of its own: the
// incomplete blocks in the plot column, the family-by-replicate cells (model
// 6's plots) in the factor-4 column. Its fit is model 6's with the roles of
// the two random terms swapped (Vbloc is the incomplete blocks' component,
// Vint the cells'), and a record's a takes off the same two effects.
TEST(MeiosIrmaosLaticeExecucao, Model10IsModel6WithTheTermsSwapped) {
    PastaTemporaria pasta;
    const apoio::Execucao x = rodar(pasta, 10, "latice10.txt", 'R');
    ASSERT_EQ(x.status, 0) << x.erro;
    const auto l = apoio::linhasDoArquivo(pasta / "ensaio_V01.Res");
    const double Va = VA6, Vbloc = VBLOC6, Vint = VPARC6, R = VRES6;
    const double Ve = R - 0.75 * Va, Vf = Va + Vbloc + Ve + Vint;
    ensaios::conferirSecao1(l, {{"   Va          = ", Va},
                                {"   Vbloc       = ", Vbloc},
                                {"   Vint        = ", Vint},
                                {"   Ve          = ", Ve},
                                {"   Vf          = ", Vf},
                                {"   h2a         = ", Va / Vf},
                                {"   c2bloc      = ", Vbloc / Vf},
                                {"   c2int       = ", Vint / Vf},
                                {"   rgloc       = ", 0.25 * Va / (0.25 * Va + Vint)},
                                {"   Média geral = ", 20}});
    conferirIndividuos(apoio::linhasDaTabela(l, "Seleção de Indivíduos"), registros(), solucao6(), 0.75 * Va / R,
                       0.5 * Va / Ve, 20, true);
    conferirGenitores(apoio::linhasDaTabela(l, "Seleção de Genitores"), solucao6(), 20);
}

// A family-by-location cell (model 10's factor 4, model 13's factor 5)
// belongs to one family: a cell code met again with another family is an
// input error naming the line, not a merge of the two families' cells into
// one level.
TEST(MeiosIrmaosLaticeExecucao, CellOfTwoFamiliesIsAnInputError) {
    struct Caso {
        const char* modelo;
        std::string dados;
    };
    const std::vector<Caso> casos = {
        {" 10",
         "Planta Familia Rep Bloco Celula Arvore Altura\n"
         "P1 F1 R1 I1 L1 1 24\nP2 F2 R1 I1 L1 1 21\nP3 F1 R2 I2 L2 1 25\nP4 F2 R2 I2 L2 1 22\n"},
        {" 13",
         "Planta Familia Rep Parcela Bloco Celula Arvore Altura\n"
         "P1 F1 R1 P1 I1 L1 1 24\nP2 F2 R1 P2 I1 L1 1 21\nP3 F1 R2 P3 I2 L2 1 25\nP4 F2 R2 P4 I2 L2 1 22\n"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo);
        PastaTemporaria pasta;
        apoio::escreverArquivo(pasta / "latice.txt", c.dados);
        runcontrol::ArquivoParametros p;
        p[1] = "latice.txt";
        p[2] = c.modelo;
        p[5] = "  1";
        p.gravar(pasta / "Tavoram.dad");
        const apoio::Execucao x = apoio::executarMotor(pasta.caminho(), "Tavoram.dad");
        EXPECT_NE(x.status, 0);
        const std::string erro = apoio::textoDoArquivo(pasta / "latice.txt.Err");
        EXPECT_NE(erro.find("linha 3"), std::string::npos) << erro;
        EXPECT_NE(erro.find("\"L1\""), std::string::npos) << erro;
        EXPECT_NE(x.erro.find("linha 3"), std::string::npos) << x.erro;
    }
}

// Given proportions: section 1 holds h2, c2, c21 and the mean; a takes the
// weight 0.75·0.4 / (1 - 0.1 - 0.1 - 0.05) = 0.4, d the weight 0.5·Va / Ve
// of the given components, 2 / (7.5 - 3).
TEST(MeiosIrmaosLaticeExecucao, Model6WithGivenProportions) {
    PastaTemporaria pasta;
    const apoio::Execucao x = rodar(pasta, 6, "latice06.txt", 'B');
    ASSERT_EQ(x.status, 0) << x.erro;
    const auto l = apoio::linhasDoArquivo(pasta / "ensaio_V01.Res");
    ensaios::conferirSecao1(l, {{"   h2          = ", 0.4},
                                {"   c2          = ", 0.1},
                                {"   c21         = ", 0.05},
                                {"   Média geral = ", 20}});
    EXPECT_EQ(apoio::acharRotulo(l, "   Va          = "), -1);
    conferirIndividuos(apoio::linhasDaTabela(l, "Seleção de Indivíduos"), registros(), solucao6Dada(), 0.4, 2 / 4.5,
                       20, true);
    conferirGenitores(apoio::linhasDaTabela(l, "Seleção de Genitores"), solucao6Dada(), 20);
}

// The heterogeneous-variance run writes the model's report again on the .Het
// file: no section 1, the individuals' rows end with Ne. That run keeps the
// main run's components, so two plants of one family in one replicate (one
// plot, one incomplete block) still differ in a by 0.75·Va/residual times
// their difference in y. The main report's model section is the one written
// without the run.
TEST(MeiosIrmaosLaticeExecucao, SecondReportOfModels6And15) {
    struct Caso {
        int modelo;
        const char* dados;
        double h;
    };
    for (const Caso& c : {Caso{6, "latice06.txt", 0.75 * VA6 / VRES6}, Caso{15, "latice15.txt", 0.75 * VA15 / VRES15}}) {
        SCOPED_TRACE(c.modelo);
        PastaTemporaria com, sem;
        const apoio::Execucao x = rodar(com, c.modelo, c.dados, 'R', true);
        ASSERT_EQ(x.status, 0) << x.erro;
        ASSERT_EQ(rodar(sem, c.modelo, c.dados, 'R').status, 0);
        // The main report's model section, as written without that run.
        auto secao = [](const fs::path& arquivo) {
            const auto l = apoio::linhasDoArquivo(arquivo);
            const int t = apoio::acharLinha(l, apoio::TITULO1);
            return t < 0 ? std::vector<std::string>{} : std::vector<std::string>(l.begin() + t, l.end());
        };
        EXPECT_FALSE(secao(com / "ensaio_V01.Res").empty());
        EXPECT_EQ(secao(com / "ensaio_V01.Res"), secao(sem / "ensaio_V01.Res"));
        const auto het = apoio::linhasDoArquivo(com / "ensaio_V01.Het");
        EXPECT_EQ(apoio::acharLinha(het, apoio::TITULO1), -1);
        EXPECT_EQ(apoio::acharRotulo(het, "   Média geral = "), -1);
        const int t = apoio::acharLinha(het, "Seleção de Indivíduos");
        ASSERT_GT(t, 0);
        EXPECT_EQ(het[t - 4], apoio::TITULO2);
        EXPECT_EQ(het[t + 3], "  Ordem  Repet. Familia  Árvore          f          a        u+a      Ganho Nova Média"
                              "         Ne");
        const auto tabela = apoio::linhasDaTabela(het, "Seleção de Indivíduos");
        ASSERT_EQ(tabela.size(), 16u);
        std::map<std::string, std::vector<std::pair<double, double>>> porParcela;  // (y, a) by replicate and family
        for (const std::string& linha : tabela) {
            const auto f = campos(linha);
            ASSERT_EQ(f.size(), 10u);
            porParcela[f[1] + f[2]].push_back({std::stod(f[4]), std::stod(f[5])});
        }
        ASSERT_EQ(porParcela.size(), 8u);
        for (const auto& [parcela, p] : porParcela) {
            ASSERT_EQ(p.size(), 2u);
            EXPECT_NEAR(p[0].second - p[1].second, c.h * (p[0].first - p[1].first), 2e-4) << parcela;
        }
        EXPECT_GE(apoio::acharLinha(het, "Seleção com Sobreposição de Gerações"), 0);
    }
}

}  // namespace
