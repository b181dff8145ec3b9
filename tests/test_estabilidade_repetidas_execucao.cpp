// The stability reports of repeated measures, checks and years through the
// whole engine: model 151 on an unbalanced trial at three locations fitted
// by REML with an independent mixed-model package (lme4;
// tests/data/estabilidade/151_lme4.R made the trial and the numbers kept
// here), its rankings, location means and stability measures recomputed
// from the printed rows; model 115 on the same file (the same fit, its own
// section 1); the identities of the shares on REML runs of 152, 153, 155 and
// 114; the second (heterogeneous-variance) report of 114 and 115; the input
// guards of the readers (a genotype "0", a cell of two genotypes, a
// factor-5 level met at two locations).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "test_relatorio_apoio.h"
#include "test_runcontrol_apoio.h"

namespace {

namespace fs = std::filesystem;
using apoio::acharLinha;
using apoio::campos;
using apoio::PastaTemporaria;
using apoio::TITULO1;
using apoio::TITULO2;
using apoio::valorDoRotulo;
using Valores = std::map<std::string, double>;

// ---- what lme4 gave (y ~ 0 + bloco + (1|gen) + (1|parc) + (1|celula)) ----------------

constexpr double VG = 1.5575168728, VPERM = 1.0759766972, VINT = 0.1531223954, VE = 0.4396724182;
// 198 records of 8 genotypes in 23 cells, 9 blocks, measurements 1 to 3.
constexpr int REGISTROS = 198, GENOTIPOS_N = 8, CELULAS_N = 23, BLOCOS_N = 9, MEDIDAS = 3, LOCAIS = 3;
const Valores BLOCOS = {{"L1B1", 30.2971341716}, {"L1B2", 30.0834261193}, {"L1B3", 30.3740458333},
                        {"L2B1", 36.3121820463}, {"L2B2", 36.5453679143}, {"L2B3", 35.6517625000},
                        {"L3B1", 33.9280869891}, {"L3B2", 34.5821785068}, {"L3B3", 32.6805806585}};
// In descending order of g, as the package listed them.
const std::vector<std::pair<std::string, double>> GENOTIPOS = {
    {"G03", 2.4355590142},  {"G05", 0.7793495810},  {"G06", 0.2721952857},  {"G08", -0.2007504525},
    {"G07", -0.5269746807}, {"G01", -0.6603429250}, {"G04", -0.8398419073}, {"G02", -1.2591939154}};
const Valores CELULAS = {
    {"L3G06", 0.2220891710},  {"L1G05", 0.2200720439},  {"L2G07", 0.1877372081},  {"L2G05", 0.1595958019},
    {"L1G08", 0.1541035661},  {"L3G02", 0.1370055093},  {"L3G03", 0.1182274256},  {"L1G03", 0.0841752676},
    {"L2G04", 0.0826818324},  {"L3G04", 0.0622551786},  {"L2G01", 0.0541770962},  {"L2G03", 0.0370416666},
    {"L3G01", 0.0084106289},  {"L1G07", 0.0053943077},  {"L1G02", -0.0012083896}, {"L2G06", -0.0878030593},
    {"L1G06", -0.1075260843}, {"L1G01", -0.1275072725}, {"L2G08", -0.1738397183}, {"L1G04", -0.2275034389},
    {"L3G07", -0.2449393818}, {"L2G02", -0.2595908275}, {"L3G05", -0.3030485316}};

fs::path fixture() { return fs::path(TAVORAM_SOURCE_DIR) / "tests/data/estabilidade/151_ensaio.txt"; }

// ---- runs ----------------------------------------------------------------------

struct Execucao {
    apoio::Execucao execucao;
    std::vector<std::string> relatorio, erro, het;
};

// The engine on the data text for trait 1 of `modelo`, by REML at a
// tolerance of 1.0E-12 (or `tolerancia`) on the proportions without
// acceleration, from positive proportions of every component; the
// heterogeneous-variance run asked for when `het`.
Execucao rodar(const PastaTemporaria& pasta, int modelo, const std::string& dados, bool het = false,
               const std::string& tolerancia = "   1.00E-0012") {
    pasta.escrever("ensaio.txt", dados);
    runcontrol::ArquivoParametros p;
    p[1] = "ensaio.txt";
    p[2] = std::to_string(modelo);
    p[4] = "R";
    p[5] = "  1";
    p[6] = "  1";
    p[7] = "0.30";
    p[8] = "0.20";
    p[9] = "0.10";
    p[10] = "0.10";
    p[11] = "0.10";
    p[12] = "0.10";
    p[16] = tolerancia;
    p[23] = het ? "S" : "N";
    p[24] = "0.000";
    p.gravar(pasta / "Tavoram.dad");
    Execucao r;
    r.execucao = apoio::executarMotor(pasta.caminho(), "Tavoram.dad");
    r.relatorio = apoio::linhasDoArquivo(pasta / "ensaio_V01.Res");
    r.erro = apoio::linhasDoArquivo(pasta / "ensaio.txt.Err");
    r.het = apoio::linhasDoArquivo(pasta / "ensaio_V01.Het");
    return r;
}

void perto(double obtido, double esperado, double tolerancia = 1e-4) {
    EXPECT_NEAR(obtido, esperado, tolerancia * std::max(1.0, std::fabs(esperado)));
}

// A table's rows by the code in field `codigo`, with the numbers after it.
std::map<std::string, std::vector<double>> porCodigo(const std::vector<std::string>& tabela, int codigo) {
    std::map<std::string, std::vector<double>> r;
    for (const std::string& l : tabela) {
        const std::vector<std::string> c = campos(l);
        std::vector<double> v;
        for (std::size_t k = static_cast<std::size_t>(codigo) + 1; k < c.size(); ++k) v.push_back(std::stod(c[k]));
        r[c[static_cast<std::size_t>(codigo)]] = v;
    }
    return r;
}

// Section 1's lines from the heading on, each at its value, in this order
// and with nothing between them.
void conferirLinhas(const std::vector<std::string>& relatorio,
                    const std::vector<std::pair<std::string, double>>& esperadas) {
    const int t = acharLinha(relatorio, TITULO1);
    ASSERT_GE(t, 0);
    for (std::size_t k = 0; k < esperadas.size(); ++k) {
        SCOPED_TRACE(esperadas[k].first);
        const std::string& l = relatorio[t + 2 + k];
        ASSERT_EQ(l.rfind(esperadas[k].first, 0), 0u) << l;
        perto(valorDoRotulo(relatorio, esperadas[k].first, t), esperadas[k].second);
    }
    EXPECT_EQ(relatorio[t + 2 + esperadas.size()], "");
}

// The package's general mean and location means: the plain means of the
// block solutions.
double mediaGeral() {
    double m = 0;
    for (const auto& [b, x] : BLOCOS) m += x / BLOCOS_N;
    return m;
}
double mediaLocal(const std::string& local) {
    double M = 0;
    for (const auto& [b, x] : BLOCOS)
        if (b.substr(0, 2) == local) M += x / 3;
    return M;
}

// ---- model 151 against lme4 ----------------------------------------------------------

TEST(EstabilidadeRepetidasLme4, Model151UnbalancedThreeLocations) {
    PastaTemporaria pasta;
    const Execucao r = rodar(pasta, 151, apoio::textoDoArquivo(fixture()));
    ASSERT_EQ(r.execucao.status, 0) << r.execucao.erro;
    // Each plant stays in its block: no warning.
    EXPECT_EQ(r.erro, std::vector<std::string>{});

    // Section 1 at the package's optimum: h2mg over 3 measurement numbers,
    // 23/8 cells per genotype and 9 blocks; CVe% with the largest
    // measurement number 3.
    const double m = mediaGeral();
    const double vf = VG + VPERM + VINT + VE, h2g = VG / vf;
    const double h2mg = VG / (VG + VPERM / MEDIDAS + VINT / (double(CELULAS_N) / GENOTIPOS_N) + VE / BLOCOS_N);
    conferirLinhas(r.relatorio, {{"   Vg          = ", VG},
                                 {"   Vperm       = ", VPERM},
                                 {"   Vint        = ", VINT},
                                 {"   Ve          = ", VE},
                                 {"   Vf          = ", vf},
                                 {"   h2g         = ", h2g},
                                 {"   r           = ", (VG + VPERM + VINT) / vf},
                                 {"   c2perm      = ", VPERM / vf},
                                 {"   c2int       = ", VINT / vf},
                                 {"   h2mg        = ", h2mg},
                                 {"   Acgen       = ", std::sqrt(h2mg)},
                                 {"   rgloc       = ", VG / (VG + VINT)},
                                 {"   CVgi%       = ", 100 * std::sqrt(VG) / m},
                                 {"   CVe%        = ", 100 * std::sqrt(VE / MEDIDAS + VPERM) / m},
                                 {"   Média geral = ", m}});
    perto(std::stod(apoio::linhaDoRotulo(r.relatorio, "   h2g         = ").substr(36)),
          std::sqrt(8 * h2g / REGISTROS));

    // The genotypes over all locations, in the package's order: g, u + g,
    // Ganho (the mean g of the rows so far), Nova Média and u+g+gem = m + g
    // (Vg + Vint/3) / Vg.
    const auto todos = apoio::linhasDaTabela(r.relatorio, "Seleção de Genotipos - Todos Locais");
    ASSERT_EQ(todos.size(), GENOTIPOS.size());
    double soma = 0;
    for (std::size_t k = 0; k < todos.size(); ++k) {
        SCOPED_TRACE(todos[k]);
        const std::vector<std::string> c = campos(todos[k]);
        ASSERT_EQ(c.size(), 7u);
        EXPECT_EQ(c[0], std::to_string(k + 1));
        EXPECT_EQ(c[1], GENOTIPOS[k].first);
        const double g = GENOTIPOS[k].second;
        soma += g;
        perto(std::stod(c[2]), g, 2e-4);
        perto(std::stod(c[3]), g + m, 2e-4);
        perto(std::stod(c[4]), soma / (k + 1), 2e-4);
        perto(std::stod(c[5]), soma / (k + 1) + m, 2e-4);
        perto(std::stod(c[6]), m + g * (VG + VINT / LOCAIS) / VG, 2e-4);
    }

    // The cells' effects and the location means.
    const auto ge = porCodigo(apoio::linhasDaTabela(r.relatorio, " Interacao ge"), 0);
    ASSERT_EQ(ge.size(), CELULAS.size());
    for (const auto& [c, q] : CELULAS) perto(ge.at(c).at(0), q, 2e-4);
    const auto medias = porCodigo(apoio::linhasDaTabela(r.relatorio, " Média dos Locais"), 0);
    ASSERT_EQ(medias.size(), static_cast<std::size_t>(LOCAIS));
    for (const std::string l : {"L1", "L2", "L3"}) perto(medias.at(l).at(0), mediaLocal(l));

    // The per-location rows: g+ge from the package, u+g+ge = g+ge + M with
    // the printed location mean; from those printed values each genotype's
    // MHVG, PRVG and MHPRVG over its cells (G08, not tried at L3, over two).
    const int porLocal = acharLinha(r.relatorio, "Seleção de Genotipos por Local");
    const int fim = acharLinha(r.relatorio, "Estabilidade de Valores Geneticos ( MHVG )");
    ASSERT_GE(porLocal, 0);
    ASSERT_GT(fim, porLocal);
    Valores g;
    for (const auto& [c, x] : GENOTIPOS) g[c] = x;
    std::map<std::string, std::vector<std::pair<double, double>>> vg;  // genotype: (u+g+ge, M) per location
    std::map<std::string, int> linhasLocal;
    std::string local;
    for (int k = porLocal + 4; k < fim; ++k) {
        const std::vector<std::string> c = campos(r.relatorio[k]);
        if (c.size() == 1) {  // the location's code line
            local = c[0];
        } else if (c.size() == 6) {  // Ordem, genotype, g+ge, u+g+ge, Ganho, Nova Media
            const double M = medias.at(local).at(0);
            EXPECT_EQ(c[0], std::to_string(++linhasLocal[local]));
            perto(std::stod(c[2]), g.at(c[1]) + CELULAS.at(local + c[1]), 2e-4);
            perto(std::stod(c[3]), std::stod(c[2]) + M, 2e-4);
            vg[c[1]].push_back({std::stod(c[3]), M});
        }
    }
    EXPECT_EQ(linhasLocal, (std::map<std::string, int>{{"L1", 8}, {"L2", 8}, {"L3", 7}}));
    ASSERT_EQ(vg.size(), GENOTIPOS.size());
    const auto mhvg = porCodigo(apoio::linhasDaTabela(r.relatorio, "Estabilidade de Valores Geneticos ( MHVG )"), 1);
    const auto prvg = porCodigo(apoio::linhasDaTabela(r.relatorio, "Adaptabilidade de Valores Geneticos ( PRVG )"), 1);
    const auto mhprvg = porCodigo(
        apoio::linhasDaTabela(r.relatorio, "Estabilidade e Adaptabilidade de Valores Geneticos ( MHPRVG )"), 1);
    for (const auto& [genotipo, v] : vg) {
        SCOPED_TRACE(genotipo);
        ASSERT_EQ(v.size(), genotipo == "G08" ? 2u : 3u);
        const double n = static_cast<double>(v.size());
        double s1 = 0, s2 = 0, s3 = 0;
        for (const auto& [x, M] : v) {
            s1 += 1 / x;
            s2 += x / M;
            s3 += M / x;
        }
        perto(mhvg.at(genotipo).at(0), n / s1, 2e-4);
        perto(prvg.at(genotipo).at(0), s2 / n, 2e-4);
        perto(prvg.at(genotipo).at(1), s2 / n * m, 2e-4);
        perto(mhprvg.at(genotipo).at(0), n / s3, 2e-4);
        perto(mhprvg.at(genotipo).at(1), n / s3 * m, 2e-4);
    }
}

// Model 115 reads the same columns: on the same file it is the same fit,
// with its own section 1 (the plot column read as genotype-by-year levels,
// the measurement numbers as years: a = n = 3; h2mc with c = 23/8, c b =
// 23 x 9 / 8 and n b c = 3 x 9 x 23 / 8) and section 2 line for line that
// of model 151.
TEST(EstabilidadeRepetidasLme4, Model115OnTheSameTrial) {
    PastaTemporaria pasta151, pasta115;
    const Execucao r151 = rodar(pasta151, 151, apoio::textoDoArquivo(fixture()));
    const Execucao r = rodar(pasta115, 115, apoio::textoDoArquivo(fixture()));
    ASSERT_EQ(r.execucao.status, 0) << r.execucao.erro;
    EXPECT_EQ(r.erro, std::vector<std::string>{});
    const double m = mediaGeral();
    const double vf = VG + VPERM + VINT + VE;
    const double c = double(CELULAS_N) / GENOTIPOS_N, b = BLOCOS_N, a = MEDIDAS, L = LOCAIS;
    const double h2mc = VG / (VPERM / (c * b) + VG + VINT / c + VE / (a * b * c));
    conferirLinhas(r.relatorio, {{"   Vg          = ", VG},
                                 {"   Vga         = ", VPERM},
                                 {"   Vgl         = ", VINT},
                                 {"   Ve          = ", VE},
                                 {"   Vf          = ", vf},
                                 {"   h2g         = ", VG / vf},
                                 {"   c2ga        = ", VPERM / vf},
                                 {"   c2gl        = ", VINT / vf},
                                 {"   h2mc        = ", h2mc},
                                 {"   Acclon      = ", std::sqrt(h2mc)},
                                 {"   rgl         = ", VG / (VG + VINT)},
                                 {"   rga         = ", VG / (VG + VPERM)},
                                 {"   rgl_a       = ", (VG + VPERM) / (VG + VPERM + VINT)},
                                 {"   rga_l       = ", (VG + VINT) / (VG + VPERM + VINT)},
                                 {"   rgl_ma      = ", (VPERM / a + VG) / (VG + VINT + VPERM / a)},
                                 {"   rga_ml      = ", (VINT / L + VG) / (VG + VPERM + VINT / L)},
                                 {"   rgla        = ", VG / (VG + VPERM + VINT)},
                                 {"   Média geral = ", m}});
    perto(std::stod(apoio::linhaDoRotulo(r.relatorio, "   h2g         = ").substr(36)),
          std::sqrt(8 * VG / vf / REGISTROS));
    const int t = acharLinha(r.relatorio, TITULO2), t151 = acharLinha(r151.relatorio, TITULO2);
    ASSERT_GE(t, 0);
    ASSERT_GE(t151, 0);
    EXPECT_EQ(std::vector<std::string>(r.relatorio.begin() + t, r.relatorio.end()),
              std::vector<std::string>(r151.relatorio.begin() + t151, r151.relatorio.end()));
}

// ---- generated trials ---------------------------------------------------------------

// Park-Miller minimal standard generator with Box-Muller normals: the same
// trial on every machine.
struct Gerador {
    long long estado;
    double uniforme() {
        estado = estado * 48271 % 2147483647;
        return static_cast<double>(estado) / 2147483647.0;
    }
    double normal(double desvio) {
        const double u1 = uniforme(), u2 = uniforme();
        return desvio * std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * std::acos(-1.0) * u2);
    }
};

