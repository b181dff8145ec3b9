// Models 51 and 54 through the whole engine: a balanced trial at two
// locations (4 genotypes, 2 blocks per location, 2 plants per plot in model
// 51, the first plant alone in model 54). On balanced data REML equals the
// ANOVA estimates from the expected mean squares, and the BLUPs have closed
// forms (tests/data/estabilidade/formas_fechadas.py checks those of model 51
// against the mixed-model equations), so the report is checked against
// values computed here from the data alone; MHVG, PRVG and MHPRVG are then
// recomputed by hand from the effects and means the report prints.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "test_relatorio_apoio.h"
#include "test_runcontrol_apoio.h"

namespace {

using apoio::linhasDaTabela;
using apoio::valorDoRotulo;

constexpr int G = 4, L = 2, B = 2, NPLANTAS = 2;
// Y[genotype][location][block][plant]; location means near 11.5 and 20.5.
constexpr double Y[G][L][B][NPLANTAS] = {
    {{{15, 15}, {18, 18}}, {{21, 21}, {25, 26}}},
    {{{8, 8}, {7, 9}}, {{21, 21}, {20, 21}}},
    {{{13, 11}, {12, 13}}, {{20, 20}, {21, 21}}},
    {{{9, 9}, {9, 10}}, {{16, 18}, {17, 19}}},
};

// Means and the ANOVA of the nested design: blocks within locations fixed;
// genotypes, genotype x location and plots (genotype x block within
// location) random. Expected mean squares:
//   MSg  = se + n sp + n B sgl + n B L sg    MSgl = se + n sp + n B sgl
//   MSp  = se + n sp                         MSw  = se
// With one plant per plot MSp is the residual's, se.
struct Anova {
    double media = 0, mi[G] = {}, mj[L] = {}, mjb[L][B] = {}, mij[G][L] = {};
    double sg = 0, sgl = 0, sp = 0, se = 0;
};

// The ANOVA of the first `n` plants of every plot (n = 1: one plant per
// plot, the plot variance inside the residual, sp = 0).
Anova anova(int n) {
    Anova a;
    double mijb[G][L][B] = {};
    for (int i = 0; i < G; ++i)
        for (int j = 0; j < L; ++j)
            for (int b = 0; b < B; ++b)
                for (int k = 0; k < n; ++k) {
                    const double y = Y[i][j][b][k];
                    a.media += y / (G * L * B * n);
                    a.mi[i] += y / (L * B * n);
                    a.mj[j] += y / (G * B * n);
                    a.mjb[j][b] += y / (G * n);
                    a.mij[i][j] += y / (B * n);
                    mijb[i][j][b] += y / n;
                }
    double ssg = 0, ssgl = 0, ssp = 0, ssw = 0;
    for (int i = 0; i < G; ++i) {
        ssg += L * B * n * std::pow(a.mi[i] - a.media, 2);
        for (int j = 0; j < L; ++j) {
            ssgl += B * n * std::pow(a.mij[i][j] - a.mi[i] - a.mj[j] + a.media, 2);
            for (int b = 0; b < B; ++b) {
                ssp += n * std::pow(mijb[i][j][b] - a.mij[i][j] - a.mjb[j][b] + a.mj[j], 2);
                for (int k = 0; k < n; ++k) ssw += std::pow(Y[i][j][b][k] - mijb[i][j][b], 2);
            }
        }
    }
    const double msg = ssg / (G - 1), msgl = ssgl / ((G - 1) * (L - 1)), msp = ssp / (L * (B - 1) * (G - 1));
    if (n == 1) {  // the plot mean square is the residual's
        a.se = msp;
        a.sp = 0.0;
        a.sgl = (msgl - msp) / B;
        a.sg = (msg - msgl) / (B * L);
        return a;
    }
    const double msw = ssw / (G * L * B * (n - 1));
    a.se = msw;
    a.sp = (msp - msw) / n;
    a.sgl = (msgl - msp) / (n * B);
    a.sg = (msg - msgl) / (n * B * L);
    return a;
}

std::string codigoGenotipo(int i) { return "G" + std::to_string(i + 1); }
std::string codigoLocal(int j) { return "Loc" + std::to_string(j + 1); }
std::string codigoCelula(int i, int j) { return "GL" + std::to_string(i + 1) + std::to_string(j + 1); }

// Runs model `modelo` on the first `n` plants of every plot; the report's lines.
std::vector<std::string> executar(const apoio::PastaTemporaria& pasta, int modelo, int n) {
    {
        std::FILE* f = std::fopen((pasta / "ensaio.txt").c_str(), "w");
        EXPECT_NE(f, nullptr);
        if (f == nullptr) return {};
        std::fprintf(f, "Local Individuo Genotipo Bloco %sInteracao Arvore Producao\n", modelo == 54 ? "" : "Parcela ");
        int r = 0;
        for (int i = 0; i < G; ++i)
            for (int j = 0; j < L; ++j)
                for (int b = 0; b < B; ++b)
                    for (int k = 0; k < n; ++k) {
                        std::fprintf(f, "Loc%d I%d G%d B%d%d ", j + 1, ++r, i + 1, j + 1, b + 1);
                        if (modelo != 54) std::fprintf(f, "P%d%d%d ", i + 1, j + 1, b + 1);
                        std::fprintf(f, "GL%d%d %d %.1f\n", i + 1, j + 1, k + 1, Y[i][j][b][k]);
                    }
        std::fclose(f);
    }
    runcontrol::ArquivoParametros par;
    par[1] = "ensaio.txt";
    par[2] = std::to_string(modelo);
    par[5] = "  1";
    par[9] = "0.1";  // the interaction's starting proportion (EM never leaves 0)
    par[16] = "D  1.00E-0012";
    par.gravar(pasta / "Tavoram.dad");
    const auto execucao = apoio::executarMotor(pasta.caminho(), "Tavoram.dad");
    EXPECT_EQ(execucao.status, 0) << execucao.erro;
    return apoio::linhasDoArquivo(pasta / "ensaio_V01.Res");
}

// The effects the report prints, by code: g over all locations, ge of each
// cell, the location means M(L).
struct Impressos {
    std::map<std::string, double> g, ge, M;
    explicit Impressos(const std::vector<std::string>& linhas) {
        for (const auto& l : linhasDaTabela(linhas, "Seleção de Genotipos - Todos Locais"))
            g[l.substr(9, 2)] = std::stod(l.substr(17, 10));
        for (const auto& l : linhasDaTabela(linhas, " Interacao ge")) ge[l.substr(0, 4)] = std::stod(l.substr(8, 10));
        for (const auto& l : linhasDaTabela(linhas, " Média dos Locais")) M[l.substr(0, 4)] = std::stod(l.substr(8, 10));
    }
};

// MHVG, PRVG and MHPRVG recomputed from the printed effects: VG(ij) = g + ge
// + M(j); MHVG = L / sum 1/VG; PRVG = sum (VG/M) / L; MHPRVG = L / sum (M/VG);
// the *MG columns are the measure times the printed mean `MG`. Each table
// holds every genotype in descending order of its measure.
void conferirMedidas(const std::vector<std::string>& linhas, const Impressos& e, double MG) {
    std::map<std::string, double> mhvg, prvg, mhprvg;
    for (int i = 0; i < G; ++i) {
        double s1 = 0, s2 = 0, s3 = 0;
        for (int j = 0; j < L; ++j) {
            const double Mj = e.M.at(codigoLocal(j));
            const double vg = e.g.at(codigoGenotipo(i)) + e.ge.at(codigoCelula(i, j)) + Mj;
            s1 += 1 / vg;
            s2 += vg / Mj;
            s3 += Mj / vg;
        }
        mhvg[codigoGenotipo(i)] = L / s1;
        prvg[codigoGenotipo(i)] = s2 / L;
        mhprvg[codigoGenotipo(i)] = L / s3;
    }
    struct Tabela {
        const char* titulo;
        std::map<std::string, double>* medida;
        bool vezesMG;
    };
    for (const Tabela& t : {Tabela{"Estabilidade de Valores Geneticos ( MHVG )", &mhvg, false},
                            Tabela{"Adaptabilidade de Valores Geneticos ( PRVG )", &prvg, true},
                            Tabela{"Estabilidade e Adaptabilidade de Valores Geneticos ( MHPRVG )", &mhprvg, true}}) {
        SCOPED_TRACE(t.titulo);
        const auto rows = linhasDaTabela(linhas, t.titulo);
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(G));
        double anterior = INFINITY;
        for (const auto& l : rows) {
            const std::string codigo = l.substr(8, 2);
            const double v = std::stod(l.substr(20, 10));
            EXPECT_NEAR(v, (*t.medida)[codigo], 2e-4) << l;
            EXPECT_LE(v, anterior);  // descending
            anterior = v;
            if (t.vezesMG) {
                EXPECT_NEAR(std::stod(l.substr(31, 10)), (*t.medida)[codigo] * MG, 5e-3) << l;
            }
        }
    }
}

