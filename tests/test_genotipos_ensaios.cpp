// Whole engine runs of the genotype models on small balanced trials: the
// components follow in closed form from the ANOVA mean squares (REML equals
// them when they are positive), and so do the genotypes' BLUPs, each the
// deviation of its mean shrunk by 1 - MS(below genotypes)/MS(genotypes).
// Section 1 is checked against each model's formulas applied to those
// components, the ranking table's rows against the BLUPs. One trial of each
// shape: plain genotypes (several plants per plot, one plant per plot, a
// completely randomised trial, several locations), repeated measures and a
// covariate. Models that differ only in labels run on the same data and
// their sections are compared line by line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "test_ensaios_apoio.h"
#include "test_relatorio_apoio.h"
#include "test_runcontrol_apoio.h"

namespace {

namespace fs = std::filesystem;
using apoio::acharLinha;
using apoio::PastaTemporaria;
using ensaios::texto;

double quadrado(double x) { return x * x; }
using apoio::TITULO1;
using apoio::TITULO2;

// ---- the trial ------------------------------------------------------------------

// G genotypes at L locations of `nbl` blocks each (fixed), one plot per
// genotype and block, P plants per plot, T measures per plant. The data
// file's columns follow the model's reader (Colunas).
struct Forma {
    int G, L, nbl, P, T;
    bool blocoUnico = false;  // a completely randomised trial: one block code, plots within genotypes
    bool covariavel = false;  // a covariate x = 5 ± a(plot) after the tree column
};
enum class Colunas {
    BlocoArvore,             // record, genotype, block, tree (DADOS2)
    BlocoParcelaArvore,      // record, genotype, block, plot, tree (DADOS3)
    BlocoCelulaArvore,       // record, genotype, block, genotype-by-location cell, tree (DADOS3)
    BlocoParcelaCelula,      // record, genotype, block, plot, cell, tree (DADOS4)
    BlocoParcelaPlanta,      // record, genotype, block, plot, plant, measure (DADOS4)
    BlocoCelulaParcela,      // record, genotype, block, cell, plot (its permanent effect), measure (DADOS4)
};

// Components in closed form by level, from the bottom: the residual, then
// each random level above it.
struct Anova {
    double Ve = 0, Vplanta = 0, Vparc = 0, Vint = 0, Vg = 0;
    double media = 0;                // grand mean
    double encolhimento = 0;         // 1 - MS(below genotypes)/MS(genotypes)
    std::vector<double> desvios;     // genotype mean - grand mean
    double beta = 0, covMedia = 0;   // covariate: coefficient and mean
};

struct Ensaio {
    Forma forma;
    std::vector<std::string> linhas;
    Anova anova;
    int N = 0;
};

Ensaio gerar(unsigned semente, const Forma& f, Colunas colunas) {
    ensaios::Gerador g(semente);
    const int G = f.G, L = f.L, B = f.nbl, P = f.P, T = f.T;
    std::vector<double> efG(G), efB(L * B);
    for (auto& v : efG) v = 1.2 * g.normal();
    for (auto& v : efB) v = f.blocoUnico ? 0.0 : 2 * g.normal();
    std::vector<double> y, x;
    auto idx = [&](int j, int l, int b, int k, int m) { return (((j * L + l) * B + b) * P + k) * T + m; };
    y.resize(static_cast<size_t>(G * L * B * P * T));
    x.resize(y.size(), 0.0);
    for (int j = 0; j < G; ++j)
        for (int l = 0; l < L; ++l) {
            const double gl = L > 1 ? 0.7 * g.normal() : 0.0;
            for (int b = 0; b < B; ++b) {
                const double parc = 0.6 * g.normal();
                const double a = std::round(100 * (1 + g.uniforme())) / 100;  // covariate deviation of the plot
                for (int k = 0; k < P; ++k) {
                    const double planta = T > 1 && P > 1 ? 0.5 * g.normal() : 0.0;
                    const double d = f.covariavel ? (k % 2 == 0 ? a : -a) : 0.0;
                    for (int m = 0; m < T; ++m) {
                        const int i = idx(j, l, b, k, m);
                        x[i] = 5.0 + d;
                        y[i] = ensaios::arredondar(20 + efG[j] + efB[l * B + b] + gl + parc + planta + 0.8 * d + g.normal());
                    }
                }
            }
        }
    // Means of every grouping.
    const double N = static_cast<double>(y.size());
    double m = 0;
    std::vector<double> mj(G, 0), ml(L, 0), mjl(G * L, 0), mlb(L * B, 0), mjlb(G * L * B, 0), mplanta(G * L * B * P, 0);
    for (int j = 0; j < G; ++j)
        for (int l = 0; l < L; ++l)
            for (int b = 0; b < B; ++b)
                for (int k = 0; k < P; ++k)
                    for (int mm = 0; mm < T; ++mm) {
                        const double v = y[idx(j, l, b, k, mm)];
                        m += v / N;
                        mj[j] += v / (L * B * P * T);
                        ml[l] += v / (G * B * P * T);
                        mjl[j * L + l] += v / (B * P * T);
                        mlb[l * B + b] += v / (G * P * T);
                        mjlb[(j * L + l) * B + b] += v / (P * T);
                        mplanta[((j * L + l) * B + b) * P + k] += v / T;
                    }
    // Sums of squares by level, bottom up, with their degrees of freedom and
    // the records per unit of the level.
    struct Nivel {
        double ss = 0;
        int gl = 0;
        double coef = 0;
        double* componente = nullptr;
    };
    Ensaio e;
    e.forma = f;
    e.N = static_cast<int>(y.size());
    Anova& an = e.anova;
    Nivel dentroPlanta{0, G * L * B * P * (T - 1), 1, nullptr}, planta{0, G * L * B * (P - 1), double(T), &an.Vplanta};
    Nivel parcela{0, f.blocoUnico ? G * (B - 1) : L * (G - 1) * (B - 1), double(P * T), &an.Vparc};
    Nivel interacao{0, (G - 1) * (L - 1), double(B * P * T), &an.Vint}, genotipo{0, G - 1, double(L * B * P * T), &an.Vg};
    double sxy = 0, sxx = 0;  // the covariate's within-plot regression
    for (int j = 0; j < G; ++j) {
        genotipo.ss += L * B * P * T * quadrado(mj[j] - m);
        for (int l = 0; l < L; ++l) {
            interacao.ss += B * P * T * quadrado(mjl[j * L + l] - mj[j] - ml[l] + m);
            for (int b = 0; b < B; ++b) {
                const double mp = mjlb[(j * L + l) * B + b];
                parcela.ss += P * T *
                              quadrado(f.blocoUnico ? mp - mj[j] : mp - mjl[j * L + l] - mlb[l * B + b] + ml[l]);
                for (int k = 0; k < P; ++k) {
                    const double mpl = mplanta[((j * L + l) * B + b) * P + k];
                    planta.ss += T * quadrado(mpl - mp);
                    for (int mm = 0; mm < T; ++mm) {
                        const int i = idx(j, l, b, k, mm);
                        dentroPlanta.ss += quadrado(y[i] - mpl);
                        sxy += (x[i] - 5.0) * y[i];
                        sxx += (x[i] - 5.0) * (x[i] - 5.0);
                    }
                }
            }
        }
    }
    // The covariate takes its sum of squares from the lowest level (it varies
    // only there) but no degree of freedom: the residual variance divides by
    // the records less the block levels alone.
    std::vector<Nivel*> niveis;
    for (Nivel* n : {&dentroPlanta, &planta, &parcela, &interacao, &genotipo})
        if (n->gl > 0) niveis.push_back(n);
    if (f.covariavel) {
        an.beta = sxy / sxx;
        niveis[0]->ss -= sxy * sxy / sxx;
    }
    an.Ve = niveis[0]->ss / niveis[0]->gl;
    for (size_t k = 1; k < niveis.size(); ++k) {
        const double msAbaixo = niveis[k - 1]->ss / niveis[k - 1]->gl;
        // E(MS) of a level is the level below's plus (records per unit)·component.
        *niveis[k]->componente = (niveis[k]->ss / niveis[k]->gl - msAbaixo) / niveis[k]->coef;
    }
    an.media = m;
    an.covMedia = f.covariavel ? 5.0 : 0.0;
    const double msG = genotipo.ss / genotipo.gl, msAbaixoG = niveis[niveis.size() - 2]->ss / niveis[niveis.size() - 2]->gl;
    an.encolhimento = 1 - msAbaixoG / msG;
    for (int j = 0; j < G; ++j) an.desvios.push_back(mj[j] - m);

    // The data lines.
    for (int j = 0; j < G; ++j)
        for (int l = 0; l < L; ++l)
            for (int b = 0; b < B; ++b)
                for (int k = 0; k < P; ++k)
                    for (int mm = 0; mm < T; ++mm) {
                        const int i = idx(j, l, b, k, mm);
                        const std::string gc = "G" + std::to_string(j + 1);
                        const std::string bc = f.blocoUnico ? "1" : "L" + std::to_string(l + 1) + "B" + std::to_string(b + 1);
                        const std::string pc = gc + "L" + std::to_string(l + 1) + "B" + std::to_string(b + 1);
                        const std::string cel = gc + "L" + std::to_string(l + 1);
                        std::string linha = "R" + std::to_string(i + 1) + " " + gc + " " + bc + " ";
                        switch (colunas) {
                        case Colunas::BlocoArvore: linha += "1"; break;
                        case Colunas::BlocoParcelaArvore: linha += pc + " " + std::to_string(f.P > 1 ? k + 1 : mm + 1); break;
                        case Colunas::BlocoCelulaArvore: linha += cel + " 1"; break;
                        case Colunas::BlocoParcelaCelula: linha += pc + " " + cel + " " + std::to_string(k + 1); break;
                        case Colunas::BlocoCelulaParcela: linha += cel + " " + pc + " " + std::to_string(mm + 1); break;
                        case Colunas::BlocoParcelaPlanta:
                            linha += pc + " " + pc + "P" + std::to_string(k + 1) + " " + std::to_string(mm + 1);
                            break;
                        }
                        if (f.covariavel) linha += " " + texto(x[i]);
                        e.linhas.push_back(linha + " " + texto(y[i]));
                    }
    return e;
}

// The first seed from `semente` on whose trial every component is clearly positive.
Ensaio positivo(const Forma& f, Colunas c, unsigned semente = 1) {
    for (unsigned s = semente;; ++s) {
        Ensaio e = gerar(s, f, c);
        const Anova& a = e.anova;
        bool ok = a.Vg > 0.05 && a.Ve > 0;
        if (f.P * f.T > 1 && !(f.blocoUnico && f.nbl == 1)) ok = ok && a.Vparc > 0.05;
        if (f.P > 1 && f.T > 1) ok = ok && a.Vplanta > 0.05;
        if (f.L > 1) ok = ok && a.Vint > 0.05;
        if (ok) return e;
    }
}

// ---- section 1 by each model's formulas ------------------------------------------------

struct Esperada {
    std::string rotulo;
    double valor;
};

std::vector<Esperada> secao1(int modelo, const Ensaio& e) {
    const Anova& a = e.anova;
    const double Vg = a.Vg, Ve = a.Ve, N = e.N;
    const double b = e.forma.blocoUnico ? 1 : e.forma.L * e.forma.nbl, n = e.forma.P, L = e.forma.L;
    const double m = a.media;
    (void)N;
    switch (modelo) {
    case 2:
    case 127: {
        const double Vp = a.Vparc, Vf = Vg + Vp + Ve, h2mc = Vg / (Vp / b + Vg + Ve / (n * b));
        const double mc = m;  // the adjusted mean of 127 is the grand mean (the covariate is 5 on average)
        const double cvgi = 100 * std::sqrt(Vg) / mc, cve = 100 * std::sqrt(Ve / n + Vp) / mc;
        std::vector<Esperada> r = {{"   Vg          = ", Vg},        {"   Vparc       = ", Vp},
                                   {"   Ve          = ", Ve},        {"   Vf          = ", Vf},
                                   {"   h2g         = ", Vg / Vf},   {"   h2aj        = ", Vg / (Vg + Ve)},
                                   {"   c2parc      = ", Vp / Vf},   {"   h2mc        = ", h2mc},
                                   {"   Acclon      = ", std::sqrt(h2mc)}, {"   CVgi%       = ", cvgi},
                                   {"   CVe%        = ", cve}};
        if (modelo == 2) r.push_back({"   CVr         = ", cvgi / cve});
        r.push_back({"   PEV         = ", (1 - h2mc) * Vg});
        r.push_back({"   SEP         = ", std::sqrt((1 - h2mc) * Vg)});
        if (modelo == 2) {
            r.push_back({"   Média geral = ", m});
        } else {
            r.push_back({"   Media geral = ", m});
            r.push_back({"   Beta        = ", a.beta});
            r.push_back({"   Media Cov   = ", a.covMedia});
        }
        return r;
    }
    case 18: {
        const double Vp = a.Vparc, Vf = Vg + Vp + Ve, h2 = Vg / (Vp / b + Vg + Ve / (n * b));
        return {{"   Vg          = ", Vg},          {"   Vparc       = ", Vp},
                {"   Ve          = ", Ve},          {"   Vf          = ", Vf},
                {"   h2g         = ", Vg / Vf},     {"   c2parc      = ", Vp / Vf},
                {"   h2mlin      = ", h2},          {"   Aclin       = ", std::sqrt(h2)},
                {"   CVgi%       = ", 100 * std::sqrt(Vg) / m}, {"   CVe%        = ", 100 * std::sqrt(Ve / n + Vp) / m},
                {"   PEV         = ", (1 - h2) * Vg}, {"   SEP         = ", std::sqrt((1 - h2) * Vg)},
                {"   Média geral = ", m}};
    }
    case 81: {
        const double Vp = a.Vparc, Vf = Vg + Vp + Ve;
        return {{"   Vg          = ", Vg},        {"   Vparc       = ", Vp},
                {"   Ve          = ", Ve},        {"   Vf          = ", Vf},
                {"   h2g         = ", Vg / Vf},   {"   h2aj        = ", Vg / (Vg + Ve)},
                {"   c2parc      = ", Vp / Vf},   {"   CVgi%       = ", 100 * std::sqrt(Vg) / m},
                {"   CVe%        = ", 100 * std::sqrt(Ve / n + Vp) / m}, {"   Média geral = ", m}};
    }
    case 20:
    case 21: {
        // Under the one-plant reader the plants per plot are 1.
        const double Vf = Vg + Ve, h2 = Vg / (Ve / b + Vg), cvgi = 100 * std::sqrt(Vg) / m, cve = 100 * std::sqrt(Ve) / m;
        const bool l = modelo == 21;
        std::vector<Esperada> r = {{"   Vg          = ", Vg},      {"   Ve          = ", Ve},
                                   {"   Vf          = ", Vf},      {"   h2g         = ", Vg / Vf},
                                   {l ? "   h2ml        = " : "   h2mc        = ", h2},
                                   {l ? "   Aclinh      = " : "   Acclon      = ", std::sqrt(h2)},
                                   {"   CVgi%       = ", cvgi},    {"   CVe%        = ", cve}};
        if (!l) r.push_back({"   CVr         = ", cvgi / cve});
        r.push_back({"   PEV         = ", (1 - h2) * Vg});
        r.push_back({"   SEP         = ", std::sqrt((1 - h2) * Vg)});
        r.push_back({"   Média geral = ", m});
        return r;
    }
    case 83: {
        const double Vf = Vg + Ve;
        return {{"   Vg          = ", Vg},      {"   Ve          = ", Ve},
                {"   Vf          = ", Vf},      {"   h2g         = ", Vg / Vf},
                {"   CVgi%       = ", 100 * std::sqrt(Vg) / m}, {"   CVe%        = ", 100 * std::sqrt(Ve) / m},
                {"   Média geral = ", m}};
    }
    case 3: {
        const double Vp = a.Vparc, Vi = a.Vint, Vf = Vg + Vp + Vi + Ve;
        const double h2 = Vg / (Vg + Vp / b + Vi / L + Ve / (n * b));
        return {{"   Vg          = ", Vg},        {"   Vparc       = ", Vp},
                {"   Vint        = ", Vi},        {"   Ve          = ", Ve},
                {"   Vf          = ", Vf},        {"   h2g         = ", Vg / Vf},
                {"   c2parc      = ", Vp / Vf},   {"   c2int       = ", Vi / Vf},
                {"   h2mc        = ", h2},        {"   Acclon      = ", std::sqrt(h2)},
                {"   rgloc       = ", Vg / (Vg + Vi)}, {"   PEV         = ", (1 - h2) * Vg},
                {"   SEP         = ", std::sqrt((1 - h2) * Vg)}, {"   CVgi%       = ", 100 * std::sqrt(Vg) / m},
                {"   CVe%        = ", 100 * std::sqrt(Ve / n + Vp) / m}, {"   Média geral = ", m}};
    }
    case 23: {
        const double Vi = a.Vint, Vf = Vg + Vi + Ve, h2 = Vg / (Vg + Vi / L + Ve / b);
        return {{"   Vg          = ", Vg},      {"   Vint        = ", Vi},
                {"   Ve          = ", Ve},      {"   Vf          = ", Vf},
                {"   h2g         = ", Vg / Vf}, {"   c2int       = ", Vi / Vf},
                {"   h2mc        = ", h2},      {"   Acclon      = ", std::sqrt(h2)},
                {"   rgloc       = ", Vg / (Vg + Vi)}, {"   CVgi%       = ", 100 * std::sqrt(Vg) / m},
                {"   CVe%        = ", 100 * std::sqrt(Ve) / m}, {"   Média geral = ", m}};
    }
    case 25: {
        const double Vi = a.Vint, Vf = Vg + Vi + Ve, h2 = Vg / (Vi / L + Vg + Ve / b);
        return {{"   Vg          = ", Vg},      {"   Vint        = ", Vi},
                {"   Ve          = ", Ve},      {"   Vf          = ", Vf},
                {"   h2g         = ", Vg / Vf}, {"   c2int       = ", Vi / Vf},
                {"   h2mlin      = ", h2},      {"   Aclin       = ", std::sqrt(h2)},
                {"   rgloc       = ", Vg / (Vg + Vi)}, {"   Média geral = ", m}};
    }
    case 69: {  // the plot's measures share its permanent effect
        const double Vi = a.Vint, Vperm = a.Vparc, Vf = Vg + Vi + Vperm + Ve;
        return {{"   Vg          = ", Vg},        {"   Vint        = ", Vi},
                {"   Vperm       = ", Vperm},     {"   Ve          = ", Ve},
                {"   Vf          = ", Vf},        {"   h2g         = ", Vg / Vf},
                {"   r           = ", (Vg + Vi + Vperm) / Vf}, {"   c2int       = ", Vi / Vf},
                {"   c2perm      = ", Vperm / Vf}, {"   rgloc       = ", Vg / (Vg + Vi)},
                {"   Média geral = ", m}};
    }
    case 9: {
        const double Vp = a.Vparc, Vperm = a.Vplanta, Vf = Vg + Vp + Vperm + Ve;
        return {{"   Vg          = ", Vg},        {"   Vparc       = ", Vp},
                {"   Vperm       = ", Vperm},     {"   Ve          = ", Ve},
                {"   Vf          = ", Vf},        {"   h2g         = ", Vg / Vf},
                {"   r           = ", (Vg + Vp + Vperm) / Vf}, {"   c2parc      = ", Vp / Vf},
                {"   c2perm      = ", Vperm / Vf}, {"   Média geral = ", m}};
    }
    default: {  // 29: the plot's measures share its permanent effect
        const double Vperm = a.Vparc, Vf = Vg + Vperm + Ve, T = e.forma.T;
        return {{"   Vg          = ", Vg},      {"   Vperm       = ", Vperm},
                {"   Ve          = ", Ve},      {"   Vf          = ", Vf},
                {"   h2g         = ", Vg / Vf}, {"   r           = ", (Vg + Vperm) / Vf},
                {"   c2perm      = ", Vperm / Vf}, {"   h2mg        = ", Vg / (Vg + Vperm / T + Ve / b)},
                {"   Média geral = ", m}};
    }
    }
}

// ---- running the engine --------------------------------------------------------

std::vector<std::string> rodar(const PastaTemporaria& pasta, int modelo, const Ensaio& e, int* status,
                               char metodo = 'R') {
    const apoio::Execucao x = ensaios::rodarEnsaio(pasta, modelo, "Registro Genotipo Colunas Altura", e.linhas, metodo,
                                                     {{7, "0.30"}, {8, "0.05"}, {9, "0.05"}});
    *status = x.status;
    EXPECT_EQ(x.status, 0) << x.erro;
    return apoio::linhasDoArquivo(pasta / "ensaio_V01.Res");
}

// Section 1 by label in the order listed; the value within the REML's
// convergence; the h2g and r lines carry sqrt(8 ratio / N).
void conferirSecao1(const std::vector<std::string>& relatorio, const std::vector<Esperada>& esperadas, int N) {
    const int t = acharLinha(relatorio, TITULO1);
    ASSERT_GE(t, 0);
    int anterior = t + 1;
    for (const Esperada& e : esperadas) {
        SCOPED_TRACE(e.rotulo);
        const int k = apoio::acharRotulo(relatorio, e.rotulo, t);
        ASSERT_EQ(k, anterior + 1);
        anterior = k;
        EXPECT_NEAR(apoio::valorDoRotulo(relatorio, e.rotulo, t), e.valor, 2e-5 * std::max(1.0, std::fabs(e.valor)));
        if (e.rotulo == "   h2g         = " || e.rotulo == "   r           = ") {
            EXPECT_NEAR(std::stod(relatorio[k].substr(17 + 15 + 4)), std::sqrt(8 * e.valor / N), 1e-4);
        }
    }
}

// The four values of a table row after its code (g, u + g, Ganho, Nova Média).
std::vector<double> valoresDaLinha(const std::string& linha, size_t largura) {
    std::istringstream valores(linha.substr(9 + largura));
    std::vector<double> v(4);
    for (double& x : v) valores >> x;
    return v;
}

// The ranking: every genotype once, in descending order of its BLUP, with its
// Ganho and Nova Média.
void conferirTabela(const std::vector<std::string>& relatorio, const std::string& titulo, const Anova& a,
                    int largura, double media) {
    const auto linhas = apoio::linhasDaTabela(relatorio, titulo);
    ASSERT_EQ(linhas.size(), a.desvios.size());
    std::vector<int> ordem(a.desvios.size());
    std::iota(ordem.begin(), ordem.end(), 0);
    std::stable_sort(ordem.begin(), ordem.end(), [&](int x, int y) { return a.desvios[x] > a.desvios[y]; });
    double soma = 0;
    for (size_t r = 0; r < ordem.size(); ++r) {
        SCOPED_TRACE(r);
        const double g = a.encolhimento * a.desvios[static_cast<size_t>(ordem[r])];
        soma += g;
        std::string codigo = "G" + std::to_string(ordem[r] + 1);
        codigo.resize(static_cast<size_t>(largura), ' ');
        EXPECT_EQ(linhas[r].substr(0, 8 + static_cast<size_t>(largura)), apoio::campoI(static_cast<long long>(r + 1), 7) + " " + codigo);
        const std::vector<double> v = valoresDaLinha(linhas[r], static_cast<size_t>(largura));
        EXPECT_NEAR(v[0], g, 2e-4);
        EXPECT_NEAR(v[1], g + media, 2e-4);
        EXPECT_NEAR(v[2], soma / static_cast<double>(r + 1), 2e-4);
        EXPECT_NEAR(v[3], soma / static_cast<double>(r + 1) + media, 2e-4);
    }
}

// The model section, from the section-1 heading on.
std::vector<std::string> secaoDoModelo(const std::vector<std::string>& l) {
    const int t = acharLinha(l, TITULO1);
    return t < 0 ? std::vector<std::string>{} : std::vector<std::string>(l.begin() + t, l.end());
}

// ---- the runs ---------------------------------------------------------------------

struct Caso {
    int modelo;
    Forma forma;
    Colunas colunas;
    std::string titulo;
    int largura;
};

class GenotiposEnsaios : public ::testing::TestWithParam<Caso> {};

TEST_P(GenotiposEnsaios, AnovaComponentsAndBlupsOnABalancedTrial) {
    const Caso& c = GetParam();
    const Ensaio e = positivo(c.forma, c.colunas);
    PastaTemporaria pasta;
    int status = -1;
    const auto relatorio = rodar(pasta, c.modelo, e, &status);
    ASSERT_EQ(status, 0);
    conferirSecao1(relatorio, secao1(c.modelo, e), e.N);
    conferirTabela(relatorio, c.titulo, e.anova, c.largura, e.anova.media);
    EXPECT_TRUE(fs::exists(pasta / "ensaio_V01.Fam"));
}

INSTANTIATE_TEST_SUITE_P(
    Modelos, GenotiposEnsaios,
    ::testing::Values(
        // 6 clones in 3 blocks, 3 plants per plot
        Caso{2, {6, 1, 3, 3, 1}, Colunas::BlocoParcelaArvore, "Seleção de Clones", 7},
        Caso{18, {6, 1, 3, 3, 1}, Colunas::BlocoParcelaArvore, "Seleção de Linhagens", 8},
        // the same with a covariate orthogonal to the plots
        Caso{127, {6, 1, 3, 2, 1, false, true}, Colunas::BlocoParcelaArvore, "Seleção de Clones", 7},
        // 6 clones of 3 plots of 3 plants, completely randomised
        Caso{81, {6, 1, 3, 3, 1, true}, Colunas::BlocoParcelaArvore, "Seleção de Clones", 7},
        // 7 clones in 4 blocks, one plant per plot
        Caso{20, {7, 1, 4, 1, 1}, Colunas::BlocoArvore, "Seleção de Clones", 7},
        // 7 clones of 4 plants, completely randomised
        Caso{83, {7, 1, 1, 4, 1, true}, Colunas::BlocoArvore, "Seleção de Clones", 7},
        // 5 clones at 3 locations of 2 blocks, 2 plants per plot
        Caso{3, {5, 3, 2, 2, 1}, Colunas::BlocoParcelaCelula, "Seleção de Clones", 7},
        // 6 clones at 3 locations of 2 blocks, one plant per plot
        Caso{23, {6, 3, 2, 1, 1}, Colunas::BlocoCelulaArvore, "Seleção de Clones", 7},
        Caso{25, {6, 3, 2, 1, 1}, Colunas::BlocoCelulaArvore, "Seleção de Linhagens", 8},
        // 6 genotypes at 2 locations of 3 blocks, each plot measured 3 times
        Caso{69, {6, 2, 3, 1, 3}, Colunas::BlocoCelulaParcela, "Seleção de Genotipos", 7},
        // 5 clones in 3 blocks, 2 plants per plot measured 3 times
        Caso{9, {5, 1, 3, 2, 3}, Colunas::BlocoParcelaPlanta, "Seleção de Clones", 7},
        // 6 clones in 4 blocks, each plot measured 3 times
        Caso{29, {6, 1, 4, 1, 3}, Colunas::BlocoParcelaArvore, "Seleção de Clones", 7}),
    [](const ::testing::TestParamInfo<Caso>& i) { return "Modelo" + std::to_string(i.param.modelo); });

// Models 20 and 21 compute the same numbers: on the same data every line
// matches once the labels are mapped, but for 21's missing CVr and its
// code one character wider.
TEST(GenotiposGemeos, Models20And21DifferOnlyInLabels) {
    const Ensaio e = positivo({7, 1, 4, 1, 1}, Colunas::BlocoArvore);
    PastaTemporaria a, b;
    int sa = -1, sb = -1;
    const auto ra = secaoDoModelo(rodar(a, 20, e, &sa)), rb = secaoDoModelo(rodar(b, 21, e, &sb));
    const std::map<std::string, std::string> rotulos = {{"   h2mc        = ", "   h2ml        = "},
                                                        {"   Acclon      = ", "   Aclinh      = "},
                                                        {"Seleção de Clones", "Seleção de Linhagens"}};
    std::vector<std::string> mapeadas;
    for (const std::string& l : ra) {
        if (l.rfind("   CVr         = ", 0) == 0) continue;
        std::string m = l;
        for (const auto& [de, para] : rotulos)
            if (m.rfind(de, 0) == 0) m = para + m.substr(de.size());
        mapeadas.push_back(m);
    }
    ASSERT_EQ(mapeadas.size(), rb.size());
    const int tabela = acharLinha(rb, "Seleção de Linhagens");
    for (size_t k = 0; k < rb.size(); ++k) {
        SCOPED_TRACE(k);
        if (static_cast<int>(k) == tabela + 3) continue;  // the column headings
        if (static_cast<int>(k) > tabela + 3) {
            // A row: the code printed in 8 columns instead of 7.
            EXPECT_EQ(mapeadas[k].substr(0, 15) + " " + mapeadas[k].substr(15), rb[k]);
        } else {
            EXPECT_EQ(mapeadas[k], rb[k]);
        }
    }
}

// With given proportions every model prints them as they stand, then its
// table from the given-ratio solution.
TEST(GenotiposGemeos, GivenModeRunsPrintTheGivenProportions) {
    const Ensaio e = positivo({6, 1, 3, 3, 1}, Colunas::BlocoParcelaArvore);
    PastaTemporaria pasta;
    int s = -1;
    const auto r = rodar(pasta, 2, e, &s, 'B');
    EXPECT_EQ(apoio::linhaDoRotulo(r, "   h2          = "), "   h2          =        0.300000");
    EXPECT_EQ(apoio::linhaDoRotulo(r, "   c2          = "), "   c2          =        0.050000");
    EXPECT_EQ(apoio::linhasDaTabela(r, "Seleção de Clones").size(), 6u);
}

}  // namespace

