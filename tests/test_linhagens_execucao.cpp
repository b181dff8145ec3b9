// The mixed-mating models 107 to 112 through the whole engine: on a
// balanced trial REML equals the ANOVA estimates and the family BLUPs are
// the family means shrunk by one factor, so the reports can be checked
// against closed forms; the parameter file's selfing rate and genetic
// proportion, and the readers' rules on plots and populations, as a run
// sees them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "test_linhagens_apoio.h"
#include "test_relatorio_apoio.h"
#include "test_runcontrol_apoio.h"

namespace {

using apoio::linhasDaTabela;
using apoio::valorDoRotulo;

using linhagensApoio::anovaSemParcela;
using linhagensApoio::AnovaSemParcela;
using linhagensApoio::escreverEnsaio;

runcontrol::ArquivoParametros parametros(int modelo, const char* s) {
    runcontrol::ArquivoParametros par;
    par[1] = "ensaio.txt";
    par[2] = std::to_string(modelo);
    par[5] = "  1";
    par[13] = s;
    par[16] = "D  1.00E-0012";
    return par;
}

// Models 107 (S1) and 110 (open-pollinated) at s = 0.2 fit the same
// components: Vg, Vparc and Ve are the ANOVA's; h2a is k Vg / Vf with their
// own k; the lines are the family means shrunk by
// Vg / (Vg + Vparc/nb + Ve/(n nb)), in the order 3, 1, 2, 4.
TEST(LinhagensExecucao, BalancedTrialWithPlotsReproducesTheAnova) {
    const apoio::Anova an = apoio::anova();
    for (int modelo : {107, 110}) {
        SCOPED_TRACE(modelo);
        apoio::PastaTemporaria pasta;
        escreverEnsaio(pasta, true);
        parametros(modelo, "0.2").gravar(pasta / "Tavoram.dad");
        const auto execucao = apoio::executarMotor(pasta.caminho(), "Tavoram.dad");
        ASSERT_EQ(execucao.status, 0) << execucao.erro;
        const auto l = apoio::linhasDoArquivo(pasta / "ensaio_V01.Res");
        const double tol = 1e-4;
        EXPECT_NEAR(valorDoRotulo(l, "   Vg          = "), an.sf, tol);
        EXPECT_NEAR(valorDoRotulo(l, "   Vparc       = "), an.sp, tol);
        EXPECT_NEAR(valorDoRotulo(l, "   Ve          = "), an.se, tol);
        const double k = modelo == 107 ? 1.4 : 4 / 1.44;
        const double vf = an.sf + an.sp + an.se;
        EXPECT_NEAR(valorDoRotulo(l, "   h2a         = "), k * an.sf / vf, tol);
        EXPECT_NEAR(valorDoRotulo(l, "   h2ad        = "), (k - 1) * an.sf / an.se, tol);
        EXPECT_NEAR(valorDoRotulo(l, "   Média geral = "), an.media, tol);

        const double fator = an.sf / (an.sf + an.sp / apoio::NB + an.se / (apoio::NPL * apoio::NB));
        const int ordem[apoio::FAM] = {3, 1, 2, 4};
        const auto linhas = linhasDaTabela(l, "Seleção de Linhagens");
        ASSERT_EQ(linhas.size(), 4u);
        for (int r = 0; r < apoio::FAM; ++r) {
            const int f = ordem[r];
            SCOPED_TRACE(linhas[r]);
            EXPECT_EQ(linhas[r].substr(8, 7), apoio::campoA7("M" + std::to_string(f)));
            EXPECT_NEAR(std::stod(linhas[r].substr(16, 10)), fator * (an.mediaFamilia[f - 1] - an.media), 2e-4);
        }
        EXPECT_EQ(linhasDaTabela(l, "Seleção de Indivíduos").size(), 16u);
    }
}

// Models 108 and 111 read the same trial without plots: the two-way ANOVA.
TEST(LinhagensExecucao, BalancedTrialWithoutPlotsReproducesTheAnova) {
    const AnovaSemParcela an = anovaSemParcela();
    ASSERT_GT(an.sf, 0);
    for (int modelo : {108, 111}) {
        SCOPED_TRACE(modelo);
        apoio::PastaTemporaria pasta;
        escreverEnsaio(pasta, false);
        parametros(modelo, "0").gravar(pasta / "Tavoram.dad");
        const auto execucao = apoio::executarMotor(pasta.caminho(), "Tavoram.dad");
        ASSERT_EQ(execucao.status, 0) << execucao.erro;
        const auto l = apoio::linhasDoArquivo(pasta / "ensaio_V01.Res");
        EXPECT_NEAR(valorDoRotulo(l, "   Vg          = "), an.sf, 1e-4);
        EXPECT_NEAR(valorDoRotulo(l, "   Ve          = "), an.se, 1e-4);
        EXPECT_EQ(apoio::acharRotulo(l, "   Vparc       = "), -1);
        const double k = modelo == 108 ? 1.5 : 4.0;
        EXPECT_NEAR(valorDoRotulo(l, "   h2a         = "), k * an.sf / (an.sf + an.se), 1e-4);
        // one plant per plot: n = 1 whatever the tree numbers
        EXPECT_NEAR(valorDoRotulo(l, "   h2mp        = "), an.sf / (an.sf + an.se / apoio::NB), 1e-4);
    }
}

// Given proportions: record 7 is the share of the genetic variance; for the
// S1 models the run holds it divided by k = (3 - s)/2 and prints that, for
// the open-pollinated models as read.
TEST(LinhagensExecucao, GivenGeneticProportionAsTheRunHoldsIt) {
    struct Caso {
        int modelo;
        const char* s;
        const char* h2;
    };
    const Caso casos[] = {{107, "0", "   h2          =        0.200000"},
                          {107, "1.0", "   h2          =        0.300000"},
                          {110, "0", "   h2          =        0.300000"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.modelo) + " s " + c.s);
        apoio::PastaTemporaria pasta;
        escreverEnsaio(pasta, true);
        auto par = parametros(c.modelo, c.s);
        par[4] = "B";
        par[7] = "0.3";
        par[8] = "0.1";
        par[17] = "10";
        par.gravar(pasta / "Tavoram.dad");
        const auto execucao = apoio::executarMotor(pasta.caminho(), "Tavoram.dad");
        ASSERT_EQ(execucao.status, 0) << execucao.erro;
        const auto l = apoio::linhasDoArquivo(pasta / "ensaio_V01.Res");
        EXPECT_GE(apoio::acharLinha(l, c.h2), 0);
        EXPECT_EQ(apoio::linhaDoRotulo(l, "   c2          = "), "   c2          =        0.100000");
        EXPECT_EQ(apoio::acharRotulo(l, "   Vg          = "), -1);
    }
}

