// Whole engine runs of the covariate half-sib models 131 to 138 against the
// mixed-model equations written out and solved densely here: the blocks and
// the covariate's coefficient fixed, the families entering every record
// with 0.5, the model's random columns (plots, incomplete blocks,
// family-by-location cells) with their ratios. With given proportions the
// ratios are (1 - 0.25·h2 - the c's) over each proportion; with estimated
// components the test runs the EM iteration to its fixed point, the
// residual divided by N - NB (the covariate's equation is not counted, as
// the engine does). On the trials of tests/data/covariavel the same
// iteration divided by N - NB - 1 is REML, and matches the numbers an
// independent package gave (lme4_covariavel.R), which shows the iteration
// here is the right one. Then the second report of 131 and 137, and the
// faults of the data these models mend: a plot column that holds a cell,
// a cell met with a second family, no positive tree number, a block code
// used at two locations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "test_ensaios_apoio.h"

namespace {

namespace fs = std::filesystem;
using apoio::campos;
using apoio::PastaTemporaria;

// ---- the trials ------------------------------------------------------------------

// One plant: its family, block, the codes of the model's random columns
// after the block (plot column, factor 4, factor 5, as the model has them),
// tree number, covariate and observation.
struct Registro {
    std::string familia, bloco;
    std::vector<std::string> niveis;
    int arvore;
    double x, y;
};

// What a model's data and report are, for the test.
struct Modelo {
    int numero;
    int locais, plantas;          // locations of the trial, plants per plot
    std::vector<std::string> colunas;   // its random columns: "parcela", "incompleto", "celula"
    std::vector<std::string> rotulos;   // their component lines in section 1
    std::vector<double> proporcoes;     // their given proportions (records 8, 9, 10)
    bool arvore;                        // the tables show the tree number
};
const std::vector<Modelo> MODELOS = {
    {131, 1, 2, {"parcela"}, {"   Vparc       = "}, {0.1}, true},
    {132, 2, 2, {"parcela", "celula"}, {"   Vparc       = ", "   Vint        = "}, {0.1, 0.05}, true},
    {133, 1, 2, {"parcela", "incompleto"}, {"   Vparc       = ", "   Vbloc       = "}, {0.1, 0.1}, true},
    {134, 2, 2, {"parcela", "incompleto", "celula"},
     {"   Vparc       = ", "   Vbloc       = ", "   Vint        = "}, {0.1, 0.1, 0.1}, true},
    {135, 1, 1, {}, {}, {}, false},
    {136, 2, 1, {"celula"}, {"   Vint        = "}, {0.1}, true},
    {137, 1, 1, {"incompleto"}, {"   Vbloc       = "}, {0.1}, true},
    {138, 2, 1, {"incompleto", "celula"}, {"   Vbloc       = ", "   Vint        = "}, {0.1, 0.1}, true},
};
const Modelo& modelo(int numero) {
    return *std::find_if(MODELOS.begin(), MODELOS.end(), [&](const Modelo& m) { return m.numero == numero; });
}

// Ten families in 6 blocks (3 per location at two locations), each block
// split into two incomplete blocks (a different split in each block), the
// model's plants per plot; y = 20 + block + 0.8·x + half the parent's value
// (Va 4) + a within-family part (0.75·Va) + plot + incomplete block + cell
// + noise. Two plants are left out: unbalanced.
std::vector<Registro> gerar(const Modelo& m, unsigned semente) {
    ensaios::Gerador g(semente);
    const int F = 10, nb = 6 / m.locais;
    std::vector<double> A(F);
    for (double& v : A) v = 2 * g.normal();
    std::vector<Registro> r;
    for (int l = 1; l <= m.locais; ++l) {
        std::vector<double> celula(F);
        for (double& v : celula) v = g.normal();
        for (int b = 1; b <= nb; ++b) {
            const std::string bloco = "L" + std::to_string(l) + "B" + std::to_string(b);
            const double efB = 1.5 * g.normal(), efI[2] = {1.2 * g.normal(), 1.2 * g.normal()};
            for (int f = 0; f < F; ++f) {
                const int s = (f >> (b % 3)) & 1;
                const std::map<std::string, std::string> codigos = {
                    {"parcela", bloco + "P" + std::to_string(f + 1)},
                    {"incompleto", bloco + "I" + std::to_string(s + 1)},
                    {"celula", "L" + std::to_string(l) + "F" + std::to_string(f + 1)}};
                const double efP = g.normal();
                for (int k = 1; k <= m.plantas; ++k) {
                    Registro x;
                    x.familia = "F" + std::to_string(f + 1);
                    x.bloco = bloco;
                    for (const std::string& c : m.colunas) x.niveis.push_back(codigos.at(c));
                    x.arvore = k;
                    x.x = ensaios::arredondar(5 + g.normal());
                    double y = 20 + efB + 0.8 * x.x + 0.5 * A[f] + std::sqrt(3.0) * g.normal() + g.normal();
                    for (const std::string& c : m.colunas)
                        y += c == "parcela" ? efP : c == "incompleto" ? efI[s] : celula[f];
                    x.y = ensaios::arredondar(y);
                    r.push_back(x);
                }
            }
        }
    }
    r.erase(r.begin() + 17);
    r.erase(r.begin() + 5);
    return r;
}

// A trial whose EM fixed point is an interior point (every component well
// above 0) for every model: REML can estimate it.
constexpr unsigned SEMENTEREML = 902;

// The data lines in the model's reader's columns: plant, family, block, the
// random columns, tree, covariate, trait.
std::vector<std::string> linhas(const std::vector<Registro>& registros) {
    std::vector<std::string> r;
    int i = 0;
    for (const Registro& x : registros) {
        std::string l = "I" + std::to_string(++i) + " " + x.familia + " " + x.bloco;
        for (const std::string& c : x.niveis) l += " " + c;
        r.push_back(l + " " + std::to_string(x.arvore) + " " + ensaios::texto(x.x) + " " + ensaios::texto(x.y));
    }
    return r;
}

// The trials of tests/data/covariavel, read back: plant, family, block
// (replicate), then the random columns, tree, covariate, trait.
std::vector<Registro> lerArquivo(const fs::path& p, int colunas) {
    std::vector<Registro> r;
    const auto l = apoio::linhasDoArquivo(p);
    for (size_t k = 1; k < l.size(); ++k) {
        const auto c = campos(l[k]);
        Registro x;
        x.familia = c[1];
        x.bloco = c[2];
        for (int j = 0; j < colunas; ++j) x.niveis.push_back(c[3 + j]);
        x.arvore = std::stoi(c[3 + colunas]);
        x.x = std::stod(c[4 + colunas]);
        x.y = std::stod(c[5 + colunas]);
        r.push_back(x);
    }
    return r;
}

// ---- the mixed-model equations ---------------------------------------------------

// Dense inverse by Gauss-Jordan elimination with partial pivoting.
std::vector<std::vector<double>> inversa(std::vector<std::vector<double>> M) {
    const size_t n = M.size();
    std::vector<std::vector<double>> I(n, std::vector<double>(n, 0.0));
    for (size_t k = 0; k < n; ++k) I[k][k] = 1;
    for (size_t k = 0; k < n; ++k) {
        size_t p = k;
        for (size_t i = k + 1; i < n; ++i)
            if (std::fabs(M[i][k]) > std::fabs(M[p][k])) p = i;
        std::swap(M[k], M[p]);
        std::swap(I[k], I[p]);
        const double d = M[k][k];
        for (size_t j = 0; j < n; ++j) {
            M[k][j] /= d;
            I[k][j] /= d;
        }
        for (size_t i = 0; i < n; ++i) {
            if (i == k || M[i][k] == 0) continue;
            const double f = M[i][k];
            for (size_t j = 0; j < n; ++j) {
                M[i][j] -= f * M[k][j];
                I[i][j] -= f * I[k][j];
            }
        }
    }
    return I;
}

// The equations of a trial: unknowns the blocks (in order of appearance),
// the coefficient, then the levels of each random term (the families
// first, entering with 0.5, then the model's columns, with 1). The
// observations enter in single precision, as the engine assembles them.
struct Equacoes {
    std::vector<std::string> blocos;
    std::vector<std::vector<std::string>> codigos;  // per term, its levels in order of appearance
    std::vector<size_t> inicio;                     // per term, its first unknown
    std::vector<std::vector<double>> C;             // coefficients, without the ratios
    std::vector<double> rhs;
    double ypy = 0, xmedio = 0;
    size_t N = 0;
};

Equacoes montar(const std::vector<Registro>& registros, size_t termos) {
    Equacoes e;
    std::map<std::string, size_t> bloco;
    std::vector<std::map<std::string, size_t>> nivel(termos + 1);
    e.codigos.resize(termos + 1);
    for (const Registro& r : registros) {
        if (bloco.emplace(r.bloco, bloco.size()).second) e.blocos.push_back(r.bloco);
        for (size_t t = 0; t <= termos; ++t) {
            const std::string& c = t == 0 ? r.familia : r.niveis[t - 1];
            if (nivel[t].emplace(c, nivel[t].size()).second) e.codigos[t].push_back(c);
        }
    }
    size_t n = e.blocos.size() + 1;
    for (size_t t = 0; t <= termos; ++t) {
        e.inicio.push_back(n);
        n += e.codigos[t].size();
    }
    e.C.assign(n, std::vector<double>(n, 0.0));
    e.rhs.assign(n, 0.0);
    e.N = registros.size();
    for (const Registro& r : registros) {
        const double y = static_cast<float>(r.y);
        std::vector<std::pair<size_t, double>> linha = {{bloco[r.bloco], 1.0}, {e.blocos.size(), r.x}};
        for (size_t t = 0; t <= termos; ++t)
            linha.push_back({e.inicio[t] + nivel[t][t == 0 ? r.familia : r.niveis[t - 1]], t == 0 ? 0.5 : 1.0});
        for (const auto& [i, vi] : linha) {
            e.rhs[i] += vi * y;
            for (const auto& [j, vj] : linha) e.C[i][j] += vi * vj;
        }
        e.ypy += y * y;
        e.xmedio += r.x / static_cast<double>(registros.size());
    }
    return e;
}

// The solution at the ratios of the random terms (one per term): the
// blocks, the coefficient, each term's effects by code, and what the EM
// step needs (the traces of the inverse and sol'rhs).
struct Solucao {
    std::vector<double> B;
    double beta = 0, mediaGeral = 0, media = 0;  // media: at the mean covariate
    std::vector<std::map<std::string, double>> efeitos;
    std::vector<double> somaQuadrados, traco;
    double solRhs = 0;
};

Solucao resolver(const Equacoes& e, const std::vector<double>& razoes) {
    auto M = e.C;
    for (size_t t = 0; t < razoes.size(); ++t)
        for (size_t k = 0; k < e.codigos[t].size(); ++k) M[e.inicio[t] + k][e.inicio[t] + k] += razoes[t];
    const auto I = inversa(M);
    const size_t n = e.rhs.size();
    std::vector<double> s(n, 0.0);
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j) s[i] += I[i][j] * e.rhs[j];
    Solucao r;
    for (size_t b = 0; b < e.blocos.size(); ++b) {
        r.B.push_back(s[b]);
        r.mediaGeral += s[b] / static_cast<double>(e.blocos.size());
    }
    r.beta = s[e.blocos.size()];
    r.media = r.mediaGeral + r.beta * e.xmedio;
    for (size_t t = 0; t < razoes.size(); ++t) {
        std::map<std::string, double> ef;
        double sq = 0, tr = 0;
        for (size_t k = 0; k < e.codigos[t].size(); ++k) {
            const double u = s[e.inicio[t] + k];
            ef[e.codigos[t][k]] = u;
            sq += u * u;
            tr += I[e.inicio[t] + k][e.inicio[t] + k];
        }
        r.efeitos.push_back(ef);
        r.somaQuadrados.push_back(sq);
        r.traco.push_back(tr);
    }
    for (size_t i = 0; i < n; ++i) r.solRhs += s[i] * e.rhs[i];
    return r;
}

