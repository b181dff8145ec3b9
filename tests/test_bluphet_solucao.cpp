// The heterogeneous-variance solution against systems written out in the
// test: every level's column of the incidence K of the corrected
// observations d = y - B(b) (no block columns), the per-level ratios of the
// residual variance of the level's own genetic unit to its block's
// component, and the dense solution of (K'K + diag(ratios)) x = K'd; on a
// model without plots the closed form A_F = q sum_F d / (q^2 n_F +
// VARFAM_F/VARA). The main run is solved first at given proportions (it
// leaves B and the arrays); the components and per-unit variances of the
// second solution are then set by the test.
#include <cstdio>

#include "dados/Arvores.h"
#include "BlupHet.h"
#include "solucao/SolucaoHet.h"
#include "test_reml_apoio.h"

namespace reml {
namespace {

class SolucaoHet : public apoio::TesteLimpo {};

// One equation of the dense system: its column of K over the records and
// its ratio.
struct Equacao {
    std::vector<double> k;
    double razao = 0.0;
};

struct Densa {
    std::vector<double> x;  // solution, in the order of the equations
    double logdet = 0.0;    // ln |K'K + diag(ratios)|
};

Densa resolverDensa(const std::vector<Equacao>& eq, const std::vector<double>& d) {
    const std::size_t m = eq.size(), n = d.size();
    Matriz c = zeros(m, m), r = zeros(m, 1);
    for (std::size_t a = 0; a < m; ++a) {
        for (std::size_t b = 0; b < m; ++b)
            for (std::size_t i = 0; i < n; ++i) c[a][b] += eq[a].k[i] * eq[b].k[i];
        c[a][a] += eq[a].razao;
        for (std::size_t i = 0; i < n; ++i) r[a][0] += eq[a].k[i] * d[i];
    }
    Densa s;
    const Matriz x = mult(inversa(c, &s.logdet), r);
    for (const auto& linha : x) s.x.push_back(linha[0]);
    return s;
}

double razao(double v, double componente) { return componente == 0.0 ? 0.0 : v / componente; }

// Corrected observations y - B(b) of the loaded records.
std::vector<double> corrigidas() {
    std::vector<double> d;
    for (int i = 1; i <= CONSTANTES::NINDIVIDUOS; ++i)
        d.push_back(INDIVIDUOS::INDIVIDUODIAMETRO(i) - DADOS::B(INDIVIDUOS::INDIVIDUOBLOCO(i)));
    return d;
}

// A column of K: coefficient `coef` on the records whose code in `nivel` is `codigo`.
std::vector<double> coluna(const std::vector<Registro>& regs, std::string Registro::*nivel, const std::string& codigo,
                           double coef) {
    std::vector<double> k;
    for (const auto& r : regs) k.push_back(r.*nivel == codigo ? coef : 0.0);
    return k;
}

// The number in a field of a line of the likelihood file ("Log L;  -12.3456").
double valorApos(const std::vector<std::string>& linhas, const std::string& rotulo) {
    for (const auto& l : linhas)
        if (l.rfind(rotulo, 0) == 0) return std::stod(l.substr(rotulo.size()));
    return std::nan("");
}

// F10.4 (a value that rounds to zero has no minus sign).
std::string f104(double v) {
    if (std::fabs(v) < 0.00005) v = 0.0;
    char b[32];
    std::snprintf(b, sizeof b, "%10.4f", v);
    return b;
}

// Three families in two blocks, two plots per family, two or three plants
// per plot; values in quarters, exact in single precision.
const std::vector<Registro> kParcelas = {
    {"B1", "F1", "P11", 10.0, "1"},  {"B1", "F1", "P11", 12.0, "2"},  {"B1", "F2", "P21", 14.0, "3"},
    {"B1", "F2", "P21", 15.0, "4"},  {"B1", "F2", "P21", 13.0, "5"},  {"B1", "F3", "P31", 9.0, "6"},
    {"B1", "F3", "P31", 11.0, "7"},  {"B2", "F1", "P12", 12.5, "8"},  {"B2", "F1", "P12", 11.0, "9"},
    {"B2", "F2", "P22", 16.0, "10"}, {"B2", "F2", "P22", 17.0, "11"}, {"B2", "F3", "P32", 10.25, "12"},
    {"B2", "F3", "P32", 8.0, "13"},  {"B2", "F3", "P32", 9.5, "14"}};
const char* const kFamilias[] = {"F1", "F2", "F3"};
const char* const kParcelasCodigos[] = {"P11", "P21", "P31", "P12", "P22", "P32"};
const char* const kFamiliaDaParcela[] = {"F1", "F2", "F3", "F1", "F2", "F3"};

// The main run of model `modelo` at given proportions, then the state the
// second solution starts from.
void rodarPrincipal(Execucao& ex, double q, double D, int modelo) {
    Parametros{'B', 0.4, 0.1, 0.0, 'P', 0.0, 10.0}.aplicar();
    ex.resolver(q, D, modelo);
    PARAMETROS::METODOANALISE = 'B';
}

// Units and plots: the solution against the dense system, the effect file
// without blocks, the likelihood file recomputed, and the main run's state
// kept. A plot takes the residual variance of its family; with VARC = 0 the
// plots are not shrunk.
TEST_F(SolucaoHet, UnitsAndPlotsEqualTheDenseSystem) {
    struct Caso {
        const char* nome;
        double VARA, VARC;
        double varfam[3];
    };
    const Caso casos[] = {{"componentes positivos", 2.0, 0.5, {3.0, 6.0, 1.5}},
                          {"parcelas sem componente", 2.0, 0.0, {3.0, 6.0, 1.5}}};
    const double q = 0.5;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        apoio::reiniciarTudo();
        carregar(kParcelas);
        Execucao ex;
        rodarPrincipal(ex, q, 4.0, 1);
        const std::vector<double> B = {DADOS::B(1), DADOS::B(2)};
        const double media = SOLUCAO::MEDIAGERAL, deviancia = SOLUCAO::DEVIANCIA, ve = SOLUCAO::VARRESIDUAL;
        std::vector<double> dev;
        for (int i = 1; i <= CONSTANTES::NINDIVIDUOS; ++i) dev.push_back(INDIVIDUOS::INDIVIDUODEV(i));
        PARAMETROS::H2GDADO = 0.7;

        SOLUCAO::VARA = c.VARA;
        SOLUCAO::VARC = c.VARC;
        for (int f = 1; f <= 3; ++f) SOLUCAO::VARFAM(f) = c.varfam[f - 1];
        SOLUCAO::PROBLEMASOLUCAOHET(q, (ex / "dados_Het_V01.Dev").string(), (ex / "dados_Het_V01.Efe").string());

        // The system written out: families, then plots.
        std::vector<Equacao> eq;
        for (int f = 0; f < 3; ++f)
            eq.push_back({coluna(kParcelas, &Registro::familia, kFamilias[f], q), razao(c.varfam[f], c.VARA)});
        for (int p = 0; p < 6; ++p) {
            const int f = kFamiliaDaParcela[p][1] - '1';
            eq.push_back({coluna(kParcelas, &Registro::parcela, kParcelasCodigos[p], 1.0), razao(c.varfam[f], c.VARC)});
        }
        const std::vector<double> d = corrigidas();
        const Densa s = resolverDensa(eq, d);
        for (int f = 1; f <= 3; ++f) EXPECT_NEAR(DADOS::A(f), s.x[f - 1], 1e-10) << f;
        // The plots are registered in the order of the list.
        for (int p = 1; p <= 6; ++p) {
            ASSERT_EQ(PARCELAS::PARCELAID(rt::codigo(kParcelasCodigos[p - 1])), p);
            EXPECT_NEAR(DADOS::C(p), s.x[2 + p], 1e-10) << p;
        }

        // Kept from the main run; the dominance proportion cleared.
        EXPECT_EQ(DADOS::B(1), B[0]);
        EXPECT_EQ(DADOS::B(2), B[1]);
        EXPECT_EQ(SOLUCAO::MEDIAGERAL, media);
        EXPECT_EQ(SOLUCAO::DEVIANCIA, deviancia);
        EXPECT_EQ(SOLUCAO::VARRESIDUAL, ve);
        EXPECT_EQ(SOLUCAO::VARA, c.VARA);
        EXPECT_EQ(PARAMETROS::H2GDADO, 0.0);
        for (int i = 1; i <= CONSTANTES::NINDIVIDUOS; ++i) EXPECT_EQ(INDIVIDUOS::INDIVIDUODEV(i), dev[i - 1]);

        // Residuals of the new solution; Log L with the overall residual
        // variance: -(y'e/Ve + ln|C| + sum n ln V + (N - NB - counted) ln Ve) / 2.
        double S = 0.0;
        std::vector<double> e;
        for (int i = 1; i <= CONSTANTES::NINDIVIDUOS; ++i) {
            const double r = INDIVIDUOS::INDIVIDUODIAMETRO(i) - B[INDIVIDUOS::INDIVIDUOBLOCO(i) - 1] -
                             q * s.x[INDIVIDUOS::INDIVIDUOFAMILIA(i) - 1] - DADOS::C(INDIVIDUOS::INDIVIDUOPARCELA(i));
            e.push_back(r);
            S += r * INDIVIDUOS::INDIVIDUODIAMETRO(i);
            EXPECT_NEAR(INDIVIDUOS::INDIVIDUOVALOR(i), r, 1e-10);
        }
        int contados = 2 + 3;
        double X = S / ve + s.logdet + 3.0 * std::log(c.VARA);
        if (c.VARC > 0.0) {
            X += 6.0 * std::log(c.VARC);
            contados += 6;
        }
        X += (14 - contados) * std::log(ve);
        const auto dv = ex.arquivo("dados_Het_V01.Dev");
        ASSERT_EQ(dv.size(), 6u + 14u);
        EXPECT_NEAR(valorApos(dv, "Log Determinante;"), s.logdet, 1e-6);
        EXPECT_NEAR(valorApos(dv, "Log L;"), -0.5 * X, 1e-4);
        EXPECT_NEAR(valorApos(dv, "Desvios;"), S, 1e-4);
        EXPECT_NEAR(valorApos(dv, "Deviance;"), X, 1e-4);
        EXPECT_EQ(dv[2].size(), std::string("Log L;").size() + 10);  // F10.4, not the main file's F15.4
        EXPECT_EQ(dv[5], "Residuos ");
        EXPECT_EQ(dv[6], "1;F1;B1;P11;" + f104(e[0]));
        EXPECT_EQ(dv[19], "14;F3;B2;P32;" + f104(e[13]));

        // Effect file: units then plots, numbered 1 and 2, no blocks group.
        const auto ef = ex.arquivo("dados_Het_V01.Efe");
        std::vector<std::string> esperado = {"Efeito  1", "Codigo      Efeito", " "};
        for (int f = 1; f <= 3; ++f) esperado.push_back(rt::preencher(kFamilias[f - 1], 15) + " " + f104(s.x[f - 1]));
        esperado.insert(esperado.end(), {" ", "Efeito  2", "Codigo      Efeito", " "});
        for (int p = 1; p <= 6; ++p) esperado.push_back(rt::preencher(kParcelasCodigos[p - 1], 15) + " " + f104(s.x[2 + p]));
        esperado.push_back(" ");
        EXPECT_EQ(ef, esperado);
    }
}

// A store too small for the second system grows while it is assembled and
// factorised: the same solution as in a store of the usual size.
TEST_F(SolucaoHet, StoreTooSmallGrows) {
    std::vector<double> A, C;
    for (const bool pequena : {false, true}) {
        SCOPED_TRACE(pequena);
        apoio::reiniciarTudo();
        carregar(kParcelas);
        Execucao ex;
        rodarPrincipal(ex, 0.5, 4.0, 1);
        if (pequena) {
            CONSTANTES::MAXNAOZEROS = 3;
            FATORACAO::FATORACAOALOCAR();
        }
        SOLUCAO::VARA = 2.0;
        SOLUCAO::VARC = 0.5;
        for (int f = 1; f <= 3; ++f) SOLUCAO::VARFAM(f) = 1.0 + f;
        SOLUCAO::PROBLEMASOLUCAOHET(0.5, (ex / "dados_Het_V01.Dev").string(), (ex / "dados_Het_V01.Efe").string());
        if (pequena) {
            EXPECT_GT(CONSTANTES::MAXNAOZEROS, 3);
            for (int f = 1; f <= 3; ++f) EXPECT_EQ(DADOS::A(f), A[static_cast<std::size_t>(f - 1)]) << f;
            for (int p = 1; p <= 6; ++p) EXPECT_EQ(DADOS::C(p), C[static_cast<std::size_t>(p - 1)]) << p;
        } else {
            for (int f = 1; f <= 3; ++f) A.push_back(DADOS::A(f));
            for (int p = 1; p <= 6; ++p) C.push_back(DADOS::C(p));
        }
    }
}

// No plots: each unit's effect in closed form; a unit whose residual
// variance is 0, and a genetic component of 0, leave the units unshrunk.
TEST_F(SolucaoHet, WithoutPlotsInClosedForm) {
    std::vector<Registro> regs;
    for (const auto& r : kParcelas) regs.push_back({r.bloco, r.familia, "", r.y, r.codigo});
    struct Caso {
        const char* nome;
        double VARA;
        double varfam[3];
    };
    const Caso casos[] = {{"variancias distintas", 2.0, {3.0, 6.0, 1.5}},
                          {"uma unidade sem variancia residual", 2.0, {3.0, 0.0, 1.5}},
                          {"componente genetico nulo", 0.0, {3.0, 6.0, 1.5}}};
    const double q = 0.5;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        apoio::reiniciarTudo();
        carregar(regs);
        Execucao ex;
        rodarPrincipal(ex, q, 4.0, 19);
        SOLUCAO::VARA = c.VARA;
        SOLUCAO::VARC = 0.0;
        for (int f = 1; f <= 3; ++f) SOLUCAO::VARFAM(f) = c.varfam[f - 1];
        SOLUCAO::PROBLEMASOLUCAOHET(q, (ex / "dados_Het_V01.Dev").string(), (ex / "dados_Het_V01.Efe").string());
        const std::vector<double> d = corrigidas();
        for (int f = 1; f <= 3; ++f) {
            double soma = 0.0;
            int n = 0;
            for (int i = 1; i <= CONSTANTES::NINDIVIDUOS; ++i)
                if (INDIVIDUOS::INDIVIDUOFAMILIA(i) == f) soma += d[i - 1], ++n;
            const double esperado = q * soma / (q * q * n + razao(c.varfam[f - 1], c.VARA));
            EXPECT_NEAR(DADOS::A(f), esperado, 1e-12) << f;
        }
        // One group only in the effect file.
        const auto ef = ex.arquivo("dados_Het_V01.Efe");
        EXPECT_EQ(std::count(ef.begin(), ef.end(), "Codigo      Efeito"), 1);
    }
}

