// The interpopulation factorials 88 and 91 through the whole engine: the
// variance components and the males' BLUPs against an independent fit.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "test_relatorio_apoio.h"
#include "test_runcontrol_apoio.h"

namespace {

namespace fs = std::filesystem;

using apoio::linhasDaTabela;
using apoio::valorDoRotulo;

const fs::path DADOS = fs::path(TAVORAM_SOURCE_DIR) / "tests" / "data" / "interpopulacional";

// Model 91 on a lattice trial at two locations (4 males x 3 females, three
// replicates of three incomplete blocks per location, one plant per plot):
// the REML components and the males' BLUPs of lme4 (gerar91.R beside the
// data file), and the mean of the 72 records.
TEST(FatorialInterpopulacionalExecucao, Model91AgreesWithAnIndependentFit) {
    apoio::PastaTemporaria pasta;
    fs::copy_file(DADOS / "modelo91.txt", pasta / "modelo91.txt");
    runcontrol::ArquivoParametros par;
    par[1] = "modelo91.txt";
    par[2] = " 91";
    par[5] = "  1";
    for (int r : {7, 8, 9, 10, 12}) par[r] = "0.1";  // starting proportions: a component started at 0 stays there
    par[16] = "D  1.00E-0010";
    par.gravar(pasta / "Tavoram.dad");
    const auto execucao = apoio::executarMotor(pasta.caminho(), "Tavoram.dad");
    ASSERT_EQ(execucao.status, 0) << execucao.erro;
    const auto l = apoio::linhasDoArquivo(pasta / "modelo91_V01.Res");
    const struct {
        const char* rotulo;
        double valor;
    } componentes[] = {{"   Vgm         = ", 2.0451570173}, {"   Vgf         = ", 2.4090789734},
                       {"   Vfm         = ", 0.5882966515}, {"   Vfml        = ", 0.1312817637},
                       {"   Vbloc       = ", 1.1038589579}, {"   Ve          = ", 0.4598973676}};
    double vf = 0;
    for (const auto& c : componentes) {
        EXPECT_NEAR(valorDoRotulo(l, c.rotulo), c.valor, 2e-4) << c.rotulo;
        vf += c.valor;
    }
    EXPECT_NEAR(valorDoRotulo(l, "   c2gm        = "), 2.0451570173 / vf, 1e-4);
    EXPECT_NEAR(valorDoRotulo(l, "   Média geral = "), 36.31389, 1e-4);
    const struct {
        const char* macho;
        double g;
    } machos[] = {{"M4", 1.5884734436}, {"M3", 0.5000675345}, {"M2", -0.5407422588}, {"M1", -1.5477987192}};
    const auto tabela = linhasDaTabela(l, "Selecao de Genotipos ( Aditivo )");
    ASSERT_EQ(tabela.size(), 4u);
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(tabela[r].substr(8, 7), apoio::campoA7(machos[r].macho)) << r;
        EXPECT_NEAR(std::stod(tabela[r].substr(16, 10)), machos[r].g, 2e-4) << r;
    }
}

// ---- model 88 on a balanced factorial ----------------------------------------

// 3 males x 3 females, every cross in 3 blocks, 2 plants per plot:
// Y88[male][female][block][plant].
constexpr double Y88[3][3][3][2] = {
    {{{22.1, 20.6}, {21.9, 20.5}, {23.1, 25.2}},
     {{23.0, 24.4}, {24.5, 23.3}, {25.2, 24.8}},
     {{21.6, 23.1}, {23.8, 23.3}, {24.2, 24.4}}},
    {{{17.0, 17.7}, {19.9, 17.8}, {19.7, 18.8}},
     {{18.9, 17.5}, {18.4, 19.3}, {22.0, 19.3}},
     {{19.8, 20.6}, {21.5, 20.2}, {23.1, 21.5}}},
    {{{15.2, 16.7}, {16.1, 15.2}, {17.5, 17.7}},
     {{19.1, 20.0}, {17.7, 18.6}, {17.1, 17.3}},
     {{19.8, 18.8}, {18.9, 18.1}, {20.6, 22.0}}},
};
constexpr int NM = 3, NF = 3, NBL = 3, NPL = 2;