// The EM iteration to its fixed point: the residual (y'y - sol'rhs) /
// (N - NB - descontados), each term's component (u'u + Vres·trace) / levels.
struct Componentes {
    std::vector<double> V;  // the families' Va, then the columns'
    double Vres = 0;
    Solucao solucao;
    bool convergiu = false;
};
Componentes pontoFixo(const Equacoes& e, size_t termos, int descontados) {
    Componentes c;
    c.V.assign(termos + 1, 1.0);
    c.Vres = 1.0;
    const double gl = static_cast<double>(e.N - e.blocos.size() - static_cast<size_t>(descontados));
    for (int it = 0; it < 20000; ++it) {
        std::vector<double> razoes;
        for (double v : c.V) razoes.push_back(c.Vres / v);
        c.solucao = resolver(e, razoes);
        const double Vres = (e.ypy - c.solucao.solRhs) / gl;
        double mudanca = std::fabs(Vres - c.Vres) / Vres;
        for (size_t t = 0; t <= termos; ++t) {
            const double v = (c.solucao.somaQuadrados[t] + Vres * c.solucao.traco[t]) /
                             static_cast<double>(e.codigos[t].size());
            mudanca = std::max(mudanca, std::fabs(v - c.V[t]) / Vres);
            c.V[t] = v;
        }
        c.Vres = Vres;
        if (mudanca < 1e-13) {
            c.convergiu = true;
            break;
        }
    }
    return c;
}