// Dominance: the dominance equations repeat the units' incidence, each with
// the ratio of its unit's residual variance to VARDOM, so A and D share each
// unit's effect in the proportion VARA : VARDOM, both shrunk; a unit without
// records gets 0 in both with no pivot trouble. Without a dominance
// component the dominance effects are held at 0 and A is the solution
// without them.
TEST_F(SolucaoHet, DominanceSharesEachUnitsEffectBetweenAAndD) {
    std::vector<Registro> regs;
    for (const auto& r : kParcelas) regs.push_back({r.bloco, r.familia, "", r.y, r.codigo});
    for (const double VARDOM : {1.0, 0.0}) {
        SCOPED_TRACE(VARDOM);
        apoio::reiniciarTudo();
        carregar(regs, {}, {"F0"});  // F0: a unit without records
        SOLUCAO::DOMINANCIA = true;
        Execucao ex;
        Parametros{'B', 0.4, 0.0, 0.0, 'P', 0.0, 10.0}.aplicar();
        PARAMETROS::H2GDADO = 0.6;
        ex.resolver(1.0, 1.0, 30);
        PARAMETROS::METODOANALISE = 'B';
        SOLUCAO::VARA = 2.0;
        SOLUCAO::VARDOM = VARDOM;
        const double varfam[4] = {4.0, 3.0, 6.0, 1.5};  // F0, F1, F2, F3
        for (int f = 1; f <= 4; ++f) SOLUCAO::VARFAM(f) = varfam[f - 1];
        SOLUCAO::PROBLEMASOLUCAOHET(1.0, (ex / "dados_Het_V01.Dev").string(), (ex / "dados_Het_V01.Efe").string());

        const std::vector<double> d = corrigidas();
        const char* const unidades[] = {"F0", "F1", "F2", "F3"};
        std::vector<Equacao> eq;
        for (int f = 0; f < 4; ++f) eq.push_back({coluna(regs, &Registro::familia, unidades[f], 1.0), varfam[f] / 2.0});
        if (VARDOM > 0.0)
            for (int f = 0; f < 4; ++f)
                eq.push_back({coluna(regs, &Registro::familia, unidades[f], 1.0), varfam[f] / VARDOM});
        const Densa s = resolverDensa(eq, d);
        for (int f = 1; f <= 4; ++f) {
            EXPECT_NEAR(DADOS::A(f), s.x[f - 1], 1e-10) << f;
            EXPECT_NEAR(DADOS::D(f), VARDOM > 0.0 ? s.x[3 + f] : 0.0, 1e-10) << f;
        }
        EXPECT_EQ(DADOS::A(1), 0.0);
        EXPECT_EQ(DADOS::D(1), 0.0);
        for (int f = 2; f <= 4; ++f) {
            double soma = 0.0;
            int n = 0;
            for (int i = 1; i <= CONSTANTES::NINDIVIDUOS; ++i)
                if (INDIVIDUOS::INDIVIDUOFAMILIA(i) == f) soma += d[i - 1], ++n;
            EXPECT_NE(DADOS::A(f), 0.0) << f;
            EXPECT_LT(std::fabs(DADOS::A(f) + DADOS::D(f)), std::fabs(soma / n)) << f;  // shrunk
            if (VARDOM > 0.0) {
                EXPECT_NE(DADOS::D(f), 0.0) << f;
                EXPECT_NEAR(DADOS::A(f) / DADOS::D(f), 2.0 / VARDOM, 1e-9) << f;
            }
        }
        // No pivot was replaced.
        EXPECT_EQ(ex.arquivo("dados.txt.Err"), std::vector<std::string>{});
    }
}

