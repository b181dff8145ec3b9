// The heterogeneous-variance run (record 23 "S") through the whole engine.
//
// Model 19 on a balanced trial: REML equals the ANOVA estimates, the main
// run's block effects are the block means and its family effects the shrunk
// family means, so each family's residual variance and the second solution
// A_F = q sum_b (y_Fb - mean_b) / (q^2 nb + VARFAM_F/Va) follow in closed
// form, and with them the second report's tables and <base>_Het_V01.Fam.
// Model 1: the second report follows the per-genotype table in the .Het
// file, and a run with the record "S" writes the main run's files exactly as
// a run without it. Model 127: a covariate model's second report ranks the
// second solution's effects. The models the run does not serve write one line in the
// error file and end normally; a stop inside the run ends it with a
// non-zero status and keeps what the main run wrote.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "test_runcontrol_apoio.h"

namespace {

using apoio::campos;

namespace fs = std::filesystem;
using runcontrol::ArquivoParametros;
using apoio::acharLinha;
using apoio::linhasDaTabela;
using apoio::linhasDoArquivo;
using apoio::PastaTemporaria;
using apoio::textoDoArquivo;

double quadrado(double x) { return x * x; }

std::string f104(double v) {
    if (std::fabs(v) < 0.00005) v = 0.0;
    char b[32];
    std::snprintf(b, sizeof b, "%10.4f", v);
    return b;
}

// ---- model 19 on a balanced trial ----------------------------------------------

// F families in nb blocks, one plant per plot; y[f][b] with two decimals.
struct Ensaio19 {
    int F = 5, nb = 4;
    std::vector<std::vector<double>> y;
};

Ensaio19 ensaio19() {
    Ensaio19 e;
    const double familia[5] = {1.3, -0.8, 0.4, -1.1, 0.2};
    const double bloco[4] = {0.9, -0.4, 0.1, -0.6};
    // Within-family noise of unequal spread, so the families' residual
    // variances differ.
    const double ruido[5][4] = {{0.31, -0.52, 0.18, 0.03},
                                {1.42, -0.95, 0.61, -1.08},
                                {-0.12, 0.07, 0.22, -0.17},
                                {0.84, 0.45, -1.27, -0.02},
                                {-0.36, 0.59, 0.11, -0.34}};
    e.y.assign(5, std::vector<double>(4));
    for (int f = 0; f < 5; ++f)
        for (int b = 0; b < 4; ++b) e.y[f][b] = std::round((20 + familia[f] + bloco[b] + ruido[f][b]) * 100) / 100;
    return e;
}

void escreverDados(const fs::path& arquivo, const std::vector<std::string>& linhas) {
    std::ofstream f(arquivo);
    f << "Individuo Familia Bloco Arvore Valor\n";
    for (const auto& l : linhas) f << l << "\n";
}

// Runs model `modelo` in the folder on the data file "ensaio.txt" (trait 1,
// REML, record 23 "S"), with the records of `outros` changed.
apoio::Execucao rodar(const fs::path& pasta, const std::string& modelo,
                           const std::vector<std::pair<int, std::string>>& outros = {}) {
    ArquivoParametros par;
    par[1] = "ensaio.txt";
    par[2] = modelo;
    par[5] = "  1";
    par[23] = "S";
    for (const auto& [registro, valor] : outros) par[registro] = valor;
    par.gravar(pasta / "Tavoram.dad");
    return apoio::executarMotor(pasta, "Tavoram.dad");
}

TEST(BlupHet, Model19InClosedForm) {
    const Ensaio19 e = ensaio19();
    const int F = e.F, nb = e.nb;
    PastaTemporaria pasta;
    std::vector<std::string> linhas;
    int i = 0;
    for (int f = 0; f < F; ++f)
        for (int b = 0; b < nb; ++b) {
            char l[64];
            std::snprintf(l, sizeof l, "I%d F%d B%d 1 %.2f", ++i, f + 1, b + 1, e.y[f][b]);
            linhas.push_back(l);
        }
    escreverDados(pasta / "ensaio.txt", linhas);
    const auto execucao = rodar(pasta.caminho(), " 19", {{16, "D  1.00E-0012"}});
    ASSERT_EQ(execucao.status, 0) << execucao.erro;

    // The ANOVA of the trial and the main run in closed form.
    double m = 0;
    std::vector<double> mf(F, 0), mb(nb, 0);
    for (int f = 0; f < F; ++f)
        for (int b = 0; b < nb; ++b) {
            m += e.y[f][b] / (F * nb);
            mf[f] += e.y[f][b] / nb;
            mb[b] += e.y[f][b] / F;
        }
    double ssf = 0, sse = 0;
    for (int f = 0; f < F; ++f) {
        ssf += nb * quadrado(mf[f] - m);
        for (int b = 0; b < nb; ++b) sse += quadrado(e.y[f][b] - mf[f] - mb[b] + m);
    }
    const double mse = sse / ((F - 1) * (nb - 1)), Va = 4 * ((ssf / (F - 1)) - mse) / nb;
    ASSERT_GT(Va, 0.0);
    const double q = 0.5;
    // Each family's residual variance: its records' deviations from their
    // block means, the family effect being the same for all of them.
    std::vector<double> varfam(F), A(F);
    for (int f = 0; f < F; ++f) {
        double s = 0, s2 = 0;
        for (int b = 0; b < nb; ++b) {
            const double d = e.y[f][b] - mb[b];
            s += d;
            s2 += d * d;
        }
        varfam[f] = (s2 - s * s / nb) / (nb - 1);
        A[f] = q * s / (q * q * nb + varfam[f] / Va);
    }

    // The second solution's effects: the genetic units alone, no blocks group.
    const auto ef = linhasDoArquivo(pasta / "ensaio_Het_V01.Efe");
    ASSERT_EQ(ef.size(), 3u + F + 1u);
    EXPECT_EQ(ef[0], "Efeito  1");
    for (int f = 0; f < F; ++f)
        EXPECT_NEAR(std::stod(ef[3 + f].substr(16)), A[f], 1e-4) << ef[3 + f];

    // The likelihood file: its summary lines, then one residual per record.
    const auto dv = linhasDoArquivo(pasta / "ensaio_Het_V01.Dev");
    ASSERT_EQ(dv.size(), 6u + F * nb);
    EXPECT_EQ(dv[5], "Residuos ");
    EXPECT_EQ(dv[6].substr(0, 9), "I1;F1;B1;");

    // The second report: after the per-genotype table, no section 1; the
    // parents ranked by their new effects.
    const auto het = linhasDoArquivo(pasta / "ensaio_V01.Het");
    const int tabela = acharLinha(het, "1. Componentes de Variância por Genótipo ( REML Individual )");
    const int secao2 = acharLinha(het, "2. Componentes de Média ( BLUP Individual ) ");
    ASSERT_GE(tabela, 0);
    ASSERT_GT(secao2, tabela);
    EXPECT_EQ(acharLinha(het, "1. Componentes de Variância ( REML Individual )"), -1);
    std::vector<int> ordem(F);
    for (int f = 0; f < F; ++f) ordem[f] = f;
    std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) { return A[a] > A[b]; });
    const auto genitores = linhasDaTabela(het, "Seleção de Genitores");
    ASSERT_EQ(genitores.size(), static_cast<std::size_t>(F));
    double soma = 0;
    for (int r = 0; r < F; ++r) {
        const int f = ordem[r];
        soma += A[f];
        const auto c = campos(genitores[r]);
        ASSERT_EQ(c.size(), 5u) << genitores[r];
        EXPECT_EQ(c[1], "F" + std::to_string(f + 1));
        EXPECT_NEAR(std::stod(c[2]), A[f], 1e-4);
        EXPECT_NEAR(std::stod(c[3]), soma / (r + 1), 1e-4);
        EXPECT_NEAR(std::stod(c[4]), soma / (r + 1) + m, 1e-4);
    }
    // Individuals: a = q A + h (y - q A - B), h = 0.75 Va / Ve, without d and g.
    const double h = 0.75 * Va / mse;
    std::vector<double> a;
    for (int f = 0; f < F; ++f)
        for (int b = 0; b < nb; ++b) a.push_back(q * A[f] + h * (e.y[f][b] - q * A[f] - mb[b]));
    std::stable_sort(a.begin(), a.end(), [](double x, double y) { return x > y; });
    const auto individuos = linhasDaTabela(het, "Seleção de Indivíduos");
    ASSERT_EQ(individuos.size(), a.size());
    for (std::size_t r = 0; r < a.size(); ++r) {
        const auto c = campos(individuos[r]);
        ASSERT_EQ(c.size(), 9u) << individuos[r];  // Ordem Bloco Familia f a u+a Ganho NovaMedia Ne
        EXPECT_NEAR(std::stod(c[4]), a[r], 1e-4) << individuos[r];
    }

    // <base>_Het_V01.Fam: A + m per family, then the ranking with the
    // heritability of each family mean from its own residual variance.
    const auto fam = linhasDoArquivo(pasta / "ensaio_Het_V01.Fam");
    ASSERT_EQ(fam.size(), static_cast<std::size_t>(2 * F + 3));
    for (int f = 0; f < F; ++f) {
        EXPECT_EQ(fam[f].substr(0, 8), "F" + std::to_string(f + 1) + "      ");
        EXPECT_NEAR(std::stod(fam[f].substr(8)), A[f] + m, 1e-4);
    }
    EXPECT_EQ(fam[F + 2], "  Ordem Genotipo         VG      LIIC      LSIC h2FamMed");
    const double z = static_cast<double>(1.96f);
    for (int r = 0; r < F; ++r) {
        const int f = ordem[r];
        const double h2mp = (Va / 4) / (Va / 4 + varfam[f] / nb);
        const double sd = std::sqrt((1 - h2mp) * Va / 4), vg = q * A[f] + m;
        const auto c = campos(fam[F + 3 + r]);
        ASSERT_EQ(c.size(), 6u) << fam[F + 3 + r];
        EXPECT_EQ(c[0], std::to_string(r + 1));
        EXPECT_EQ(c[1], "F" + std::to_string(f + 1));
        EXPECT_NEAR(std::stod(c[2]), vg, 1e-4);
        EXPECT_NEAR(std::stod(c[3]), vg - z * sd, 1e-4);
        EXPECT_NEAR(std::stod(c[4]), vg + z * sd, 1e-4);
        EXPECT_NEAR(std::stod(c[5]), h2mp, 1e-4);
    }
    // No iteration warning after a short estimation, nothing in the error file.
    EXPECT_EQ(std::count(het.begin(), het.end(), "***** Número de Iterações maior que 5000"), 0);
    EXPECT_EQ(textoDoArquivo(pasta / "ensaio.txt.Err"), "");
}