// ---- reading the report ------------------------------------------------------------

// A row of the individual table: its key (block, family, tree) and values.
struct LinhaIndividuo {
    std::string chave;
    std::vector<double> v;  // f, a, u+a, Ganho, Nova Média, Ne [, d, g]
};
std::vector<LinhaIndividuo> individuos(const std::vector<std::string>& relatorio, bool arvore, int desde = 0) {
    std::vector<LinhaIndividuo> r;
    for (const auto& l : apoio::linhasDaTabela(relatorio, "Seleção de Indivíduos", desde)) {
        const auto c = campos(l);
        LinhaIndividuo x;
        const size_t p = arvore ? 4 : 3;
        x.chave = c[1] + " " + c[2] + " " + (arvore ? c[3] : "1");
        for (size_t k = p; k < c.size(); ++k) x.v.push_back(std::stod(c[k]));
        r.push_back(x);
    }
    return r;
}
std::string chave(const Registro& x) { return x.bloco + " " + x.familia + " " + std::to_string(x.arvore); }

// The record's block effect, and the sum of its random columns' effects.
double efeitoBloco(const Registro& x, const Equacoes& e, const Solucao& s) {
    return s.B[static_cast<size_t>(std::find(e.blocos.begin(), e.blocos.end(), x.bloco) - e.blocos.begin())];
}
double efeitosColunas(const Registro& x, const Solucao& s) {
    double u = 0;
    for (size_t t = 0; t < x.niveis.size(); ++t) u += s.efeitos[t + 1].at(x.niveis[t]);
    return u;
}

