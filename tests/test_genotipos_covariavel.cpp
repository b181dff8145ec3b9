// Whole engine runs of the covariate genotype models 119, 128 and 130 with
// given proportions, against the mixed-model equations written out and
// solved densely here: the blocks and the covariate's coefficient fixed, each
// random factor with its ratio lambda = (1 - the proportions' sum) /
// proportion. The report's adjusted mean is the mean of the block solutions
// plus the coefficient times the mean covariate, and its ranking holds the
// genotypes' solutions around that mean. The trials are small and
// unbalanced (a record left out), with a covariate that varies within plots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "test_ensaios_apoio.h"
#include "test_relatorio_apoio.h"

namespace {

using apoio::PastaTemporaria;

// One record: its level codes by column (genotype first, block second, then
// the model's random factors in the order of the proportions), covariate and
// observation.
struct Registro {
    std::vector<std::string> codigos;
    double x, y;
};

// A model's trial: its records and the random factors' columns (indices into
// `codigos`, the genotype's first), each with its proportion and the record of
// the parameter file that gives it.
struct Ensaio {
    std::vector<Registro> registros;
    std::vector<int> aleatorios;
    std::vector<double> proporcoes;
    std::vector<int> registrosParametro;
};

// Dense Gaussian elimination with partial pivoting.
std::vector<double> resolver(std::vector<std::vector<double>> M, std::vector<double> b) {
    const size_t n = b.size();
    for (size_t k = 0; k < n; ++k) {
        size_t p = k;
        for (size_t i = k + 1; i < n; ++i)
            if (std::fabs(M[i][k]) > std::fabs(M[p][k])) p = i;
        std::swap(M[k], M[p]);
        std::swap(b[k], b[p]);
        for (size_t i = k + 1; i < n; ++i) {
            const double f = M[i][k] / M[k][k];
            for (size_t j = k; j < n; ++j) M[i][j] -= f * M[k][j];
            b[i] -= f * b[k];
        }
    }
    std::vector<double> s(n);
    for (size_t k = n; k-- > 0;) {
        double v = b[k];
        for (size_t j = k + 1; j < n; ++j) v -= M[k][j] * s[j];
        s[k] = v / M[k][k];
    }
    return s;
}

struct Solucao {
    double media = 0, beta = 0, covMedia = 0;
    std::map<std::string, double> genotipos;  // code -> BLUP
};

// The mixed-model equations of the trial: unknowns the blocks (in order of
// appearance), the coefficient, then the levels of each random factor.
Solucao solucaoDensa(const Ensaio& e) {
    double soma = 0;
    for (double p : e.proporcoes) soma += p;
    std::vector<std::map<std::string, int>> niveis(e.aleatorios.size());
    std::map<std::string, int> blocos;
    std::vector<std::string> ordemBlocos;
    for (const Registro& r : e.registros) {
        if (blocos.emplace(r.codigos[1], static_cast<int>(blocos.size())).second) ordemBlocos.push_back(r.codigos[1]);
        for (size_t f = 0; f < e.aleatorios.size(); ++f)
            niveis[f].emplace(r.codigos[static_cast<size_t>(e.aleatorios[f])], static_cast<int>(niveis[f].size()));
    }
    std::vector<size_t> inicio;
    size_t n = blocos.size() + 1;
    for (const auto& nv : niveis) {
        inicio.push_back(n);
        n += nv.size();
    }
    std::vector<std::vector<double>> M(n, std::vector<double>(n, 0.0));
    std::vector<double> d(n, 0.0);
    for (const Registro& r : e.registros) {
        std::vector<std::pair<size_t, double>> linha = {{static_cast<size_t>(blocos[r.codigos[1]]), 1.0},
                                                        {blocos.size(), r.x}};
        for (size_t f = 0; f < e.aleatorios.size(); ++f)
            linha.push_back({inicio[f] + static_cast<size_t>(niveis[f][r.codigos[static_cast<size_t>(e.aleatorios[f])]]), 1.0});
        for (const auto& [i, vi] : linha) {
            d[i] += vi * r.y;
            for (const auto& [j, vj] : linha) M[i][j] += vi * vj;
        }
    }
    for (size_t f = 0; f < niveis.size(); ++f)
        for (size_t k = 0; k < niveis[f].size(); ++k) M[inicio[f] + k][inicio[f] + k] += (1 - soma) / e.proporcoes[f];
    const std::vector<double> s = resolver(M, d);
    Solucao r;
    for (size_t k = 0; k < blocos.size(); ++k) r.media += s[k] / static_cast<double>(blocos.size());
    r.beta = s[blocos.size()];
    for (const Registro& x : e.registros) r.covMedia += x.x / static_cast<double>(e.registros.size());
    for (const auto& [codigo, k] : niveis[0]) r.genotipos[codigo] = s[inicio[0] + static_cast<size_t>(k)];
    return r;
}

// The records of each model, from the same deterministic deviates:
//   119: clone, block; one plant per plot;
//   128: clone, block, plot, clone-by-location cell; two plants per plot;
//   130: genotype, block, plot, plant, genotype-by-location cell, incomplete
//        block; two plants per plot, each measured twice.
Ensaio gerar(int modelo) {
    ensaios::Gerador g(static_cast<unsigned>(modelo));
    Ensaio e;
    const int G = modelo == 119 ? 6 : 4, L = modelo == 119 ? 1 : 2, B = modelo == 119 ? 3 : 2;
    const int P = modelo == 119 ? 1 : 2, T = modelo == 130 ? 2 : 1;
    std::vector<double> efG(static_cast<size_t>(G));
    for (double& v : efG) v = g.normal();
    for (int l = 0; l < L; ++l)
        for (int b = 0; b < B; ++b) {
            const std::string bloco = "L" + std::to_string(l + 1) + "B" + std::to_string(b + 1);
            const double efB = 2 * g.normal();
            for (int j = 0; j < G; ++j) {
                const std::string gc = "G" + std::to_string(j + 1);
                const std::string parcela = gc + bloco, celula = gc + "L" + std::to_string(l + 1);
                const std::string incompleto = bloco + (j < G / 2 ? "I1" : "I2");
                const double efP = 0.5 * g.normal(), efC = 0.4 * g.normal();
                for (int k = 0; k < P; ++k) {
                    const std::string planta = parcela + "P" + std::to_string(k + 1);
                    for (int m = 0; m < T; ++m) {
                        const double x = ensaios::arredondar(5 + g.normal());
                        const double y =
                            ensaios::arredondar(20 + efG[static_cast<size_t>(j)] + efB + efP + efC + 0.8 * x + g.normal());
                        std::vector<std::string> c = {gc, bloco};
                        if (modelo != 119) c.insert(c.end(), {parcela, planta, celula, incompleto});
                        e.registros.push_back({c, x, y});
                    }
                }
            }
        }
    e.registros.erase(e.registros.begin() + 5);  // unbalanced
    switch (modelo) {
    case 119:
        e.aleatorios = {0};
        e.proporcoes = {0.3};
        e.registrosParametro = {7};
        break;
    case 128:  // clones, plots (c2), cells in the factor-4 column (c21)
        e.aleatorios = {0, 2, 4};
        e.proporcoes = {0.3, 0.1, 0.1};
        e.registrosParametro = {7, 8, 9};
        break;
    default:  // genotypes, plots (c2), plants (c21), cells (c22), incomplete blocks (c24)
        e.aleatorios = {0, 2, 3, 4, 5};
        e.proporcoes = {0.3, 0.1, 0.1, 0.05, 0.05};
        e.registrosParametro = {7, 8, 9, 10, 12};
        break;
    }
    return e;
}

// The data lines in the model's reader's columns: record, genotype, block,
// [plot, factor 4, [factor 5, factor 6]], tree (numbered 1 to `arvores` in
// turn), covariate, trait.
std::vector<std::string> linhas(int modelo, const Ensaio& e, int arvores = 1) {
    std::vector<std::string> r;
    int i = 0;
    for (const Registro& x : e.registros) {
        const auto& c = x.codigos;
        std::string l = "R" + std::to_string(++i) + " " + c[0] + " " + c[1];
        if (modelo == 128) l += " " + c[2] + " " + c[4];
        if (modelo == 130) l += " " + c[2] + " " + c[3] + " " + c[4] + " " + c[5];
        l += " " + std::to_string((i - 1) % arvores + 1);
        r.push_back(l + " " + ensaios::texto(x.x) + " " + ensaios::texto(x.y));
    }
    return r;
}

class GenotiposCovariavel : public ::testing::TestWithParam<int> {};

TEST_P(GenotiposCovariavel, GivenProportionsMatchTheDenseSolution) {
    const int modelo = GetParam();
    const Ensaio e = gerar(modelo);
    const Solucao s = solucaoDensa(e);
    // Records 7 to 12: the proportions; those of factors the model lacks 0.
    std::map<int, std::string> registros = {{8, "0"}, {9, "0"}, {10, "0"}, {11, "0"}, {12, "0"}};
    for (size_t f = 0; f < e.aleatorios.size(); ++f) {
        std::ostringstream v;
        v << e.proporcoes[f];
        registros[e.registrosParametro[f]] = v.str();
    }
    PastaTemporaria pasta;
    const apoio::Execucao x =
        ensaios::rodarEnsaio(pasta, modelo, "Registro Genotipo Colunas Cov Valor", linhas(modelo, e), 'B', registros);
    ASSERT_EQ(x.status, 0) << x.erro;
    const auto relatorio = apoio::linhasDoArquivo(pasta / "ensaio_V01.Res");
    const double media = s.media + s.beta * s.covMedia;
    EXPECT_NEAR(apoio::valorDoRotulo(relatorio, "   Media geral = "), media, 1e-5);
    EXPECT_NEAR(apoio::valorDoRotulo(relatorio, "   Beta        = "), s.beta, 1e-5);
    EXPECT_NEAR(apoio::valorDoRotulo(relatorio, "   Media Cov   = "), s.covMedia, 1e-6);
    EXPECT_NEAR(apoio::valorDoRotulo(relatorio, "   h2          = "), 0.3, 1e-12);

    // The ranking: every genotype once, by its solution, around the adjusted mean.
    const std::string titulo = modelo == 130 ? "Selecao de Genotipos" : "Seleção de Clones";
    const auto tabela = apoio::linhasDaTabela(relatorio, titulo);
    ASSERT_EQ(tabela.size(), s.genotipos.size());
    std::vector<std::pair<std::string, double>> ordem(s.genotipos.begin(), s.genotipos.end());
    std::stable_sort(ordem.begin(), ordem.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    double soma = 0;
    for (size_t k = 0; k < tabela.size(); ++k) {
        SCOPED_TRACE(tabela[k]);
        const auto c = apoio::campos(tabela[k]);
        ASSERT_EQ(c.size(), 6u);
        soma += ordem[k].second;
        EXPECT_EQ(c[1], ordem[k].first);
        EXPECT_NEAR(std::stod(c[2]), ordem[k].second, 1e-4);
        EXPECT_NEAR(std::stod(c[3]), ordem[k].second + media, 1e-4);
        EXPECT_NEAR(std::stod(c[4]), soma / static_cast<double>(k + 1), 1e-4);
        EXPECT_NEAR(std::stod(c[5]), soma / static_cast<double>(k + 1) + media, 1e-4);
    }
}

// Model 119's reader takes one plant per plot whatever the tree numbers:
// h2mc is the heritability of the mean of NBLOCOS (3) plants.
TEST(GenotiposCovariavelArvores, Model119HasOnePlantPerPlotWhateverTheTreeNumbers) {
    const Ensaio e = gerar(119);
    PastaTemporaria pasta;
    const apoio::Execucao x = ensaios::rodarEnsaio(pasta, 119, "Registro Genotipo Colunas Cov Valor",
                                                     linhas(119, e, 5), 'R', {{7, "0.30"}, {8, "0"}, {9, "0"}});
    ASSERT_EQ(x.status, 0) << x.erro;
    const auto r = apoio::linhasDoArquivo(pasta / "ensaio_V01.Res");
    const double Vg = apoio::valorDoRotulo(r, "   Vg          = "), Ve = apoio::valorDoRotulo(r, "   Ve          = ");
    ASSERT_GT(Vg, 0.01);
    EXPECT_NEAR(apoio::valorDoRotulo(r, "   h2mc        = "), Vg / (Vg + Ve / 3), 2e-6);
}

INSTANTIATE_TEST_SUITE_P(Modelos, GenotiposCovariavel, ::testing::Values(119, 128, 130),
                         [](const ::testing::TestParamInfo<int>& i) { return "Modelo" + std::to_string(i.param); });

}  // namespace
