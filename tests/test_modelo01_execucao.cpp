// Model 1 through the whole engine: data file, REML/BLUP, report. On a
// balanced trial REML equals the ANOVA estimates and the parents' BLUPs
// are the family means shrunk by one factor, so the report can be checked
// against closed forms; the bundled example must run to a complete report.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "test_relatorio_apoio.h"
#include "test_runcontrol_apoio.h"

namespace {

namespace fs = std::filesystem;

using apoio::linhasDaTabela;
using apoio::valorDoRotulo;

TEST(Modelo01Execucao, BalancedTrialReproducesTheAnovaAndTheFamilyBlups) {
    apoio::PastaTemporaria pasta;
    {
        std::FILE* f = std::fopen((pasta / "ensaio.txt").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fprintf(f, "Individuo Familia Bloco Parcela Arvore Altura\n");
        int i = 0;
        for (int fam = 0; fam < apoio::FAM; ++fam)
            for (int b = 0; b < apoio::NB; ++b)
                for (int k = 0; k < apoio::NPL; ++k)
                    std::fprintf(f, "%d M%d B%d P%d%d %d %.1f\n", ++i, fam + 1, b + 1, fam + 1, b + 1, k + 1,
                                 apoio::Y[fam][b][k]);
        std::fclose(f);
    }
    runcontrol::ArquivoParametros par;
    par[1] = "ensaio.txt";
    par[2] = "  1";
    par[5] = "  1";
    par[16] = "D  1.00E-0012";
    par.gravar(pasta / "Tavoram.dad");

    const auto execucao = apoio::executarMotor(pasta.caminho(), "Tavoram.dad");
    ASSERT_EQ(execucao.status, 0) << execucao.erro;
    const auto linhas = apoio::linhasDoArquivo(pasta / "ensaio_V01.Res");

    const apoio::Anova an = apoio::anova();
    const double tol = 1e-4;
    EXPECT_NEAR(valorDoRotulo(linhas, "   Va          = "), 4 * an.sf, tol);
    EXPECT_NEAR(valorDoRotulo(linhas, "   Vparc       = "), an.sp, tol);
    EXPECT_NEAR(valorDoRotulo(linhas, "   Ve          = "), an.se - 3 * an.sf, tol);
    EXPECT_NEAR(valorDoRotulo(linhas, "   Média geral = "), an.media, tol);

    // Parents: A = g / q, g = sf / (sf + sp/nb + se/(n nb)) (family mean - mean).
    const double k = an.sf / (an.sf + an.sp / apoio::NB + an.se / (apoio::NPL * apoio::NB));
    const int ordem[apoio::FAM] = {3, 1, 2, 4};
    const auto genitores = linhasDaTabela(linhas, "Seleção de Genitores");
    ASSERT_EQ(genitores.size(), 4u);
    double soma = 0;
    for (int r = 0; r < apoio::FAM; ++r) {
        const int f = ordem[r];
        const double A = 2.0 * k * (an.mediaFamilia[f - 1] - an.media);
        soma += A;
        const std::string& l = genitores[r];
        SCOPED_TRACE(l);
        EXPECT_EQ(l.substr(8, 7), apoio::campoA7("M" + std::to_string(f)));
        EXPECT_NEAR(std::stod(l.substr(16, 10)), A, 2e-4);
        EXPECT_NEAR(std::stod(l.substr(27, 10)), soma / (r + 1), 2e-4);                // Ganho
        EXPECT_NEAR(std::stod(l.substr(38, 10)), soma / (r + 1) + an.media, 2e-4);     // Nova Média
    }
    EXPECT_EQ(linhasDaTabela(linhas, "Seleção de Indivíduos").size(), 16u);
    EXPECT_EQ(linhasDaTabela(linhas, "Seleção com Sobreposição de Gerações").size(), 20u);
}

TEST(Modelo01Execucao, BundledExampleReachesTheCompleteReport) {
    apoio::PastaTemporaria pasta;
    const fs::path exemplo = fs::path(TAVORAM_SOURCE_DIR) / "examples" / "modelo01";
    for (const auto& e : fs::directory_iterator(exemplo))
        if (e.is_regular_file()) fs::copy_file(e.path(), pasta / e.path().filename().string());
    const auto execucao = apoio::executarMotor(pasta.caminho(), "Tavoram.dad");
    ASSERT_EQ(execucao.status, 0) << execucao.erro;

    fs::path relatorio;
    for (const auto& e : fs::directory_iterator(pasta.caminho()))
        if (e.path().extension() == ".Res") relatorio = e.path();
    ASSERT_FALSE(relatorio.empty());
    const auto linhas = apoio::linhasDoArquivo(relatorio);
    for (const char* rotulo : {"   Va          = ", "   h2a         = ", "   Acprog      = ", "   Média geral = "})
        EXPECT_TRUE(std::isfinite(valorDoRotulo(linhas, rotulo))) << rotulo;

    // 30 parents, in descending order of their value.
    const auto genitores = linhasDaTabela(linhas, "Seleção de Genitores");
    ASSERT_EQ(genitores.size(), 30u);
    for (size_t r = 1; r < genitores.size(); ++r)
        EXPECT_GE(std::stod(genitores[r - 1].substr(16, 10)), std::stod(genitores[r].substr(16, 10)));
    // Every kept record is ranked, and again beside the parents.
    const auto individuos = linhasDaTabela(linhas, "Seleção de Indivíduos");
    EXPECT_GT(individuos.size(), 600u);
    EXPECT_EQ(linhasDaTabela(linhas, "Seleção com Sobreposição de Gerações").size(), individuos.size() + 30);
}

}  // namespace