// ---- model 1: the second report and the main run's files ------------------------

std::vector<std::string> dadosModelo01() {
    std::vector<std::string> l;
    int i = 0;
    for (int f = 1; f <= 4; ++f)
        for (int b = 1; b <= 3; ++b)
            for (int k = 1; k <= 3; ++k) {
                char s[64];
                const double y = 10 + f + 0.5 * b + ((f * 7 + b * 5 + k * 3) % 11) * 0.37 - 1.8;
                std::snprintf(s, sizeof s, "I%d F%d B%d P%d%d %d %.2f", ++i, f, b, f, b, k, y);
                l.push_back(s);
            }
    return l;
}

std::string semDataHora(const fs::path& p) {
    std::string r;
    for (const auto& l : linhasDoArquivo(p))
        if (l.rfind("Data : ", 0) != 0 && l.rfind("Hora : ", 0) != 0) r += l + "\n";
    return r;
}

TEST(BlupHet, Model01SecondReportAndTheMainRunsFilesUnchanged) {
    PastaTemporaria sem, com;
    for (PastaTemporaria* p : {&sem, &com}) {
        escreverDados(*p / "ensaio.txt", dadosModelo01());
        const auto execucao = rodar(p->caminho(), "  1", {{16, "D  1.00E-0010"}, {23, p == &com ? "S" : "N"}});
        ASSERT_EQ(execucao.status, 0) << execucao.erro;
    }
    for (const char* nome : {"ensaio_V01.Res", "ensaio_V01.Dev", "ensaio_V01.Efe", "ensaio_V01.Fam"})
        EXPECT_EQ(semDataHora(com / nome), semDataHora(sem / nome)) << nome;
    EXPECT_EQ(sem.arquivos().count("ensaio_Het_V01.Fam"), 0u);
    for (const char* nome : {"ensaio_Het_V01.Dev", "ensaio_Het_V01.Efe", "ensaio_Het_V01.Fam"})
        EXPECT_EQ(com.arquivos().count(nome), 1u) << nome;

    // The .Het file: the per-genotype table as without the record, then the
    // second report, without section 1, its individual table without d and g.
    const auto hetSem = linhasDoArquivo(sem / "ensaio_V01.Het");
    const auto hetCom = linhasDoArquivo(com / "ensaio_V01.Het");
    ASSERT_GT(hetCom.size(), hetSem.size());
    EXPECT_TRUE(std::equal(hetSem.begin(), hetSem.end(), hetCom.begin()));
    EXPECT_EQ(hetCom[hetSem.size()], "");
    EXPECT_EQ(acharLinha(hetCom, "2. Componentes de Média ( BLUP Individual ) "), static_cast<int>(hetSem.size()) + 3);
    EXPECT_EQ(acharLinha(hetCom, "1. Componentes de Variância ( REML Individual )"), -1);
    const int ind = acharLinha(hetCom, "Seleção de Indivíduos");
    ASSERT_GE(ind, 0);
    EXPECT_EQ(hetCom[static_cast<std::size_t>(ind + 3)],
              "  Ordem   Bloco Familia  Árvore          f          a        u+a      Ganho Nova Média         Ne");
    for (const char* titulo : {"Seleção de Genitores", "Seleção com Sobreposição de Gerações"})
        EXPECT_GE(acharLinha(hetCom, titulo, ind), 0) << titulo;

    // The parents of the second report carry the second solution's effects.
    const auto ef = linhasDoArquivo(com / "ensaio_Het_V01.Efe");
    const auto genitores = linhasDaTabela(hetCom, "Seleção de Genitores");
    ASSERT_EQ(genitores.size(), 4u);
    for (const auto& g : genitores) {
        const auto c = campos(g);
        const int f = std::stoi(c[1].substr(1));
        EXPECT_EQ(f104(std::stod(c[2])), ef[static_cast<std::size_t>(2 + f)].substr(16)) << g;
    }
}