// The generated trials converge to 1.0E-10 in a few thousand iterations.
const std::string GERADOS = "   1.00E-0010";

// What the columns after the block hold.
enum class Desenho {
    Reticulado,  // 152, 153: plot = the plant, factor 4 = cell, factor 5 = incomplete block (2 per block)
    Anos,        // 114: plot = genotype x year, factor 4 = cell, factor 5 = cell x year; tree = year
    Simetria,    // 155: plot = genotype x measurement, factor 4 = cell, factor 5 = cell x measurement,
                 //      factor 6 = the plant; tree = measurement
};

// 8 genotypes at 3 locations of 2 blocks, one plant per plot, 3
// measurements (or years); every term of the design with an effect of its
// own. `blocosSemLocal`: the incomplete blocks coded without their location
// (B1K1 at every location), a slip that merges them.
std::string ensaio(Desenho d, bool blocosSemLocal = false) {
    Gerador r{20261224};
    const int L = 3, B = 2, G = 8, K = 3;
    double g[G], gk[G][K], gl[L][G], glk[L][G][K], planta[L][B][G], inc[L][B][2], bloco[L][B];
    for (auto& x : g) x = r.normal(1.2);
    for (auto& v : gk)
        for (auto& x : v) x = r.normal(0.6);
    for (auto& v : gl)
        for (auto& x : v) x = r.normal(1.1);
    for (auto& w : glk)
        for (auto& v : w)
            for (auto& x : v) x = r.normal(0.5);
    for (auto& w : planta)
        for (auto& v : w)
            for (auto& x : v) x = r.normal(0.9);
    for (auto& w : inc)
        for (auto& v : w)
            for (auto& x : v) x = r.normal(0.8);
    for (auto& v : bloco)
        for (auto& x : v) x = r.normal(1.0);
    std::string texto = "Local Registro Genotipo Bloco Parcela F4 F5" +
                        std::string(d == Desenho::Simetria ? " F6" : "") + " Arvore Y\n";
    int n = 0;
    char linha[200];
    for (int l = 0; l < L; ++l)
        for (int b = 0; b < B; ++b)
            for (int i = 0; i < G; ++i)
                for (int k = 0; k < K; ++k) {
                    const int sub = i / 4;
                    double y = 20.0 + 3.0 * l + bloco[l][b] + g[i] + gl[l][i] + r.normal(0.5);
                    if (d == Desenho::Reticulado) {
                        y += planta[l][b][i] + inc[l][b][sub];
                        std::snprintf(linha, sizeof linha, "L%d R%d G%d L%dB%d L%dB%dG%d L%dG%d %sB%dK%d %d %.4f\n",
                                      l + 1, ++n, i + 1, l + 1, b + 1, l + 1, b + 1, i + 1, l + 1, i + 1,
                                      blocosSemLocal ? "" : ("L" + std::to_string(l + 1)).c_str(), b + 1, sub + 1,
                                      k + 1, y);
                    } else if (d == Desenho::Anos) {
                        y += gk[i][k] + glk[l][i][k];
                        std::snprintf(linha, sizeof linha, "L%d R%d G%d L%dB%d G%dA%d L%dG%d L%dG%dA%d %d %.4f\n", l + 1,
                                      ++n, i + 1, l + 1, b + 1, i + 1, k + 1, l + 1, i + 1, l + 1, i + 1, k + 1, k + 1,
                                      y);
                    } else {
                        y += gk[i][k] + glk[l][i][k] + planta[l][b][i];
                        std::snprintf(linha, sizeof linha, "L%d R%d G%d L%dB%d G%dM%d L%dG%d L%dG%dM%d L%dB%dG%d %d %.4f\n",
                                      l + 1, ++n, i + 1, l + 1, b + 1, i + 1, k + 1, l + 1, i + 1, l + 1, i + 1, k + 1,
                                      l + 1, b + 1, i + 1, k + 1, y);
                    }
                    texto += linha;
                }
    return texto;
}

