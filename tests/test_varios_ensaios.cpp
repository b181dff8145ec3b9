// Whole engine runs of the plant-by-pathogen model 185, the two-fixed-effect
// model 120, the full-sib several-site model 148 and the row-column
// half-sib model 56 on small balanced trials. On balanced data the REML
// components equal the ANOVA estimates (when positive) and the BLUPs are
// the level means' deviations shrunk, subspace by subspace, by
// component x records / expected mean square; every expected number below
// comes from those closed forms, computed here from the data file's values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "test_ensaios_apoio.h"
#include "test_relatorio_apoio.h"

namespace {

using apoio::PastaTemporaria;
using apoio::TITULO1;
using apoio::TITULO2;
using ensaios::Gerador;
using ensaios::arredondar;
using ensaios::texto;

double quadrado(double x) { return x * x; }

std::string cod(const char* prefixo, int k) { return prefixo + std::to_string(k + 1); }

// The value printed in column `k` (0-based field) of a table row.
double campo(const std::string& linha, std::size_t k) { return std::stod(apoio::campos(linha).at(k)); }

// Indices 0..n-1 by descending value, equal values in index order.
std::vector<int> ordemDecrescente(const std::vector<double>& v) {
    std::vector<int> o(v.size());
    for (std::size_t i = 0; i < o.size(); ++i) o[i] = static_cast<int>(i);
    std::stable_sort(o.begin(), o.end(), [&](int a, int b) { return v[a] > v[b]; });
    return o;
}

// The trial of the first seed from 1 on whose closed-form components pass
// `aceito` (REML equals the ANOVA estimates only when they are positive).
template <class Gerar, class Aceito>
auto primeiroAceito(Gerar gerar, Aceito aceito) {
    for (unsigned s = 1;; ++s) {
        auto e = gerar(s);
        if (aceito(e)) return e;
    }
}

std::vector<std::string> relatorio(const PastaTemporaria& p) { return apoio::linhasDoArquivo(p / "ensaio_V01.Res"); }

// The steps named by the near-zero pivot warnings of a run's error file,
// each once (every factorisation of the run warns the same steps).
std::vector<int> passosAvisados(const PastaTemporaria& p) {
    const std::string inicio = "-**** NA FATORACAO A DIAGONAL DA MATRIZ REFERENTE ao No ";
    std::vector<int> r;
    for (const std::string& l : apoio::linhasDoArquivo(p / "ensaio.txt.Err")) {
        if (l.rfind(inicio, 0) != 0 || l.find("EH IGUAL OU QUASE IGUAL A ZERO") == std::string::npos) continue;
        const int passo = std::stoi(l.substr(inicio.size(), 5));
        if (std::find(r.begin(), r.end(), passo) == r.end()) r.push_back(passo);
    }
    return r;
}

// ---- model 185: plants x pathogens in blocks ------------------------------------

// K plants, L pathogens, R blocks, one record per plant, pathogen and block.
struct PlantaPatogeno {
    int K = 5, L = 4, R = 3;
    std::vector<std::string> linhas;
    double media = 0, Va = 0, Vc = 0, Vq = 0, Ve = 0;
    std::vector<double> A, C;                 // BLUPs by plant and pathogen
    std::vector<std::vector<double>> Q;       // by plant and pathogen
};

PlantaPatogeno plantaPatogeno(unsigned semente) {
    PlantaPatogeno e;
    const int K = e.K, L = e.L, R = e.R;
    Gerador g(semente);
    std::vector<double> a(K), c(L), b(R);
    for (auto& v : a) v = 1.5 * g.normal();
    for (auto& v : c) v = 1.2 * g.normal();
    for (auto& v : b) v = 2.0 * g.normal();
    std::vector<double> y(K * L * R);
    auto at = [&](int k, int l, int r) -> double& { return y[(k * L + l) * R + r]; };
    int n = 0;
    for (int k = 0; k < K; ++k)
        for (int l = 0; l < L; ++l) {
            const double q = 0.8 * g.normal();
            for (int r = 0; r < R; ++r) {
                at(k, l, r) = arredondar(30 + a[k] + c[l] + b[r] + q + 0.5 * g.normal());
                e.linhas.push_back(cod("I", n++) + " " + cod("P", k) + " " + cod("B", r) + " " + cod("F", l) + " " +
                                   cod("P", k) + "x" + cod("F", l) + " 1 " + texto(at(k, l, r)));
            }
        }
    std::vector<double> mk(K, 0), ml(L, 0), mr(R, 0), mkl(K * L, 0);
    for (int k = 0; k < K; ++k)
        for (int l = 0; l < L; ++l)
            for (int r = 0; r < R; ++r) {
                const double v = at(k, l, r);
                e.media += v / (K * L * R);
                mk[k] += v / (L * R);
                ml[l] += v / (K * R);
                mr[r] += v / (K * L);
                mkl[k * L + l] += v / R;
            }
    double ssk = 0, ssl = 0, sskl = 0, sse = 0;
    for (int k = 0; k < K; ++k) ssk += L * R * quadrado(mk[k] - e.media);
    for (int l = 0; l < L; ++l) ssl += K * R * quadrado(ml[l] - e.media);
    for (int k = 0; k < K; ++k)
        for (int l = 0; l < L; ++l) {
            sskl += R * quadrado(mkl[k * L + l] - mk[k] - ml[l] + e.media);
            for (int r = 0; r < R; ++r) sse += quadrado(at(k, l, r) - mkl[k * L + l] - mr[r] + e.media);
        }
    const double QMk = ssk / (K - 1), QMl = ssl / (L - 1), QMkl = sskl / ((K - 1) * (L - 1)),
                 QMe = sse / ((K * L - 1) * (R - 1));
    e.Ve = QMe;
    e.Vq = (QMkl - QMe) / R;
    e.Va = (QMk - QMkl) / (L * R);
    e.Vc = (QMl - QMkl) / (K * R);
    for (int k = 0; k < K; ++k) e.A.push_back(L * R * e.Va / QMk * (mk[k] - e.media));
    for (int l = 0; l < L; ++l) e.C.push_back(K * R * e.Vc / QMl * (ml[l] - e.media));
    e.Q.assign(K, std::vector<double>(L));
    for (int k = 0; k < K; ++k)
        for (int l = 0; l < L; ++l)
            e.Q[k][l] = R * e.Vq *
                        ((mkl[k * L + l] - mk[k] - ml[l] + e.media) / QMkl + (mk[k] - e.media) / QMk +
                         (ml[l] - e.media) / QMl);
    return e;
}

PlantaPatogeno plantaPatogenoPositivo() {
    return primeiroAceito(plantaPatogeno, [](const PlantaPatogeno& e) {
        return e.Va > 0.1 && e.Vc > 0.1 && e.Vq > 0.05;
    });
}

const char* CABECALHO185 = "Ind Planta Bloco Fungo Comb Arv Y";

TEST(Solucao185, ComponentsAndRankingsMatchTheAnovaOfABalancedTrial) {
    const PlantaPatogeno e = plantaPatogenoPositivo();
    PastaTemporaria p;
    const apoio::Execucao ex = ensaios::rodarEnsaio(p, 185, CABECALHO185, e.linhas, 'R', {{9, "0.1"}});
    ASSERT_EQ(ex.status, 0) << ex.erro;
    const auto l = relatorio(p);
    const double VF = e.Va + e.Vc + e.Vq + e.Ve;
    const int N = e.K * e.L * e.R;
    const std::vector<std::pair<std::string, double>> linhas = {
        {"   Vplanta     = ", e.Va},         {"   Vpatogeno   = ", e.Vc},
        {"   Vinteracao  = ", e.Vq},         {"   Ve          = ", e.Ve},
        {"   Vf          = ", VF},           {"   h2plan      = ", e.Va / VF},
        {"   h2pat       = ", e.Vc / VF},    {"   h2int       = ", e.Vq / VF},
        {"   rgplan      = ", e.Va / (e.Va + e.Vq)}, {"   rgpat       = ", e.Vc / (e.Vc + e.Vq)},
        {"   Média geral = ", e.media}};
    for (const auto& [rotulo, valor] : linhas) EXPECT_NEAR(apoio::valorDoRotulo(l, rotulo), valor, 2e-6) << rotulo;
    const std::string h2 = apoio::linhaDoRotulo(l, "   h2plan      = ");
    EXPECT_NEAR(std::stod(h2.substr(h2.find("+-") + 2)), std::sqrt(8 * (e.Va / VF) / N), 1e-4);
    EXPECT_NE(apoio::acharLinha(l, TITULO1), -1);
    EXPECT_NE(apoio::acharLinha(l, TITULO2), -1);

    // Block rows: a balanced block's solution is its mean.
    const int k = apoio::acharLinha(l, "Ef. Fixo     Media");
    ASSERT_GT(k, 0);
    for (int r = 0; r < e.R; ++r) EXPECT_EQ(apoio::campos(l[k + 1 + r]).at(0), cod("B", r));

    // Plants and pathogens: every level once, ranked by its BLUP.
    auto conferir = [&](const std::string& titulo, const std::vector<double>& ef, const char* prefixo) {
        SCOPED_TRACE(titulo);
        const auto rows = apoio::linhasDaTabela(l, titulo);
        const std::vector<int> ordem = ordemDecrescente(ef);
        ASSERT_EQ(rows.size(), ef.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(campo(rows[i], 0), static_cast<double>(i + 1));
            EXPECT_EQ(apoio::campos(rows[i]).at(1), cod(prefixo, ordem[i]));
            EXPECT_NEAR(campo(rows[i], 2), ef[ordem[i]], 2e-4);
            EXPECT_NEAR(campo(rows[i], 3), ef[ordem[i]] + e.media, 2e-4);
        }
    };
    conferir("Efeito Planta", e.A, "P");
    conferir("Efeito do Fungo", e.C, "F");

    // Combinations ranked by the interaction; the total adds mean, plant and
    // pathogen. Codes are cut to 9 characters ("P1xF1" fits).
    std::vector<double> q;
    for (int a = 0; a < e.K; ++a)
        for (int c = 0; c < e.L; ++c) q.push_back(e.Q[a][c]);
    const auto rows = apoio::linhasDaTabela(l, "Total = Planta + Fungo + Interacao");
    ASSERT_EQ(rows.size(), q.size());
    const std::vector<int> ordem = ordemDecrescente(q);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int a = ordem[i] / e.L, c = ordem[i] % e.L;
        EXPECT_EQ(apoio::campos(rows[i]).at(1), cod("P", a) + "x" + cod("F", c));
        EXPECT_NEAR(campo(rows[i], 2), q[ordem[i]], 2e-4);
        EXPECT_NEAR(campo(rows[i], 3), e.media + e.A[a] + e.C[c] + q[ordem[i]], 3e-4);
    }
    // No heterogeneous-variance run and no warning of any kind.
    EXPECT_EQ(apoio::textoDoArquivo(p / "ensaio.txt.Err"), "");
}

