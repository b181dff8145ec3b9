// The covariate reports of crosses, full-sib progenies and clones (models
// 139, 140, 145, 146 and 163) through the whole engine, on the unbalanced
// trials of tests/data/covariavel/ (made, with their lme4 fits, by
// 139_140_145_146_163_lme4.R; its output beside it).
//
// The mixed-model equations are written out and solved densely here: the
// blocks and the covariate's coefficient fixed, one block of levels per
// random factor, each with its ratio Ve/V. With given proportions the
// ratios are (1 - the proportions' sum) / proportion. By REML the
// components are the fixed point of the EM iteration
//   Ve = (y'y - sol'rhs) / (N - NB - k),  V = (u'u + Ve tr(C^uu)) / q,
// whose k = 1 (the covariate's degree of freedom) gives REML itself, which
// the lme4 numbers check, and whose k = 0 is the iteration as the engine
// runs it (the residual over N - NB). The reports' values are then formed
// here from those solutions by each model's formulas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "test_relatorio_apoio.h"
#include "test_runcontrol_apoio.h"

namespace {

namespace fs = std::filesystem;
using apoio::campos;
using apoio::linhasDaTabela;
using apoio::valorDoRotulo;

const fs::path DADOS = fs::path(TAVORAM_SOURCE_DIR) / "tests" / "data" / "covariavel";

// ---- the trial -----------------------------------------------------------------

// One record a plant: its level codes (family, block, plot, [factor 4,
// [factor 5]]), tree, covariate and trait.
struct Ensaio {
    std::vector<std::vector<std::string>> codigos;
    std::vector<int> arvore;
    std::vector<double> x, y;
};

Ensaio lerEnsaio(const fs::path& arquivo, int nCodigos) {
    Ensaio e;
    std::ifstream f(arquivo);
    std::string linha;
    std::getline(f, linha);  // column names
    while (std::getline(f, linha)) {
        const auto c = campos(linha);
        if (c.empty()) continue;
        e.codigos.emplace_back(c.begin() + 1, c.begin() + 1 + nCodigos);
        e.arvore.push_back(std::stoi(c[static_cast<std::size_t>(nCodigos) + 1]));
        e.x.push_back(std::stod(c[static_cast<std::size_t>(nCodigos) + 2]));
        e.y.push_back(std::stod(c[static_cast<std::size_t>(nCodigos) + 3]));
    }
    return e;
}

// The columns of the codes.
constexpr int FAMILIA = 0, BLOCO = 1, PARCELA = 2, FATOR4 = 3, FATOR5 = 4;

// Inverse of a dense matrix (Gauss-Jordan with partial pivoting).
std::vector<std::vector<double>> inversa(std::vector<std::vector<double>> M) {
    const std::size_t n = M.size();
    std::vector<std::vector<double>> I(n, std::vector<double>(n, 0.0));
    for (std::size_t k = 0; k < n; ++k) I[k][k] = 1.0;
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t p = k;
        for (std::size_t i = k + 1; i < n; ++i)
            if (std::fabs(M[i][k]) > std::fabs(M[p][k])) p = i;
        std::swap(M[k], M[p]);
        std::swap(I[k], I[p]);
        const double d = M[k][k];
        for (std::size_t j = 0; j < n; ++j) {
            M[k][j] /= d;
            I[k][j] /= d;
        }
        for (std::size_t i = 0; i < n; ++i) {
            if (i == k || M[i][k] == 0.0) continue;
            const double f = M[i][k];
            for (std::size_t j = 0; j < n; ++j) {
                M[i][j] -= f * M[k][j];
                I[i][j] -= f * I[k][j];
            }
        }
    }
    return I;
}

// The solution of the equations at given ratios.
struct Solucao {
    std::vector<double> B;                               // blocks, in order of first appearance
    double beta = 0;
    std::vector<std::map<std::string, double>> efeitos;  // per random factor: code -> BLUP
    double Ve = 0;                                       // (y'y - sol'rhs) / (N - NB - k)
    std::vector<double> V;                               // (u'u + Ve tr(C^uu)) / q, per random factor
    double media = 0, covMedia = 0;                      // mean of B + beta times the mean covariate; mean x
};

// The trial's equations: unknowns the blocks, the coefficient, then each
// random factor's levels (in order of first appearance). The system keeps
// the coefficients of its equations in single precision: the counts are
// exact there, but the sums of the covariate (and of its squares) are
// rounded to single precision after each record, which moves the solutions
// by some 1e-5; the equations here do the same when asked (`simples`).
class Equacoes {
public:
    // `simples`: the covariate's coefficients summed in single precision.
    Equacoes(const Ensaio& e, std::vector<int> aleatorios, bool simples)
        : e_(e), aleatorios_(std::move(aleatorios)), simples_(simples) {
        niveis_.resize(aleatorios_.size());
        codigos_.resize(aleatorios_.size());
        for (const auto& c : e.codigos) {
            if (blocos_.emplace(c[BLOCO], static_cast<int>(blocos_.size())).second) ordemBlocos_.push_back(c[BLOCO]);
            for (std::size_t f = 0; f < aleatorios_.size(); ++f) {
                const std::string& k = c[static_cast<std::size_t>(aleatorios_[f])];
                if (niveis_[f].emplace(k, static_cast<int>(niveis_[f].size())).second) codigos_[f].push_back(k);
            }
        }
    }
    int nBlocos() const { return static_cast<int>(blocos_.size()); }
    const std::vector<std::string>& blocos() const { return ordemBlocos_; }