// ---- identities of the shares ------------------------------------------------------------

// On any REML run: 152 and 153, r - h2g = c2perm + c2int (r leaves the
// random blocks out); 155, h2g + c2gm + c2gl + c2glm + c2perm + Ve/Vf =
// 1 + Vglm/Vf (Vglm is a share without being part of Vf); 114, h2g + c2ga +
// c2gl + c2gla + Ve/Vf = 1. Each printed value carries up to 5e-7 of
// rounding.
TEST(EstabilidadeRepetidasExecucao, SharesAddUpOnEveryRemlRun) {
    struct Caso {
        int modelo;
        Desenho desenho;
        std::vector<std::string> somados;  // labels whose values add up ...
        std::vector<std::string> subtraidos;
        double total;  // ... to this, Ve/Vf and Vglm/Vf as below
    };
    const std::vector<Caso> casos = {
        {152, Desenho::Reticulado, {"   r           = "}, {"   h2g         = ", "   c2perm      = ", "   c2int       = "}, 0},
        {153, Desenho::Reticulado, {"   r           = "}, {"   h2g         = ", "   c2perm      = ", "   c2int       = "}, 0},
        {155, Desenho::Simetria, {"   h2g         = ", "   c2gm        = ", "   c2gl        = ", "   c2glm       = ",
                                  "   c2perm      = "}, {}, 1},
        {114, Desenho::Anos, {"   h2g         = ", "   c2ga        = ", "   c2gl        = ", "   c2gla       = "}, {}, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo);
        PastaTemporaria pasta;
        const Execucao r = rodar(pasta, c.modelo, ensaio(c.desenho), false, GERADOS);
        ASSERT_EQ(r.execucao.status, 0) << r.execucao.erro;
        EXPECT_EQ(r.erro, std::vector<std::string>{});
        double soma = 0;
        for (const std::string& l : c.somados) {
            const double v = valorDoRotulo(r.relatorio, l);
            EXPECT_GT(v, 1e-3) << l;  // every share present
            soma += v;
        }
        for (const std::string& l : c.subtraidos) soma -= valorDoRotulo(r.relatorio, l);
        const double vf = valorDoRotulo(r.relatorio, "   Vf          = ");
        double total = c.total;
        if (c.total != 0) {
            soma += valorDoRotulo(r.relatorio, "   Ve          = ") / vf;
            if (c.modelo == 155) total += valorDoRotulo(r.relatorio, "   Vglm        = ") / vf;
        }
        EXPECT_NEAR(soma, total, 3e-6);
    }
}