TEST(Solucao185, GivenProportionsReplaceTheComponentLines) {
    const PlantaPatogeno e = plantaPatogenoPositivo();
    PastaTemporaria p;
    const apoio::Execucao ex =
        ensaios::rodarEnsaio(p, 185, CABECALHO185, e.linhas, 'B', {{7, "0.3"}, {8, "0.2"}, {9, "0.1"}, {17, "4.0"}});
    ASSERT_EQ(ex.status, 0) << ex.erro;
    const auto l = relatorio(p);
    const int k = apoio::acharLinha(l, TITULO1);
    ASSERT_GT(k, 0);
    const std::vector<std::string> esperadas = {"   h2          =        0.300000", "   c2          =        0.200000",
                                                "   c21         =        0.100000"};
    for (std::size_t i = 0; i < esperadas.size(); ++i) EXPECT_EQ(l[k + 2 + i], esperadas[i]);
    EXPECT_EQ(apoio::acharRotulo(l, "   Média geral = ", k), k + 5);
    EXPECT_EQ(apoio::acharRotulo(l, "   Vplanta     = "), -1);
    EXPECT_EQ(apoio::linhasDaTabela(l, "Efeito Planta").size(), static_cast<std::size_t>(e.K));
}

TEST(Solucao185, ACombinationCodeSharedByTwoPairsIsAnInputError) {
    struct Caso {
        const char* nome;
        std::string linha4;  // the fourth record: combination P1xF1 again
        std::string aqui;    // its plant and pathogen
    };
    const std::vector<Caso> casos = {{"another plant", "I4 P2 B1 F1 P1xF1 1 5.0", "planta \"P2\" e patógeno \"F1\""},
                                     {"another pathogen", "I4 P1 B1 F2 P1xF1 1 5.0", "planta \"P1\" e patógeno \"F2\""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        PastaTemporaria p;
        const apoio::Execucao ex = ensaios::rodarEnsaio(
            p, 185, CABECALHO185,
            {"I1 P1 B1 F1 P1xF1 1 3.0", "I2 P2 B1 F2 P2xF2 1 4.0", "I3 P1 B2 F1 P1xF1 1 3.5", c.linha4}, 'R',
            {{9, "0.1"}});
        EXPECT_EQ(ex.status, 1);
        const std::string err = apoio::textoDoArquivo(p / "ensaio.txt.Err");
        EXPECT_EQ(err, "Erro no arquivo ensaio.txt, linha 5: a combinação \"P1xF1\" tem aqui " + c.aqui +
                           ", mas no seu primeiro registro planta \"P1\" e patógeno \"F1\"; dê a cada par de planta e "
                           "patógeno um código de combinação próprio, como H03I2\n");
    }
}

// ---- model 120: two fixed classifications ---------------------------------------

// G genotypes once in every block, S sites of nb blocks (blocks nested in
// sites): effect 1 is the block, effect 2 the site, so the fixed part spans
// the blocks and the site equations are S dependences among them.
struct DoisFixos {
    int G = 6, S = 2, nb = 3;
    std::vector<std::string> linhas;
    double media = 0, Vg = 0, Ve = 0;
    std::vector<double> g, mBloco, mSitio;
};

DoisFixos doisFixos(unsigned semente) {
    DoisFixos e;
    const int G = e.G, B = e.S * e.nb;
    Gerador gen(semente);
    std::vector<double> ef(G), bl(B);
    for (auto& v : ef) v = 1.5 * gen.normal();
    for (auto& v : bl) v = 2.0 * gen.normal();
    std::vector<double> y(G * B);
    std::vector<double> mg(G, 0), mb(B, 0);
    int n = 0;
    for (int j = 0; j < G; ++j)
        for (int b = 0; b < B; ++b) {
            const double v = arredondar(20 + ef[j] + bl[b] + 0.7 * gen.normal());
            y[j * B + b] = v;
            e.linhas.push_back(cod("I", n++) + " " + cod("G", j) + " " + cod("B", b) + " " + cod("S", b / e.nb) + " 1 " +
                               texto(v));
            e.media += v / (G * B);
            mg[j] += v / B;
            mb[b] += v / G;
        }
    double ssg = 0, sse = 0;
    for (int j = 0; j < G; ++j) {
        ssg += B * quadrado(mg[j] - e.media);
        for (int b = 0; b < B; ++b) sse += quadrado(y[j * B + b] - mg[j] - mb[b] + e.media);
    }
    const double QMg = ssg / (G - 1), QMe = sse / ((G - 1) * (B - 1));
    e.Ve = QMe;
    e.Vg = (QMg - QMe) / B;
    for (int j = 0; j < G; ++j) e.g.push_back(B * e.Vg / QMg * (mg[j] - e.media));
    e.mBloco = mb;
    for (int s = 0; s < e.S; ++s) {
        double m = 0;
        for (int b = 0; b < e.nb; ++b) m += mb[s * e.nb + b] / e.nb;
        e.mSitio.push_back(m);
    }
    return e;
}

DoisFixos doisFixosPositivo() {
    return primeiroAceito(doisFixos, [](const DoisFixos& e) {
        return e.Vg > 0.2;
    });
}

const char* CABECALHO120 = "Ind Gen Bloco Local Arv Y";

TEST(Solucao120, ComponentsMeansAndRankingMatchTheAnovaOfABalancedTrial) {
    const DoisFixos e = doisFixosPositivo();
    PastaTemporaria p;
    const apoio::Execucao ex = ensaios::rodarEnsaio(p, 120, CABECALHO120, e.linhas, 'R', {});
    ASSERT_EQ(ex.status, 0) << ex.erro;
    const auto l = relatorio(p);
    const int B = e.S * e.nb, N = e.G * B;
    // The solution's residual is over N - b; Ve puts it over N - p.
    const double VE = e.Ve * (N - B) / (N - e.S);
    const double VF = e.Vg + e.Ve;
    const std::vector<std::pair<std::string, double>> linhas = {{"   Vg          = ", e.Vg},
                                                                {"   Ve          = ", VE},
                                                                {"   Vf          = ", VF},
                                                                {"   h2g         = ", e.Vg / VF},
                                                                {"   Média geral = ", e.media}};
    for (const auto& [rotulo, valor] : linhas) EXPECT_NEAR(apoio::valorDoRotulo(l, rotulo), valor, 2e-6) << rotulo;

    const auto f1 = apoio::linhasDaTabela(l, "Media dos Efeitos Fixos 1");
    ASSERT_EQ(f1.size(), static_cast<std::size_t>(B));
    for (int b = 0; b < B; ++b) {
        EXPECT_EQ(f1[b].substr(0, 7), cod("B", b) + std::string(7 - cod("B", b).size(), ' '));  // code from column 1
        EXPECT_NEAR(campo(f1[b], 1), e.mBloco[b], 2e-4);
    }
    const auto f2 = apoio::linhasDaTabela(l, "Media dos Efeitos Fixos 2");
    ASSERT_EQ(f2.size(), static_cast<std::size_t>(e.S));
    for (int s = 0; s < e.S; ++s) EXPECT_NEAR(campo(f2[s], 1), e.mSitio[s], 2e-4);

    const auto rows = apoio::linhasDaTabela(l, "Seleção de Clones");
    const std::vector<int> ordem = ordemDecrescente(e.g);
    ASSERT_EQ(rows.size(), e.g.size());
    double soma = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        soma += e.g[ordem[i]];
        EXPECT_EQ(apoio::campos(rows[i]).at(1), cod("G", ordem[i]));
        EXPECT_NEAR(campo(rows[i], 2), e.g[ordem[i]], 2e-4);
        EXPECT_NEAR(campo(rows[i], 4), soma / (i + 1), 2e-4);  // Ganho
    }
}

