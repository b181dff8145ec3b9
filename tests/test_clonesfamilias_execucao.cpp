// The clone, family and population models through the whole engine. Models
// 182, 187, 188 and 191 solve the same equations on one reader's columns
// (fixed blocks, and the family, plot and factor-4 effects), so one
// unbalanced clonal trial, tests/data/clones/182_clonal.txt, and one REML fit
// of an independent package (lme4; 182_lme4.R there made the trial and the
// numbers kept below) give all four sections 1, their rankings, 187's block
// table and the .Fam files. 191 prints 187's report after its section 1.
// The heterogeneous-variance run of 182: the second report's proportions are
// those of the first run, its rankings and the _Het_ .Fam carry the second
// solution (its .Efe). A clone met in a second family (182), a family in a
// second population (188) and a genotype in a second population (193) are
// input errors naming the line; 193's third table adds the printed effects
// of its first two.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "test_fatorial_apoio.h"
#include "test_runcontrol_apoio.h"

namespace {

namespace fs = std::filesystem;

// ---- the REML fit of lme4 (182_lme4.R, 182_lme4.txt) -----------------------------------

const double kVfam = 1.248720318340, kVparc = 0.511601145019, kVclone = 0.759088651204, kVe = 0.497672186076;
const std::map<std::string, double> kBlocos = {{"B1", 25.3501530867}, {"B2", 24.3461147813}, {"B3", 24.8480344616}};
const std::map<std::string, double> kFamilias = {{"F1", 0.426310232350},  {"F2", 0.812880721761},
                                                 {"F3", 0.220687329613},  {"F4", -1.907374948520},
                                                 {"F5", 0.160316622688},  {"F6", 0.287180042112}};
const std::map<std::string, double> kClones = {
    {"F1C1", 0.1557151733877},  {"F1C2", -0.5838353327582}, {"F1C3", 0.6872712715261},  {"F2C1", 0.0432771210571},
    {"F2C2", -0.2081353792539}, {"F2C3", 0.1965311088077},  {"F2C4", 0.4624718522573},  {"F3C1", -0.0561270173432},
    {"F3C2", 0.1902813551185},  {"F4C1", -1.2902913346744}, {"F4C2", -0.7187671373384}, {"F4C3", -0.2227638880215},
    {"F4C4", 1.7321531033992},  {"F4C5", -0.6598110975708}, {"F5C1", 0.6616511454731},  {"F5C2", 0.7597786612137},
    {"F5C3", -1.3239744140787}, {"F6C1", 0.5536931408090},  {"F6C2", 0.3971080614849},  {"F6C3", -0.7392218449191},
    {"F6C4", -0.0370045485741}};
const int kRegistros = 112;

fs::path fixture(const std::string& nome) { return fs::path(TAVORAM_SOURCE_DIR) / "tests" / "data" / "clones" / nome; }

// The family of a clone: its code's first two characters.
std::string familia(const std::string& clone) { return clone.substr(0, 2); }

// Runs model `modelo` on the data file `dados` of the folder: REML (or
// `metodo`), proportions 0.3, 0.1, 0.1 to start from, a tight tolerance,
// records changed by `registros`.
apoio::Execucao rodar(const apoio::PastaTemporaria& pasta, const std::string& modelo, const std::string& dados,
                      const std::vector<std::pair<int, std::string>>& registros = {}) {
    runcontrol::ArquivoParametros par;
    par[1] = dados;
    par[2] = modelo;
    par[5] = "  1";
    par[7] = "0.3";
    par[8] = "0.1";
    par[9] = "0.1";
    par[16] = "P  1.00E-0011";
    par[17] = "10";
    for (const auto& [r, v] : registros) par[r] = v;
    par.gravar(pasta / "Tavoram.dad");
    return apoio::executarMotor(pasta.caminho(), "Tavoram.dad");
}

// The trial run by a model: the folder keeps every output.
struct Ensaio {
    apoio::PastaTemporaria pasta;
    apoio::Execucao execucao;
    std::vector<std::string> res;
    Ensaio(const std::string& modelo, const std::vector<std::pair<int, std::string>>& registros = {}) {
        fs::copy_file(fixture("182_clonal.txt"), pasta / "182_clonal.txt");
        execucao = rodar(pasta, modelo, "182_clonal.txt", registros);
        res = apoio::linhasDoArquivo(pasta / "182_clonal_V01.Res");
    }
};

double mediaGeral() { return fatorialApoio::media(kBlocos); }

// A family's effect plus each of its clones'.
std::map<std::string, double> clonesMaisFamilias() {
    std::map<std::string, double> r;
    for (const auto& [c, q] : kClones) r[c] = kFamilias.at(familia(c)) + q;
    return r;
}

// The .Fam file's first lines: each family's code and A + m, in the order of
// the family table.
void conferirFam(const fs::path& arquivo, const std::map<std::string, double>& efeitos, double m, double tol) {
    const auto fam = apoio::linhasDoArquivo(arquivo);
    ASSERT_GE(fam.size(), efeitos.size());
    std::size_t k = 0;
    for (const auto& [codigo, a] : efeitos) {  // F1..F6: table order and code order agree
        const auto c = apoio::campos(fam[k++]);
        ASSERT_EQ(c.size(), 2u);
        EXPECT_EQ(c[0], codigo);
        EXPECT_NEAR(std::stod(c[1]), a + m, tol) << codigo;
    }
}

// ---- models 182 and 188 --------------------------------------------------------------------

TEST(ClonesFamiliasMotor, Models182And188EqualTheIndependentPackage) {
    const double m = mediaGeral();
    const double Vf = kVfam + kVparc + kVe + kVclone, h2 = kVfam / Vf;
    const double fst = kVfam / (kVfam + 2 * kVclone);
    struct Caso {
        const char* modelo;
        std::vector<std::pair<std::string, double>> secao1;
        const char *dentro, *total;
    };
    const Caso casos[] = {
        {"182",
         {{"   Vfam        = ", kVfam},
          {"   Vbloc       = ", kVparc},
          {"   Vclon/fam   = ", kVclone},
          {"   Ve          = ", kVe},
          {"   Vf          = ", Vf},
          {"   h2fam       = ", h2},
          {"   c2bloc      = ", kVparc / Vf},
          {"   c2clon/fam  = ", kVclone / Vf},
          {"   CVgi%       = ", 100 * std::sqrt(kVfam) / m},
          {"   CVe%        = ", 100 * std::sqrt(kVe) / m},
          {"   Média geral = ", m}},
         "Seleção de Clones dentro Famílias", "Seleção de Clones + Familias"},
        {"188",
         {{"   Vpop        = ", kVfam},
          {"   Vint        = ", kVparc},
          {"   Vfam/pop    = ", kVclone},
          {"   Ve          = ", kVe},
          {"   Vf          = ", Vf},
          {"   h2pop       = ", h2},
          {"   c2int       = ", kVparc / Vf},
          {"   c2fam/pop    = ", kVclone / Vf},
          {"   CVgi%       = ", 100 * std::sqrt(kVfam) / m},
          {"   CVe%        = ", 100 * std::sqrt(kVe) / m},
          {"   Média geral = ", m},
          {"   Fst         = ", fst},
          {"% dentro pop   = ", (1 - fst) / (1 + fst)},
          {"% entre pop    = ", 2 * fst / (1 + fst)},
          {"rgloc          = ", kVclone / (kVclone + kVparc)}},
         "Seleção de Famílias dentro de Pop", "Seleção de Pop + Familias"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo);
        Ensaio e(c.modelo);
        ASSERT_EQ(e.execucao.status, 0) << e.execucao.erro;
        EXPECT_EQ(apoio::textoDoArquivo(e.pasta / "182_clonal.txt.Err"), "");
        fatorialApoio::conferirSecao1(e.res, c.secao1);
        // h2's standard error over the records, from the printed h2.
        const std::string linhaH2 = e.res[static_cast<std::size_t>(apoio::acharRotulo(e.res, c.secao1[5].first))];
        ASSERT_EQ(linhaH2.substr(32, 4), " +- ");
        EXPECT_NEAR(std::stod(linhaH2.substr(36)), std::sqrt(8 * h2 / kRegistros), 1e-4);
        fatorialApoio::conferirNiveis(e.res, c.dentro, kClones, m);
        fatorialApoio::conferirNiveis(e.res, c.total, clonesMaisFamilias(), m);
        conferirFam(e.pasta / "182_clonal_V01.Fam", kFamilias, m, 2e-4);
    }
}

// ---- models 187 and 191 --------------------------------------------------------------------

TEST(ClonesFamiliasMotor, Models187And191EqualTheIndependentPackage) {
    const double m = mediaGeral();
    const double Vf = kVfam + kVparc + kVe, VfGenitor = kVparc + kVclone + kVe;
    const double fst = kVfam / kVclone, va0 = 0.5 * kVclone, vad = (1 - fst) * va0, vat = (1 + fst) * va0;
    Ensaio e187("187"), e191("191");
    for (const Ensaio* e : {&e187, &e191}) {
        ASSERT_EQ(e->execucao.status, 0) << e->execucao.erro;
        EXPECT_EQ(apoio::textoDoArquivo(e->pasta / "182_clonal.txt.Err"), "");
    }
    fatorialApoio::conferirSecao1(e187.res, {{"   Var(F2)     = ", kVfam},
                                             {"   Vparc       = ", kVparc},
                                             {"   Var(Pais)   = ", kVclone},
                                             {"   Ve          = ", kVe},
                                             {"   Vf          = ", Vf},
                                             {"   Vf-genitor = ", VfGenitor},
                                             {"   h2F2        = ", kVfam / Vf},
                                             {"   h2Pais      = ", kVclone / VfGenitor},
                                             {"   CV1%        = ", 100 * std::sqrt(kVfam) / m},
                                             {"   CVe%        = ", 100 * std::sqrt(kVe) / m},
                                             {"   Média geral = ", m},
                                             {"   Fst         = ", fst},
                                             {"   Va0         = ", va0},
                                             {"   Vad         = ", vad},
                                             {"   h2ad pop    = ", vad / kVe},
                                             {"   VaT         = ", vat},
                                             {"   h2aT        = ", vat / Vf}});
    fatorialApoio::conferirSecao1(e191.res, {{"   Var(F1)     = ", kVfam},
                                             {"   Vparc       = ", kVparc},
                                             {"   Var(Pais)   = ", kVclone},
                                             {"   Ve          = ", kVe},
                                             {"   Vf          = ", Vf},
                                             {"   Vf-genitor = ", VfGenitor},
                                             {"   Vdom        = ", kVfam - 0.5 * kVclone},
                                             {"   h2Fi        = ", kVfam / Vf},
                                             {"   h2Pais      = ", kVclone / VfGenitor},
                                             {"   CV1%        = ", 100 * std::sqrt(kVfam) / m},
                                             {"   CVe%        = ", 100 * std::sqrt(kVe) / m},
                                             {"   Média geral = ", m}});

    // The block solutions in the order of the block table (B1, B2, B3).
    const int t = apoio::acharLinha(e187.res, "Ef. Fixo     Media");
    ASSERT_GE(t, 0);
    int k = t + 1;
    for (const auto& [codigo, b] : kBlocos) {
        const auto c = apoio::campos(e187.res[static_cast<std::size_t>(k++)]);
        ASSERT_EQ(c.size(), 2u);
        EXPECT_EQ(c[0], codigo);
        EXPECT_NEAR(std::stod(c[1]), b, 2e-4);
    }
    // The populations ranked on A: e1 and u + e1, no gain.
    std::vector<std::pair<std::string, double>> ordem(kFamilias.begin(), kFamilias.end());
    std::stable_sort(ordem.begin(), ordem.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    const auto linhas = apoio::linhasDaTabela(e187.res, "Efeito Aleatorio 1 ");
    ASSERT_EQ(linhas.size(), ordem.size());
    for (std::size_t r = 0; r < linhas.size(); ++r) {
        const auto c = apoio::campos(linhas[r]);
        ASSERT_EQ(c.size(), 4u) << linhas[r];
        EXPECT_EQ(c[0], std::to_string(r + 1));
        EXPECT_EQ(c[1], ordem[r].first);
        EXPECT_NEAR(std::stod(c[2]), ordem[r].second, 2e-4);
        EXPECT_NEAR(std::stod(c[3]), m + ordem[r].second, 2e-4);
    }
    conferirFam(e187.pasta / "182_clonal_V01.Fam", kFamilias, m, 2e-4);

    // 191 after its section 1: 187's bytes.
    const int t191 = apoio::acharLinha(e191.res, "Ef. Fixo     Media");
    ASSERT_GE(t191, 0);
    EXPECT_EQ(std::vector<std::string>(e191.res.begin() + t191 - 2, e191.res.end()),
              std::vector<std::string>(e187.res.begin() + t - 2, e187.res.end()));
}

// ---- the heterogeneous-variance run of 182 ---------------------------------------------------

// The second report, appended to the .Het file after the per-genotype table:
// section 1 with the proportions the first run left (each component of the
// lme4 fit over their sum with the residual) and the mean of the first run;
// both rankings on the second solution's Q and A + Q (its .Efe); the
// _Het_ .Fam holds the second solution's A + m.
TEST(ClonesFamiliasMotor, Model182SecondReportAndItsFamFile) {
    const double m = mediaGeral();
    Ensaio e("182", {{23, "S"}});
    ASSERT_EQ(e.execucao.status, 0) << e.execucao.erro;
    EXPECT_EQ(apoio::textoDoArquivo(e.pasta / "182_clonal.txt.Err"), "");
    const auto het = apoio::linhasDoArquivo(e.pasta / "182_clonal_V01.Het");
    const int inicio = apoio::acharLinha(het, "1. Componentes de Variância por Genótipo ( REML Individual )");
    const int secao1 = apoio::acharLinha(het, apoio::TITULO1);
    ASSERT_GE(inicio, 0);
    ASSERT_GT(secao1, inicio);
    const std::vector<std::string> segunda(het.begin() + secao1 - 2, het.end());
    const double soma = kVfam + kVparc + kVclone + kVe;
    fatorialApoio::conferirSecao1(segunda, {{"   h2          = ", kVfam / soma},
                                            {"   c2          = ", kVparc / soma},
                                            {"   c21         = ", kVclone / soma},
                                            {"   Média geral = ", m}});

    // The second solution: families (group 1) and clones (group 3).
    const auto efeitos = fatorialApoio::efeitos(e.pasta / "182_clonal_Het_V01.Efe");
    ASSERT_EQ(efeitos.size(), 3u);
    const auto& A = efeitos[0];
    const auto& Q = efeitos[2];
    ASSERT_EQ(A.size(), kFamilias.size());
    ASSERT_EQ(Q.size(), kClones.size());
    std::map<std::string, double> total;
    bool outraSolucao = false;
    for (const auto& [c, q] : Q) {
        total[c] = A.at(familia(c)) + q;
        outraSolucao = outraSolucao || std::fabs(q - kClones.at(c)) > 1e-3;
    }
    EXPECT_TRUE(outraSolucao);  // the families' residual variances differ
    // The .Efe effects carry 4 decimals: the running means within 1e-4.
    fatorialApoio::conferirNiveis(segunda, "Seleção de Clones dentro Famílias", Q, m, true, 1.5e-4);
    fatorialApoio::conferirNiveis(segunda, "Seleção de Clones + Familias", total, m, true, 2e-4);
    conferirFam(e.pasta / "182_clonal_Het_V01.Fam", A, m, 1.5e-4);
}

// ---- levels tied to one owner ---------------------------------------------------------------

// A clone met again under another family (182), a family under another
// population (188, the same columns) and a genotype under another population
// (193, the population in the factor-4 column): an input error naming the
// line where the second version appears, and no report.
TEST(ClonesFamiliasMotor, LevelWithASecondOwnerIsAnInputError) {
    struct Caso {
        const char* modelo;
        std::string dados;
        const char* texto;
    };
    const std::string clonal = apoio::textoDoArquivo(fixture("182_clonal.txt"));
    const std::string linha = std::to_string(kRegistros + 2);
    const std::string genotipos =
        "Ind Gen Bloco Parcela Pop Blc Int Arv Y\n"
        "I1 G1 B1 P1 PA K1 X1 1 10.1\nI2 G2 B1 P2 PB K1 X2 1 11.3\nI3 G1 B2 P3 PA K2 X1 1 10.7\n"
        "I4 G2 B2 P4 PA K2 X2 1 11.0\nI5 G3 B2 P5 PB K2 X1 1 9.8\n";
    const Caso casos[] = {
        {"182", clonal + "X1 F2 B1 B1F2 F1C1 1 25.0\n",
         "o indivíduo \"F1C1\" tem aqui família \"F2\", mas no seu primeiro registro família \"F1\"; dê a cada "
         "indivíduo um código próprio dentro da sua família, como F03I2"},
        {"188", clonal + "X1 F2 B1 B1F2 F1C1 1 25.0\n",
         "o indivíduo \"F1C1\" tem aqui família \"F2\", mas no seu primeiro registro família \"F1\"; dê a cada "
         "indivíduo um código próprio dentro da sua família, como F03I2"},
        {"193", genotipos,
         "a família \"G2\" tem aqui população \"PA\", mas no seu primeiro registro população \"PB\"; dê a cada "
         "família um código próprio dentro da sua população, como P1F03"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo);
        apoio::PastaTemporaria pasta;
        apoio::escreverArquivo(pasta / "dados.txt", c.dados);
        const auto execucao = rodar(pasta, c.modelo, "dados.txt");
        EXPECT_NE(execucao.status, 0);
        const std::string esperado =
            std::string("Erro no arquivo dados.txt, linha ") + (std::string(c.modelo) == "193" ? "5" : linha) + ": " + c.texto;
        EXPECT_EQ(apoio::linhasDoArquivo(pasta / "dados.txt.Err"), std::vector<std::string>{esperado});
        EXPECT_NE(execucao.erro.find(esperado), std::string::npos) << execucao.erro;
        EXPECT_EQ(pasta.arquivos().count("dados_V01.Fam"), 0u);
    }
}

// ---- model 193 through the engine ------------------------------------------------------------

// Five genotypes of two populations, two blocks (random blocks and
// interaction levels beside them), given proportions: the third table's
// value of each genotype is the sum of its printed e1 and its population's
// printed e4, its u + e1 + e4 that sum plus the mean; every genotype and
// population is listed once.
TEST(ClonesFamiliasMotor, Model193AddsTheGenotypeAndItsPopulation) {
    apoio::PastaTemporaria pasta;
    std::string dados = "Ind Gen Bloco Parcela Pop Blc Int Arv Y\n";
    const char* gen[5] = {"G1", "G2", "G3", "G4", "G5"};
    const char* pop[5] = {"PA", "PB", "PA", "PB", "PA"};
    const double y[2][5][2] = {{{10.2, 10.9}, {12.1, 11.4}, {9.3, 9.9}, {11.8, 12.6}, {10.4, 11.2}},
                               {{10.8, 11.5}, {12.9, 12.0}, {9.6, 10.5}, {12.3, 12.2}, {11.1, 11.7}}};
    int i = 0;
    for (int b = 0; b < 2; ++b)
        for (int g = 0; g < 5; ++g)
            for (int k = 0; k < 2; ++k) {
                char l[128];
                std::snprintf(l, sizeof l, "I%d %s B%d B%dP%d %s K%d X%d%d %d %.1f\n", ++i, gen[g], b + 1, b + 1,
                              g + 1, pop[g], b + 1, g % 2 + 1, b + 1, k + 1, y[b][g][k]);
                dados += l;
            }
    apoio::escreverArquivo(pasta / "dados.txt", dados);
    const auto execucao =
        rodar(pasta, "193", "dados.txt", {{4, "B"}, {7, "0.3"}, {8, "0.1"}, {9, "0.2"}, {10, "0.05"}, {12, "0.05"}});
    ASSERT_EQ(execucao.status, 0) << execucao.erro;
    EXPECT_EQ(apoio::textoDoArquivo(pasta / "dados.txt.Err"), "");
    const auto res = apoio::linhasDoArquivo(pasta / "dados_V01.Res");
    const double m = apoio::valorDoRotulo(res, "   Média geral = ");
    const auto e1 = fatorialApoio::valoresDaTabela(res, "Efeito Genot dentro Pop");
    const auto e4 = fatorialApoio::valoresDaTabela(res, "Seleção de Pop");
    const auto total = apoio::linhasDaTabela(res, "Seleção de Gen/Pop + Pop");
    ASSERT_EQ(e1.size(), 5u);
    ASSERT_EQ(e4.size(), 2u);
    ASSERT_EQ(total.size(), 5u);
    double anterior = INFINITY;
    for (const auto& l : total) {
        const auto c = apoio::campos(l);
        ASSERT_EQ(c.size(), 4u) << l;
        const int g = c[1][1] - '1';
        const double v = std::stod(c[2]);
        EXPECT_NEAR(v, e1.at(c[1]) + e4.at(pop[g]), 1.5e-4) << l;
        EXPECT_NEAR(std::stod(c[3]), v + m, 1.5e-4) << l;
        EXPECT_LE(v, anterior) << l;
        anterior = v;
    }
}

}  // namespace