// A selfing rate outside 0 to 1 stops before any output file; the message
// names the parameter file and record 13.
TEST(LinhagensExecucao, SelfingRateOutsideItsRangeStopsTheRun) {
    const std::pair<const char*, const char*> casos[] = {{"-1.0", "-1.00000"}, {"1.5", "1.50000"}};
    for (const auto& [s, valor] : casos) {
        SCOPED_TRACE(s);
        apoio::PastaTemporaria pasta;
        escreverEnsaio(pasta, true);
        parametros(111, s).gravar(pasta / "Tavoram.dad");
        const auto execucao = apoio::executarMotor(pasta.caminho(), "Tavoram.dad");
        EXPECT_NE(execucao.status, 0);
        EXPECT_NE(execucao.erro.find("Arquivo de parâmetros Tavoram.dad, registro 13: a taxa de autofecundação (" +
                                     std::string(valor) + ") deve estar entre 0 e 1"),
                  std::string::npos)
            << execucao.erro;
        EXPECT_EQ(pasta.arquivos(), (std::set<std::string>{"Tavoram.dad", "ensaio.txt"}));
    }
}

// Several populations: the five tables of a run, one row per population,
// record and family; a family met in a second population, or a plot in a
// second family, stops the reader naming the line.
TEST(LinhagensExecucao, PopulationsAndTheReadersRules) {
    // Six families, three in each population, with effects of their own and a
    // spread of values within plots.
    std::string dados = "Individuo Familia Bloco Parcela Populacao Arvore Altura\n";
    const double efeito[] = {0.8, -0.5, 0.3, 1.2, -0.9, 0.1};
    int i = 0;
    for (int f = 1; f <= 6; ++f)
        for (int b = 1; b <= 2; ++b)
            for (int k = 1; k <= 2; ++k) {
                ++i;
                const int r = (f - 1) / 3 + 1;
                const double y = 10 + (r == 1 ? 1.5 : 0) + 2 * efeito[f - 1] + 0.3 * ((f * 5 + b * 7) % 3) +
                                 0.15 * ((i * 37 + 11) % 17 - 8);
                char linha[96];
                std::snprintf(linha, sizeof linha, "%d F%d B%d P%d%d R%d %d %.2f\n", i, f, b, f, b, r, k, y);
                dados += linha;
            }
    for (int modelo : {109, 112}) {
        SCOPED_TRACE(modelo);
        apoio::PastaTemporaria pasta;
        pasta.escrever("ensaio.txt", dados);
        auto par = parametros(modelo, "0.5");
        par[9] = "0.1";  // a population component started at 0 would stay there
        par[16] = "D  1.00E-0008";
        par.gravar(pasta / "Tavoram.dad");
        const auto execucao = apoio::executarMotor(pasta.caminho(), "Tavoram.dad");
        ASSERT_EQ(execucao.status, 0) << execucao.erro;
        const auto l = apoio::linhasDoArquivo(pasta / "ensaio_V01.Res");
        EXPECT_EQ(linhasDaTabela(l, "Seleção de Populacoes").size(), 2u);
        EXPECT_EQ(linhasDaTabela(l, "Seleção de Individuos").size(), 24u);
        EXPECT_EQ(linhasDaTabela(l, "Seleção de Linhagens").size(), 6u);
        EXPECT_EQ(linhasDaTabela(l, "Selecao de Individuos dentro de Populacao").size(), 24u);
        EXPECT_EQ(linhasDaTabela(l, "Selecao de Linhagens dentro de Populacao").size(), 6u);
    }
    struct Caso {
        const char* linha;  // appended as line 26
        const char* mensagem;
    };
    const Caso casos[] = {
        {"25 F1 B1 P99 R2 1 12",
         "a família \"F1\" tem aqui população \"R2\", mas no seu primeiro registro população \"R1\"; dê a cada família "
         "um código próprio dentro da sua população, como P1F03"},
        {"25 F2 B1 P11 R1 3 12",
         "a parcela \"P11\" tem aqui família \"F2\" e bloco \"B1\", mas no seu primeiro registro família \"F1\" e bloco "
         "\"B1\"; dê a cada parcela um código próprio dentro da sua família e do seu bloco, como B1F03P1"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linha);
        apoio::PastaTemporaria pasta;
        pasta.escrever("ensaio.txt", dados + c.linha + "\n");
        parametros(109, "0.5").gravar(pasta / "Tavoram.dad");
        const auto execucao = apoio::executarMotor(pasta.caminho(), "Tavoram.dad");
        EXPECT_NE(execucao.status, 0);
        const std::string esperado = "Erro no arquivo ensaio.txt, linha 26: " + std::string(c.mensagem);
        EXPECT_EQ(apoio::linhasDoArquivo(pasta / "ensaio.txt.Err"), std::vector<std::string>{esperado});
    }
}

}  // namespace