TEST(Solucao120, EveryDependenceOfTheFixedEquationsIsWarnedAndLeavesTheEstimatesExact) {
    // One dependence per site (its blocks sum to it). With one site the
    // dependence is the last pivot of the system, without cells, and its
    // reduced pivot is the rounding of a sum of 36 counts: it is still
    // warned, and the estimates are still those of the ANOVA. Whichever
    // equation of a dependence the factorisation zeroes (a site's or a
    // block's), u + g and Nova Média add the general mean of the balanced
    // trial, the mean of its block means.
    for (int S : {1, 2, 3, 6}) {
        SCOPED_TRACE(S);
        DoisFixos e = doisFixosPositivo();
        const double Vg = e.Vg, Vres = e.Ve;
        if (S != e.S) {
            // Regroup the same blocks into S sites.
            e.S = S;
            e.nb = 6 / S;
            for (auto& linha : e.linhas) {
                auto c = apoio::campos(linha);
                const int b = std::stoi(c[2].substr(1)) - 1;
                c[3] = cod("S", b / e.nb);
                linha = c[0] + " " + c[1] + " " + c[2] + " " + c[3] + " " + c[4] + " " + c[5];
            }
        }
        PastaTemporaria p;
        const apoio::Execucao ex = ensaios::rodarEnsaio(p, 120, CABECALHO120, e.linhas, 'R', {});
        ASSERT_EQ(ex.status, 0) << ex.erro;
        EXPECT_EQ(static_cast<int>(passosAvisados(p).size()), S);
        const auto l = relatorio(p);
        const int N = static_cast<int>(e.linhas.size());
        EXPECT_NEAR(apoio::valorDoRotulo(l, "   Vg          = "), Vg, 2e-6);
        EXPECT_NEAR(apoio::valorDoRotulo(l, "   Ve          = "), Vres * (N - 6) / (N - S), 2e-6);
        EXPECT_NEAR(apoio::valorDoRotulo(l, "   Média geral = "), e.media, 2e-6);
        const auto rows = apoio::linhasDaTabela(l, "Seleção de Clones");
        ASSERT_EQ(rows.size(), e.g.size());
        for (const std::string& r : rows) {
            EXPECT_NEAR(campo(r, 3), campo(r, 2) + e.media, 2e-4) << r;  // u + g
            EXPECT_NEAR(campo(r, 5), campo(r, 4) + e.media, 2e-4) << r;  // Nova Média
        }
    }
}