// ---- the models the run does not serve, and a stop inside it -------------------

TEST(BlupHet, ModelOutsideTheSetWritesOneLineAndCompletes) {
    struct Caso {
        const char* modelo;
        bool comDados;  // the model reads a data file (158); 149 writes only the run control's lines
    };
    for (const Caso c : {Caso{"158", true}, Caso{"149", false}}) {
        SCOPED_TRACE(c.modelo);
        PastaTemporaria pasta;
        std::vector<std::string> linhas;
        int i = 0;
        for (int f = 1; f <= 3; ++f)
            for (int b = 1; b <= 3; ++b)
                for (int k = 1; k <= 2; ++k) {
                    char s[80];
                    std::snprintf(s, sizeof s, "I%d F%d B%d P%d%d Q%d%d %d %.2f", ++i, f, b, f, b, f, b, k,
                                  10 + f + 0.3 * b + ((f + 2 * b + 3 * k) % 5) * 0.41);
                    linhas.push_back(s);
                }
        escreverDados(pasta / "ensaio.txt", linhas);
        // c21: the factor-4 (family x block) proportion of model 158.
        const auto execucao = rodar(pasta.caminho(), c.modelo, {{9, "0.1"}});
        ASSERT_EQ(execucao.status, 0) << execucao.erro;
        const auto erro = linhasDoArquivo(pasta / "ensaio.txt.Err");
        ASSERT_EQ(erro.size(), 1u);
        EXPECT_EQ(erro[0], std::string("Modelo ") + c.modelo +
                               ": este modelo não tem BLUP com variâncias heterogêneas (registro 23 = S ignorado)");
        for (const auto& a : pasta.arquivos()) EXPECT_EQ(a.find("_Het_"), std::string::npos) << a;
        if (c.comDados) {
            // The .Het file holds the per-genotype table alone.
            const auto het = linhasDoArquivo(pasta / "ensaio_V01.Het");
            EXPECT_EQ(acharLinha(het, "2. Componentes de Média ( BLUP Individual ) "), -1);
        }
    }
}