    // Solves at the ratios lambda (one per random factor); k: the degrees of
    // freedom the residual loses besides the blocks'.
    Solucao resolver(const std::vector<double>& lambda, int k) const {
        const std::size_t nb = blocos_.size();
        std::vector<std::size_t> inicio;
        std::size_t n = nb + 1;
        for (const auto& nv : niveis_) {
            inicio.push_back(n);
            n += nv.size();
        }
        std::vector<std::vector<double>> M(n, std::vector<double>(n, 0.0));
        std::vector<double> d(n, 0.0);
        double yy = 0;
        for (std::size_t i = 0; i < e_.y.size(); ++i) {
            const auto& c = e_.codigos[i];
            std::vector<std::pair<std::size_t, double>> linha = {
                {static_cast<std::size_t>(blocos_.at(c[BLOCO])), 1.0}, {nb, e_.x[i]}};
            for (std::size_t f = 0; f < aleatorios_.size(); ++f)
                linha.push_back(
                    {inicio[f] + static_cast<std::size_t>(niveis_[f].at(c[static_cast<std::size_t>(aleatorios_[f])])),
                     1.0});
            yy += e_.y[i] * e_.y[i];
            for (const auto& [a, va] : linha) {
                d[a] += va * e_.y[i];
                for (const auto& [b, vb] : linha) {
                    M[a][b] += va * vb;
                    if (simples_ && (a == nb || b == nb)) M[a][b] = static_cast<float>(M[a][b]);
                }
            }
        }
        for (std::size_t f = 0; f < niveis_.size(); ++f)
            for (std::size_t j = 0; j < niveis_[f].size(); ++j) M[inicio[f] + j][inicio[f] + j] += lambda[f];
        const auto C = inversa(M);
        std::vector<double> s(n, 0.0);
        for (std::size_t a = 0; a < n; ++a)
            for (std::size_t b = 0; b < n; ++b) s[a] += C[a][b] * d[b];
        Solucao r;
        double sr = 0;
        for (std::size_t a = 0; a < n; ++a) sr += s[a] * d[a];
        const double N = static_cast<double>(e_.y.size());
        r.Ve = (yy - sr) / (N - static_cast<double>(nb) - k);
        r.B.assign(s.begin(), s.begin() + static_cast<long>(nb));
        r.beta = s[nb];
        r.efeitos.resize(niveis_.size());
        for (std::size_t f = 0; f < niveis_.size(); ++f) {
            double uu = 0, traco = 0;
            for (std::size_t j = 0; j < niveis_[f].size(); ++j) {
                const double u = s[inicio[f] + j];
                r.efeitos[f][codigos_[f][j]] = u;
                uu += u * u;
                traco += C[inicio[f] + j][inicio[f] + j];
            }
            r.V.push_back((uu + r.Ve * traco) / static_cast<double>(niveis_[f].size()));
        }
        for (double b : r.B) r.media += b / static_cast<double>(nb);
        for (double x : e_.x) r.covMedia += x;
        r.covMedia /= N;
        r.media += r.beta * r.covMedia;
        return r;
    }

    // The components (random factors', then the residual) at the fixed point
    // of the EM iteration, from `inicio`; the iteration is accelerated
    // (SQUAREM), which changes its path, not its fixed point.
    std::vector<double> em(std::vector<double> theta, int k) const {
        auto passo = [&](const std::vector<double>& t) {
            std::vector<double> lambda;
            for (std::size_t f = 0; f + 1 < t.size(); ++f) lambda.push_back(t.back() / t[f]);
            const Solucao s = resolver(lambda, k);
            std::vector<double> r = s.V;
            r.push_back(s.Ve);
            return r;
        };
        auto norma = [](const std::vector<double>& v) {
            double s = 0;
            for (double a : v) s += a * a;
            return std::sqrt(s);
        };
        for (int it = 0; it < 500; ++it) {
            const auto t1 = passo(theta), t2 = passo(t1);
            std::vector<double> r(theta.size()), v(theta.size());
            for (std::size_t j = 0; j < theta.size(); ++j) {
                r[j] = t1[j] - theta[j];
                v[j] = t2[j] - 2 * t1[j] + theta[j];
            }
            // The map's own rounding stays near 1e-11.
            if (norma(r) < 1e-10 * norma(theta)) return t1;
            std::vector<double> novo = t2;
            if (norma(v) > 0) {
                const double a = std::min(-1.0, -norma(r) / norma(v));
                for (std::size_t j = 0; j < theta.size(); ++j) novo[j] = theta[j] - 2 * a * r[j] + a * a * v[j];
                if (*std::min_element(novo.begin(), novo.end()) <= 0) novo = t2;
            }
            theta = passo(novo);
        }
        ADD_FAILURE() << "the EM iteration did not converge";
        return theta;
    }

private:
    const Ensaio& e_;
    std::vector<int> aleatorios_;
    bool simples_;
    std::map<std::string, int> blocos_;
    std::vector<std::string> ordemBlocos_;
    std::vector<std::map<std::string, int>> niveis_;
    std::vector<std::vector<std::string>> codigos_;
};

// ---- the models ----------------------------------------------------------------

enum class Tipo { Fatorial, IrmaosGermanos, Clones };

struct Caso {
    int modelo;
    Tipo tipo;
    int nCodigos;                       // code columns of the model's reader
    std::vector<int> aleatorios;        // columns of A, C[, Q[, P]] (the components' order)
    std::vector<std::string> rotulos;   // their section-1 labels, then the residual's
    std::vector<double> lme4;           // lme4's REML components in the same order
    std::vector<double> dadas;          // given proportions, records 7, 8, 9, 10 in turn
};