TEST(Solucao120, TheHeterogeneousVarianceRunWritesTheGivenBranchAgain) {
    const DoisFixos e = doisFixosPositivo();
    PastaTemporaria p;
    const apoio::Execucao ex = ensaios::rodarEnsaio(p, 120, CABECALHO120, e.linhas, 'R', {{23, "S"}});
    ASSERT_EQ(ex.status, 0) << ex.erro;
    const auto het = apoio::linhasDoArquivo(p / "ensaio_V01.Het");
    const int k = apoio::acharLinha(het, TITULO1);
    ASSERT_GT(k, 0);
    // h2 is the proportion the estimation left (Vg / (Vg + Ve)); the mean
    // line follows (B + C of the second solution, its plots re-solved).
    EXPECT_EQ(apoio::acharRotulo(het, "   h2          = ", k), k + 2);
    EXPECT_NEAR(apoio::valorDoRotulo(het, "   h2          = ", k), e.Vg / (e.Vg + e.Ve), 2e-6);
    EXPECT_EQ(apoio::acharRotulo(het, "   Média geral = ", k), k + 3);
    EXPECT_EQ(apoio::linhasDaTabela(het, "Seleção de Clones", k).size(), static_cast<std::size_t>(e.G));
}

// ---- model 148: full-sib progenies at several sites -------------------------------