// a(i) = q·A(f) + λ·(y - (β·x + B(b) + q·A(f) + the record's random effects)).
double valorIndividual(const Registro& x, const Equacoes& e, const Solucao& s, double lambda) {
    const double qA = 0.5 * s.efeitos[0].at(x.familia);
    return qA + lambda * (x.y - (s.beta * x.x + efeitoBloco(x, e, s) + qA + efeitosColunas(x, s)));
}

// Ne of the first rows, from the families' counts (4N / (k + 3 + s²/k),
// k the mean and s² the variance of the counts of the families present).
double tamanhoEfetivo(const std::map<std::string, int>& contagem) {
    double n = 0, n2 = 0, m = 0;
    for (const auto& [f, c] : contagem) {
        n += c;
        n2 += static_cast<double>(c) * c;
        m += 1;
    }
    const double k = n / m;
    if (m == 1) return 4 * n / (k + 3);
    return 4 * n / (k + 3 + (n2 - n * n / m) / ((m - 1) * k));
}

ensaios::Resultado rodar(const PastaTemporaria& pasta, const Modelo& m, const std::vector<Registro>& r, char metodo,
                         std::map<int, std::string> outros = {}) {
    // The proportions of the columns the model lacks are 0, as the form writes them.
    std::map<int, std::string> p = {{7, "0.4"}, {8, "0"}, {9, "0"}, {10, "0"}, {17, "10.0"}};
    for (size_t k = 0; k < m.proporcoes.size(); ++k) {
        std::ostringstream v;
        v << m.proporcoes[k];
        p[8 + static_cast<int>(k)] = v.str();
    }
    for (const auto& [k, v] : outros) p[k] = v;
    std::string cabecalho = "Planta Familia Bloco";
    for (const std::string& c : m.colunas) cabecalho += " " + c;
    return ensaios::rodar(pasta, m.numero, cabecalho + " Arvore Cov Valor", linhas(r), metodo, p);
}

class CovariavelMeiosIrmaosEnsaios : public ::testing::TestWithParam<int> {};

// ---- given proportions -----------------------------------------------------------------