// ---- the second report ------------------------------------------------------------------

// The heterogeneous-variance run writes the whole report of 114 and 115
// again: the given lines with the proportions the main solution left (the
// shares of the main report), the main run's mean (it keeps B), section 2
// with the genotypes of the second solution over the same location means.
TEST(EstabilidadeRepetidasExecucao, SecondReportOf114And115) {
    struct Caso {
        int modelo;
        std::string dados;
        std::vector<std::pair<std::string, std::string>> dadas;  // given label, main report's label
        int genotipos;
    };
    const std::vector<Caso> casos = {
        {114,
         ensaio(Desenho::Anos),
         {{"   h2          = ", "   h2g         = "},
          {"   c2          = ", "   c2ga        = "},
          {"   c21         = ", "   c2gl        = "},
          {"   c22         = ", "   c2gla       = "}},
         8},
        {115,
         apoio::textoDoArquivo(fixture()),
         {{"   h2          = ", "   h2g         = "},
          {"   c2          = ", "   c2ga        = "},
          {"   c21         = ", "   c2gl        = "}},
         GENOTIPOS_N},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo);
        PastaTemporaria pasta;
        const Execucao r = rodar(pasta, c.modelo, c.dados, true, c.modelo == 114 ? GERADOS : "   1.00E-0012");
        ASSERT_EQ(r.execucao.status, 0) << r.execucao.erro;
        EXPECT_EQ(r.erro, std::vector<std::string>{});
        // The main report: the estimated lines, ending with its mean.
        ASSERT_GE(apoio::acharRotulo(r.relatorio, "   rgla        = "), 0);
        const int t = acharLinha(r.het, TITULO1);
        ASSERT_GE(t, 0);
        for (std::size_t k = 0; k < c.dadas.size(); ++k) {
            SCOPED_TRACE(c.dadas[k].first);
            EXPECT_EQ(r.het[t + 2 + k].rfind(c.dadas[k].first, 0), 0u);
            EXPECT_NEAR(valorDoRotulo(r.het, c.dadas[k].first, t), valorDoRotulo(r.relatorio, c.dadas[k].second), 2e-6);
        }
        const std::string media = apoio::linhaDoRotulo(r.relatorio, c.modelo == 114 ? "   Media geral = " : "   Média geral = ");
        EXPECT_EQ(r.het[t + 2 + c.dadas.size()], "   Média geral = " + media.substr(media.size() - 15));
        EXPECT_EQ(r.het[t + 6 + c.dadas.size()], TITULO2);
        EXPECT_EQ(apoio::linhasDaTabela(r.het, "Seleção de Genotipos - Todos Locais", t).size(),
                  static_cast<std::size_t>(c.genotipos));
        const auto medias = apoio::linhasDaTabela(r.relatorio, " Média dos Locais");
        EXPECT_EQ(medias.size(), 3u);
        EXPECT_EQ(apoio::linhasDaTabela(r.het, " Média dos Locais", t), medias);
    }
}

