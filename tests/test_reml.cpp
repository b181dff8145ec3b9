// The REML/BLUP solution against values derived independently: a system
// small enough to solve by hand, dense REML formulas, and the ANOVA
// estimators that REML reproduces on balanced data.
#include "test_reml_apoio.h"

namespace reml {
namespace {

class Solucao : public apoio::TesteLimpo {};

// A code in 15 columns, a blank and a number field already written out.
std::string linhaNivel(const std::string& codigo, const std::string& campo10) {
    return rt::preencher(codigo, 15) + " " + std::string(10 - campo10.size(), ' ') + campo10;
}
std::string direita(const std::string& s, std::size_t w) { return std::string(w - s.size(), ' ') + s; }

// Two blocks, two genotypes, one record per cell:
//        F1  F2
//   B1   10  14
//   B2   12  20
// With h2 = 0.5 (D = 1) the ratio is 1 and the equations are
//   2 b1 + a1 + a2 = 24      b1 + b2 + 3 a1 = 22
//   2 b2 + a1 + a2 = 32      b1 + b2 + 3 a2 = 34
// whence a2 - a1 = 4, a1 + a2 = 0: a = (-2, 2), b = (12, 16). Residuals
// y - b - a: (0, 0, -2, 2); y'e = 16. |C| = |2I| x |3I - J| = 4 x 3 = 12;
// the genotype block of the inverse is (2, -1; -1, 2)^-1 = (1/3)(2, 1; 1, 2).
// Given components with VARFENOTIPICA = 8: Va = 4, Ve = 8 (1 - 0.5) = 4.
// Deviance = y'e / Ve + ln|C| + 2 ln Va + (4 - 4) ln Ve = 4 + ln 12 + 2 ln 4.
const std::vector<Registro> kMao = {
    {"B1", "F1", "", 10.0, "I1"}, {"B1", "F2", "", 14.0, "I2"},
    {"B2", "F1", "", 12.0, "I3"}, {"B2", "F2", "", 20.0, "I4"}};

TEST_F(Solucao, GivenValuesSolvedByHand) {
    carregar(kMao);
    Parametros{'B', 0.5, 0.0, 0.0, 'P', 0.0, 8.0}.aplicar();
    Execucao ex;
    ex.resolver(1.0, 1.0, 2);

    EXPECT_NEAR(DADOS::A(1), -2.0, 1e-12);
    EXPECT_NEAR(DADOS::A(2), 2.0, 1e-12);
    EXPECT_NEAR(DADOS::B(1), 12.0, 1e-12);
    EXPECT_NEAR(DADOS::B(2), 16.0, 1e-12);
    EXPECT_NEAR(SOLUCAO::FAMDIAGC22(1), 2.0 / 3.0, 1e-12);
    EXPECT_NEAR(SOLUCAO::FAMDIAGC22(2), 2.0 / 3.0, 1e-12);
    EXPECT_DOUBLE_EQ(SOLUCAO::VARA, 4.0);
    EXPECT_DOUBLE_EQ(SOLUCAO::VARRESIDUAL, 4.0);
    EXPECT_NEAR(SOLUCAO::MEDIAGERAL, 14.0, 1e-12);
    EXPECT_NEAR(SOLUCAO::DEVIANCIA, 4.0 + std::log(12.0) + 2.0 * std::log(4.0), 1e-10);
    EXPECT_EQ(CONSTANTES::NITERACOESTOTAL, 1);
    EXPECT_FALSE(SOLUCAO::NAOCONVERGIU);
    // Given mode prints no iteration line and leaves the proportions as given.
    EXPECT_EQ(ex.console(), "");
    EXPECT_EQ(PARAMETROS::H2DADO, 0.5);

    // The residuals stay with the records.
    const double residuos[] = {0.0, 0.0, -2.0, 2.0};
    for (int i = 1; i <= 4; ++i) {
        EXPECT_NEAR(INDIVIDUOS::INDIVIDUODEV(i), residuos[i - 1], 1e-12);
        EXPECT_NEAR(INDIVIDUOS::INDIVIDUOVALOR(i), residuos[i - 1], 1e-12);
    }

    EXPECT_EQ(ex.arquivo("dados_V01.Efe"),
              (std::vector<std::string>{"Efeito  1", "Codigo      Efeito", " ", linhaNivel("F1", "-2.0000"),
                                        linhaNivel("F2", "2.0000"), " ", "Efeito  2", "Codigo      Efeito", " ",
                                        linhaNivel("B1", "12.0000"), linhaNivel("B2", "16.0000"), " "}));

    // ln 12 = 2.484907; Log L = -(4 + 2.484907 + 2.772589) / 2 = -4.628748;
    // SQ Fixo = NF x ((12 - 14)^2 + (16 - 14)^2) = 16, over one degree of freedom.
    EXPECT_EQ(ex.arquivo("dados_V01.Dev"),
              (std::vector<std::string>{"Determinante;" + direita("0.120000E+02", 15),
                                        "Log Determinante;" + direita("2.484907", 15),
                                        "Log L;" + direita("-4.6287", 15), "Desvios;" + direita("16.0000", 15),
                                        "Deviance;" + direita("9.2575", 15), "SQ Fixo;" + direita("16.0000", 10),
                                        "QM Fixo;" + direita("16.0000", 10), "Residuos ",
                                        "I1;F1;B1;" + direita("0.0000", 10), "I2;F2;B1;" + direita("0.0000", 10),
                                        "I3;F1;B2;" + direita("-2.0000", 10), "I4;F2;B2;" + direita("2.0000", 10)}));

    // Per genotype: residuals (0, -2) and (0, 2), variance 2 each;
    // h2 = Va / (Va / D + 2) = 4 / 6.
    EXPECT_EQ(ex.arquivo("dados_V01.Het"),
              (std::vector<std::string>{"", "", "1. Componentes de Variância por Genótipo ( REML Individual )", "",
                                        "Genotipo   Var(Res)    h2(Gen)",
                                        " " + rt::preencher("F1", 15) + direita("2.0000", 10) +
                                            direita("0.6667", 10),
                                        " " + rt::preencher("F2", 15) + direita("2.0000", 10) +
                                            direita("0.6667", 10)}));
    EXPECT_NEAR(SOLUCAO::VARFAM(1), 2.0, 1e-12);
    EXPECT_NEAR(SOLUCAO::H2FAM_I(2), 4.0 / 6.0, 1e-12);
}

TEST_F(Solucao, GenotypicValueFile) {
    carregar(kMao);
    Parametros{'B', 0.5, 0.0, 0.0, 'P', 0.0, 8.0}.aplicar();
    Execucao ex;
    ex.resolver(1.0, 1.0, 2);
    ARQUIVOFAMILIAS::GRAVAR((ex / "dados_V01.Fam").string(), 1.0, 1.0);
    // m = 14; r2 = 1 - (2/3) x 4 / 4 = 1/3, accuracy 0.5774;
    // s = sqrt((2/3) x 4) = 1.632993, 1.96 s = 3.200667 (single-precision 1.96);
    // phenotypic means 34 / 2 = 17 and 22 / 2 = 11.
    auto linha = [](int ordem, const char* codigo, const char* vg, const char* li, const char* ls, const char* mf) {
        return direita(std::to_string(ordem), 7) + " " + rt::preencher(codigo, 15) + " " + direita(vg, 10) +
               direita("0.5774", 10) + direita(li, 10) + direita(ls, 10) + direita(mf, 10);
    };
    EXPECT_EQ(ex.arquivo("dados_V01.Fam"),
              (std::vector<std::string>{linhaNivel("F1", "12.0000"), linhaNivel("F2", "16.0000"), " ", " ",
                                        "  Ordem Genotipo         VG  Acuracia    LIIC      LSIC Med Fenot ",
                                        linha(1, "F2", "16.0000", "12.7993", "19.2007", "17.0000"),
                                        linha(2, "F1", "12.0000", "8.7993", "15.2007", "11.0000")}));
    EXPECT_EQ(INDIVIDUOS::INDIVIDUOPRIMEIRO, 2);
    EXPECT_EQ(FAMILIAS::FAMILIAPROXIMO(2), 1);
    EXPECT_EQ(FAMILIAS::FAMILIAPROXIMO(1), 0);
}

// Blocks, families and plots, unbalanced, at given proportions: the
// deviance and the solutions against the dense REML formulas.
TEST_F(Solucao, DevianceEqualsTheDenseFormula) {
    Gerador g(7);
    std::vector<Registro> regs;
    int k = 0;
    for (int b = 1; b <= 3; ++b)
        for (int f = 1; f <= 4; ++f) {
            const int plantas = 1 + (b + f) % 3;  // 1 to 3 plants per plot
            for (int p = 0; p < plantas; ++p)
                regs.push_back({"B" + std::to_string(b), "F" + std::to_string(f),
                                "P" + std::to_string(b) + std::to_string(f), g.quartos(10.0 + f, 6.0),
                                "I" + std::to_string(++k)});
        }
    struct Caso {
        double F, D;
        int modelo;
    };
    for (const Caso c : {Caso{0.5, 4.0, 1}, Caso{1.0, 1.0, 2}}) {
        SCOPED_TRACE(c.D);
        apoio::reiniciarTudo();
        carregar(regs);
        // V = 10, h2 = 0.4, c2 = 0.1: Va = 4, Vc = 1, Ve = 10 (1 - F^2 0.4 - 0.1).
        Parametros{'B', 0.4, 0.1, 0.0, 'P', 0.0, 10.0}.aplicar();
        Execucao ex;
        ex.resolver(c.F, c.D, c.modelo);
        const double ve = 10.0 * (1.0 - c.F * c.F * 0.4 - 0.1);
        EXPECT_DOUBLE_EQ(SOLUCAO::VARRESIDUAL, ve);

        const Matriz X = incidencia(INDIVIDUOS::INDIVIDUOBLOCO, CONSTANTES::NBLOCOS, 1.0);
        const Matriz Z = incidencia(INDIVIDUOS::INDIVIDUOFAMILIA, CONSTANTES::NFAMILIAS, c.F);
        const Matriz W = incidencia(INDIVIDUOS::INDIVIDUOPARCELA, CONSTANTES::NPARCELAS, 1.0);
        const Reml r = remlDenso(X, {Z, W}, {4.0, 1.0}, ve, observacoes());
        EXPECT_NEAR(SOLUCAO::DEVIANCIA, r.deviance, 1e-9 * std::fabs(r.deviance));
        for (int b = 1; b <= CONSTANTES::NBLOCOS; ++b) EXPECT_NEAR(DADOS::B(b), r.b[b - 1], 1e-9);
        for (int f = 1; f <= CONSTANTES::NFAMILIAS; ++f) EXPECT_NEAR(DADOS::A(f), r.u[0][f - 1], 1e-9);
        for (int w = 1; w <= CONSTANTES::NPARCELAS; ++w) EXPECT_NEAR(DADOS::C(w), r.u[1][w - 1], 1e-9);
    }
}

// A diallel at two locations (model 37: F = 0.5, D = 2): each record loads
// its two parents and their two cells at its location. Given h2 = 0.3,
// c23 = 0.1 and V = 10: Va = 3, Vt = 1, Ve = 10 (1 - 0.5 (0.3 + 0.1)) = 8.
TEST_F(Solucao, DiallelAtTwoLocationsEqualsTheDenseFormula) {
    const char* cruzamentos[][2] = {{"P1", "P2"}, {"P1", "P3"}, {"P2", "P4"}, {"P3", "P4"}, {"P2", "P3"}};
    Gerador g(17);
    std::vector<Registro> regs;
    int k = 0;
    for (int l = 1; l <= 2; ++l)
        for (int b = 1; b <= 2; ++b)
            for (const auto& c : cruzamentos) {
                if (l == 2 && c[0] == std::string("P1") && c[1] == std::string("P3")) continue;  // absent there
                Registro r{"B" + std::to_string(2 * (l - 1) + b), c[0], "", g.quartos(12.0 + l, 6.0),
                           "I" + std::to_string(++k)};
                r.pai = c[1];
                r.local = "L" + std::to_string(l);
                regs.push_back(r);
            }
    carregar(regs);
    ASSERT_EQ(CONSTANTES::NCELULASLOCALFAMILIA, 8);  // four parents at each location
    Parametros{'B', 0.3, 0.0, 0.0, 'P', 0.0, 10.0}.aplicar();
    PARAMETROS::C23DADO = 0.1;
    Execucao ex;
    ex.resolver(0.5, 2.0, 37);

    const int n = CONSTANTES::NINDIVIDUOS;
    const Matriz X = incidencia(INDIVIDUOS::INDIVIDUOBLOCO, CONSTANTES::NBLOCOS, 1.0);
    Matriz Z = incidencia(INDIVIDUOS::INDIVIDUOFAMILIA, CONSTANTES::NFAMILIAS, 0.5);
    const Matriz Zp = incidencia(INDIVIDUOS::INDIVIDUOPAI, CONSTANTES::NFAMILIAS, 0.5);
    Matriz T = zeros(static_cast<std::size_t>(n), 8);
    for (int i = 1; i <= n; ++i) {
        const int l = INDIVIDUOS::INDIVIDUOLOCALFAM(i);
        for (std::size_t u = 0; u < Z[0].size(); ++u) Z[static_cast<std::size_t>(i - 1)][u] += Zp[static_cast<std::size_t>(i - 1)][u];
        for (int u : {INDIVIDUOS::INDIVIDUOFAMILIA(i), INDIVIDUOS::INDIVIDUOPAI(i)}) {
            const int c = LOCAIS::LOCALFAMILIAINI(l) + FAMILIAS::FAMILIALOCAL(u, l);
            T[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(c - 1)] += 0.5;
        }
    }
    const Reml r = remlDenso(X, {Z, T}, {3.0, 1.0}, 8.0, observacoes());
    EXPECT_DOUBLE_EQ(SOLUCAO::VARRESIDUAL, 8.0);
    EXPECT_NEAR(SOLUCAO::DEVIANCIA, r.deviance, 1e-9 * std::fabs(r.deviance));
    for (int b = 1; b <= CONSTANTES::NBLOCOS; ++b) EXPECT_NEAR(DADOS::B(b), r.b[b - 1], 1e-9);
    for (int f = 1; f <= CONSTANTES::NFAMILIAS; ++f) EXPECT_NEAR(DADOS::A(f), r.u[0][f - 1], 1e-9);
    for (int c = 1; c <= 8; ++c) EXPECT_NEAR(DADOS::T(c), r.u[1][c - 1], 1e-9);

    // The effect file's third group lists the cells location by location:
    // location code, unit code, cell solution.
    const auto efe = ex.arquivo("dados_V01.Efe");
    const auto g3 = std::find(efe.begin(), efe.end(), "Efeito  3");
    ASSERT_NE(g3, efe.end());
    const int p1 = FAMILIAS::FAMILIAID(rt::codigo("P1"));
    EXPECT_EQ(*(g3 + 3), rt::preencher("L1", 15) + " " + rt::preencher("P1", 15) + " " +
                             rt::format("(F10.4)", {DADOS::T(LOCAIS::LOCALFAMILIAINI(1) + FAMILIAS::FAMILIALOCAL(p1, 1))}));
    EXPECT_EQ(efe.end() - (g3 + 3), 9);  // eight cell lines and the closing blank line
}

// ---- balanced trials: REML equals the ANOVA estimators ---------------------

struct Anova2 {  // blocks x genotypes, one record per cell
    double se, sg;
};

TEST_F(Solucao, BlocksAndGenotypesEqualTheAnova) {
    const int nb = 4, ng = 6;
    Gerador g(11);
    double efeito[ng + 1];
    for (int j = 1; j <= ng; ++j) efeito[j] = 6.0 * (g.proximo() - 0.5);
    std::vector<Registro> regs;
    std::vector<std::vector<double>> y(nb + 1, std::vector<double>(ng + 1));
    for (int b = 1; b <= nb; ++b)
        for (int j = 1; j <= ng; ++j) {
            y[b][j] = g.quartos(20.0 + b + efeito[j], 4.0);
            regs.push_back({"B" + std::to_string(b), "G" + std::to_string(j), "", y[b][j]});
        }
    // Mean squares of the two-way table.
    double media = 0.0, mb[nb + 1] = {}, mg[ng + 1] = {};
    for (int b = 1; b <= nb; ++b)
        for (int j = 1; j <= ng; ++j) {
            media += y[b][j] / (nb * ng);
            mb[b] += y[b][j] / ng;
            mg[j] += y[b][j] / nb;
        }
    double sqg = 0.0, sqe = 0.0;
    for (int j = 1; j <= ng; ++j) sqg += nb * (mg[j] - media) * (mg[j] - media);
    for (int b = 1; b <= nb; ++b)
        for (int j = 1; j <= ng; ++j) {
            const double e = y[b][j] - mb[b] - mg[j] + media;
            sqe += e * e;
        }
    const double qme = sqe / ((nb - 1) * (ng - 1));
    const double qmg = sqg / (ng - 1);
    const double sg = (qmg - qme) / nb;
    ASSERT_GT(sg, 0.0);

    struct Caso {
        char criterio;
        double aceleracao;
    };
    for (const Caso c : {Caso{'P', 0.0}, Caso{'D', 0.0}, Caso{'P', 0.5}, Caso{'P', 1.0}}) {
        const char criterio = c.criterio;
        SCOPED_TRACE(std::string(1, criterio) + " " + std::to_string(c.aceleracao));
        apoio::reiniciarTudo();
        carregar(regs);
        Parametros p{'R', 0.3, 0.0, criterio == 'P' ? 1e-12 : 1e-11, criterio, c.aceleracao};
        p.aplicar();
        Execucao ex;
        ex.resolver(1.0, 1.0, 2);
        ASSERT_FALSE(SOLUCAO::NAOCONVERGIU);
        const double tol = criterio == 'P' ? 1e-7 : 1e-4;
        EXPECT_NEAR(SOLUCAO::VARA, sg, tol * sg);
        EXPECT_NEAR(SOLUCAO::VARRESIDUAL, qme, tol * qme);
        EXPECT_NEAR(PARAMETROS::H2DADO, sg / (sg + qme), tol);
        // BLUP of a genotype in a balanced table: its deviation shrunk by
        // sg / (sg + se / nb); the block solutions are the block means
        // less the mean genotype effect, which is 0.
        const double k = sg / (sg + qme / nb);
        for (int j = 1; j <= ng; ++j) EXPECT_NEAR(DADOS::A(j), k * (mg[j] - media), 1e4 * tol);
        for (int b = 1; b <= nb; ++b) EXPECT_NEAR(DADOS::B(b), mb[b], 1e4 * tol);
        // The deviance of the final solution is the REML deviance at the estimates.
        const Reml r = remlDenso(incidencia(INDIVIDUOS::INDIVIDUOBLOCO, nb, 1.0),
                                 {incidencia(INDIVIDUOS::INDIVIDUOFAMILIA, ng, 1.0)}, {sg}, qme, observacoes());
        EXPECT_NEAR(SOLUCAO::DEVIANCIA, r.deviance, 1e4 * tol);
        // One console line per iteration.
        std::istringstream linhas(ex.console());
        int n = 0;
        for (std::string l; std::getline(linhas, l);) ++n;
        EXPECT_EQ(n, CONSTANTES::NITERACOESTOTAL);
    }
}

// Blocks, families and plots with several plants per plot, balanced. The
// same file under the half-sib coefficients (D = 4, F = 0.5) and under
// (D = 1, F = 1): the family variance is Va / 4 in the first, Va in the
// second; plot and residual variances and the deviance do not change.
TEST_F(Solucao, BlocksFamiliesAndPlotsEqualTheAnovaOnTwoScales) {
    const int nb = 3, nf = 5, n = 4;
    Gerador g(23);
    double ef[nf + 1];
    for (int f = 1; f <= nf; ++f) ef[f] = 8.0 * (g.proximo() - 0.5);
    std::vector<Registro> regs;
    double y[nb + 1][nf + 1][n];
    for (int b = 1; b <= nb; ++b)
        for (int f = 1; f <= nf; ++f) {
            const double parcela = 4.0 * (g.proximo() - 0.5);
            for (int k = 0; k < n; ++k) {
                y[b][f][k] = g.quartos(30.0 + b + ef[f] + parcela, 5.0);
                regs.push_back({"B" + std::to_string(b), "F" + std::to_string(f),
                                "P" + std::to_string(b) + "-" + std::to_string(f), y[b][f][k]});
            }
        }
    double media = 0.0, mb[nb + 1] = {}, mf[nf + 1] = {}, mp[nb + 1][nf + 1] = {};
    for (int b = 1; b <= nb; ++b)
        for (int f = 1; f <= nf; ++f)
            for (int k = 0; k < n; ++k) {
                media += y[b][f][k] / (nb * nf * n);
                mb[b] += y[b][f][k] / (nf * n);
                mf[f] += y[b][f][k] / (nb * n);
                mp[b][f] += y[b][f][k] / n;
            }
    double sqd = 0.0, sqp = 0.0, sqf = 0.0;
    for (int b = 1; b <= nb; ++b)
        for (int f = 1; f <= nf; ++f) {
            for (int k = 0; k < n; ++k) sqd += (y[b][f][k] - mp[b][f]) * (y[b][f][k] - mp[b][f]);
            const double i = mp[b][f] - mb[b] - mf[f] + media;
            sqp += n * i * i;
        }
    for (int f = 1; f <= nf; ++f) sqf += nb * n * (mf[f] - media) * (mf[f] - media);
    const double qmd = sqd / (nb * nf * (n - 1));
    const double qmp = sqp / ((nb - 1) * (nf - 1));
    const double qmf = sqf / (nf - 1);
    const double sp = (qmp - qmd) / n;
    const double sf = (qmf - qmp) / (nb * n);
    ASSERT_GT(sp, 0.0);
    ASSERT_GT(sf, 0.0);

    struct Caso {
        double F, D, escalaVa;
        int modelo;
    };
    std::vector<double> deviancias, a1;
    for (const Caso c : {Caso{0.5, 4.0, 4.0, 1}, Caso{1.0, 1.0, 1.0, 2}}) {
        SCOPED_TRACE(c.D);
        apoio::reiniciarTudo();
        carregar(regs);
        Parametros{'R', 0.2, 0.1, 1e-13, 'P'}.aplicar();
        Execucao ex;
        ex.resolver(c.F, c.D, c.modelo);
        ASSERT_FALSE(SOLUCAO::NAOCONVERGIU);
        EXPECT_NEAR(SOLUCAO::VARA, c.escalaVa * sf, 1e-6 * c.escalaVa * sf);
        EXPECT_NEAR(SOLUCAO::VARC, sp, 1e-6 * sp);
        EXPECT_NEAR(SOLUCAO::VARRESIDUAL, qmd, 1e-6 * qmd);
        // The phenotypic variance and the proportions in the model's scale.
        const double vf = c.escalaVa * sf / c.D + sp + qmd;
        EXPECT_NEAR(PARAMETROS::H2DADO, c.escalaVa * sf / vf, 1e-6);
        EXPECT_NEAR(PARAMETROS::C2DADO, sp / vf, 1e-6);
        deviancias.push_back(SOLUCAO::DEVIANCIA);
        a1.push_back(DADOS::A(1));
    }
    EXPECT_NEAR(deviancias[0], deviancias[1], 1e-6 * std::fabs(deviancias[1]));
    // F a is the family effect in both scales.
    EXPECT_NEAR(0.5 * a1[0], a1[1], 1e-5);
}

}  // namespace
}  // namespace reml