// The means, every individual row (a, d, g, u+a, Ganho, Nova Média, Ne), the
// parents' A and the size of the table of both generations, against the
// equations solved here with the given ratios.
TEST_P(CovariavelMeiosIrmaosEnsaios, GivenProportionsMatchTheEquations) {
    const Modelo& m = modelo(GetParam());
    const auto registros = gerar(m, 700u + static_cast<unsigned>(m.numero));
    const size_t termos = m.colunas.size();
    const Equacoes e = montar(registros, termos);
    const double h2 = 0.4;
    double resto = 1 - 0.25 * h2;
    for (double c : m.proporcoes) resto -= c;
    std::vector<double> razoes = {resto / h2};
    for (double c : m.proporcoes) razoes.push_back(resto / c);
    const Solucao s = resolver(e, razoes);
    const double lambda = 0.75 * h2 / resto, lambdaD = 0.5 * h2 / (resto - 0.75 * h2);

    PastaTemporaria pasta;
    const auto x = rodar(pasta, m, registros, 'B');
    ASSERT_EQ(x.execucao.status, 0) << x.execucao.erro;
    const auto& rel = x.relatorio;
    EXPECT_NEAR(apoio::valorDoRotulo(rel, "   Media geral = "), s.media, 2e-5);
    EXPECT_NEAR(apoio::valorDoRotulo(rel, "   Beta        = "), s.beta, 2e-5);  // ratios in single precision
    EXPECT_NEAR(apoio::valorDoRotulo(rel, "   Media Cov   = "), e.xmedio, 1e-6);

    // Individuals: each row by its block, family and tree.
    std::map<std::string, const Registro*> porChave;
    for (const Registro& r : registros) porChave[chave(r)] = &r;
    const auto linhasInd = individuos(rel, m.arvore);
    ASSERT_EQ(linhasInd.size(), registros.size());
    double soma = 0, anterior = 1e300;
    std::map<std::string, int> contagem;
    for (size_t k = 0; k < linhasInd.size(); ++k) {
        const LinhaIndividuo& l = linhasInd[k];
        SCOPED_TRACE(l.chave);
        ASSERT_EQ(porChave.count(l.chave), 1u);
        const Registro& r = *porChave[l.chave];
        const double a = valorIndividual(r, e, s, lambda);
        const double d = lambdaD * (r.y - (efeitoBloco(r, e, s) + a + s.beta * r.x + efeitosColunas(r, s)));
        soma += a;
        contagem[r.familia] += 1;
        ASSERT_EQ(l.v.size(), 8u);
        EXPECT_NEAR(l.v[0], r.y, 5e-5);
        EXPECT_NEAR(l.v[1], a, 1e-4);
        EXPECT_LE(l.v[1], anterior);
        anterior = l.v[1];
        EXPECT_NEAR(l.v[2], a + s.media, 1e-4);
        EXPECT_NEAR(l.v[3], soma / static_cast<double>(k + 1), 1e-4);
        EXPECT_NEAR(l.v[4], soma / static_cast<double>(k + 1) + s.media, 1e-4);
        EXPECT_NEAR(l.v[5], tamanhoEfetivo(contagem), 5e-5);
        EXPECT_NEAR(l.v[6], d, 1e-4);
        EXPECT_NEAR(l.v[7], a + d, 1e-4);
    }

    // Parents: A itself, in descending order.
    std::vector<std::pair<std::string, double>> A(s.efeitos[0].begin(), s.efeitos[0].end());
    std::stable_sort(A.begin(), A.end(), [](const auto& p, const auto& q) { return p.second > q.second; });
    const auto genitores = apoio::linhasDaTabela(rel, "Seleção de Genitores");
    ASSERT_EQ(genitores.size(), A.size());
    soma = 0;
    for (size_t k = 0; k < A.size(); ++k) {
        const auto c = campos(genitores[k]);
        soma += A[k].second;
        EXPECT_EQ(c[1], A[k].first);
        EXPECT_NEAR(std::stod(c[2]), A[k].second, 1e-4);
        EXPECT_NEAR(std::stod(c[4]), soma / static_cast<double>(k + 1) + s.media, 1e-4);
    }
    EXPECT_EQ(apoio::linhasDaTabela(rel, "Seleção com Sobreposição de Gerações").size(), registros.size() + A.size());
}

// ---- estimated components ----------------------------------------------------------------

// The components at the EM fixed point with the residual over N - NB, the
// means and every record's a with λ = 0.75·Va/Vres.
TEST_P(CovariavelMeiosIrmaosEnsaios, EstimatedComponentsAtTheFixedPoint) {
    const Modelo& m = modelo(GetParam());
    const auto registros = gerar(m, SEMENTEREML);
    const size_t termos = m.colunas.size();
    const Equacoes e = montar(registros, termos);
    const Componentes c = pontoFixo(e, termos, 0);
    // An interior point: the trial is one REML can estimate.
    ASSERT_TRUE(c.convergiu);
    for (double v : c.V) ASSERT_GT(v, 0.05);

    PastaTemporaria pasta;
    const auto x = rodar(pasta, m, registros, 'R');
    ASSERT_EQ(x.execucao.status, 0) << x.execucao.erro;
    const auto& rel = x.relatorio;
    auto tolerancia = [](double v) { return 2e-5 * std::max(1.0, std::fabs(v)); };
    EXPECT_NEAR(apoio::valorDoRotulo(rel, "   Va          = "), c.V[0], tolerancia(c.V[0]));
    for (size_t t = 0; t < termos; ++t)
        EXPECT_NEAR(apoio::valorDoRotulo(rel, m.rotulos[t]), c.V[t + 1], tolerancia(c.V[t + 1])) << m.rotulos[t];
    const double Ve = c.Vres - 0.75 * c.V[0];
    EXPECT_NEAR(apoio::valorDoRotulo(rel, "   Ve          = "), Ve, tolerancia(Ve));
    EXPECT_NEAR(apoio::valorDoRotulo(rel, "   Media geral = "), c.solucao.media, 1e-4);
    EXPECT_NEAR(apoio::valorDoRotulo(rel, "   Beta        = "), c.solucao.beta, 1e-5);

    const double lambda = 0.75 * c.V[0] / c.Vres;
    std::map<std::string, const Registro*> porChave;
    for (const Registro& r : registros) porChave[chave(r)] = &r;
    const auto linhasInd = individuos(rel, m.arvore);
    ASSERT_EQ(linhasInd.size(), registros.size());
    for (const LinhaIndividuo& l : linhasInd)
        EXPECT_NEAR(l.v[1], valorIndividual(*porChave.at(l.chave), e, c.solucao, lambda), 2e-4) << l.chave;
}