TEST(EstabilidadeExecucao, Model51AgreesWithTheAnovaAndItsMeasuresWithThePrintedEffects) {
    apoio::PastaTemporaria pasta;
    const auto linhas = executar(pasta, 51, NPLANTAS);
    ASSERT_FALSE(linhas.empty());
    const int n = NPLANTAS;

    // ---- the components from the mean squares ----
    const Anova a = anova(n);
    ASSERT_GT(a.sg, 0.0);
    ASSERT_GT(a.sgl, 0.0);
    ASSERT_GT(a.sp, 0.0);
    const double tol = 1e-4;
    EXPECT_NEAR(valorDoRotulo(linhas, "   Vg          = "), a.sg, tol);
    EXPECT_NEAR(valorDoRotulo(linhas, "   Vparc       = "), a.sp, tol);
    EXPECT_NEAR(valorDoRotulo(linhas, "   Vint        = "), a.sgl, tol);
    EXPECT_NEAR(valorDoRotulo(linhas, "   Ve          = "), a.se, tol);
    EXPECT_NEAR(valorDoRotulo(linhas, "   Média geral = "), a.media, tol);
    // h2mg with b = 4 blocks in all, l = 2 locations per genotype, n = 2.
    const double h2mg = a.sg / (a.sg + a.sp / 4 + a.sgl / 2 + a.se / (2 * 4));
    EXPECT_NEAR(valorDoRotulo(linhas, "   h2mg        = "), h2mg, tol);
    EXPECT_NEAR(valorDoRotulo(linhas, "   rgloc       = "), a.sg / (a.sg + a.sgl), tol);

    // ---- the effects: closed forms of the BLUPs on balanced data ----
    // g(i)  = sg / VG (mi - m), VG = sg + sgl/L + sp/(L B) + se/(L B n);
    // ge(ij) = sgl / VGL (mij - mi - mj + m) + (sgl/L) / VG (mi - m),
    //          VGL = sgl + sp/B + se/(B n); block solutions = block means.
    const double VG = a.sg + a.sgl / L + a.sp / (L * B) + a.se / (L * B * n);
    const double VGL = a.sgl + a.sp / B + a.se / (B * n);
    double g[G], ge[G][L];
    for (int i = 0; i < G; ++i) {
        g[i] = a.sg / VG * (a.mi[i] - a.media);
        for (int j = 0; j < L; ++j)
            ge[i][j] = a.sgl / VGL * (a.mij[i][j] - a.mi[i] - a.mj[j] + a.media) + a.sgl / L / VG * (a.mi[i] - a.media);
    }
    const Impressos e(linhas);
    ASSERT_EQ(e.g.size(), static_cast<std::size_t>(G));
    ASSERT_EQ(e.ge.size(), static_cast<std::size_t>(G * L));
    ASSERT_EQ(e.M.size(), static_cast<std::size_t>(L));
    for (int i = 0; i < G; ++i) {
        SCOPED_TRACE(codigoGenotipo(i));
        EXPECT_NEAR(e.g.at(codigoGenotipo(i)), g[i], 2e-4);
        for (int j = 0; j < L; ++j) EXPECT_NEAR(e.ge.at(codigoCelula(i, j)), ge[i][j], 2e-4);
    }
    for (int j = 0; j < L; ++j) EXPECT_NEAR(e.M.at(codigoLocal(j)), (a.mjb[j][0] + a.mjb[j][1]) / B, 2e-4);

    conferirMedidas(linhas, e, valorDoRotulo(linhas, "   Média geral = "));

    // Every genotype at every location: the first location's table holds its
    // code line and G rows, ranked by g + ge.
    const auto local1 = linhasDaTabela(linhas, "Seleção de Genotipos por Local");
    ASSERT_EQ(local1.size(), static_cast<std::size_t>(G + 1));
    EXPECT_EQ(local1[0], "Loc1   ");
    double anterior = INFINITY;
    for (int r = 1; r <= G; ++r) {
        const std::string& l = local1[r];
        const int i = std::stoi(l.substr(18, 1)) - 1;
        const double gge = std::stod(l.substr(25, 10));
        EXPECT_NEAR(gge, g[i] + ge[i][0], 2e-4) << l;
        EXPECT_LE(gge, anterior);
        anterior = gge;
    }
}