// ---- input guards --------------------------------------------------------------------------

// A record whose genotype is "0" (it would have no effect and no sums) and a
// cell code met with a second genotype (the second genotype merged into the
// first one's cell) stop the readers of all six models, naming the line.
TEST(EstabilidadeRepetidasEntrada, GenotypeZeroAndACellOfTwoGenotypesStopTheRun) {
    struct Leitor {
        std::vector<int> modelos;
        std::string cabecalho, linha2, zero, celula;  // line 2, then line 3 with genotype "0" or G2 in cell L1G1
    };
    const std::vector<Leitor> leitores = {
        {{151, 115}, "Local Registro Genotipo Bloco Parcela Celula Arvore Y\n", "L1 R1 G1 L1B1 P1 L1G1 1 10\n",
         "L1 R2 0 L1B1 P2 L1G0 1 11\n", "L1 R2 G2 L1B1 P2 L1G1 1 11\n"},
        {{152, 153, 114}, "Local Registro Genotipo Bloco Parcela Celula F5 Arvore Y\n",
         "L1 R1 G1 L1B1 P1 L1G1 K1 1 10\n", "L1 R2 0 L1B1 P2 L1G0 K1 1 11\n", "L1 R2 G2 L1B1 P2 L1G1 K1 1 11\n"},
        {{155}, "Local Registro Genotipo Bloco Parcela Celula F5 F6 Arvore Y\n", "L1 R1 G1 L1B1 P1 L1G1 K1 Q1 1 10\n",
         "L1 R2 0 L1B1 P2 L1G0 K1 Q2 1 11\n", "L1 R2 G2 L1B1 P2 L1G1 K1 Q2 1 11\n"},
    };
    const std::string zero = "Erro no arquivo ensaio.txt, linha 3: o genótipo é \"0\" (nenhum), mas neste modelo todo "
                             "registro tem um genótipo";
    const std::string celula = "Erro no arquivo ensaio.txt, linha 3: a célula \"L1G1\" tem aqui genótipo \"G2\" e local "
                               "\"L1\", mas no seu primeiro registro genótipo \"G1\" e local \"L1\"; dê a cada par de "
                               "genótipo e local um código de célula próprio, como L1G03";
    for (const Leitor& l : leitores) {
        for (const int modelo : l.modelos) {
            for (const auto& [linha3, mensagem] : {std::pair{l.zero, zero}, std::pair{l.celula, celula}}) {
                SCOPED_TRACE(std::to_string(modelo) + ": " + linha3);
                PastaTemporaria pasta;
                const Execucao r = rodar(pasta, modelo, l.cabecalho + l.linha2 + linha3);
                EXPECT_EQ(r.execucao.status, 1);
                ASSERT_FALSE(r.erro.empty());
                EXPECT_EQ(r.erro.back(), mensagem);
                EXPECT_NE(r.execucao.erro.find(mensagem), std::string::npos);
                EXPECT_EQ(acharLinha(r.relatorio, TITULO1), -1);
            }
        }
    }
}

// Incomplete blocks numbered alike at every location (B1K1 at L1, L2 and
// L3) would be one random block across the locations: each belongs to one
// location, so the first record of B1K1 at L2 (line 50: the header, then the
// 2 x 8 x 3 records of L1) stops the run naming the line, the block and both
// locations, before any estimation.
TEST(EstabilidadeRepetidasEntrada, AFactor5BlockAtTwoLocationsStops) {
    for (const int modelo : {152, 153}) {
        SCOPED_TRACE(modelo);
        PastaTemporaria pasta;
        const Execucao r = rodar(pasta, modelo, ensaio(Desenho::Reticulado, true), false, GERADOS);
        EXPECT_EQ(r.execucao.status, 1);
        const std::string mensagem =
            "Erro no arquivo ensaio.txt, linha 50: o bloco incompleto \"B1K1\" tem aqui local \"L2\", mas no seu "
            "primeiro registro local \"L1\"; dê a cada bloco incompleto um código próprio dentro do seu local, como L1B1";
        EXPECT_NE(std::find(r.erro.begin(), r.erro.end(), mensagem), r.erro.end());
        EXPECT_EQ(acharLinha(r.relatorio, TITULO2), -1);
    }
}

}  // namespace