INSTANTIATE_TEST_SUITE_P(Modelos, CovariavelMeiosIrmaosEnsaios, ::testing::Values(131, 132, 133, 134, 135, 136, 137, 138),
                         [](const ::testing::TestParamInfo<int>& i) { return "Modelo" + std::to_string(i.param); });

// ---- against an independent package ------------------------------------------------------

// The REML numbers of lme4_covariavel.R (Va four times its family variance).
struct Referencia {
    int modelo;
    const char* arquivo;
    std::vector<double> V;  // Va, then the columns'
    double Vres, beta;
};
const Referencia REFERENCIAS[] = {
    {131, "modelo131.txt", {4.2381012833, 1.5893596773}, 3.6426224191, 1.1428645669},
    {133, "modelo133.txt", {8.3662019941, 2.2132250704, 1.6806777412}, 3.6975956832, 0.9942605652},
};

// The fixed point of the iteration here with the residual over N - NB - 1
// is REML: it matches the package. The engine's components are the same
// iteration's fixed point over N - NB, which lies measurably apart.
TEST(CovariavelMeiosIrmaosReferencia, EngineAtTheFixedPointAndTheIterationAgainstLme4) {
    for (const Referencia& ref : REFERENCIAS) {
        SCOPED_TRACE(ref.modelo);
        const fs::path dados = fs::path(TAVORAM_SOURCE_DIR) / "tests/data/covariavel" / ref.arquivo;
        const size_t termos = ref.V.size() - 1;
        const auto registros = lerArquivo(dados, static_cast<int>(termos));
        const Equacoes e = montar(registros, termos);
        const Componentes reml = pontoFixo(e, termos, 1);
        for (size_t t = 0; t <= termos; ++t) EXPECT_NEAR(reml.V[t], ref.V[t], 1e-5 * ref.V[t]) << t;
        EXPECT_NEAR(reml.Vres, ref.Vres, 1e-5 * ref.Vres);
        EXPECT_NEAR(reml.solucao.beta, ref.beta, 1e-5);

        const Componentes motor = pontoFixo(e, termos, 0);
        PastaTemporaria pasta;
        const Modelo& m = modelo(ref.modelo);
        const auto x = rodar(pasta, m, registros, 'R');  // every component started above 0
        ASSERT_EQ(x.execucao.status, 0) << x.execucao.erro;
        const auto& rel = x.relatorio;
        EXPECT_NEAR(apoio::valorDoRotulo(rel, "   Va          = "), motor.V[0], 2e-5 * motor.V[0]);
        for (size_t t = 0; t < termos; ++t)
            EXPECT_NEAR(apoio::valorDoRotulo(rel, m.rotulos[t]), motor.V[t + 1], 2e-5 * motor.V[t + 1]);
        EXPECT_NEAR(apoio::valorDoRotulo(rel, "   Ve          = "), motor.Vres - 0.75 * motor.V[0], 2e-5 * motor.Vres);
        EXPECT_NEAR(apoio::valorDoRotulo(rel, "   Beta        = "), motor.solucao.beta, 1e-5);
        EXPECT_GT(std::fabs(motor.Vres - reml.Vres), 1e-3);  // the divisor differs by the covariate's equation
    }
}

// ---- the second report --------------------------------------------------------------------

// Every effect of a results file (<base>_Vnn.Efe), by code.
std::map<std::string, double> efeitos(const fs::path& p) {
    std::map<std::string, double> r;
    for (const auto& l : apoio::linhasDoArquivo(p)) {
        const auto c = campos(l);
        if (c.size() == 2 && c[0] != "Efeito" && c[0] != "Codigo") r[c[0]] = std::stod(c[1]);
    }
    return r;
}