// The mean squares of the factorial in blocks and their components:
// MSw = Ve, MSplot = Ve + n Vparc, MSfxm = MSplot + n nb Vcec,
// MSm = MSfxm + n nb nf Vgm, MSf = MSfxm + n nb nm Vgf.
struct AnovaFatorial {
    double media, msm, msf, msfm, msp, msw;
    double vgm, vgf, vcec, vparc, ve;
};
AnovaFatorial anovaFatorial() {
    double total = 0, mm[NM] = {}, mf[NF] = {}, mb[NBL] = {}, mmf[NM][NF] = {}, mp[NM][NF][NBL] = {};
    for (int m = 0; m < NM; ++m)
        for (int f = 0; f < NF; ++f)
            for (int b = 0; b < NBL; ++b)
                for (int k = 0; k < NPL; ++k) {
                    const double y = Y88[m][f][b][k];
                    total += y;
                    mm[m] += y / (NF * NBL * NPL);
                    mf[f] += y / (NM * NBL * NPL);
                    mb[b] += y / (NM * NF * NPL);
                    mmf[m][f] += y / (NBL * NPL);
                    mp[m][f][b] += y / NPL;
                }
    AnovaFatorial a{};
    const double u = total / (NM * NF * NBL * NPL);
    double ssm = 0, ssf = 0, ssfm = 0, ssp = 0, ssw = 0;
    for (int m = 0; m < NM; ++m) ssm += NF * NBL * NPL * (mm[m] - u) * (mm[m] - u);
    for (int f = 0; f < NF; ++f) ssf += NM * NBL * NPL * (mf[f] - u) * (mf[f] - u);
    for (int m = 0; m < NM; ++m)
        for (int f = 0; f < NF; ++f) {
            const double i = mmf[m][f] - mm[m] - mf[f] + u;
            ssfm += NBL * NPL * i * i;
            for (int b = 0; b < NBL; ++b) {
                const double p = mp[m][f][b] - mmf[m][f] - mb[b] + u;
                ssp += NPL * p * p;
                for (int k = 0; k < NPL; ++k) ssw += (Y88[m][f][b][k] - mp[m][f][b]) * (Y88[m][f][b][k] - mp[m][f][b]);
            }
        }
    a.media = u;
    a.msm = ssm / (NM - 1);
    a.msf = ssf / (NF - 1);
    a.msfm = ssfm / ((NM - 1) * (NF - 1));
    a.msp = ssp / ((NM * NF - 1) * (NBL - 1));
    a.msw = ssw / (NM * NF * NBL * (NPL - 1));
    a.ve = a.msw;
    a.vparc = (a.msp - a.msw) / NPL;
    a.vcec = (a.msfm - a.msp) / (NPL * NBL);
    a.vgm = (a.msm - a.msfm) / (NPL * NBL * NF);
    a.vgf = (a.msf - a.msfm) / (NPL * NBL * NM);
    return a;
}

// REML equals the ANOVA estimates (all positive here); the report's
// expected-mean-square table then gives back the ANOVA's mean squares on the
// plot-mean basis (divided by n) for the males, the females and FxM, and
// MSplot / n for the residual.
TEST(FatorialInterpopulacionalExecucao, Model88BalancedFactorialReproducesTheAnova) {
    const AnovaFatorial an = anovaFatorial();
    ASSERT_GT(an.vcec, 0);
    ASSERT_GT(an.vparc, 0);
    apoio::PastaTemporaria pasta;
    std::string dados = "Individuo Macho Bloco Femea Cruzamento Parcela Arvore Y\n";
    int i = 0;
    for (int m = 0; m < NM; ++m)
        for (int f = 0; f < NF; ++f)
            for (int b = 0; b < NBL; ++b)
                for (int k = 0; k < NPL; ++k) {
                    char linha[128];
                    std::snprintf(linha, sizeof linha, "%d M%d B%d F%d M%dF%d P%d%d%d %d %.1f\n", ++i, m + 1, b + 1,
                                  f + 1, m + 1, f + 1, m + 1, f + 1, b + 1, k + 1, Y88[m][f][b][k]);
                    dados += linha;
                }
    pasta.escrever("fatorial.txt", dados);
    runcontrol::ArquivoParametros par;
    par[1] = "fatorial.txt";
    par[2] = " 88";
    par[5] = "  1";
    for (int r : {7, 8, 9, 10}) par[r] = "0.1";
    par[16] = "D  1.00E-0012";
    par.gravar(pasta / "Tavoram.dad");
    const auto execucao = apoio::executarMotor(pasta.caminho(), "Tavoram.dad");
    ASSERT_EQ(execucao.status, 0) << execucao.erro;
    const auto l = apoio::linhasDoArquivo(pasta / "fatorial_V01.Res");
    const double tol = 1e-4;
    EXPECT_NEAR(valorDoRotulo(l, "   Vgm         = "), an.vgm, tol);
    EXPECT_NEAR(valorDoRotulo(l, "   Vgf         = "), an.vgf, tol);
    EXPECT_NEAR(valorDoRotulo(l, "   Vcec        = "), an.vcec, tol);
    EXPECT_NEAR(valorDoRotulo(l, "   Vparc       = "), an.vparc, tol);
    EXPECT_NEAR(valorDoRotulo(l, "   Ve          = "), an.ve, tol);
    EXPECT_NEAR(valorDoRotulo(l, "   Média geral = "), an.media, tol);
    const struct {
        const char* fv;
        int gl;
        double qm;
    } quadro[] = {{"Machos (M)", 2, an.msm / NPL},
                  {"Femeas (F)", 2, an.msf / NPL},
                  {"FxM       ", 4, an.msfm / NPL},
                  {"Residuo   ", 16, an.msp / NPL}};
    for (const auto& q : quadro) {
        SCOPED_TRACE(q.fv);
        const std::string linha = apoio::linhaDoRotulo(l, q.fv);
        ASSERT_GE(linha.size(), 32u);
        EXPECT_EQ(std::stoi(linha.substr(11, 10)), q.gl);
        EXPECT_NEAR(std::stod(linha.substr(22, 10)), q.qm, 2e-4);
    }
    EXPECT_EQ(linhasDaTabela(l, "Seleção de Indivíduos").size(), 54u);
    // Every female is met in every block: no warning of a plot code in two blocks.
    EXPECT_EQ(apoio::textoDoArquivo(pasta / "fatorial.txt.Err").find("Aviso: a parcela"), std::string::npos);
    EXPECT_EQ(linhasDaTabela(l, "Seleção de Cruzamentos").size(), 9u);
}

}  // namespace