TEST(BlupHet, StopInsideTheRunKeepsNoneOfTheRunsFiles) {
    PastaTemporaria pasta;
    escreverDados(pasta / "ensaio.txt", dadosModelo01());
    // An input file under the name the second run would write its
    // likelihood file on: the run refuses to write over it.
    { std::ofstream(pasta / "ensaio_Het_V01.Dev") << "pedigree\n"; }
    const auto execucao = rodar(pasta.caminho(), "  1", {{22, "ensaio_Het_V01.Dev"}});
    EXPECT_NE(execucao.status, 0);
    EXPECT_NE(execucao.erro.find("ensaio_Het_V01.Dev"), std::string::npos) << execucao.erro;
    EXPECT_EQ(textoDoArquivo(pasta / "ensaio_Het_V01.Dev"), "pedigree\n");
    // The second run is part of the run: its stop keeps none of the main
    // run's files either (a report beside no second run would pass for a
    // run that completed).
    for (const auto& a : pasta.arquivos())
        if (a != "ensaio_Het_V01.Dev") { EXPECT_EQ(a.find("_V01."), std::string::npos) << a; }
    EXPECT_NE(textoDoArquivo(pasta / "ensaio.txt.Err").find("ensaio_Het_V01.Dev"), std::string::npos);
}

}  // namespace