// A covariate: its equation couples with every unit and takes no ratio;
// the genotypic-value file of the run adds the new coefficient times the
// mean covariate to the general mean, and ranks the units with the
// heritability of their means from their own residual variances.
TEST_F(SolucaoHet, CovariateAndGenotypicValueFile) {
    std::vector<Registro> regs;
    for (const auto& r : kParcelas) regs.push_back({r.bloco, r.familia, "", r.y, r.codigo});
    carregar(regs);
    const double x[14] = {1.0, 2.0, 1.5, 3.0, 2.5, 0.5, 1.0, 2.0, 2.25, 3.5, 1.25, 0.75, 1.0, 2.0};
    for (int i = 1; i <= 14; ++i) INDIVIDUOS::INDIVIDUOFATOR7(i) = x[i - 1];
    CONSTANTES::NFATOR7 = 1;
    ARVORES::ARVOREMAXIMA = 2.0;
    const double q = 0.5;
    Execucao ex;
    rodarPrincipal(ex, q, 4.0, 19);
    SOLUCAO::VARA = 2.0;
    SOLUCAO::VARC = 0.25;
    const double varfam[3] = {3.0, 6.0, 1.5};
    for (int f = 1; f <= 3; ++f) SOLUCAO::VARFAM(f) = varfam[f - 1];
    SOLUCAO::PROBLEMASOLUCAOHET(q, (ex / "dados_Het_V01.Dev").string(), (ex / "dados_Het_V01.Efe").string());

    std::vector<Equacao> eq;
    for (int f = 0; f < 3; ++f) eq.push_back({coluna(regs, &Registro::familia, kFamilias[f], q), varfam[f] / 2.0});
    eq.push_back({std::vector<double>(x, x + 14), 0.0});
    const Densa s = resolverDensa(eq, corrigidas());
    for (int f = 1; f <= 3; ++f) EXPECT_NEAR(DADOS::A(f), s.x[f - 1], 1e-10) << f;
    EXPECT_NEAR(SOLUCAO::BETACOVARIAVEL, s.x[3], 1e-10);

    // The residual listed is the likelihood residual less beta x.
    const double beta = SOLUCAO::BETACOVARIAVEL;
    const double r1 = INDIVIDUOS::INDIVIDUODIAMETRO(1) - DADOS::B(1) - q * DADOS::A(1) - beta * x[0];
    EXPECT_NEAR(INDIVIDUOS::INDIVIDUOVALOR(1), r1, 1e-10);

    // <base>_Het_Vnn.Fam.
    ARQUIVOFAMILIAS::GRAVARHET((ex / "dados_Het_V01.Fam").string(), q, 4.0);
    double somaX = 0.0;
    for (double v : x) somaX += v;
    const double mu = SOLUCAO::MEDIAGERAL + beta * somaX / 14.0;
    const auto fam = ex.arquivo("dados_Het_V01.Fam");
    ASSERT_EQ(fam.size(), 3u + 3u + 3u);
    for (int f = 1; f <= 3; ++f) EXPECT_EQ(fam[f - 1], std::string(kFamilias[f - 1]) + "      " + f104(DADOS::A(f) + mu));
    EXPECT_EQ(fam[3], " ");
    EXPECT_EQ(fam[4], " ");
    EXPECT_EQ(fam[5], "  Ordem Genotipo         VG      LIIC      LSIC h2FamMed");
    std::vector<int> ordem = {1, 2, 3};
    std::stable_sort(ordem.begin(), ordem.end(), [](int a, int b) { return DADOS::A(a) > DADOS::A(b); });
    const double nb = 2.0, n = 2.0, D = 4.0, z = static_cast<double>(1.96f);
    for (int r = 0; r < 3; ++r) {
        const int f = ordem[static_cast<std::size_t>(r)];
        const double h2mp = (2.0 / D) / (2.0 / D + 0.25 / nb + varfam[f - 1] / (n * nb));
        const double sd = std::sqrt((1.0 - h2mp) * 2.0 / D);
        const double vg = q * DADOS::A(f) + mu;
        char linha[128];
        std::snprintf(linha, sizeof linha, "%7d %-8s %10.4f%10.4f%10.4f%10.4f", r + 1, kFamilias[f - 1], vg,
                      vg - z * sd, vg + z * sd, h2mp);
        EXPECT_EQ(fam[static_cast<std::size_t>(6 + r)], linha);
    }
}