// F families at S sites of nb blocks each (blocks nested in sites), one plot
// per family and block, n plants per plot; the factor-4 column names the
// family x site cell.
struct IrmaosGermanos {
    int F = 5, S = 2, nb = 3, n = 3;
    std::vector<std::string> linhas;
    std::vector<double> y;  // in record order
    std::vector<int> fam, bloco, celula, parcela;
    double media = 0, Vg = 0, Vparc = 0, Vint = 0, Ve = 0;
    std::vector<double> A, B, C, Q;
};

IrmaosGermanos irmaosGermanos(unsigned semente) {
    IrmaosGermanos e;
    const int F = e.F, S = e.S, NB = e.nb, n = e.n, B = S * NB;
    Gerador g(semente);
    std::vector<double> ef(F), bl(B);
    for (auto& v : ef) v = 1.5 * g.normal();
    for (auto& v : bl) v = 2.0 * g.normal();
    std::vector<double> mf(F, 0), ms(S, 0), mfs(F * S, 0), mb(B, 0), mfb(F * B, 0);
    double m = 0;
    const double N = F * B * n;
    int id = 0;
    for (int f = 0; f < F; ++f)
        for (int s = 0; s < S; ++s) {
            const double fs = 0.8 * g.normal();
            for (int bb = 0; bb < NB; ++bb) {
                const int b = s * NB + bb;
                const double pc = 0.7 * g.normal();
                for (int k = 0; k < n; ++k) {
                    const double v = arredondar(25 + ef[f] + bl[b] + fs + pc + 1.0 * g.normal());
                    e.linhas.push_back(cod("I", id++) + " " + cod("F", f) + " " + cod("B", b) + " " + cod("F", f) +
                                       cod("B", b) + " " + cod("F", f) + cod("S", s) + " " + std::to_string(k + 1) + " " +
                                       texto(v));
                    e.y.push_back(v);
                    e.fam.push_back(f);
                    e.bloco.push_back(b);
                    e.celula.push_back(f * S + s);
                    e.parcela.push_back(f * B + b);
                    m += v / N;
                    mf[f] += v / (B * n);
                    ms[s] += v / (F * NB * n);
                    mfs[f * S + s] += v / (NB * n);
                    mb[b] += v / (F * n);
                    mfb[f * B + b] += v / n;
                }
            }
        }
    double ssf = 0, ssfs = 0, ssp = 0, ssw = 0;
    for (int f = 0; f < F; ++f) {
        ssf += B * n * quadrado(mf[f] - m);
        for (int s = 0; s < S; ++s) {
            ssfs += NB * n * quadrado(mfs[f * S + s] - mf[f] - ms[s] + m);
            for (int bb = 0; bb < NB; ++bb) {
                const int b = s * NB + bb;
                ssp += n * quadrado(mfb[f * B + b] - mfs[f * S + s] - mb[b] + ms[s]);
            }
        }
    }
    for (std::size_t i = 0; i < e.y.size(); ++i) ssw += quadrado(e.y[i] - mfb[e.parcela[i]]);
    const double QMf = ssf / (F - 1), QMfs = ssfs / ((F - 1) * (S - 1)), QMp = ssp / (S * (F - 1) * (NB - 1)),
                 QMw = ssw / (F * B * (n - 1));
    e.media = m;
    e.Ve = QMw;
    e.Vparc = (QMp - QMw) / n;
    e.Vint = (QMfs - QMp) / (NB * n);
    e.Vg = (QMf - QMfs) / (S * NB * n);
    e.B = mb;
    for (int f = 0; f < F; ++f) e.A.push_back(S * NB * n * e.Vg / QMf * (mf[f] - m));
    e.Q.resize(F * S);
    for (int f = 0; f < F; ++f)
        for (int s = 0; s < S; ++s)
            e.Q[f * S + s] = NB * n * e.Vint * ((mfs[f * S + s] - mf[f] - ms[s] + m) / QMfs + (mf[f] - m) / QMf);
    e.C.resize(F * B);
    for (int f = 0; f < F; ++f)
        for (int b = 0; b < B; ++b) {
            const int s = b / NB;
            e.C[f * B + b] = n * e.Vparc *
                             ((mfb[f * B + b] - mfs[f * S + s] - mb[b] + ms[s]) / QMp +
                              (mfs[f * S + s] - mf[f] - ms[s] + m) / QMfs + (mf[f] - m) / QMf);
        }
    return e;
}

