// The F3/S1 lines (models 59, 60, 61) and the provenance test (model 24)
// through the whole engine. On the balanced trial of apoio REML equals the
// ANOVA estimates, the block effects are the block means, the family effects
// the family means shrunk by one factor and the plot effects the plot means'
// residuals shrunk by another, so every value of the reports of 59 and 24
// (with and without plots: 60 reads the trial without its plot column)
// follows in closed form. Model 61 is checked against one REML fit of an
// independent package (lme4) on a trial of five populations,
// tests/data/linhagens/61_populacoes.txt (61_lme4.R there made the trial and
// the numbers kept below). The heterogeneous-variance run's second reports,
// and a line met in a second population, which is an input error of 61.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "test_fatorial_apoio.h"
#include "test_linhagens_apoio.h"
#include "test_relatorio_apoio.h"
#include "test_runcontrol_apoio.h"

namespace {

namespace fs = std::filesystem;
using apoio::linhasDaTabela;
using apoio::valorDoRotulo;

// ---- the balanced trial in closed form ------------------------------------------------------

// The solution of the balanced trial for its components: blocks at their
// means, A(f) = Va / (Va + Vparc/nb + Ve/(n nb)) (mean_f - m), and where
// there are plots C(f, b) = n Vparc / (n Vparc + Ve) (mean_fb - mean_b - A(f)).
struct Solucao {
    double m;
    double A[apoio::FAM], B[apoio::NB], C[apoio::FAM][apoio::NB];
};
Solucao solucao(double Va, double Vp, double Ve) {
    const int F = apoio::FAM, nb = apoio::NB, n = apoio::NPL;
    Solucao s{};
    double mf[apoio::FAM] = {}, mp[apoio::FAM][apoio::NB] = {}, total = 0;
    for (int f = 0; f < F; ++f)
        for (int b = 0; b < nb; ++b)
            for (int k = 0; k < n; ++k) {
                const double y = apoio::Y[f][b][k];
                total += y;
                mf[f] += y / (nb * n);
                s.B[b] += y / (F * n);
                mp[f][b] += y / n;
            }
    s.m = total / (F * nb * n);
    const double fator = Va / (Va + Vp / nb + Ve / (n * nb)), lambda = n * Vp / (n * Vp + Ve);
    for (int f = 0; f < F; ++f) {
        s.A[f] = fator * (mf[f] - s.m);
        for (int b = 0; b < nb; ++b) s.C[f][b] = lambda * (mp[f][b] - s.B[b] - s.A[f]);
    }
    return s;
}

// The individuals' table of the trial: every record once, a descending, each
// a = A(f) + w (y - (A(f) + B(b) + C(f, b))) identified by its block, family
// and tree, with u+a and the running Ganho.
void conferirIndividuos(const std::vector<std::string>& res, const std::string& titulo, const Solucao& s, double w) {
    SCOPED_TRACE(titulo);
    const auto t = linhasDaTabela(res, titulo);
    ASSERT_EQ(t.size(), 16u);
    std::set<std::tuple<int, int, int>> vistos;
    double anterior = INFINITY, soma = 0;
    for (std::size_t r = 0; r < t.size(); ++r) {
        const auto c = apoio::campos(t[r]);
        ASSERT_EQ(c.size(), 9u) << t[r];
        const int b = std::stoi(c[1].substr(1)) - 1, f = std::stoi(c[2].substr(1)) - 1, k = std::stoi(c[3]) - 1;
        const double y = apoio::Y[f][b][k];
        EXPECT_NEAR(std::stod(c[4]), y, 1e-9);
        const double a = s.A[f] + w * (y - (s.A[f] + s.B[b] + s.C[f][b]));
        const double impresso = std::stod(c[5]);
        EXPECT_NEAR(impresso, a, 2e-4) << t[r];
        EXPECT_NEAR(std::stod(c[6]), s.m + a, 2e-4);
        EXPECT_LE(impresso, anterior);
        anterior = impresso;
        soma += a;
        EXPECT_NEAR(std::stod(c[7]), soma / static_cast<double>(r + 1), 2e-4);
        vistos.insert({f, b, k});
    }
    EXPECT_EQ(vistos.size(), 16u);
}

// A table of families ranked by their values: Ordem, code, the value,
// [u + value,] Ganho and Nova Média.
void conferirFamilias(const std::vector<std::string>& res, const std::string& titulo,
                      const std::map<std::string, double>& valores, double m, bool comMedia, double tol = 2e-4) {
    SCOPED_TRACE(titulo);
    std::vector<std::pair<std::string, double>> ordem(valores.begin(), valores.end());
    std::stable_sort(ordem.begin(), ordem.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    const auto t = linhasDaTabela(res, titulo);
    ASSERT_EQ(t.size(), ordem.size());
    double soma = 0;
    for (std::size_t r = 0; r < t.size(); ++r) {
        const auto c = apoio::campos(t[r]);
        ASSERT_EQ(c.size(), comMedia ? 6u : 5u) << t[r];
        soma += ordem[r].second;
        const double ganho = soma / static_cast<double>(r + 1);
        EXPECT_EQ(c[0], std::to_string(r + 1));
        EXPECT_EQ(c[1], ordem[r].first.substr(0, 7));
        EXPECT_NEAR(std::stod(c[2]), ordem[r].second, tol);
        std::size_t k = 3;
        if (comMedia) { EXPECT_NEAR(std::stod(c[k++]), m + ordem[r].second, tol); }
        EXPECT_NEAR(std::stod(c[k++]), ganho, tol);
        EXPECT_NEAR(std::stod(c[k]), m + ganho, tol);
    }
}

std::map<std::string, double> familias(const Solucao& s) {
    std::map<std::string, double> r;
    for (int f = 0; f < apoio::FAM; ++f) r["M" + std::to_string(f + 1)] = s.A[f];
    return r;
}

// Runs `modelo` on the folder's data file: REML from h2 0.4, c2 0.1 (c21 0.1
// for a population component, which would stay at 0 started there), a tight
// tolerance, and the records of `outros`.
apoio::Execucao rodar(const apoio::PastaTemporaria& pasta, int modelo, const std::string& dados,
                      const std::vector<std::pair<int, std::string>>& outros = {}) {
    runcontrol::ArquivoParametros par;
    par[1] = dados;
    par[2] = std::to_string(modelo);
    par[5] = "  1";
    par[9] = "0.1";
    par[16] = "D  1.00E-0012";
    for (const auto& [r, v] : outros) par[r] = v;
    par.gravar(pasta / "Tavoram.dad");
    return apoio::executarMotor(pasta.caminho(), "Tavoram.dad");
}

// The weight of an individuals' table read back from its plants: two plants
// of one plot (block and family; the plot of 61 is its line in a block) share
// their fitted effects, so their values differ by w (y1 - y2). Every pair
// whose observations differ by 2 or more gives w within the table's rounding.
void conferirPeso(const std::vector<std::string>& linhas, const std::string& titulo, double w, bool comPopulacao) {
    SCOPED_TRACE(titulo);
    std::map<std::string, std::vector<std::pair<double, double>>> parcelas;  // (y, a) by block and family
    for (const auto& l : linhasDaTabela(linhas, titulo)) {
        const auto c = apoio::campos(l);
        const std::size_t y = comPopulacao ? 5 : 4;
        parcelas[c[1] + " " + c[2]].push_back({std::stod(c[y]), std::stod(c[y + 1])});
    }
    int pares = 0;
    for (const auto& [parcela, plantas] : parcelas)
        for (std::size_t i = 0; i < plantas.size(); ++i)
            for (std::size_t j = i + 1; j < plantas.size(); ++j) {
                const double dy = plantas[i].first - plantas[j].first;
                if (std::fabs(dy) < 2) continue;
                EXPECT_NEAR((plantas[i].second - plantas[j].second) / dy, w, 1e-4) << parcela;
                ++pares;
            }
    EXPECT_GE(pares, 3);
}

// ---- model 59 and model 24: the trial with plots ----------------------------------------------

// Model 59: the ANOVA's components and every ratio of section 1 from them;
// the plants weighed by 0.5 Va / Ve, the lines by their shrunk means (in the
// order 3, 1, 2, 4).
TEST(LinhagensF3Execucao, Model59BalancedTrialReproducesTheAnova) {
    const apoio::Anova an = apoio::anova();
    apoio::PastaTemporaria pasta;
    linhagensApoio::escreverEnsaio(pasta, true);
    const auto execucao = rodar(pasta, 59, "ensaio.txt");
    ASSERT_EQ(execucao.status, 0) << execucao.erro;
    EXPECT_EQ(apoio::textoDoArquivo(pasta / "ensaio.txt.Err"), "");
    const auto res = apoio::linhasDoArquivo(pasta / "ensaio_V01.Res");
    const double vf = an.sf + an.sp + an.se, h2mp = an.sf / (an.sf + an.sp / 2 + an.se / 4);
    fatorialApoio::conferirSecao1(res, {{"   Va          = ", an.sf},
                                        {"   Vparc       = ", an.sp},
                                        {"   Ve          = ", an.se},
                                        {"   Vf          = ", vf},
                                        {"   h2a         = ", an.sf / vf},
                                        {"   h2aj        = ", an.sf / (an.sf + an.se)},
                                        {"   c2parc      = ", an.sp / vf},
                                        {"   h2mp        = ", h2mp},
                                        {"   Acprog      = ", std::sqrt(h2mp)},
                                        {"   h2ad        = ", 0.5 * an.sf / an.se},
                                        {"   CVgi%       = ", 100 * std::sqrt(an.sf) / an.media},
                                        {"   CVe%        = ", 100 * std::sqrt(an.sp + an.se / 2) / an.media},
                                        {"   Média geral = ", an.media}});
    EXPECT_NEAR(std::stod(apoio::linhaDoRotulo(res, "   h2a         = ").substr(36)), std::sqrt(8 * an.sf / vf / 16),
                1e-4);
    const Solucao s = solucao(an.sf, an.sp, an.se);
    conferirIndividuos(res, "Seleção de Indivíduos", s, 0.5 * an.sf / an.se);
    conferirFamilias(res, "Seleção de Linhagens", familias(s), s.m, false);
    EXPECT_EQ(apoio::linhasDaTabela(res, "Seleção de Linhagens")[0].substr(8, 7), apoio::campoA7("M3"));
}

// Model 24 reads the same columns with the provenances in the family column:
// the same components under its own labels; record 15 = 0.4 weighs the
// plants by 0.4 / ((1 - h2) - c2), h2 and c2 the run's final proportions
// Vg/Vf and Vparc/Vf, that is 0.4 Vf / Ve; the provenances ranked by A with
// u + g.
TEST(LinhagensF3Execucao, Model24WeighsThePlantsByRecord15) {
    const apoio::Anova an = apoio::anova();
    apoio::PastaTemporaria pasta;
    linhagensApoio::escreverEnsaio(pasta, true);
    const auto execucao = rodar(pasta, 24, "ensaio.txt", {{15, "0.4"}});
    ASSERT_EQ(execucao.status, 0) << execucao.erro;
    const auto res = apoio::linhasDoArquivo(pasta / "ensaio_V01.Res");
    const double vf = an.sf + an.sp + an.se, h2mp = an.sf / (an.sf + an.sp / 2 + an.se / 4);
    fatorialApoio::conferirSecao1(res, {{"   Vg          = ", an.sf},
                                        {"   Vparc       = ", an.sp},
                                        {"   Ve          = ", an.se},
                                        {"   Vf          = ", vf},
                                        {"   h2g         = ", an.sf / vf},
                                        {"   c2parc      = ", an.sp / vf},
                                        {"   h2mp        = ", h2mp},
                                        {"   Acproc      = ", std::sqrt(h2mp)},
                                        {"   Média geral = ", an.media}});
    EXPECT_EQ(apoio::linhaDoRotulo(res, "   h2g         = ").substr(32, 4), " +- ");
    const Solucao s = solucao(an.sf, an.sp, an.se);
    conferirIndividuos(res, "Seleção de Indivíduos", s, 0.4 * vf / an.se);
    conferirFamilias(res, "Seleção de Procedencias", familias(s), s.m, true);
    EXPECT_GE(apoio::acharLinha(res, "  Ordem   Bloco Proced.  Árvore          f          a        u+a      Ganho "
                                     "Nova Média"),
              0);
}

// ---- model 60: the trial without plots ------------------------------------------------------

// The reader of model 60 has no plot column and holds the plants per plot at
// 1 whatever the tree column says (here 1 and 2): h2mp = Va / (Va + Ve/nb);
// CVe% takes the whole residual. The families' four records each give
// A(f) = Va / (Va + Ve/4) (mean_f - m).
TEST(LinhagensF3Execucao, Model60TrialWithoutPlots) {
    const apoio::Anova an = apoio::anova();
    const linhagensApoio::AnovaSemParcela sem = linhagensApoio::anovaSemParcela();
    ASSERT_GT(sem.sf, 0);
    apoio::PastaTemporaria pasta;
    linhagensApoio::escreverEnsaio(pasta, false);
    const auto execucao = rodar(pasta, 60, "ensaio.txt");
    ASSERT_EQ(execucao.status, 0) << execucao.erro;
    const auto res = apoio::linhasDoArquivo(pasta / "ensaio_V01.Res");
    const double vf = sem.sf + sem.se, h2mp = sem.sf / (sem.sf + sem.se / 2);
    fatorialApoio::conferirSecao1(res, {{"   Va          = ", sem.sf},
                                        {"   Ve          = ", sem.se},
                                        {"   Vf          = ", vf},
                                        {"   h2a         = ", sem.sf / vf},
                                        {"   h2mp        = ", h2mp},
                                        {"   Acprog      = ", std::sqrt(h2mp)},
                                        {"   h2ad        = ", 0.5 * sem.sf / sem.se},
                                        {"   CVgi%       = ", 100 * std::sqrt(sem.sf) / an.media},
                                        {"   CVe%        = ", 100 * std::sqrt(sem.se) / an.media},
                                        {"   Média geral = ", an.media}});
    // No plots: C = 0 is what the closed form takes with Vparc = 0.
    const Solucao s = solucao(sem.sf, 0, sem.se);
    conferirIndividuos(res, "Seleção de Indivíduos", s, 0.5 * sem.sf / sem.se);
    conferirFamilias(res, "Seleção de Linhagens", familias(s), s.m, false);
    EXPECT_GE(apoio::acharLinha(res, "  Ordem   Bloco Familia   Indiv          f          a        u+a      Ganho "
                                     "Nova Média"),
              0);
}

// ---- model 61 against lme4 (61_lme4.R, 61_lme4.txt) --------------------------------------------

const double kVlin = 0.201283374073, kVparc = 0.436338081266, kVpop = 0.189897197495, kVe = 0.999491625460;
const double kBlocos[] = {31.0577940673, 29.5867776283, 30.5028448939};
const std::map<std::string, double> kLinhas = {
    {"L01", -0.2969006760075}, {"L02", -0.2900610430616}, {"L03", 0.1435441634169},  {"L04", 0.3763850190120},
    {"L05", -0.0357449539839}, {"L06", -0.2712231449744}, {"L07", -0.2987844736901}, {"L08", 0.2778590158434},
    {"L09", 0.4472968549903},  {"L10", 0.0130508306159},  {"L11", -0.2405041335933}, {"L12", -0.0033100927794},
    {"L13", 0.3979411208305},  {"L14", -0.0633624483192}, {"L15", -0.1561860382994}};
const std::map<std::string, double> kPopulacoes = {{"P1", -0.4183343583454},
                                                   {"P2", 0.0654901510751},
                                                   {"P3", 0.4022524651251},
                                                   {"P4", -0.2177095964356},
                                                   {"P5", 0.1683013385810}};
const int kRegistros = 126;
// The first rows of the plants' rankings, with the population's effect and
// within populations (block, line, population, tree, y, a), and the mean of
// all values (the last row's Ganho).
struct Planta {
    const char *bloco, *linha, *pop;
    int arvore;
    double y, a;
};
const std::vector<Planta> kComPopulacao = {{"B3", "L09", "P3", 3, 33.53, 0.979503683844},
                                           {"B2", "L09", "P3", 2, 32.21, 0.955456873335},
                                           {"B2", "L09", "P3", 1, 31.76, 0.910145078806},
                                           {"B3", "L09", "P3", 1, 32.69, 0.894921667390},
                                           {"B3", "L09", "P3", 2, 32.53, 0.878810807113},
                                           {"B3", "L13", "P5", 1, 34.38, 0.828585254189}};
const double kMediaComPopulacao = -0.00673115932698;
const std::vector<Planta> kDentro = {{"B3", "L13", "P5", 1, 34.38, 0.660283915608},
                                     {"B3", "L09", "P3", 3, 33.53, 0.577251218719},
                                     {"B2", "L04", "P2", 1, 32.02, 0.553412868458},
                                     {"B2", "L09", "P3", 2, 32.21, 0.553204408210},
                                     {"B2", "L09", "P3", 1, 31.76, 0.507892613681},
                                     {"B1", "L04", "P2", 3, 32.69, 0.495082025288}};
const double kMediaDentro = -0.00197939013377;

fs::path fixture(const std::string& nome) {
    return fs::path(TAVORAM_SOURCE_DIR) / "tests" / "data" / "linhagens" / nome;
}

// The population of a line: three lines to a population, in code order.
std::string populacao(const std::string& linha) { return "P" + std::to_string((std::stoi(linha.substr(1)) - 1) / 3 + 1); }

void conferirPlantas(const std::vector<std::string>& res, const std::string& titulo, const std::vector<Planta>& topo,
                     double media, double m) {
    SCOPED_TRACE(titulo);
    const auto t = linhasDaTabela(res, titulo);
    ASSERT_EQ(t.size(), static_cast<std::size_t>(kRegistros));
    for (std::size_t r = 0; r < topo.size(); ++r) {
        const Planta& p = topo[r];
        const auto c = apoio::campos(t[r]);
        ASSERT_EQ(c.size(), 10u) << t[r];
        EXPECT_EQ(std::vector<std::string>(c.begin(), c.begin() + 6),
                  (std::vector<std::string>{std::to_string(r + 1), p.bloco, p.linha, p.pop, std::to_string(p.arvore),
                                            apoio::campoF(p.y, 0, 4)}));
        EXPECT_NEAR(std::stod(c[6]), p.a, 1e-4);
        EXPECT_NEAR(std::stod(c[7]), m + p.a, 1e-4);
    }
    EXPECT_NEAR(std::stod(apoio::campos(t.back())[8]), media, 1e-4);
}

TEST(LinhagensF3Execucao, Model61EqualsTheIndependentPackage) {
    apoio::PastaTemporaria pasta;
    fs::copy_file(fixture("61_populacoes.txt"), pasta / "61_populacoes.txt");
    const auto execucao = rodar(pasta, 61, "61_populacoes.txt", {{7, "0.3"}, {16, "P  1.00E-0011"}});
    ASSERT_EQ(execucao.status, 0) << execucao.erro;
    EXPECT_EQ(apoio::textoDoArquivo(pasta / "61_populacoes.txt.Err"), "");
    const auto res = apoio::linhasDoArquivo(pasta / "61_populacoes_V01.Res");
    const double m = (kBlocos[0] + kBlocos[1] + kBlocos[2]) / 3;
    const double vf = kVlin + kVparc + kVe + kVpop;
    fatorialApoio::conferirSecao1(res, {{"   Va          = ", kVlin},
                                        {"   Vparc       = ", kVparc},
                                        {"   Vproc       = ", kVpop},
                                        {"   Ve          = ", kVe},
                                        {"   Vf          = ", vf},
                                        {"   h2a         = ", kVlin / vf},
                                        {"   c2parc      = ", kVparc / vf},
                                        {"   c2proc      = ", kVpop / vf},
                                        {"   CVgi%       = ", 100 * std::sqrt(kVlin) / m},
                                        {"   CVe%        = ", 100 * std::sqrt(kVparc + kVe / 3) / m},
                                        {"   Média geral = ", m}},
                                  2e-5);
    EXPECT_NEAR(std::stod(apoio::linhaDoRotulo(res, "   h2a         = ").substr(36)),
                std::sqrt(8 * kVlin / vf / kRegistros), 1e-4);

    fatorialApoio::conferirNiveis(res, "Seleção de Populacoes", kPopulacoes, m, true, 1e-4);
    std::map<std::string, double> comPopulacao;
    for (const auto& [l, a] : kLinhas) comPopulacao[l] = a + kPopulacoes.at(populacao(l));
    conferirFamilias(res, "Seleção de Linhagens", comPopulacao, m, false, 1e-4);
    conferirFamilias(res, "Selecao de Linhagens dentro de Populacao", kLinhas, m, false, 1e-4);
    conferirPlantas(res, "Seleção de Individuos", kComPopulacao, kMediaComPopulacao, m);
    conferirPlantas(res, "Selecao de Individuos dentro de Populacao", kDentro, kMediaDentro, m);
}

// A line met again in another population stops the reader at that line:
// its population effect would otherwise be taken from its last record.
TEST(LinhagensF3Execucao, Model61LineInASecondPopulationIsAnInputError) {
    apoio::PastaTemporaria pasta;
    pasta.escrever("61_populacoes.txt",
                   apoio::textoDoArquivo(fixture("61_populacoes.txt")) + "I999 L01 B2 B2L01 P2 1 30.00\n");
    const auto execucao = rodar(pasta, 61, "61_populacoes.txt");
    EXPECT_NE(execucao.status, 0);
    const std::string mensagem = "Erro no arquivo 61_populacoes.txt, linha " + std::to_string(kRegistros + 2) +
                                 ": a família \"L01\" tem aqui população \"P2\", mas no seu primeiro registro população "
                                 "\"P1\"; dê a cada família um código próprio dentro da sua população, como P1F03";
    EXPECT_EQ(apoio::linhasDoArquivo(pasta / "61_populacoes.txt.Err"), std::vector<std::string>{mensagem});
    EXPECT_NE(execucao.erro.find(mensagem), std::string::npos) << execucao.erro;
}


// ---- the heterogeneous-variance run's second reports ------------------------------------------

// Record 23 "S": after the per-genotype table of the .Het file, the lines'
// models write section 1 in its given form with the proportions the main
// solution left (Va/Vf, Vparc/Vf) and the mean of the main run, and weigh the
// plants as the first report did (0.5 Va/Ve; read back from plants of one
// plot); model 24 writes no section 1 and keeps record 15's weight. The
// families' tables rank the second solution's effects (its .Efe).
TEST(LinhagensF3Execucao, SecondReportsOfTheBalancedTrial) {
    const apoio::Anova an = apoio::anova();
    const linhagensApoio::AnovaSemParcela sem = linhagensApoio::anovaSemParcela();
    const double vf = an.sf + an.sp + an.se;
    struct Caso {
        int modelo;
        bool comParcela;
        std::vector<std::pair<std::string, double>> secao1;  // empty: none
        double peso;
        const char* familias;
    };
    const Caso casos[] = {
        {59,
         true,
         {{"   h2          = ", an.sf / vf}, {"   c2          = ", an.sp / vf}, {"   Média geral = ", an.media}},
         0.5 * an.sf / an.se,
         "Seleção de Linhagens"},
        {60,
         false,
         {{"   h2          = ", sem.sf / (sem.sf + sem.se)}, {"   Média geral = ", an.media}},
         0.5 * sem.sf / sem.se,
         "Seleção de Linhagens"},
        {24, true, {}, 0.4 * vf / an.se, "Seleção de Procedencias"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo);
        apoio::PastaTemporaria pasta;
        linhagensApoio::escreverEnsaio(pasta, c.comParcela);
        const auto execucao = rodar(pasta, c.modelo, "ensaio.txt", {{15, "0.4"}, {23, "S"}});
        ASSERT_EQ(execucao.status, 0) << execucao.erro;
        EXPECT_EQ(apoio::textoDoArquivo(pasta / "ensaio.txt.Err"), "");
        const auto het = apoio::linhasDoArquivo(pasta / "ensaio_V01.Het");
        const int genotipos = apoio::acharLinha(het, "1. Componentes de Variância por Genótipo ( REML Individual )");
        ASSERT_GE(genotipos, 0);
        if (c.secao1.empty()) {
            EXPECT_EQ(apoio::acharLinha(het, apoio::TITULO1), -1);
        } else {
            EXPECT_GT(apoio::acharLinha(het, apoio::TITULO1), genotipos);
            fatorialApoio::conferirSecao1(het, c.secao1);
        }
        EXPECT_GT(apoio::acharLinha(het, apoio::TITULO2), genotipos);
        conferirPeso(het, "Seleção de Indivíduos", c.peso, false);
        const auto efeitos = fatorialApoio::efeitos(pasta / "ensaio_Het_V01.Efe");
        ASSERT_FALSE(efeitos.empty());
        conferirFamilias(het, c.familias, efeitos[0], an.media, c.modelo == 24, 1.5e-4);
    }
}

// Model 61's second report: the proportions of the lme4 fit over their sum,
// the plants of a plot weighed by 0.5 Va/Ve in both tables, the lines and
// populations ranked by the second solution.
TEST(LinhagensF3Execucao, Model61SecondReport) {
    apoio::PastaTemporaria pasta;
    fs::copy_file(fixture("61_populacoes.txt"), pasta / "61_populacoes.txt");
    const auto execucao =
        rodar(pasta, 61, "61_populacoes.txt", {{7, "0.3"}, {16, "P  1.00E-0011"}, {23, "S"}});
    ASSERT_EQ(execucao.status, 0) << execucao.erro;
    const auto het = apoio::linhasDoArquivo(pasta / "61_populacoes_V01.Het");
    const double m = (kBlocos[0] + kBlocos[1] + kBlocos[2]) / 3;
    const double vf = kVlin + kVparc + kVe + kVpop;
    fatorialApoio::conferirSecao1(het, {{"   h2          = ", kVlin / vf},
                                        {"   c2          = ", kVparc / vf},
                                        {"   c21         = ", kVpop / vf},
                                        {"   Média geral = ", m}},
                                  2e-5);
    conferirPeso(het, "Seleção de Individuos", 0.5 * kVlin / kVe, true);
    conferirPeso(het, "Selecao de Individuos dentro de Populacao", 0.5 * kVlin / kVe, true);
    const auto efeitos = fatorialApoio::efeitos(pasta / "61_populacoes_Het_V01.Efe");
    ASSERT_EQ(efeitos.size(), 3u);  // lines, plots, populations
    conferirFamilias(het, "Selecao de Linhagens dentro de Populacao", efeitos[0], m, false, 1.5e-4);
    fatorialApoio::conferirNiveis(het, "Seleção de Populacoes", efeitos[2], m, true, 1.5e-4);
}

}  // namespace