// Unit-by-location cells share one ratio, the main run's LAMBDAT, and take
// none when VART is 0; the effect file lists them location by location in
// cell order, each cell naming its own unit.
TEST_F(SolucaoHet, CellsTakeTheCommonRatio) {
    // At L1 unit F2 comes first, so its cell is number 1 there.
    std::vector<Registro> regs = {
        {"B1", "F2", "", 14.0, "1"}, {"B1", "F1", "", 10.0, "2"}, {"B1", "F1", "", 11.5, "3"},
        {"B2", "F2", "", 15.5, "4"}, {"B2", "F1", "", 12.0, "5"}, {"B3", "F1", "", 9.0, "6"},
        {"B3", "F2", "", 12.5, "7"}, {"B4", "F1", "", 8.75, "8"}, {"B4", "F2", "", 13.0, "9"}};
    for (int i = 0; i < 9; ++i) regs[static_cast<std::size_t>(i)].local = i < 5 ? "L1" : "L2";
    for (const double VART : {0.75, 0.0}) {
        SCOPED_TRACE(VART);
        apoio::reiniciarTudo();
        carregar(regs);
        Execucao ex;
        Parametros{'B', 0.4, 0.0, 0.0, 'P', 0.0, 10.0}.aplicar();
        PARAMETROS::C23DADO = 0.1;
        ex.resolver(1.0, 1.0, 2);
        PARAMETROS::METODOANALISE = 'B';
        const double lambdaT = SOLUCAO::LAMBDAT;
        ASSERT_GT(lambdaT, 0.0);
        SOLUCAO::VARA = 2.0;
        SOLUCAO::VART = VART;
        const double varfam[2] = {3.0, 5.0};
        for (int f = 1; f <= 2; ++f) SOLUCAO::VARFAM(f) = varfam[f - 1];
        SOLUCAO::PROBLEMASOLUCAOHET(1.0, (ex / "dados_Het_V01.Dev").string(), (ex / "dados_Het_V01.Efe").string());
        EXPECT_EQ(SOLUCAO::LAMBDAT, VART == 0.0 ? 0.0 : lambdaT);

        // Units F1, F2, then the cells (L1,F2), (L1,F1), (L2,F1), (L2,F2).
        std::vector<Equacao> eq;
        const int f1 = FAMILIAS::FAMILIAID(rt::codigo("F1")), f2 = FAMILIAS::FAMILIAID(rt::codigo("F2"));
        const char* unidade[3] = {"", "", ""};
        unidade[f1] = "F1";
        unidade[f2] = "F2";
        for (int f = 1; f <= 2; ++f) eq.push_back({coluna(regs, &Registro::familia, unidade[f], 1.0), varfam[f - 1] / 2.0});
        struct Celula {
            const char* local;
            const char* unidade;
        };
        const Celula celulas[] = {{"L1", "F2"}, {"L1", "F1"}, {"L2", "F1"}, {"L2", "F2"}};
        for (const Celula& c : celulas) {
            std::vector<double> k;
            for (const auto& r : regs) k.push_back(r.local == c.local && r.familia == c.unidade ? 1.0 : 0.0);
            eq.push_back({k, VART == 0.0 ? 0.0 : lambdaT});
        }
        const Densa s = resolverDensa(eq, corrigidas());
        for (int f = 1; f <= 2; ++f) EXPECT_NEAR(DADOS::A(f), s.x[f - 1], 1e-10) << f;
        std::vector<std::string> linhasCelulas;
        for (int k = 0; k < 4; ++k) {
            const int l = LOCAIS::LOCALID(rt::codigo(celulas[k].local));
            const int f = FAMILIAS::FAMILIAID(rt::codigo(celulas[k].unidade));
            const int cel = LOCAIS::LOCALFAMILIAINI(l) + FAMILIAS::FAMILIALOCAL(f, l);
            EXPECT_EQ(cel, k + 1);
            EXPECT_NEAR(DADOS::T(cel), s.x[static_cast<std::size_t>(2 + k)], 1e-10) << k;
            linhasCelulas.push_back(rt::preencher(celulas[k].local, 15) + " " + rt::preencher(celulas[k].unidade, 15) +
                                    " " + f104(s.x[static_cast<std::size_t>(2 + k)]));
        }
        const auto ef = ex.arquivo("dados_Het_V01.Efe");
        ASSERT_GE(ef.size(), 5u);
        EXPECT_EQ(std::vector<std::string>(ef.end() - 5, ef.end() - 1), linhasCelulas);
        EXPECT_EQ(std::count(ef.begin(), ef.end(), "Codigo      Efeito"), 2);
    }
}