IrmaosGermanos irmaosGermanosPositivo() {
    return primeiroAceito(irmaosGermanos, [](const IrmaosGermanos& e) {
        return e.Vg > 0.2 && e.Vparc > 0.05 && e.Vint > 0.05;
    });
}

const char* CABECALHO148 = "Ind Fam Bloco Parc Int Arv Y";

TEST(Solucao148, ComponentsAndTheThreeTablesMatchTheAnovaOfABalancedTrial) {
    const IrmaosGermanos e = irmaosGermanosPositivo();
    PastaTemporaria p;
    const apoio::Execucao ex = ensaios::rodarEnsaio(p, 148, CABECALHO148, e.linhas, 'R', {{9, "0.1"}});
    ASSERT_EQ(ex.status, 0) << ex.erro;
    const auto l = relatorio(p);
    const int N = static_cast<int>(e.y.size());
    const double VF = e.Vg + e.Vparc + e.Ve + e.Vint, H2A = 2 * e.Vg / VF;
    const std::vector<std::pair<std::string, double>> linhas = {
        {"   Vg          = ", e.Vg},          {"   Vparc       = ", e.Vparc},
        {"   Vint        = ", e.Vint},        {"   Vdentro     = ", e.Ve},
        {"   Vf          = ", VF},            {"   h2a         = ", H2A},
        {"   c2parc      = ", e.Vparc / VF},  {"   c2int       = ", e.Vint / VF},
        {"   h2ad        = ", e.Vg / e.Ve},   {"   rgloc       = ", e.Vg / (e.Vg + e.Vint)},
        {"   Media geral = ", e.media}};
    for (const auto& [rotulo, valor] : linhas) EXPECT_NEAR(apoio::valorDoRotulo(l, rotulo), valor, 2e-6) << rotulo;
    const std::string h2 = apoio::linhaDoRotulo(l, "   h2a         = ");
    EXPECT_NEAR(std::stod(h2.substr(h2.find("+-") + 2)), std::sqrt(16 * H2A / N), 1e-4);

    // The plants' values: A(f) + w (y - B - A - C - Q), w = 1.4 Vg/Ve for
    // the clones and Vg/Ve for the parents.
    auto valores = [&](double w) {
        std::vector<double> v;
        for (int i = 0; i < N; ++i) {
            const double Af = e.A[e.fam[i]];
            v.push_back(Af + w * (e.y[i] - e.B[e.bloco[i]] - Af - e.C[e.parcela[i]] - e.Q[e.celula[i]]));
        }
        return v;
    };
    auto conferir = [&](const std::string& titulo, const std::vector<double>& v) {
        SCOPED_TRACE(titulo);
        const auto rows = apoio::linhasDaTabela(l, titulo);
        ASSERT_EQ(rows.size(), v.size());
        const std::vector<int> ordem = ordemDecrescente(v);
        double soma = 0;
        for (std::size_t r = 0; r < 5; ++r) {
            const int i = ordem[r];
            soma += v[i];
            const auto c = apoio::campos(rows[r]);
            EXPECT_EQ(c.at(3), cod("F", e.fam[i]) + cod("S", e.bloco[i] / e.nb));  // the cell's code
            EXPECT_NEAR(campo(rows[r], 5), e.y[i], 1e-9);
            EXPECT_NEAR(campo(rows[r], 6), v[i], 3e-4);
            EXPECT_NEAR(campo(rows[r], 7), v[i] + e.media, 3e-4);
            EXPECT_NEAR(campo(rows[r], 8), soma / (r + 1), 3e-4);
        }
    };
    conferir("Selecao de Individuos ( Clones Potenciais )", valores(1.4 * e.Vg / e.Ve));
    conferir("Selecao de Individuos ( Genitores Potenciais )", valores(e.Vg / e.Ve));

    const auto prog = apoio::linhasDaTabela(l, "Selecao de Progenies");
    ASSERT_EQ(prog.size(), static_cast<std::size_t>(e.F));
    const std::vector<int> ordem = ordemDecrescente(e.A);
    for (int r = 0; r < e.F; ++r) {
        EXPECT_EQ(apoio::campos(prog[r]).at(1), cod("F", ordem[r]));
        EXPECT_NEAR(campo(prog[r], 2), e.A[ordem[r]], 2e-4);
    }
}