const Caso CASOS[] = {
    {139, Tipo::Fatorial, 5, {FAMILIA, PARCELA, FATOR4, FATOR5},
     {"   Vgm         = ", "   Vgf         = ", "   Vcec        = ", "   Vparc       = ", "   Ve          = "},
     {0.843981528166, 0.625743983474, 1.903387543439, 0.841214238890, 0.805321149244},
     {0.15, 0.1, 0.25, 0.1}},
    {140, Tipo::Fatorial, 4, {FAMILIA, PARCELA, FATOR4},
     {"   Vgm         = ", "   Vgf         = ", "   Vcec        = ", "   Ve          = "},
     {0.701607615637, 0.887066186521, 0.805188227329, 0.405815980751},
     {0.15, 0.15, 0.2}},
    {145, Tipo::IrmaosGermanos, 3, {FAMILIA, PARCELA},
     {"   Vg          = ", "   Vparc       = ", "   Vdentro     = "},
     {0.222877276752, 0.402225749261, 0.876004443866},
     {0.2, 0.15}},
    {146, Tipo::IrmaosGermanos, 4, {FAMILIA, PARCELA, FATOR4},
     {"   Vg          = ", "   Vparc       = ", "   Vint        = ", "   Vdentro     = "},
     {1.367964745378, 0.833931468621, 0.981174089317, 0.795867462482},
     {0.25, 0.15, 0.15}},
    {163, Tipo::Clones, 4, {FAMILIA, PARCELA, FATOR4},
     {"   Vg          = ", "   Vbloc       = ", "   Vclone      = ", "   Vdentro     = "},
     {1.475269560859, 0.214435248319, 0.571673091095, 0.471698741476},
     {0.3, 0.1, 0.15}},
};

std::string nomeCaso(const ::testing::TestParamInfo<Caso>& i) { return "Modelo" + std::to_string(i.param.modelo); }

std::string proporcao(double p) {
    std::ostringstream s;
    s << p;
    return s.str();
}

// Runs the case's trial (copied to `nome`) in `pasta`, by REML ('R') or with
// its given proportions, at a tolerance of 1.0E-12 without acceleration;
// record 23 "S" asks for the heterogeneous-variance run.
apoio::Execucao rodar(const apoio::PastaTemporaria& pasta, const Caso& c, char metodo, bool segunda = false,
                      const std::string& nome = "ensaio.txt") {
    fs::copy_file(DADOS / (std::to_string(c.modelo) + ".txt"), pasta / nome);
    runcontrol::ArquivoParametros p;
    p[1] = nome;
    p[2] = std::to_string(c.modelo);
    p[4] = std::string(1, metodo);
    p[5] = "  1";
    p[6] = "  1";
    for (int r = 7; r <= 12; ++r) p[r] = "0";
    for (std::size_t j = 0; j < c.dadas.size(); ++j) p[7 + static_cast<int>(j)] = proporcao(c.dadas[j]);
    p[16] = "   1.00E-0012";
    if (metodo != 'R') p[17] = "2.0";  // the phenotypic variance the given proportions share
    p[23] = segunda ? "S" : "N";
    p[24] = "0.000";
    p.gravar(pasta / "Tavoram.dad");
    return apoio::executarMotor(pasta.caminho(), "Tavoram.dad");
}

double quadrado(double v) { return v * v; }

// What the report's tables must hold, formed from a solution `s` with the
// model's formulas: each ranked level's value by code, each plant's value
// by its key (block, code of its family or cross, [factor-4 code], tree).
struct Esperado {
    double media = 0;
    std::map<std::string, std::map<std::string, double>> niveis;  // table title -> code -> value
    std::map<std::string, std::map<std::string, std::vector<double>>> plantas;  // title -> key -> values
};

// The plant's key as its row shows it: the row's fields from the block to
// the tree.
std::string chave(const std::vector<std::string>& codigos) {
    std::string k;
    for (const auto& c : codigos) k += c + "|";
    return k;
}