// After more than 5000 REML iterations the .Het file ends with a warning
// line, after the second report when there is one (the report closes the
// unit, which is opened again to append), else after the per-genotype table.
TEST_F(SolucaoHet, IterationWarningAtTheEndOfTheHetFile) {
    struct Caso {
        int modelo;  // 1: a report; 126: none
        int iteracoes;
        bool aviso;
    };
    const Caso casos[] = {{1, 5000, false}, {1, 5001, true}, {126, 5001, true}};
    const std::string texto = "***** Número de Iterações maior que 5000";
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.modelo) + " " + std::to_string(c.iteracoes));
        apoio::reiniciarTudo();
        std::vector<Registro> regs = kParcelas;
        for (std::size_t i = 0; i < regs.size(); ++i) regs[i].arvore = static_cast<int>(i % 3) + 1;
        carregar(regs);
        ARVORES::ARVOREMAXIMA = 3.0;
        Execucao ex;
        const double q = c.modelo == 1 ? 0.5 : 1.0, D = c.modelo == 1 ? 4.0 : 1.0;
        Parametros{'B', 0.4, 0.1, 0.0, 'P', 0.0, 10.0}.aplicar();
        ex.resolver(q, D, c.modelo);
        PARAMETROS::ARQNOME = (ex / "dados.txt").string();
        PARAMETROS::ORDEMVARIAVEL = 1;
        PARAMETROS::ARQHETNOME = (ex / "dados_V01.Het").string();
        PARAMETROS::ARQRELNOME = (ex / "dados_V01.Fam").string();
        CONSTANTES::NITERACOESTOTAL = c.iteracoes;
        BLUP_HET::BLUPHET(static_cast<rt::Inteiro2>(c.modelo), Execucao::HET, q, D, PARAMETROS::ARQNOME,
                          PARAMETROS::ARQRELNOME);
        EXPECT_EQ(rt::unitIsOpen(Execucao::HET), c.modelo == 126);
        const auto het = ex.arquivo("dados_V01.Het");
        const auto fim = std::find(het.begin(), het.end(), texto);
        EXPECT_EQ(fim != het.end(), c.aviso);
        if (c.aviso) {
            ASSERT_GE(het.size(), 5u);
            EXPECT_EQ(std::vector<std::string>(het.end() - 5, het.end()),
                      (std::vector<std::string>{"", "", texto, "", ""}));
        }
        const bool relatorio = std::find(het.begin(), het.end(), "Seleção com Sobreposição de Gerações") != het.end();
        EXPECT_EQ(relatorio, c.modelo == 1);
        EXPECT_EQ(BLUP_HET::ARQFAMHETNOME, (ex / "dados_Het_V01.Fam").string());
        EXPECT_EQ(ex.arquivo("dados_Het_V01.Fam").size(), 3u + 3u + 3u);
        EXPECT_EQ(PARAMETROS::METODOANALISE, 'B');
        EXPECT_EQ(CONSTANTES::MODOBLUPHET, 1);
    }
}

}  // namespace
}  // namespace reml
