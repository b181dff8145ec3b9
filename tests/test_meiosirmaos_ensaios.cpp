// Whole engine runs of the half-sib progeny models 4, 158, 22, 159, 80, 19
// and 82 on small balanced trials: the variance components follow in closed
// form from the ANOVA mean squares (REML equals them when they are
// positive), and section 1 of each report is checked against the model's
// formulas applied to them. Models that differ only in labels run on the
// same data and their reports are compared.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "test_ensaios_apoio.h"
#include "test_relatorio_apoio.h"
#include "test_runcontrol_apoio.h"

namespace {

namespace fs = std::filesystem;
using apoio::acharLinha;
using apoio::PastaTemporaria;

using apoio::TITULO1;
using apoio::TITULO2;

using ensaios::arredondar;
using ensaios::Gerador;
using ensaios::texto;

struct Componentes {
    double Va = 0, Vw = 0, Vq = 0, Vres = 0, media = 0;
};

struct Ensaio {
    std::vector<std::string> linhas;  // data lines after the header
    Componentes c;                    // components in closed form
    int N = 0, nb = 0, n = 1, F = 0, nq = 0;  // records, blocks, plants per plot, families, factor-4 levels
};

double quadrado(double x) { return x * x; }

// ---- the trials and their ANOVA -----------------------------------------------

// Families over L locations of nbl blocks each, n plants per plot (plot =
// family x block). With `fator4`, a factor-4 column names the family x
// location cell (model 4); else, with n = 1, the plot column names that cell
// (model 22).
Ensaio ensaioLocais(unsigned semente, int F, int L, int nbl, int n, bool fator4) {
    Gerador g(semente);
    std::vector<double> fam(F), bloco(L * nbl);
    for (auto& v : fam) v = 1.2 * g.normal();
    for (auto& v : bloco) v = 2 * g.normal();
    // y[f][l][b][k]
    std::vector<double> y(F * L * nbl * n);
    auto at = [&](int f, int l, int b, int k) -> double& { return y[((f * L + l) * nbl + b) * n + k]; };
    for (int f = 0; f < F; ++f)
        for (int l = 0; l < L; ++l) {
            const double fl = 0.7 * g.normal();
            for (int b = 0; b < nbl; ++b) {
                const double parc = 0.6 * g.normal();
                for (int k = 0; k < n; ++k) at(f, l, b, k) = arredondar(20 + fam[f] + bloco[l * nbl + b] + fl + parc + g.normal());
            }
        }
    // Means.
    const double total = F * L * nbl * n;
    double m = 0;
    std::vector<double> mf(F, 0), ml(L, 0), mfl(F * L, 0), mlb(L * nbl, 0), mflb(F * L * nbl, 0);
    for (int f = 0; f < F; ++f)
        for (int l = 0; l < L; ++l)
            for (int b = 0; b < nbl; ++b)
                for (int k = 0; k < n; ++k) {
                    const double v = at(f, l, b, k);
                    m += v / total;
                    mf[f] += v / (L * nbl * n);
                    ml[l] += v / (F * nbl * n);
                    mfl[f * L + l] += v / (nbl * n);
                    mlb[l * nbl + b] += v / (F * n);
                    mflb[(f * L + l) * nbl + b] += v / n;
                }
    double ssf = 0, ssfl = 0, ssp = 0, ssw = 0;
    for (int f = 0; f < F; ++f) {
        ssf += L * nbl * n * quadrado(mf[f] - m);
        for (int l = 0; l < L; ++l) {
            ssfl += nbl * n * quadrado(mfl[f * L + l] - mf[f] - ml[l] + m);
            for (int b = 0; b < nbl; ++b) {
                const double p = mflb[(f * L + l) * nbl + b];
                ssp += n * quadrado(p - mfl[f * L + l] - mlb[l * nbl + b] + ml[l]);
                for (int k = 0; k < n; ++k) ssw += quadrado(at(f, l, b, k) - p);
            }
        }
    }
    const double msf = ssf / (F - 1), msfl = ssfl / ((F - 1) * (L - 1)), msp = ssp / (L * (F - 1) * (nbl - 1));
    Ensaio e;
    e.N = F * L * nbl * n;
    e.nb = L * nbl;
    e.n = n;
    e.F = F;
    e.c.media = m;
    if (n > 1) {
        // E(MSF) = se + n sp + n nbl sfl + n nbl L sf; E(MSFL) = se + n sp + n nbl sfl;
        // E(MSP) = se + n sp; E(MSW) = se.
        const double msw = ssw / (F * L * nbl * (n - 1));
        e.c.Vres = msw;
        e.c.Vw = (msp - msw) / n;
        e.c.Vq = (msfl - msp) / (n * nbl);
        e.c.Va = 4 * (msf - msfl) / (n * nbl * L);
    } else {
        // One plant per plot: the plot is the residual. E(MSF) = se + nbl sfl + nbl L sf.
        e.c.Vres = msp;
        e.c.Vw = (msfl - msp) / nbl;
        e.c.Va = 4 * (msf - msfl) / (nbl * L);
    }
    for (int f = 0; f < F; ++f)
        for (int l = 0; l < L; ++l)
            for (int b = 0; b < nbl; ++b)
                for (int k = 0; k < n; ++k) {
                    const std::string fc = "F" + std::to_string(f + 1);
                    const std::string bc = "L" + std::to_string(l + 1) + "B" + std::to_string(b + 1);
                    const std::string ind = "I" + std::to_string(e.linhas.size() + 1);
                    const std::string celula = fc + "L" + std::to_string(l + 1);
                    const std::string parcela = fc + bc;
                    const std::string y_ = texto(at(f, l, b, k));
                    if (fator4)
                        e.linhas.push_back(ind + " " + fc + " " + bc + " " + parcela + " " + celula + " " +
                                           std::to_string(k + 1) + " " + y_);
                    else
                        e.linhas.push_back(ind + " " + fc + " " + bc + " " + celula + " " + std::to_string(k + 1) +
                                           " " + y_);
                }
    if (fator4) {
        e.nq = F * L;
    } else {
        e.c.Vq = 0;
    }
    return e;
}

// Families in B blocks, each family in one family-in-block cell per block,
// the cell planted in P pairs (plots) of n plants (models 158 and, reading
// the pair as its plot and the cell as its factor 4, 4). With `desbaste` the
// pairs carry no effect and the plot column names the cell itself (159, and
// 22 reading the cell as its W level). Blocks fixed; family, cell, pair and
// plant random: E(MSF) = se + n sp + n P sq + n P B sf, E(MSFB) = se + n sp +
// n P sq, E(MSP) = se + n sp (pairs within cells), E(MSW) = se.
Ensaio ensaioPares(unsigned semente, int F, int B, int P, int n, bool desbaste) {
    Gerador g(semente);
    std::vector<double> bloco(B);
    for (auto& v : bloco) v = 2 * g.normal();
    std::vector<double> y(F * B * P * n);
    auto at = [&](int f, int b, int p, int k) -> double& { return y[((f * B + b) * P + p) * n + k]; };
    for (int f = 0; f < F; ++f) {
        const double fam = 1.2 * g.normal();
        for (int b = 0; b < B; ++b) {
            const double fb = 0.7 * g.normal();
            for (int p = 0; p < P; ++p) {
                const double par = desbaste ? 0.0 : 0.6 * g.normal();
                for (int k = 0; k < n; ++k) at(f, b, p, k) = arredondar(20 + fam + bloco[b] + fb + par + g.normal());
            }
        }
    }
    const double total = F * B * P * n;
    double m = 0;
    std::vector<double> mf(F, 0), mb(B, 0), mfb(F * B, 0), mp(F * B * P, 0);
    for (int f = 0; f < F; ++f)
        for (int b = 0; b < B; ++b)
            for (int p = 0; p < P; ++p)
                for (int k = 0; k < n; ++k) {
                    const double v = at(f, b, p, k);
                    m += v / total;
                    mf[f] += v / (B * P * n);
                    mb[b] += v / (F * P * n);
                    mfb[f * B + b] += v / (P * n);
                    mp[(f * B + b) * P + p] += v / n;
                }
    double ssf = 0, ssfb = 0, ssp = 0, ssw = 0;
    for (int f = 0; f < F; ++f) {
        ssf += B * P * n * quadrado(mf[f] - m);
        for (int b = 0; b < B; ++b) {
            ssfb += P * n * quadrado(mfb[f * B + b] - mf[f] - mb[b] + m);
            for (int p = 0; p < P; ++p) {
                ssp += n * quadrado(mp[(f * B + b) * P + p] - mfb[f * B + b]);
                for (int k = 0; k < n; ++k) ssw += quadrado(at(f, b, p, k) - mp[(f * B + b) * P + p]);
            }
        }
    }
    const double msf = ssf / (F - 1), msfb = ssfb / ((F - 1) * (B - 1));
    Ensaio e;
    e.N = F * B * P * n;
    e.nb = B;
    e.F = F;
    e.c.media = m;
    if (!desbaste) {
        const double msp = ssp / (F * B * (P - 1)), msw = ssw / (F * B * P * (n - 1));
        e.n = n;
        e.c.Vres = msw;
        e.c.Vw = (msp - msw) / n;
        e.c.Vq = (msfb - msp) / (n * P);
        e.c.Va = 4 * (msf - msfb) / (n * P * B);
        e.nq = F * B;
    } else {
        // The pairs are no effect: the plants of a cell are its replicates.
        const double msw = (ssp + ssw) / (F * B * (P * n - 1));
        e.n = 1;
        e.c.Vres = msw;
        e.c.Vw = (msfb - msw) / (P * n);
        e.c.Va = 4 * (msf - msfb) / (P * n * B);
    }
    for (int f = 0; f < F; ++f)
        for (int b = 0; b < B; ++b)
            for (int p = 0; p < P; ++p)
                for (int k = 0; k < n; ++k) {
                    const std::string fc = "F" + std::to_string(f + 1);
                    const std::string celula = "B" + std::to_string(b + 1) + fc;
                    const std::string ind = "I" + std::to_string(e.linhas.size() + 1);
                    const std::string y_ = texto(at(f, b, p, k));
                    const std::string arvore = std::to_string(desbaste ? p * n + k + 1 : k + 1);
                    const std::string inicio = ind + " " + fc + " B" + std::to_string(b + 1) + " ";
                    if (desbaste)
                        e.linhas.push_back(inicio + celula + " " + arvore + " " + y_);
                    else
                        e.linhas.push_back(inicio + celula + "P" + std::to_string(p + 1) + " " + celula + " " + arvore +
                                           " " + y_);
                }
    return e;
}

// Families with P plots of n plants each in a completely randomised trial
// (one block code for all records). With P = 1 and `semParcela` the records
// have no plot column (model 82); else family, plot and tree (model 80).
Ensaio ensaioInteiramente(unsigned semente, int F, int P, int n, bool semParcela) {
    Gerador g(semente);
    Ensaio e;
    std::vector<double> y;
    for (int f = 0; f < F; ++f) {
        const double fam = 1.2 * g.normal();
        for (int p = 0; p < P; ++p) {
            const double parc = semParcela ? 0.0 : 0.6 * g.normal();
            for (int k = 0; k < n; ++k) y.push_back(arredondar(20 + fam + parc + g.normal()));
        }
    }
    auto at = [&](int f, int p, int k) { return y[(f * P + p) * n + k]; };
    double m = 0;
    std::vector<double> mf(F, 0), mp(F * P, 0);
    for (int f = 0; f < F; ++f)
        for (int p = 0; p < P; ++p)
            for (int k = 0; k < n; ++k) {
                m += at(f, p, k) / (F * P * n);
                mf[f] += at(f, p, k) / (P * n);
                mp[f * P + p] += at(f, p, k) / n;
            }
    double ssf = 0, ssp = 0, ssw = 0;
    for (int f = 0; f < F; ++f) {
        ssf += P * n * quadrado(mf[f] - m);
        for (int p = 0; p < P; ++p) {
            ssp += n * quadrado(mp[f * P + p] - mf[f]);
            for (int k = 0; k < n; ++k) ssw += quadrado(at(f, p, k) - mp[f * P + p]);
        }
    }
    e.N = F * P * n;
    e.nb = 1;
    e.n = n;
    e.F = F;
    e.c.media = m;
    const double msf = ssf / (F - 1);
    if (semParcela) {
        // One-way: E(MSF) = se + n sf, E(MSW) = se (P = 1, n records per family).
        const double msw = ssw / (F * (n - 1));
        e.c.Vres = msw;
        e.c.Va = 4 * (msf - msw) / n;
    } else {
        // Nested: E(MSF) = se + n sp + n P sf, E(MSP) = se + n sp, E(MSW) = se.
        const double msp = ssp / (F * (P - 1)), msw = ssw / (F * P * (n - 1));
        e.c.Vres = msw;
        e.c.Vw = (msp - msw) / n;
        e.c.Va = 4 * (msf - msp) / (n * P);
    }
    for (int f = 0; f < F; ++f)
        for (int p = 0; p < P; ++p)
            for (int k = 0; k < n; ++k) {
                const std::string ind = "I" + std::to_string(e.linhas.size() + 1);
                const std::string fc = "F" + std::to_string(f + 1);
                if (semParcela)
                    e.linhas.push_back(ind + " " + fc + " 1 1 " + texto(at(f, p, k)));
                else
                    e.linhas.push_back(ind + " " + fc + " 1 " + fc + "P" + std::to_string(p + 1) + " " +
                                       std::to_string(k + 1) + " " + texto(at(f, p, k)));
            }
    return e;
}

// Families in nb randomised blocks, one plant per plot (model 19): two-way
// ANOVA without replication, E(MSF) = se + nb sf, E(MSE) = se.
Ensaio ensaioBlocos(unsigned semente, int F, int nb) {
    Gerador g(semente);
    std::vector<double> bloco(nb), y(F * nb);
    for (auto& v : bloco) v = 2 * g.normal();
    for (int f = 0; f < F; ++f) {
        const double fam = 1.2 * g.normal();
        for (int b = 0; b < nb; ++b) y[f * nb + b] = arredondar(20 + fam + bloco[b] + g.normal());
    }
    double m = 0;
    std::vector<double> mf(F, 0), mb(nb, 0);
    for (int f = 0; f < F; ++f)
        for (int b = 0; b < nb; ++b) {
            m += y[f * nb + b] / (F * nb);
            mf[f] += y[f * nb + b] / nb;
            mb[b] += y[f * nb + b] / F;
        }
    double ssf = 0, sse = 0;
    for (int f = 0; f < F; ++f) {
        ssf += nb * quadrado(mf[f] - m);
        for (int b = 0; b < nb; ++b) sse += quadrado(y[f * nb + b] - mf[f] - mb[b] + m);
    }
    const double msf = ssf / (F - 1), mse = sse / ((F - 1) * (nb - 1));
    Ensaio e;
    e.N = F * nb;
    e.nb = nb;
    e.F = F;
    e.c.media = m;
    e.c.Vres = mse;
    e.c.Va = 4 * (msf - mse) / nb;
    for (int f = 0; f < F; ++f)
        for (int b = 0; b < nb; ++b)
            e.linhas.push_back("I" + std::to_string(e.linhas.size() + 1) + " F" + std::to_string(f + 1) + " B" +
                               std::to_string(b + 1) + " 1 " + texto(y[f * nb + b]));
    return e;
}

// The first seed from `semente` on whose trial every component is positive.
template <class Construtor>
Ensaio positivo(Construtor construir, unsigned semente = 1) {
    for (unsigned s = semente;; ++s) {
        Ensaio e = construir(s);
        if (e.c.Va > 0 && e.c.Vres > 0 && e.c.Vw >= 0 && e.c.Vq >= 0 && (e.c.Vw > 0.05 || e.c.Vw == 0) &&
            (e.c.Vq > 0.05 || e.nq == 0))
            return e;
    }
}

// ---- section 1 by the model's formulas ------------------------------------------

using Linha = apoio::LinhaDeValor;

std::vector<Linha> secao1(int modelo, const Ensaio& e) {
    const double Va = e.c.Va, Vw = e.c.Vw, Vq = e.c.Vq, R = e.c.Vres, m = e.c.media;
    const double nb = e.nb, n = e.n, N = e.N;
    const double Ve = R - 0.75 * Va;
    (void)N;
    switch (modelo) {
    case 4:
    case 158: {
        const double Vf = Va + Vw + Ve + Vq;
        const double L = static_cast<double>(e.nq) / e.F;
        const double h2mp = 0.25 * Va / (0.25 * Va + Vw / (modelo == 4 ? nb : 3.0) + Vq / L + R / (n * nb));
        const double pev = (1 - h2mp) * Va / 4;
        const bool p = modelo == 158;
        return {{"   Va          = ", Va},
                {p ? "   Vparejas    = " : "   Vparc       = ", Vw},
                {p ? "   VintFamBloc = " : "   Vint        = ", Vq},
                {"   Ve          = ", Ve},
                {"   Vf          = ", Vf},
                {"   h2a         = ", Va / Vf},
                {p ? "   c2parejas   = " : "   c2parc      = ", Vw / Vf},
                {p ? "   c2intFamBloc= " : "   c2int       = ", Vq / Vf},
                {"   h2mp        = ", h2mp},
                {"   Acprog      = ", std::sqrt(h2mp)},
                {"   h2ad        = ", 0.75 * Va / (0.75 * Va + Ve)},
                {"   rgloc       = ", Va / (Va + 4 * Vq)},
                {"   PEV         = ", pev},
                {"   SEP         = ", std::sqrt(pev)},
                {"   Média geral = ", m}};
    }
    case 22:
    case 159: {
        const double Vf = Va + Vw + Ve;
        const bool b = modelo == 159;
        return {{"   Va          = ", Va},
                {b ? "   VintFamBloc = " : "   Vint        = ", Vw},
                {"   Ve          = ", Ve},
                {"   Vf          = ", Vf},
                {"   h2a         = ", Va / Vf},
                {b ? "   c2intFamBloc= " : "   c2int       = ", Vw / Vf},
                {"   rgloc       = ", Va / (Va + 4 * Vw)},
                {"   Média geral = ", m}};
    }
    case 80: {
        const double Vf = Va + Vw + Ve;
        return {{"   Va          = ", Va},
                {"   Vparc       = ", Vw},
                {"   Ve          = ", Ve},
                {"   Vf          = ", Vf},
                {"   h2a         = ", Va / Vf},
                {"   h2aj        = ", Va / (Va + Ve)},
                {"   c2parc      = ", Vw / Vf},
                {"   h2ad        = ", 0.75 * Va / R},
                {"   CVgi%       = ", 100 * std::sqrt(Va) / m},
                {"   CVgp%       = ", 50 * std::sqrt(Va) / m},
                {"   CVe%        = ", 100 * std::sqrt(R / n + Vw) / m},
                {"   Média geral = ", m}};
    }
    case 19: {
        const double h2mp = Va / (Va + 4 * R / nb);
        const double cvgp = 50 * std::sqrt(Va) / m, cve = 100 * std::sqrt(R) / m;
        const double pev = (1 - h2mp) * Va / 4;
        return {{"   Va          = ", Va},
                {"   Ve          = ", Ve},
                {"   Vf          = ", Va + Ve},
                {"   h2a         = ", Va / (Va + Ve)},
                {"   h2mp        = ", h2mp},
                {"   Acprog      = ", std::sqrt(h2mp)},
                {"   h2ad        = ", 0.75 * Va / R},
                {"   CVgi%       = ", 100 * std::sqrt(Va) / m},
                {"   CVgp%       = ", cvgp},
                {"   CVe%        = ", cve},
                {"   CVr         = ", cvgp / cve},
                {"   PEV         = ", pev},
                {"   SEP         = ", std::sqrt(pev)},
                {"   Média geral = ", m}};
    }
    default:  // 82
        return {{"   Va          = ", Va},
                {"   Ve          = ", Ve},
                {"   Vf          = ", Va + Ve},
                {"   h2a         = ", Va / (Va + Ve)},
                {"   h2ad        = ", 0.75 * Va / R},
                {"   CVgi%       = ", 100 * std::sqrt(Va) / m},
                {"   CVgp%       = ", 50 * std::sqrt(Va) / m},
                {"   CVe%        = ", 100 * std::sqrt(R) / m},
                {"   Média geral = ", m}};
    }
}

// ---- running the engine --------------------------------------------------------

struct Resultado {
    apoio::Execucao execucao;
    std::vector<std::string> relatorio;
    bool temFam = false;
};

Resultado rodar(const PastaTemporaria& pasta, int modelo, const std::string& cabecalho, const Ensaio& e,
                char metodo = 'R') {
    Resultado r;
    r.execucao = ensaios::rodarEnsaio(pasta, modelo, cabecalho, e.linhas, metodo,
                                      {{7, "0.30"}, {8, "0.05"}, {9, "0.05"}});
    r.relatorio = apoio::linhasDoArquivo(pasta / "ensaio_V01.Res");
    r.temFam = fs::exists(pasta / "ensaio_V01.Fam");
    return r;
}

// The model section: every line from the section-1 heading on.
std::vector<std::string> secaoDoModelo(const std::vector<std::string>& l) {
    const int t = acharLinha(l, TITULO1);
    if (t < 0) return {};
    return std::vector<std::string>(l.begin() + t, l.end());
}

// Section 1 of a whole run's report, after the run's own heading lines: each
// value line by its label, in the order listed; section 2 three empty lines
// after the last one.
void conferirSecao1DaExecucao(const std::vector<std::string>& relatorio, const std::vector<Linha>& esperadas) {
    const int t = acharLinha(relatorio, TITULO1);
    ASSERT_GE(t, 0);
    int anterior = t + 1;
    for (const Linha& e : esperadas) {
        SCOPED_TRACE(e.rotulo);
        const int k = apoio::acharRotulo(relatorio, e.rotulo, t);
        ASSERT_GT(k, anterior);
        anterior = k;
        // REML converged to the ANOVA estimates, printed with 6 decimals.
        EXPECT_NEAR(apoio::valorDoRotulo(relatorio, e.rotulo, t), e.valor, 2e-5 * std::max(1.0, std::fabs(e.valor)));
    }
    EXPECT_EQ(acharLinha(relatorio, TITULO2), anterior + 4);
}

// ---- the runs -------------------------------------------------------------------

struct Caso {
    int modelo;
    int gemeo;  // model run on the same data, differing only in labels (0: none)
    std::string cabecalho;
    std::function<Ensaio(unsigned)> construir;
};

class MeiosIrmaosEnsaios : public ::testing::TestWithParam<Caso> {};

TEST_P(MeiosIrmaosEnsaios, AnovaComponentsOnABalancedTrial) {
    const Caso& c = GetParam();
    const Ensaio e = positivo(c.construir);
    PastaTemporaria pasta;
    const Resultado r = rodar(pasta, c.modelo, c.cabecalho, e);
    EXPECT_EQ(r.execucao.status, 0) << r.execucao.erro;
    EXPECT_TRUE(r.temFam);
    conferirSecao1DaExecucao(r.relatorio, secao1(c.modelo, e));
    // Every record is ranked, each family once among the parents.
    const int t = acharLinha(r.relatorio, "Seleção de Indivíduos");
    const int g = acharLinha(r.relatorio, "Seleção de Genitores");
    const int s = acharLinha(r.relatorio, "Seleção com Sobreposição de Gerações");
    ASSERT_TRUE(t > 0 && g > t && s > g);
    EXPECT_EQ(apoio::linhasDaTabela(r.relatorio, "Seleção de Indivíduos").size(), static_cast<size_t>(e.N));
    EXPECT_EQ(apoio::linhasDaTabela(r.relatorio, "Seleção de Genitores").size(), static_cast<size_t>(e.F));
    // The last table ends the report.
    EXPECT_EQ(static_cast<int>(r.relatorio.size()) - s - 5, e.N + e.F);

    if (c.gemeo == 0) return;
    PastaTemporaria outra;
    const Resultado rg = rodar(outra, c.gemeo, c.cabecalho, e);
    EXPECT_EQ(rg.execucao.status, 0) << rg.execucao.erro;
    conferirSecao1DaExecucao(rg.relatorio, secao1(c.gemeo, e));
    // The two model sections differ only in the lines whose labels differ
    // (and, for the pairs trial, in the progeny-mean lines when there are
    // not 3 blocks).
    const auto a = secaoDoModelo(r.relatorio), b = secaoDoModelo(rg.relatorio);
    ASSERT_EQ(a.size(), b.size());
    const auto ea = secao1(c.modelo, e), eb = secao1(c.gemeo, e);
    ASSERT_EQ(ea.size(), eb.size());
    std::set<std::string> diferentes;  // labels, in the first model, of the lines that differ
    for (size_t j = 0; j < ea.size(); ++j)
        if (ea[j].rotulo != eb[j].rotulo || ea[j].valor != eb[j].valor) diferentes.insert(ea[j].rotulo);
    for (size_t k = 0; k < a.size(); ++k) {
        if (a[k].size() >= 17 && diferentes.count(a[k].substr(0, 17))) {
            EXPECT_NE(a[k], b[k]);
            continue;
        }
        EXPECT_EQ(a[k], b[k]) << "line " << k;
    }
}

// With given proportions the twins' model sections are the same line for
// line: the pair divisor only enters the estimated lines.
TEST(MeiosIrmaosGemeos, GivenProportionsGiveEqualSections) {
    struct Par {
        int modelo, gemeo;
        std::string cabecalho;
        Ensaio ensaio;
    };
    const std::vector<Par> pares = {
        {4, 158, "Individuo Familia Bloco Par Celula Arvore Altura", ensaioPares(3, 4, 3, 2, 3, false)},
        {22, 159, "Individuo Familia Bloco Celula Arvore Altura", ensaioPares(3, 5, 3, 2, 2, true)}};
    for (const Par& p : pares) {
        PastaTemporaria a, b;
        const Resultado ra = rodar(a, p.modelo, p.cabecalho, p.ensaio, 'B');
        const Resultado rb = rodar(b, p.gemeo, p.cabecalho, p.ensaio, 'B');
        EXPECT_EQ(ra.execucao.status, 0) << ra.execucao.erro;
        const auto sa = secaoDoModelo(ra.relatorio);
        ASSERT_GT(sa.size(), 6u);
        EXPECT_EQ(sa[2].substr(0, 17), "   h2          = ");
        EXPECT_EQ(sa, secaoDoModelo(rb.relatorio)) << p.modelo << " / " << p.gemeo;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modelos, MeiosIrmaosEnsaios,
    ::testing::Values(
        // 4 families, 2 locations of 2 blocks, 3 plants per plot
        Caso{4, 0, "Individuo Familia Bloco Parcela Local Arvore Altura",
             [](unsigned s) { return ensaioLocais(s, 4, 2, 2, 3, true); }},
        // 4 families in 3 blocks, 2 pairs of 3 plants in each family-in-block
        // cell; also run as 4 (the pair its plot, the cell its factor 4)
        Caso{158, 4, "Individuo Familia Bloco Par Celula Arvore Altura",
             [](unsigned s) { return ensaioPares(s, 4, 3, 2, 3, false); }},
        // 5 families, 2 locations of 3 blocks, one plant per plot
        Caso{22, 0, "Individuo Familia Bloco Celula Arvore Altura",
             [](unsigned s) { return ensaioLocais(s, 5, 2, 3, 1, false); }},
        // 5 families in 3 blocks, the thinned pairs of a family-in-block cell
        // leaving 4 plants; also run as 22 (the cell its W level)
        Caso{159, 22, "Individuo Familia Bloco Celula Arvore Altura",
             [](unsigned s) { return ensaioPares(s, 5, 3, 2, 2, true); }},
        // 5 families of 3 plots of 3 plants, completely randomised
        Caso{80, 0, "Individuo Familia Bloco Parcela Arvore Altura",
             [](unsigned s) { return ensaioInteiramente(s, 5, 3, 3, false); }},
        // 6 families in 4 blocks, one plant per plot
        Caso{19, 0, "Individuo Familia Bloco Arvore Altura", [](unsigned s) { return ensaioBlocos(s, 6, 4); }},
        // 5 families of 4 plants, completely randomised
        Caso{82, 0, "Individuo Familia Bloco Arvore Altura",
             [](unsigned s) { return ensaioInteiramente(s, 5, 1, 4, true); }}),
    [](const ::testing::TestParamInfo<Caso>& i) { return "Modelo" + std::to_string(i.param.modelo); });

}  // namespace