// Forms the tables of case `c` from `s`: `VF` the phenotypic variance the
// given proportions refer to (given mode) or 0 (REML, weights from the
// components `comp`).
Esperado esperado(const Caso& c, const Ensaio& e, const Solucao& s, const std::vector<double>& comp, bool reml) {
    Esperado r;
    r.media = s.media;
    const std::size_t N = e.y.size();
    auto efeito = [&](std::size_t f, const std::string& k) { return f < s.efeitos.size() ? s.efeitos[f].at(k) : 0.0; };
    std::map<std::string, double> blocos;
    {
        std::vector<std::string> ordem;
        for (const auto& cc : e.codigos)
            if (std::find(ordem.begin(), ordem.end(), cc[BLOCO]) == ordem.end()) ordem.push_back(cc[BLOCO]);
        for (std::size_t b = 0; b < ordem.size(); ++b) blocos[ordem[b]] = s.B[b];
    }
    const double Ve = comp.empty() ? 0.0 : comp.back();
    const auto& dd = c.dadas;
    if (c.tipo == Tipo::Fatorial) {
        const bool parcelas = c.modelo == 139;
        r.niveis["Seleção de Machos "] = s.efeitos[0];
        r.niveis["Seleção de Femeas "] = s.efeitos[1];
        r.niveis["Seleção pela CEC "] = s.efeitos[2];
        const double resto = 1 - dd[0] - dd[1] - dd[2] - (parcelas ? dd[3] : 0.0);
        const double ka = reml ? (comp[0] + comp[1]) / Ve : (dd[0] + dd[1]) / resto;
        const double kd = reml ? 3 * comp[2] / Ve : 3 * dd[2] / (1 - dd[0] - dd[1] - dd[2] - (parcelas ? dd[3] : 0.0));
        for (std::size_t i = 0; i < N; ++i) {
            const auto& k = e.codigos[i];
            r.niveis["Seleção de Cruzamentos"][k[FATOR4]] =
                s.media + efeito(2, k[FATOR4]) + efeito(0, k[FAMILIA]) + efeito(1, k[PARCELA]);
            const double soma = efeito(0, k[FAMILIA]) + efeito(1, k[PARCELA]);
            const double F = blocos[k[BLOCO]] + soma + s.beta * e.x[i] + (parcelas ? efeito(3, k[FATOR5]) : 0.0) +
                             efeito(2, k[FATOR4]);
            const double a = soma + ka * (e.y[i] - F), d = efeito(2, k[FATOR4]) + kd * (e.y[i] - F);
            r.plantas["Seleção de Indivíduos"][chave({k[BLOCO], k[FATOR4], std::to_string(e.arvore[i])})] = {
                e.y[i], a, a + s.media, d, a + d};
        }
        return r;
    }
    const bool interacao = c.tipo != Tipo::IrmaosGermanos || c.modelo == 146;
    auto ajuste = [&](std::size_t i) {
        const auto& k = e.codigos[i];
        return s.beta * e.x[i] + blocos[k[BLOCO]] + efeito(0, k[FAMILIA]) + efeito(1, k[PARCELA]) +
               (interacao ? efeito(2, k[FATOR4]) : 0.0);
    };
    auto plantas = [&](const std::string& titulo, auto peso) {
        for (std::size_t i = 0; i < N; ++i) {
            const auto& k = e.codigos[i];
            const double v = efeito(0, k[FAMILIA]) + peso(k[FAMILIA]) * (e.y[i] - ajuste(i));
            std::vector<std::string> cod = {k[BLOCO], k[FAMILIA]};
            if (interacao) cod.push_back(k[FATOR4]);
            cod.push_back(std::to_string(e.arvore[i]));
            r.plantas[titulo][chave(cod)] = {e.y[i], v, v + s.media};
        }
    };
    const double fator = static_cast<double>(1.4f);
    if (c.tipo == Tipo::IrmaosGermanos) {
        double resto = 1;
        for (double p : dd) resto -= p;
        const double clone = reml ? fator * comp[0] / Ve : fator * dd[0] / resto;
        const double pais = reml ? comp[0] / Ve : clone / fator;
        const bool acentos = c.modelo == 145;
        plantas(acentos ? "Seleção de Indivíduos ( Clones Potenciais )" : "Selecao de Individuos ( Clones Potenciais )",
                [clone](const std::string&) { return clone; });
        plantas(acentos ? "Seleção de Indivíduos ( Genitores Potenciais )"
                        : "Selecao de Individuos ( Genitores Potenciais )",
                [pais](const std::string&) { return pais; });
        r.niveis[acentos ? "Seleção de Progenies" : "Selecao de Progenies"] = s.efeitos[0];
        return r;
    }
    // Model 163: each family's weight (VARFAM - its least value) / VARFAM,
    // VARFAM the variance (divisor n - 1) of its records' residuals.
    std::map<std::string, std::vector<double>> residuos;
    for (std::size_t i = 0; i < N; ++i) residuos[e.codigos[i][FAMILIA]].push_back(e.y[i] - ajuste(i));
    std::map<std::string, double> varfam;
    double minimo = 1e300;
    for (const auto& [f, v] : residuos) {
        double m = 0, q = 0;
        for (double x : v) m += x / static_cast<double>(v.size());
        for (double x : v) q += quadrado(x - m);
        varfam[f] = q / static_cast<double>(v.size() - 1);
        minimo = std::min(minimo, varfam[f]);
    }
    plantas("Selecao de Individuos ( Clones Potenciais )",
            [&](const std::string& f) { return (varfam.at(f) - minimo) / varfam.at(f); });
    r.niveis["Selecao de Progenies"] = s.efeitos[0];
    return r;
}