TEST(Solucao148, TheHeterogeneousVarianceReportStartsAtTheMeanLine) {
    const IrmaosGermanos e = irmaosGermanosPositivo();
    PastaTemporaria p;
    const apoio::Execucao ex =
        ensaios::rodarEnsaio(p, 148, CABECALHO148, e.linhas, 'B',
                             {{7, "0.2"}, {8, "0.1"}, {9, "0.1"}, {17, "4.0"}, {23, "S"}});
    ASSERT_EQ(ex.status, 0) << ex.erro;
    // Main run, given proportions: the heading, h2, c2, c21 and the mean.
    const auto l = relatorio(p);
    const int k = apoio::acharLinha(l, TITULO1);
    ASSERT_GT(k, 0);
    EXPECT_EQ(l[k + 2], "   h2          =        0.200000");
    EXPECT_EQ(l[k + 3], "   c2          =        0.100000");
    EXPECT_EQ(l[k + 4], "   c21         =        0.100000");
    EXPECT_EQ(apoio::acharRotulo(l, "   Media geral = ", k), k + 5);
    // Re-run: no heading and no proportion lines; the mean, then section 2.
    const auto het = apoio::linhasDoArquivo(p / "ensaio_V01.Het");
    const int m = apoio::acharRotulo(het, "   Media geral = ");
    ASSERT_GT(m, 0);
    EXPECT_EQ(apoio::acharLinha(het, TITULO1), -1);
    EXPECT_EQ(apoio::acharRotulo(het, "   h2          = "), -1);
    EXPECT_EQ(apoio::acharLinha(het, TITULO2, m), m + 4);
    EXPECT_EQ(apoio::linhasDaTabela(het, "Selecao de Progenies", m).size(), static_cast<std::size_t>(e.F));
}

// ---- model 56: row-column half-sib progenies ------------------------------------

// F families in nb blocks, one plot per family and block, n plants per plot;
// rows and columns named, their proportions started at 0 so that they stay
// out of the model: the trial is then a randomised-block half-sib trial with
// closed-form components (the family component is Va/4).
struct LinhaColuna {
    int F = 6, nb = 4, n = 3;
    std::vector<std::string> linhas;
    std::vector<double> y;
    std::vector<int> fam, bloco;
    double media = 0, Va = 0, Vparc = 0, Vres = 0;
    std::vector<double> A, B, C;  // C by family x block
};

LinhaColuna linhaColuna(unsigned semente) {
    LinhaColuna e;
    const int F = e.F, B = e.nb, n = e.n;
    Gerador g(semente);
    std::vector<double> ef(F), bl(B);
    for (auto& v : ef) v = 1.0 * g.normal();
    for (auto& v : bl) v = 2.0 * g.normal();
    std::vector<double> mf(F, 0), mb(B, 0), mfb(F * B, 0);
    const double N = F * B * n;
    int id = 0;
    for (int f = 0; f < F; ++f)
        for (int b = 0; b < B; ++b) {
            const double pc = 0.6 * g.normal();
            for (int k = 0; k < n; ++k) {
                const double v = arredondar(15 + ef[f] + bl[b] + pc + 1.0 * g.normal());
                // Row and column of the plot in a B x F field.
                e.linhas.push_back(cod("I", id++) + " " + cod("F", f) + " " + cod("B", b) + " " + cod("F", f) + cod("B", b) +
                                   " " + cod("L", b) + " " + cod("C", (f + b) % F) + " " + std::to_string(k + 1) + " " +
                                   texto(v));
                e.y.push_back(v);
                e.fam.push_back(f);
                e.bloco.push_back(b);
                e.media += v / N;
                mf[f] += v / (B * n);
                mb[b] += v / (F * n);
                mfb[f * B + b] += v / n;
            }
        }
    double ssf = 0, ssp = 0, ssw = 0;
    for (int f = 0; f < F; ++f) {
        ssf += B * n * quadrado(mf[f] - e.media);
        for (int b = 0; b < B; ++b) ssp += n * quadrado(mfb[f * B + b] - mf[f] - mb[b] + e.media);
    }
    for (std::size_t i = 0; i < e.y.size(); ++i) ssw += quadrado(e.y[i] - mfb[e.fam[i] * B + e.bloco[i]]);
    const double QMf = ssf / (F - 1), QMp = ssp / ((F - 1) * (B - 1)), QMw = ssw / (F * B * (n - 1));
    const double Vfam = (QMf - QMp) / (B * n);
    e.Vres = QMw;
    e.Vparc = (QMp - QMw) / n;
    e.Va = 4 * Vfam;
    e.B = mb;
    // q A(f) is the family's BLUP, q = 0.5.
    for (int f = 0; f < F; ++f) e.A.push_back(2 * B * n * Vfam / QMf * (mf[f] - e.media));
    e.C.resize(F * B);
    for (int f = 0; f < F; ++f)
        for (int b = 0; b < B; ++b)
            e.C[f * B + b] = n * e.Vparc * ((mfb[f * B + b] - mf[f] - mb[b] + e.media) / QMp + (mf[f] - e.media) / QMf);
    return e;
}

LinhaColuna linhaColunaPositivo() {
    return primeiroAceito(linhaColuna, [](const LinhaColuna& e) {
        return e.Va > 0.3 && e.Vparc > 0.05 && e.Vres - 0.75 * e.Va > 0.05;
    });
}

const char* CABECALHO56 = "Ind Fam Bloco Parc Linha Coluna Arv Y";