// ---- a covariate model's second report --------------------------------------------

// Model 127 (clones in blocks with a covariate): six clones in three blocks,
// two plants each, the clones' residual spreads unequal. The second report
// is the model's own report once more, after the per-genotype table, and its
// clone table carries the second solution: every clone's g is its effect in
// <base>_Het_V01.Efe, and u + g - g is the mean the second report prints
// for the mean covariate (the second solution's own mean at the mean
// covariate, the local mean of that run).
TEST(BlupHet, CovariateModelSecondReportCarriesTheSecondSolution) {
    PastaTemporaria pasta;
    const double clone[6] = {1.2, -0.7, 0.5, -1.0, 0.3, -0.3};
    const double bloco[3] = {0.6, -0.2, -0.4};
    const double espalhamento[6] = {0.2, 1.1, 0.4, 0.7, 1.6, 0.3};
    const double ruido[12] = {0.9, -1.1, 0.4, -0.3, 1.3, -0.8, 0.2, -0.6, 1.0, -1.4, 0.5, 0.1};
    std::ofstream dados(pasta / "ensaio.txt");
    dados << "Ind Clone Bloco Parcela Arvore Cov Valor\n";
    int individuo = 0;
    for (int c = 0; c < 6; ++c)
        for (int b = 0; b < 3; ++b)
            for (int a = 0; a < 2; ++a) {
                ++individuo;
                const double cov = 4.0 + 0.1 * ((individuo * 7) % 11);
                const double y = 10 + clone[c] + bloco[b] + 0.8 * (cov - 4.5) +
                                 espalhamento[c] * ruido[(c + 3 * b + a) % 12];
                char linha[128];
                std::snprintf(linha, sizeof linha, "I%02d C%d B%d B%dP%d %d %.2f %.3f", individuo, c + 1, b + 1,
                              b + 1, c + 1, a + 1, cov, y);
                dados << linha << "\n";
            }
    dados.close();
    const auto execucao = rodar(pasta.caminho(), "127", {{16, "D  1.00E-0008"}});
    ASSERT_EQ(execucao.status, 0) << execucao.erro;

    const auto het = linhasDoArquivo(pasta / "ensaio_V01.Het");
    const int segunda = acharLinha(het, "2. Componentes de Média ( BLUP Individual ) ");
    ASSERT_GE(segunda, 0);
    const double media = apoio::valorDoRotulo(het, "   Media geral =");
    ASSERT_TRUE(std::isfinite(media));

    // The second solution's clone effects, by code.
    const auto ef = linhasDoArquivo(pasta / "ensaio_Het_V01.Efe");
    const auto efPrincipal = linhasDoArquivo(pasta / "ensaio_V01.Efe");
    auto efeito = [](const std::vector<std::string>& linhas, const std::string& codigo) {
        for (const auto& l : linhas) {
            const auto c = campos(l);
            if (c.size() == 2 && c[0] == codigo) return std::stod(c[1]);
        }
        return std::nan("");
    };
    const auto clones = linhasDaTabela(het, "Seleção de Clones", segunda);
    ASSERT_EQ(clones.size(), 6u);
    bool outraSolucao = false;
    for (const auto& linha : clones) {
        const auto c = campos(linha);
        ASSERT_EQ(c.size(), 6u) << linha;
        const double g = std::stod(c[2]);
        EXPECT_NEAR(g, efeito(ef, c[1]), 5.1e-5) << linha;
        EXPECT_NEAR(std::stod(c[3]) - g, media, 1.1e-4) << linha;
        if (std::fabs(efeito(ef, c[1]) - efeito(efPrincipal, c[1])) > 1e-3) outraSolucao = true;
    }
    // Unequal residual spreads: the second solution is not the first one.
    EXPECT_TRUE(outraSolucao);
}