// Checks every table of `esperado` in the report lines `l` (from `desde`):
// every level and plant once, in descending order of its value, each value
// (and the columns that add the mean) within `tol`.
void conferirTabelas(const std::vector<std::string>& l, const Esperado& esperado, double tol, int desde = 0,
                     double tolDg = 0.0) {
    if (tolDg == 0.0) tolDg = tol;
    for (const auto& [titulo, valores] : esperado.niveis) {
        SCOPED_TRACE(titulo);
        const auto linhas = linhasDaTabela(l, titulo, desde);
        ASSERT_EQ(linhas.size(), valores.size());
        // The factorials' tables of effects add the mean in their fourth column.
        const bool comUmaisG =
            titulo == "Seleção de Machos " || titulo == "Seleção de Femeas " || titulo == "Seleção pela CEC ";
        double anterior = 1e300;
        for (const auto& linha : linhas) {
            const auto c = campos(linha);
            ASSERT_GE(c.size(), 4u) << linha;
            const double v = std::stod(c[2]);
            EXPECT_NEAR(v, valores.at(c[1]), tol) << linha;
            EXPECT_LE(v, anterior + 1e-4) << linha;
            anterior = v;
            if (comUmaisG) { EXPECT_NEAR(std::stod(c[3]), v + esperado.media, tol + 1e-4) << linha; }
        }
    }
    for (const auto& [titulo, plantas] : esperado.plantas) {
        SCOPED_TRACE(titulo);
        const auto linhas = linhasDaTabela(l, titulo, desde);
        ASSERT_EQ(linhas.size(), plantas.size());
        double anterior = 1e300;
        for (const auto& linha : linhas) {
            const auto c = campos(linha);
            // Ordem, then the codes and the tree, then y and the values.
            const std::size_t nCod = c.size() == 11u ? 3 : c.size() - 6;
            const std::vector<std::string> cod(c.begin() + 1, c.begin() + 1 + static_cast<long>(nCod));
            const auto it = plantas.find(chave(cod));
            ASSERT_NE(it, plantas.end()) << linha;
            const std::vector<double>& v = it->second;
            EXPECT_NEAR(std::stod(c[nCod + 1]), v[0], 1e-9) << linha;
            EXPECT_NEAR(std::stod(c[nCod + 2]), v[1], tol) << linha;
            EXPECT_NEAR(std::stod(c[nCod + 3]), v[2], tol + 1e-4) << linha;
            if (v.size() > 3) {  // the factorials' d and g
                EXPECT_NEAR(std::stod(c[nCod + 6]), v[3], tolDg) << linha;
                EXPECT_NEAR(std::stod(c[nCod + 7]), v[4], tolDg) << linha;
            }
            EXPECT_LE(std::stod(c[nCod + 2]), anterior + 1e-4) << linha;
            anterior = std::stod(c[nCod + 2]);
        }
    }
}

class CovariavelCruzamentos : public ::testing::TestWithParam<Caso> {};

// Given proportions: one solution of the equations at the given ratios.
TEST_P(CovariavelCruzamentos, GivenProportionsMatchTheDenseSolution) {
    const Caso& c = GetParam();
    const Ensaio e = lerEnsaio(DADOS / (std::to_string(c.modelo) + ".txt"), c.nCodigos);
    const Equacoes eq(e, c.aleatorios, true);
    double resto = 1;
    for (double p : c.dadas) resto -= p;
    std::vector<double> lambda;
    for (double p : c.dadas) lambda.push_back(resto / p);
    const Solucao s = eq.resolver(lambda, 0);

    apoio::PastaTemporaria pasta;
    const apoio::Execucao x = rodar(pasta, c, 'B');
    ASSERT_EQ(x.status, 0) << x.erro;
    const auto l = apoio::linhasDoArquivo(pasta / "ensaio_V01.Res");
    for (std::size_t j = 0; j < c.dadas.size(); ++j) {
        static const char* const rotulos[] = {"   h2          = ", "   c2          = ", "   c21         = ",
                                              "   c22         = "};
        EXPECT_NEAR(valorDoRotulo(l, rotulos[j]), c.dadas[j], 1e-12) << rotulos[j];
    }
    EXPECT_NEAR(valorDoRotulo(l, "   Media geral = "), s.media, 1e-6);
    EXPECT_NEAR(valorDoRotulo(l, "   Beta        = "), s.beta, 1e-6);
    EXPECT_NEAR(valorDoRotulo(l, "   Media Cov   = "), s.covMedia, 1e-6);
    conferirTabelas(l, esperado(c, e, s, {}, false), 6e-5);
    EXPECT_EQ(apoio::textoDoArquivo(pasta / "ensaio.txt.Err"), "");
}

// REML: the components at the fixed point of the engine's iteration; the
// same iteration with the covariate's degree of freedom gives lme4's REML.
TEST_P(CovariavelCruzamentos, RemlIsTheFixedPointOfTheIterationOverNMinusTheBlocks) {
    const Caso& c = GetParam();
    const Ensaio e = lerEnsaio(DADOS / (std::to_string(c.modelo) + ".txt"), c.nCodigos);
    const std::vector<double> reml = Equacoes(e, c.aleatorios, false).em(c.lme4, 1);
    for (std::size_t j = 0; j < reml.size(); ++j) EXPECT_NEAR(reml[j], c.lme4[j], 2e-6 * c.lme4[j]) << c.rotulos[j];
    const Equacoes eq(e, c.aleatorios, true);
    const std::vector<double> comp = eq.em(c.lme4, 0);

    apoio::PastaTemporaria pasta;
    const apoio::Execucao x = rodar(pasta, c, 'R');
    ASSERT_EQ(x.status, 0) << x.erro;
    const auto l = apoio::linhasDoArquivo(pasta / "ensaio_V01.Res");
    for (std::size_t j = 0; j < comp.size(); ++j) EXPECT_NEAR(valorDoRotulo(l, c.rotulos[j]), comp[j], 2e-6) << c.rotulos[j];
    std::vector<double> lambda;
    for (std::size_t j = 0; j + 1 < comp.size(); ++j) lambda.push_back(comp.back() / comp[j]);
    const Solucao s = eq.resolver(lambda, 0);
    EXPECT_NEAR(valorDoRotulo(l, "   Media geral = "), s.media, 2e-6);
    EXPECT_NEAR(valorDoRotulo(l, "   Beta        = "), s.beta, 2e-6);
    conferirTabelas(l, esperado(c, e, s, comp, true), 8e-5);
}