TEST(Solucao56, ComponentsAndTheIndividualTableMatchTheAnovaOfABalancedTrial) {
    const LinhaColuna e = linhaColunaPositivo();
    PastaTemporaria p;
    const apoio::Execucao ex = ensaios::rodarEnsaio(p, 56, CABECALHO56, e.linhas, 'R', {{7, "0.3"}, {8, "0.1"}});
    ASSERT_EQ(ex.status, 0) << ex.erro;
    const auto l = relatorio(p);
    const int N = static_cast<int>(e.y.size());
    const double VE = e.Vres - 0.75 * e.Va, VF = e.Va + e.Vparc + VE;
    const std::vector<std::pair<std::string, double>> linhas = {
        {"   Va          = ", e.Va},          {"   Vparc       = ", e.Vparc},  {"   Vlinha      = ", 0.0},
        {"   Vcoluna     = ", 0.0},           {"   Ve          = ", VE},       {"   Vf          = ", VF},
        {"   h2a         = ", e.Va / VF},     {"   h2aj        = ", e.Va / (e.Va + VE)},
        {"   c2parc      = ", e.Vparc / VF},  {"   c2linha     = ", 0.0},      {"   c2coluna    = ", 0.0},
        {"   Média geral = ", e.media}};
    for (const auto& [rotulo, valor] : linhas) EXPECT_NEAR(apoio::valorDoRotulo(l, rotulo), valor, 2e-6) << rotulo;
    const std::string h2 = apoio::linhaDoRotulo(l, "   h2a         = ");
    EXPECT_NEAR(std::stod(h2.substr(h2.find("+-") + 2)), std::sqrt(32 * (e.Va / VF) / N), 1e-4);

    // a = q A + w (y - q A - B - C), w = 0.75 Va / Vres; d = v (y - B - a - C),
    // v = 0.5 Va / Ve; g = a + d. Ne of the first row is 1.
    const double w = 0.75 * e.Va / e.Vres, v = 0.5 * e.Va / VE;
    std::vector<double> a(N), d(N);
    for (int i = 0; i < N; ++i) {
        const double qA = 0.5 * e.A[e.fam[i]], Bb = e.B[e.bloco[i]], C = e.C[e.fam[i] * e.nb + e.bloco[i]];
        a[i] = qA + w * (e.y[i] - qA - Bb - C);
        d[i] = v * (e.y[i] - Bb - a[i] - C);
    }
    const auto rows = apoio::linhasDaTabela(l, "Seleção de Indivíduos");
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(N));
    const std::vector<int> ordem = ordemDecrescente(a);
    for (std::size_t r = 0; r < 5; ++r) {
        const int i = ordem[r];
        EXPECT_EQ(apoio::campos(rows[r]).at(2), cod("F", e.fam[i]));
        EXPECT_NEAR(campo(rows[r], 5), a[i], 3e-4);
        EXPECT_NEAR(campo(rows[r], 10), d[i], 3e-4);
        EXPECT_NEAR(campo(rows[r], 11), a[i] + d[i], 3e-4);
    }
    EXPECT_EQ(campo(rows[0], 9), 1.0);

    const auto gen = apoio::linhasDaTabela(l, "Seleção de Genitores");
    ASSERT_EQ(gen.size(), static_cast<std::size_t>(e.F));
    const std::vector<int> og = ordemDecrescente(e.A);
    for (int r = 0; r < e.F; ++r) EXPECT_NEAR(campo(gen[r], 2), e.A[og[r]], 2e-4);
    EXPECT_EQ(apoio::linhasDaTabela(l, "Seleção com Sobreposição de Gerações").size(),
              static_cast<std::size_t>(N + e.F));
}

TEST(Solucao56, BothRunsPrintTheGivenProportionsAsTheyStand) {
    // The half-sib tables pass their coefficients through H2DADO; this
    // report gives it back, so the heterogeneous-variance run prints the
    // given h2 again, with its heading, and keeps d and g.
    const LinhaColuna e = linhaColunaPositivo();
    PastaTemporaria p;
    const apoio::Execucao ex = ensaios::rodarEnsaio(
        p, 56, CABECALHO56, e.linhas, 'B', {{7, "0.4"}, {8, "0.1"}, {9, "0.05"}, {10, "0.02"}, {17, "4.0"}, {23, "S"}});
    ASSERT_EQ(ex.status, 0) << ex.erro;
    const std::vector<std::string> esperadas = {"   h2          =        0.400000", "   c2          =        0.100000",
                                                "   c21         =        0.050000", "   c22         =        0.020000"};
    for (const char* arquivo : {"ensaio_V01.Res", "ensaio_V01.Het"}) {
        SCOPED_TRACE(arquivo);
        const auto l = apoio::linhasDoArquivo(p / arquivo);
        int k = -1;
        for (int j = 0; j < static_cast<int>(l.size()); ++j)
            if (l[j] == TITULO1) k = j;  // the last section 1 of the file (the .Het holds the model's last)
        ASSERT_GT(k, 0);
        for (std::size_t i = 0; i < esperadas.size(); ++i) EXPECT_EQ(l[k + 2 + i], esperadas[i]);
        EXPECT_EQ(apoio::acharRotulo(l, "   Média geral = ", k), k + 6);
        const auto rows = apoio::linhasDaTabela(l, "Seleção de Indivíduos", k);
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(apoio::campos(rows[0]).size(), 12u);  // ... Ne, d and g
    }
}

}  // namespace