// Record 23 "S": the second report follows the per-genotype table of the
// .Het file. Model 131 writes no line of section 1 there, model 137 the
// three covariate lines, which open its part; both rank the second
// solution: the parents by their new A, the records by a with the weight
// 0.75·Va/Vres of the main run's components, the main run's block effects,
// the second solution's family and plot-column effects and coefficient, and
// no d and g.
TEST(CovariavelMeiosIrmaosSegundo, SecondReportOf131And137) {
    for (int numero : {131, 137}) {
        SCOPED_TRACE(numero);
        const Modelo& m = modelo(numero);
        const auto registros = gerar(m, SEMENTEREML);
        PastaTemporaria pasta;
        const auto x = rodar(pasta, m, registros, 'R', {{23, "S"}});
        ASSERT_EQ(x.execucao.status, 0) << x.execucao.erro;
        const auto het = apoio::linhasDoArquivo(pasta / "ensaio_V01.Het");
        const int secao2 = apoio::acharLinha(het, "2. Componentes de Média ( BLUP Individual ) ");
        ASSERT_GT(secao2, 0);
        EXPECT_EQ(apoio::acharLinha(het, "1. Componentes de Variância ( REML Individual )"), -1);
        const int media = apoio::acharRotulo(het, "   Media geral = ");
        double xmedio = 0;
        for (const Registro& r : registros) xmedio += r.x / static_cast<double>(registros.size());
        const auto principal = efeitos(pasta / "ensaio_V01.Efe");
        const auto segunda = efeitos(pasta / "ensaio_Het_V01.Efe");
        double mediaB = 0;
        std::set<std::string> blocos;
        for (const Registro& r : registros) blocos.insert(r.bloco);
        for (const std::string& b : blocos) mediaB += principal.at(b) / static_cast<double>(blocos.size());
        if (numero == 137) {
            // The covariate lines right after the per-genotype table's last row.
            ASSERT_GT(media, 0);
            EXPECT_EQ(secao2, media + 6);
            EXPECT_EQ(het[static_cast<size_t>(media + 1)].substr(0, 17), "   Beta        = ");
            EXPECT_EQ(het[static_cast<size_t>(media + 2)].substr(0, 17), "   Media Cov   = ");
            EXPECT_FALSE(het[static_cast<size_t>(media - 1)].empty());
            const double beta = apoio::valorDoRotulo(het, "   Beta        = ");
            EXPECT_NEAR(apoio::valorDoRotulo(het, "   Media geral = "), mediaB + beta * xmedio, 1e-4);
        } else {
            EXPECT_EQ(media, -1);
        }
        const int t = apoio::acharLinha(het, "Seleção de Indivíduos", secao2);
        ASSERT_GT(t, 0);
        EXPECT_EQ(het[static_cast<size_t>(t + 3)],
                  "  Ordem   Bloco Familia  Árvore          f          a        u+a      Ganho Nova Média         Ne");

        // λ from the main run's printed components.
        const auto res = x.relatorio;
        const double Va = apoio::valorDoRotulo(res, "   Va          = ");
        const double Vres = apoio::valorDoRotulo(res, "   Ve          = ") + 0.75 * Va;
        const double lambda = 0.75 * Va / Vres;
        const auto linhasInd = individuos(het, true, secao2);
        ASSERT_EQ(linhasInd.size(), registros.size());
        // The mean at the mean covariate, u+a - a, gives the second solution's coefficient.
        const double bmedio = linhasInd[0].v[2] - linhasInd[0].v[1];
        const double beta = (bmedio - mediaB) / xmedio;
        std::map<std::string, const Registro*> porChave;
        for (const Registro& r : registros) porChave[chave(r)] = &r;
        for (const LinhaIndividuo& l : linhasInd) {
            SCOPED_TRACE(l.chave);
            ASSERT_EQ(l.v.size(), 6u);
            const Registro& r = *porChave.at(l.chave);
            const double qA = 0.5 * segunda.at(r.familia);
            const double a = qA + lambda * (r.y - (beta * r.x + principal.at(r.bloco) + qA + segunda.at(r.niveis[0])));
            EXPECT_NEAR(l.v[1], a, 1e-3);
            EXPECT_NEAR(l.v[2] - l.v[1], bmedio, 2e-4);
        }
        // The parents carry the second solution's A, which is not the first one's.
        const auto genitores = apoio::linhasDaTabela(het, "Seleção de Genitores", secao2);
        ASSERT_EQ(genitores.size(), 10u);
        bool outra = false;
        for (const auto& g : genitores) {
            const auto c = campos(g);
            EXPECT_NEAR(std::stod(c[2]), segunda.at(c[1]), 5.1e-5) << g;
            outra = outra || std::fabs(segunda.at(c[1]) - principal.at(c[1])) > 1e-3;
        }
        EXPECT_TRUE(outra);
    }
}

// ---- faults of the data -----------------------------------------------------------------

TEST(CovariavelMeiosIrmaosDados, PlotColumnOfModel136IsACell) {
    // The cell of a family at a location spans the blocks of the location:
    // no warning of a plot in several blocks for 136; the same file read as
    // model 131's plots gets it.
    const auto registros = gerar(modelo(136), 1300u);
    for (int numero : {136, 131}) {
        SCOPED_TRACE(numero);
        Modelo m = modelo(136);
        m.numero = numero;
        PastaTemporaria pasta;
        const auto x = rodar(pasta, m, registros, 'B');
        ASSERT_EQ(x.execucao.status, 0) << x.execucao.erro;
        const bool aviso = std::any_of(x.erro.begin(), x.erro.end(),
                                       [](const std::string& l) { return l.rfind("Aviso: a parcela ", 0) == 0; });
        EXPECT_EQ(aviso, numero == 131);
    }
}