// The second report (record 23 "S"): the second solution's effects (its
// effect file) with the main run's blocks, components and MEDIAGERAL; the
// factorials write their heading and given lines again, the others start at
// the mean line.
TEST_P(CovariavelCruzamentos, SecondReportRanksTheSecondSolution) {
    const Caso& c = GetParam();
    const Ensaio e = lerEnsaio(DADOS / (std::to_string(c.modelo) + ".txt"), c.nCodigos);
    apoio::PastaTemporaria pasta;
    const apoio::Execucao x = rodar(pasta, c, 'R', true);
    ASSERT_EQ(x.status, 0) << x.erro;
    const auto res = apoio::linhasDoArquivo(pasta / "ensaio_V01.Res");
    const auto het = apoio::linhasDoArquivo(pasta / "ensaio_V01.Het");
    const int m = apoio::acharRotulo(het, "   Media geral = ");
    ASSERT_GT(m, 0);
    const bool fatorial = c.tipo == Tipo::Fatorial;
    const int titulo = apoio::acharLinha(het, apoio::TITULO1);
    if (fatorial) {
        ASSERT_GT(titulo, 0);
        EXPECT_EQ(apoio::acharRotulo(het, "   h2          = ", titulo), titulo + 2);
        EXPECT_EQ(m, titulo + 2 + static_cast<int>(c.dadas.size()));
    } else {
        EXPECT_EQ(titulo, -1);
        EXPECT_EQ(apoio::acharRotulo(het, "   h2          = "), -1);
        // The mean line follows the last row of the per-genotype table.
        EXPECT_EQ(campos(het[static_cast<std::size_t>(m - 1)]).size(), 3u) << het[static_cast<std::size_t>(m - 1)];
    }
    EXPECT_EQ(apoio::acharLinha(het, apoio::TITULO2, m), m + 6);

    // The main run's general mean (without the covariate term) is kept.
    const double x0 = valorDoRotulo(res, "   Media Cov   = ");
    const double mediaGeral = valorDoRotulo(res, "   Media geral = ") - valorDoRotulo(res, "   Beta        = ") * x0;
    const double beta = valorDoRotulo(het, "   Beta        = ");
    // (each term printed with 6 decimals; the coefficients times x0 near 5)
    EXPECT_NEAR(valorDoRotulo(het, "   Media geral = "), mediaGeral + beta * x0, 8e-6);

    // The second solution, with the main run's blocks.
    auto efeitos = [](const fs::path& arquivo) {
        std::map<std::string, double> r;
        for (const auto& linha : apoio::linhasDoArquivo(arquivo)) {
            const auto k = campos(linha);
            if (k.size() == 2 && k[0] != "Efeito" && k[0] != "Codigo") r[k[0]] = std::stod(k[1]);
        }
        return r;
    };
    const auto principal = efeitos(pasta / "ensaio_V01.Efe"), segunda = efeitos(pasta / "ensaio_Het_V01.Efe");
    Solucao s;
    s.beta = beta;
    s.media = valorDoRotulo(het, "   Media geral = ");
    const Equacoes eq(e, c.aleatorios, true);
    for (const auto& b : eq.blocos()) s.B.push_back(principal.at(b));
    s.efeitos.resize(c.aleatorios.size());
    for (std::size_t f = 0; f < c.aleatorios.size(); ++f)
        for (const auto& k : e.codigos) s.efeitos[f][k[static_cast<std::size_t>(c.aleatorios[f])]] =
                segunda.at(k[static_cast<std::size_t>(c.aleatorios[f])]);
    std::vector<double> comp;
    for (const auto& r : c.rotulos) comp.push_back(valorDoRotulo(res, r));
    // The proportions the second run reads are those the main run left:
    // each component over the phenotypic variance.
    Caso dado = c;
    const double VF = valorDoRotulo(res, "   Vf          = ");
    for (std::size_t j = 0; j < dado.dadas.size(); ++j) dado.dadas[j] = comp[j] / VF;
    Esperado esp = esperado(dado, e, s, comp, false);
    if (c.tipo == Tipo::Clones) {
        // Weights from the per-genotype table's residual variances (4 decimals).
        std::map<std::string, double> varfam;
        for (const auto& linha : het) {
            const auto k = campos(linha);
            if (k.size() == 3 && s.efeitos[0].count(k[0])) varfam[k[0]] = std::stod(k[1]);
        }
        double minimo = 1e300;
        for (const auto& [f, v] : varfam) minimo = std::min(minimo, v);
        auto& plantas = esp.plantas["Selecao de Individuos ( Clones Potenciais )"];
        for (std::size_t i = 0; i < e.y.size(); ++i) {
            const auto& k = e.codigos[i];
            const double fitted = s.beta * e.x[i] + principal.at(k[BLOCO]) + segunda.at(k[FAMILIA]) +
                                  segunda.at(k[PARCELA]) + segunda.at(k[FATOR4]);
            const double w = (varfam.at(k[FAMILIA]) - minimo) / varfam.at(k[FAMILIA]);
            const double g = segunda.at(k[FAMILIA]) + w * (e.y[i] - fitted);
            plantas[chave({k[BLOCO], k[FAMILIA], k[FATOR4], std::to_string(e.arvore[i])})] = {e.y[i], g, g + s.media};
        }
    }
    // Effects read with 4 decimals: every value within a few of their units,
    // times the weights that multiply a record's deviation (the factorials'
    // ka = (Vgm + Vgf)/Ve and kd = 3 Vcec/Ve reach 4 and 7 here).
    const double ka = fatorial ? (comp[0] + comp[1]) / comp.back() : 0.0;
    const double kd = fatorial ? 3 * comp[2] / comp.back() : 0.0;
    conferirTabelas(het, esp, c.tipo == Tipo::Clones ? 1e-3 : 5e-4 * (1 + ka), m, 5e-4 * (1 + ka + kd));
}