TEST(EstabilidadeExecucao, Model54OnOnePlantPerPlotAgreesWithTheAnova) {
    apoio::PastaTemporaria pasta;
    const auto linhas = executar(pasta, 54, 1);
    ASSERT_FALSE(linhas.empty());
    const Anova a = anova(1);
    ASSERT_GT(a.sg, 0.0);
    ASSERT_GT(a.sgl, 0.0);
    const double tol = 1e-4;
    EXPECT_NEAR(valorDoRotulo(linhas, "   Vg          = "), a.sg, tol);
    EXPECT_NEAR(valorDoRotulo(linhas, "   Vint        = "), a.sgl, tol);
    EXPECT_NEAR(valorDoRotulo(linhas, "   Ve          = "), a.se, tol);
    EXPECT_NEAR(valorDoRotulo(linhas, "   Media geral = "), a.media, tol);
    // h2mg = Vg / (Vg + Vint/l + Ve/(n b)), l = 2, n = 1, b = 4.
    EXPECT_NEAR(valorDoRotulo(linhas, "   h2mg        = "), a.sg / (a.sg + a.sgl / 2 + a.se / 4), tol);
    // g(i) = sg / VG (mi - m), VG = sg + sgl/L + se/(L B).
    const double VG = a.sg + a.sgl / L + a.se / (L * B);
    const Impressos e(linhas);
    ASSERT_EQ(e.g.size(), static_cast<std::size_t>(G));
    for (int i = 0; i < G; ++i) EXPECT_NEAR(e.g.at(codigoGenotipo(i)), a.sg / VG * (a.mi[i] - a.media), 2e-4);
    conferirMedidas(linhas, e, valorDoRotulo(linhas, "   Media geral = "));
}

}  // namespace