TEST(CovariavelMeiosIrmaosDados, CellMetWithASecondFamilyIsAnInputError) {
    for (int numero : {132, 138}) {
        SCOPED_TRACE(numero);
        const Modelo& m = modelo(numero);
        auto registros = gerar(m, 1400u);
        // Record 4 takes the cell of record 1's family.
        ASSERT_NE(registros[3].familia, registros[0].familia);
        registros[3].niveis.back() = registros[0].niveis.back();
        PastaTemporaria pasta;
        const auto x = rodar(pasta, m, registros, 'B');
        EXPECT_NE(x.execucao.status, 0);
        ASSERT_FALSE(x.erro.empty());
        EXPECT_EQ(x.erro[0], "Erro no arquivo ensaio.txt, linha 5: a célula \"" + registros[0].niveis.back() +
                                 "\" tem aqui genótipo \"" + registros[3].familia + "\", mas no seu primeiro registro "
                                 "genótipo \"" + registros[0].familia +
                                 "\"; dê a cada célula um código próprio dentro do seu genótipo, como G03L1");
    }
}

// Every tree number 0: the run completes, CVe% is infinite and h2mp 0, and
// the error file says why.
TEST(CovariavelMeiosIrmaosDados, NoPositiveTreeNumberCompletesWithWarnings) {
    auto registros = gerar(modelo(131), 1500u);
    for (Registro& r : registros) r.arvore = 0;
    PastaTemporaria pasta;
    const auto x = rodar(pasta, modelo(131), registros, 'R');
    ASSERT_EQ(x.execucao.status, 0) << x.execucao.erro;
    EXPECT_GE(apoio::acharLinha(x.relatorio, "   CVe%        =        Infinity"), 0);
    EXPECT_GE(apoio::acharLinha(x.relatorio, "   h2mp        =        0.000000"), 0);
    EXPECT_GE(apoio::acharRotulo(x.erro, "Aviso: nenhum número de árvore positivo foi lido"), 0);
    EXPECT_GE(apoio::acharLinha(x.erro, apoio::avisoNaoFinito("CVe%")), 0);
}

// A covariate that is the same in every record, or one value per block, is
// determined by the blocks: the run stops on reading the data, naming it,
// before any report section or estimate (its pivot would be rounding noise).
TEST(CovariavelMeiosIrmaosDados, CovariateTheBlocksDetermineStopsTheRun) {
    struct {
        const char* descricao;
        std::string mensagem;
        double (*valor)(const Registro&);
    } casos[] = {
        {"the same in every record", "A covariável tem o mesmo valor em todos os registros do arquivo de dados ensaio.txt",
         [](const Registro&) { return 3.5; }},
        {"one value per block", "A covariável do arquivo de dados ensaio.txt tem um só valor dentro de cada bloco",
         [](const Registro& r) { return r.bloco == "L1B1" ? 2.0 : 4.0; }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.descricao);
        auto registros = gerar(modelo(131), 1700u);
        for (Registro& r : registros) r.x = c.valor(r);
        PastaTemporaria pasta;
        const auto x = rodar(pasta, modelo(131), registros, 'R');
        EXPECT_EQ(x.execucao.status, 1);
        ASSERT_EQ(x.erro.size(), 1u);
        EXPECT_EQ(x.erro[0].rfind(c.mensagem, 0), 0u) << x.erro[0];
        EXPECT_EQ(apoio::acharLinha(x.relatorio, "1. Componentes de Variância ( REML Individual )"), -1);
    }
}

TEST(CovariavelMeiosIrmaosDados, BlockCodeUsedAtTwoLocationsStops) {
    // Model 136's blocks coded 1 to 4 at each location: block "L2B1" written
    // as "L1B1" joins the first location's; its first record, of family F1,
    // brings F1's second cell L2F1 into it, beside L1F1, and the run stops
    // there before anything is estimated.
    auto registros = gerar(modelo(136), 1600u);
    long linha = 0;
    for (size_t k = 0; k < registros.size(); ++k)
        if (registros[k].bloco == "L2B1") {
            if (linha == 0) linha = static_cast<long>(k) + 2;  // after the header line
            registros[k].bloco = "L1B1";
        }
    ASSERT_GT(linha, 0);
    PastaTemporaria pasta;
    const auto x = rodar(pasta, modelo(136), registros, 'B');
    EXPECT_EQ(x.execucao.status, 1);
    EXPECT_EQ(x.erro, (std::vector<std::string>{
                          "Erro no arquivo ensaio.txt, linha " + std::to_string(linha) +
                          ": no bloco \"L1B1\" o genótipo \"F1\" tem aqui a célula \"L2F1\", mas no seu primeiro "
                          "registro nesse bloco a célula \"L1F1\"; um bloco fica num só local e, sem coluna de local, "
                          "um código de bloco usado em dois locais seria tomado como um só bloco: dê a cada bloco um "
                          "código próprio dentro do seu local, como L2B1"}));
    EXPECT_EQ(apoio::acharLinha(x.relatorio, "1. Componentes de Variância ( REML Individual )"), -1);
}

}  // namespace