INSTANTIATE_TEST_SUITE_P(Modelos, CovariavelCruzamentos, ::testing::ValuesIn(CASOS), nomeCaso);

// ---- model 163's per-family value file ---------------------------------------------

// The data file's name holds two dots: the value file is the report's name
// with its extension replaced, ensaio.2025_V01.Seg, on both runs (a decoy
// ensaio.Seg, what a cut at the first dot would find, gives other values).
// It gives P1 0.5, P2 to P5 their values, names a code of no family (skipped
// with one warning, never a family: the genotypic-value file keeps 6) and
// leaves P6 out (its plants take its effect alone, one warning naming it);
// P5 is listed twice, 7 then 0.05: the last counts, one warning names both lines.
TEST(CovariavelSeg, ValuesFromTheReportsNameOnBothRuns) {
    const Caso& c = CASOS[4];
    const Ensaio e = lerEnsaio(DADOS / "163.txt", c.nCodigos);
    apoio::PastaTemporaria pasta;
    const std::map<std::string, double> valores = {{"P1", 0.5}, {"P2", 0.1}, {"P3", 1.5}, {"P4", 0.3}, {"P5", 0.05}};
    pasta.escrever("ensaio.2025_V01.Seg", "P1 0.5\nP2, 0.1\nP3 1.5\nP9 2.0\n'P4' 0.3\nP5 7\nP5 0.05\n");
    pasta.escrever("ensaio.Seg", "P1 0\nP2 0\nP3 0\nP4 0\nP5 0\nP6 0\n");
    const apoio::Execucao x = rodar(pasta, c, 'B', true, "ensaio.2025.txt");
    ASSERT_EQ(x.status, 0) << x.erro;
    const auto erro = apoio::linhasDoArquivo(pasta / "ensaio.2025.txt.Err");
    const std::vector<std::string> avisos = {
        "Aviso: arquivo ensaio.2025_V01.Seg, linha 4: o código \"P9\" não é de nenhuma família; registro ignorado",
        "Aviso: arquivo ensaio.2025_V01.Seg: o código \"P5\" aparece nas linhas 6 e 7; vale o valor da última",
        "Aviso: o arquivo ensaio.2025_V01.Seg não dá valor às famílias \"P6\"; o peso dos desvios das suas plantas é 0 "
        "(g = efeito da família)"};
    EXPECT_EQ(erro, avisos);  // once each, though both runs read the file
    int familias = 0;
    for (const auto& linha : apoio::linhasDoArquivo(pasta / "ensaio.2025_V01.Fam")) {
        const auto k = campos(linha);
        if (k.size() == 2) ++familias;
    }
    EXPECT_EQ(familias, 6);

    // The main run: the dense solution at the given ratios, each family's
    // weight its value over the variance of its records' residuals.
    const Equacoes eq(e, c.aleatorios, true);
    double resto = 1;
    for (double p : c.dadas) resto -= p;
    std::vector<double> lambda;
    for (double p : c.dadas) lambda.push_back(resto / p);
    const Solucao s = eq.resolver(lambda, 0);
    Esperado esp = esperado(c, e, s, {}, false);
    std::map<std::string, std::vector<double>> residuos;
    std::map<std::string, double> blocos;
    for (std::size_t b = 0; b < eq.blocos().size(); ++b) blocos[eq.blocos()[b]] = s.B[b];
    auto ajuste = [&](std::size_t i) {
        const auto& k = e.codigos[i];
        return s.beta * e.x[i] + blocos[k[BLOCO]] + s.efeitos[0].at(k[FAMILIA]) + s.efeitos[1].at(k[PARCELA]) +
               s.efeitos[2].at(k[FATOR4]);
    };
    for (std::size_t i = 0; i < e.y.size(); ++i) residuos[e.codigos[i][FAMILIA]].push_back(e.y[i] - ajuste(i));
    auto& plantas = esp.plantas["Selecao de Individuos ( Clones Potenciais )"];
    for (std::size_t i = 0; i < e.y.size(); ++i) {
        const auto& k = e.codigos[i];
        const auto& r = residuos[k[FAMILIA]];
        double m = 0, q = 0;
        for (double v : r) m += v / static_cast<double>(r.size());
        for (double v : r) q += quadrado(v - m);
        const double w = valores.count(k[FAMILIA]) ? valores.at(k[FAMILIA]) / (q / static_cast<double>(r.size() - 1)) : 0;
        const double g = s.efeitos[0].at(k[FAMILIA]) + w * (e.y[i] - ajuste(i));
        plantas[chave({k[BLOCO], k[FAMILIA], k[FATOR4], std::to_string(e.arvore[i])})] = {e.y[i], g, g + s.media};
    }
    const auto res = apoio::linhasDoArquivo(pasta / "ensaio.2025_V01.Res");
    conferirTabelas(res, esp, 6e-5);

    // The second run reads the same file: P6's plants take its effect alone
    // there too, and the progenies are the same six.
    const auto het = apoio::linhasDoArquivo(pasta / "ensaio.2025_V01.Het");
    const int m = apoio::acharRotulo(het, "   Media geral = ");
    ASSERT_GT(m, 0);
    const auto progenies = linhasDaTabela(het, "Selecao de Progenies", m);
    ASSERT_EQ(progenies.size(), 6u);
    std::string gP6;
    for (const auto& linha : progenies)
        if (campos(linha)[1] == "P6") gP6 = campos(linha)[2];
    ASSERT_FALSE(gP6.empty());
    int plantasP6 = 0;
    for (const auto& linha : linhasDaTabela(het, "Selecao de Individuos ( Clones Potenciais )", m)) {
        const auto k = campos(linha);
        if (k[2] != "P6") continue;
        ++plantasP6;
        EXPECT_EQ(k[6], gP6) << linha;
    }
    EXPECT_GT(plantasP6, 0);
}