// ---- an unbalanced lattice against an independent mixed-model package ----------------

namespace {

// The lattice of tests/data/genotipos/modelo16.txt (12 clones, 3 replicates
// of 4 incomplete blocks of 3 plots, 3 plots lost), fitted by REML with
// lme4 (y ~ rep + (1|clone) + (1|bloco)); lme4_modelo16.R beside it made
// the trial and these numbers.
constexpr double LME4_VG = 1.3963789951, LME4_VBLOC = 0.8131862142, LME4_VE = 0.5762255250,
                 LME4_MEDIA = 20.4885693018;
const std::vector<std::pair<std::string, double>> LME4_BLUPS = {
    {"C02", 2.6136211659},  {"C11", 0.8451307011},  {"C01", 0.7488040890},  {"C06", 0.3687235344},
    {"C04", 0.1249371349},  {"C05", 0.0265139300},  {"C12", -0.4271508507}, {"C03", -0.5270131265},
    {"C10", -0.5783700738}, {"C07", -0.8661489565}, {"C09", -0.9559839959}, {"C08", -1.3730635519}};

}  // namespace

TEST(GenotiposLme4, UnbalancedLatticeMatchesTheIndependentFit) {
    const fs::path dados = fs::path(TAVORAM_SOURCE_DIR) / "tests/data/genotipos/modelo16.txt";
    const double Vg = LME4_VG, Vb = LME4_VBLOC, Ve = LME4_VE, m = LME4_MEDIA, b = 3, N = 33;
    const double Vf = Vg + Vb + Ve, h = Vg / (Ve / b + Vg);
    const double cvgi = 100 * std::sqrt(Vg) / m, cve = 100 * std::sqrt(Ve) / m;
    const std::vector<Esperada> esperadas16 = {
        {"   Vg          = ", Vg},      {"   Vbloc       = ", Vb},          {"   Ve          = ", Ve},
        {"   Vf          = ", Vf},      {"   h2g         = ", Vg / Vf},     {"   c2bloc      = ", Vb / Vf},
        {"   h2mc        = ", h},       {"   Acclon      = ", std::sqrt(h)}, {"   CVgi%       = ", cvgi},
        {"   CVe%        = ", cve},     {"   CVr         = ", cvgi / cve},  {"   PEV         = ", (1 - h) * Vg},
        {"   SEP         = ", std::sqrt((1 - h) * Vg)}, {"   Média geral = ", m}};
    PastaTemporaria a;
    const auto r16 = ensaios::rodarArquivo(a, 16, dados);
    {
        SCOPED_TRACE("model 16");
        // The package's optimum is matched to its own convergence (1e-4 relative).
        const int t = acharLinha(r16, TITULO1);
        ASSERT_GE(t, 0);
        int anterior = t + 1;
        for (const Esperada& e : esperadas16) {
            SCOPED_TRACE(e.rotulo);
            const int k = apoio::acharRotulo(r16, e.rotulo, t);
            ASSERT_EQ(k, anterior + 1);
            anterior = k;
            EXPECT_NEAR(apoio::valorDoRotulo(r16, e.rotulo, t), e.valor, 1e-4 * std::max(1.0, std::fabs(e.valor)));
        }
        EXPECT_NEAR(std::stod(apoio::linhaDoRotulo(r16, "   h2g         = ").substr(36)), std::sqrt(8 * (Vg / Vf) / N),
                    1e-4);
        const auto tabela = apoio::linhasDaTabela(r16, "Seleção de Clones");
        ASSERT_EQ(tabela.size(), LME4_BLUPS.size());
        double soma = 0;
        for (size_t k = 0; k < tabela.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(tabela[k].substr(8, 3), LME4_BLUPS[k].first);
            const std::vector<double> v = valoresDaLinha(tabela[k], 7);
            soma += LME4_BLUPS[k].second;
            EXPECT_NEAR(v[0], LME4_BLUPS[k].second, 2e-4);
            EXPECT_NEAR(v[1], LME4_BLUPS[k].second + m, 2e-4);
            EXPECT_NEAR(v[2], soma / static_cast<double>(k + 1), 2e-4);
        }
    }

    // Model 17, the same numbers for lines: h2mlin and Aclin in place of h2mc
    // and Acclon, no CVr, its own title and heading; everything else alike.
    PastaTemporaria b17;
    const auto r17 = ensaios::rodarArquivo(b17, 17, dados);
    const std::map<std::string, std::string> rotulos = {{"   h2mc        = ", "   h2mlin      = "},
                                                        {"   Acclon      = ", "   Aclin       = "},
                                                        {"Seleção de Clones", "Seleção de Linhagens"},
                                                        {"  Ordem   Clone", "  Ordem Linhagem"}};
    std::vector<std::string> mapeadas;
    for (const std::string& l : secaoDoModelo(r16)) {
        if (l.rfind("   CVr         = ", 0) == 0) continue;
        std::string x = l;
        for (const auto& [de, para] : rotulos)
            if (x.rfind(de, 0) == 0) x = para + x.substr(de.size());
        mapeadas.push_back(x);
    }
    EXPECT_EQ(mapeadas, secaoDoModelo(r17));
}