// A value file that cannot be read ends the run naming the file and the
// line; the report keeps what it had written.
TEST(CovariavelSeg, AValueThatCannotBeReadStopsTheRun) {
    const struct {
        const char* conteudo;
        const char* erro;
    } casos[] = {
        {"Familia Valor\nP1 0.5\n", "Erro no arquivo ensaio.2025_V01.Seg, linha 1: valor numérico ilegível \"Valor\""},
        {"P1 0.5\nP2 abc\n", "Erro no arquivo ensaio.2025_V01.Seg, linha 2: valor numérico ilegível \"abc\""},
        {"P1 0.5\nP2 NaN\n", "Erro no arquivo ensaio.2025_V01.Seg, linha 2: valor que não é um número finito"},
        {"P1 0.5\nP2\n",
         "Erro no arquivo ensaio.2025_V01.Seg, linha 2: o arquivo termina antes do valor da família \"P2\""},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.conteudo);
        apoio::PastaTemporaria pasta;
        pasta.escrever("ensaio.2025_V01.Seg", caso.conteudo);
        const apoio::Execucao x = rodar(pasta, CASOS[4], 'R', false, "ensaio.2025.txt");
        EXPECT_NE(x.status, 0);
        EXPECT_EQ(apoio::linhasDoArquivo(pasta / "ensaio.2025.txt.Err"), std::vector<std::string>{caso.erro});
        EXPECT_NE(x.erro.find(caso.erro), std::string::npos) << x.erro;
        // A stopped run keeps no report.
        EXPECT_FALSE(apoio::fs::exists(pasta / "ensaio.2025_V01.Res"));
    }
}

// A blank code ends the values: what follows it is not read (not even a
// line that could not be read).
TEST(CovariavelSeg, ABlankCodeEndsTheValues) {
    apoio::PastaTemporaria pasta;
    pasta.escrever("ensaio.2025_V01.Seg", "P1 0.5\nP2 0.5\nP3 0.5\nP4 0.5\nP5 0.5\nP6 0.5\n'' 0\nP1 abc\n");
    const apoio::Execucao x = rodar(pasta, CASOS[4], 'R', false, "ensaio.2025.txt");
    ASSERT_EQ(x.status, 0) << x.erro;
    EXPECT_EQ(apoio::textoDoArquivo(pasta / "ensaio.2025.txt.Err"), "");
}

// ---- the readers' rules of the levels ------------------------------------------------

// The factorials' plot column holds the female parent, met in every block:
// no warning of a plot in several blocks (the given-mode runs above leave
// the error file empty). A cross is the pair of its first record: met again
// with another male it is an input error naming the line; so is a
// progeny-by-location cell of model 146 met with another progeny.
TEST(CovariavelLeitores, ACrossOrCellWithAnotherParentOrProgenyIsAnInputError) {
    const struct {
        int caso;          // index in CASOS
        int linha;         // data line changed (the header is line 1)
        int coluna;        // field replaced (0 = the individual)
        const char* novo;  // its new code
        const char* erro;
    } casos[] = {
        {0, 3, 1, "M2",
         "Erro no arquivo ensaio.txt, linha 3: o cruzamento \"M1F1\" tem aqui macho \"M2\""},
        {1, 30, 3, "F3", "Erro no arquivo ensaio.txt, linha 30: o cruzamento \"M3F4\""},
        {3, 7, 4, "P2L1", "Erro no arquivo ensaio.txt, linha 7: a célula \"P2L1\" tem aqui genótipo \"P3\""},
    };
    for (const auto& caso : casos) {
        const Caso& c = CASOS[caso.caso];
        SCOPED_TRACE(c.modelo);
        apoio::PastaTemporaria pasta;
        std::vector<std::string> linhas = apoio::linhasDoArquivo(DADOS / (std::to_string(c.modelo) + ".txt"));
        auto k = campos(linhas[static_cast<std::size_t>(caso.linha - 1)]);
        k[static_cast<std::size_t>(caso.coluna)] = caso.novo;
        std::string dados;
        for (std::size_t i = 0; i < linhas.size(); ++i) {
            if (i == static_cast<std::size_t>(caso.linha - 1)) {
                std::string l;
                for (const auto& f : k) l += (l.empty() ? "" : " ") + f;
                dados += l + "\n";
            } else {
                dados += linhas[i] + "\n";
            }
        }
        const fs::path copia = pasta / "original.txt";
        apoio::escreverArquivo(copia, dados);
        runcontrol::ArquivoParametros p;
        p[1] = "original.txt";
        p[2] = std::to_string(c.modelo);
        p[5] = "  1";
        p.gravar(pasta / "Tavoram.dad");
        const apoio::Execucao x = apoio::executarMotor(pasta.caminho(), "Tavoram.dad");
        EXPECT_NE(x.status, 0);
        const std::string erro = apoio::textoDoArquivo(pasta / "original.txt.Err");
        std::string esperado = caso.erro;
        esperado.replace(esperado.find("ensaio.txt"), 10, "original.txt");
        EXPECT_EQ(erro.rfind(esperado, 0), 0u) << erro;
    }
}

}  // namespace
