// The threshold model for 0/1 data (model 183): the latent-scale step
// between the weighted passes, the run control's outer loop driven by
// scripted passes, the weighted solution against the unweighted one and
// against a dense weighted solve, and whole runs of a small 0/1 trial.
#include <cstdio>
#include <limits>

#include "dados/EntradaDados.h"
#include "models/Solucao183.h"
#include "test_reml_apoio.h"
#include "test_runcontrol_apoio.h"

namespace reml {
namespace {

using SOLUCAO183::S1;
using SOLUCAO183::Y1;

// ---------------------------------------------------------------------------
// The latent-scale step.

class Solucao183 : public apoio::TesteLimpo {};

TEST_F(Solucao183, ProbabilityIsKeptOffZeroAndOne) {
    const double eps = std::numeric_limits<double>::epsilon();
    const double inf = std::numeric_limits<double>::infinity();
    struct Caso {
        double eta;
        double u;  // exp(eta) / (exp(eta) + 1), or the bound it is kept at
    };
    const Caso casos[] = {
        {0.0, 0.5},
        {std::log(3.0), 0.75},
        {-std::log(3.0), 0.25},
        {40.0, 1.0 - eps},    // e^40 / (e^40 + 1) rounds to 1
        {800.0, 1.0 - eps},   // e^800 overflows
        {inf, 1.0 - eps},
        {-800.0, eps},        // e^-800 is 0
        {-inf, eps},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.eta);
        const double u = SOLUCAO183::probabilidade(c.eta);
        EXPECT_NEAR(u, c.u, 4e-16);
        // The weight of such a record is not 0, its working value finite, in
        // double and in the assembly's single precision.
        for (double y : {0.0, 1.0}) {
            const double passo = (y - u) / (u * (1.0 - u));
            EXPECT_GT(u * (1.0 - u), 0.0);
            EXPECT_TRUE(std::isfinite(passo));
            EXPECT_TRUE(std::isfinite(static_cast<float>(passo)));
        }
    }
    EXPECT_TRUE(std::isnan(SOLUCAO183::probabilidade(std::nan(""))));
}

// Three records of two units in one block, with the solution's residuals
// and the weights set by hand. The units' codes agree in their first seven
// characters; the records' codes fill the whole 15.
void carregarTres() {
    carregar({{"B1", "FAMILIA01", "", 1.0, "PLANTA-00000001"},
              {"B1", "FAMILIA02", "", 0.0, "PLANTA-00000002"},
              {"B1", "FAMILIA01", "", 1.0, "PLANTA-00000003"}});
    S1.allocate(CONSTANTES::MAXINDIVIDUOS);
    Y1.allocate(CONSTANTES::MAXINDIVIDUOS);
    DADOS::A(1) = 0.2;
    DADOS::A(2) = -0.1;
    SOLUCAO::VARA = 0.5;
    SOLUCAO::VARC = 0.25;
    SOLUCAO::VARRESIDUAL = 2.0;
    SOLUCAO::MEDIAGERAL = 0.4;
    SOLUCAO183::H2RAZAO183 = 0.3;
    PARAMETROS::C2DADO = 0.05;
    PARAMETROS::METODOANALISE = 'R';
    // Record 1: y - dev = 0, so eta = 0; record 2: y - dev = 4 ln 3 with
    // the weight 1/4, so eta = ln 3; record 3 as in the first call: y the
    // observation, dev the observation less its fitted effects (0.35), the
    // weight m(1 - m).
    DADOS::Y(1) = 1.0f;
    INDIVIDUOS::INDIVIDUODEV(1) = 1.0;
    S1(1) = 0.25;
    DADOS::Y(2) = 0.5f;
    INDIVIDUOS::INDIVIDUODEV(2) = 0.5 - 4.0 * std::log(3.0);
    S1(2) = 0.25;
    DADOS::Y(3) = 1.0f;
    INDIVIDUOS::INDIVIDUODEV(3) = 1.0 - 0.35;  // fitted effects 0.35
    S1(3) = 0.4 * 0.6;
}

TEST_F(Solucao183, StepOfEveryRecordFromTheLastSolution) {
    carregarTres();
    SOLUCAO183::RESOLVER183(rt::CONSOLE_OUT, false);
    // The ratios as they stood, saved for the loop's test.
    EXPECT_EQ(SOLUCAO183::H2ANTERIOR183, 0.3);
    EXPECT_EQ(SOLUCAO183::C2ANTERIOR183, 0.05);
    // Ve with 3.29 in single precision.
    const double VE = 3.2899999618530273 * 2.0;
    EXPECT_EQ(SOLUCAO183::VARTOTAL183, 0.75 + VE);
    const double r = 0.5 / VE;
    EXPECT_EQ(SOLUCAO183::RAZAOVAVE183, r);
    struct Esperado {
        double y1, s1;
    };
    const double ln3 = std::log(3.0);
    const double eta3 = 0.35 * 0.24;  // fitted effects times m(1 - m)
    const double u3 = std::exp(eta3) / (std::exp(eta3) + 1.0);
    const Esperado e[] = {
        // eta 0: the largest weight, 1/4; y* = 0 + (1 - 1/2) / (1/4).
        {2.0, 0.25},
        // eta ln 3: u = 3/4, s = 3/16, y* = ln 3 + (0 - 3/4) / (3/16).
        {ln3 - 4.0, 0.1875},
        {eta3 + (1.0 - u3) / (u3 * (1.0 - u3)), u3 * (1.0 - u3)},
    };
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        const Esperado& x = e[i - 1];
        EXPECT_NEAR(Y1(i), x.y1, 1e-14);
        EXPECT_NEAR(S1(i), x.s1, 1e-15);
    }
    // Slots after the records are not touched.
    EXPECT_EQ(Y1(4), 0.0);
    EXPECT_EQ(S1(4), 0.0);
}

TEST_F(Solucao183, GivenPassKeepsTheRatioOfTheLastReml) {
    carregarTres();
    SOLUCAO183::RESOLVER183(rt::CONSOLE_OUT, false);
    const double r = SOLUCAO183::RAZAOVAVE183;
    SOLUCAO::VARA = 3.0;
    PARAMETROS::METODOANALISE = 'B';
    SOLUCAO183::RESOLVER183(rt::CONSOLE_OUT, false);
    EXPECT_EQ(SOLUCAO183::RAZAOVAVE183, r);
    EXPECT_EQ(SOLUCAO183::VARTOTAL183, 3.25 + 3.2899999618530273 * 2.0);
}

TEST_F(Solucao183, FinalCallWritesTheReport) {
    Execucao ex;
    carregarTres();
    // The final call takes the step from the weights of a pass: record 1's
    // eta is 0 again, and record 3 is given the same as record 1.
    DADOS::Y(3) = 1.0f;
    INDIVIDUOS::INDIVIDUODEV(3) = 1.0;
    S1(3) = 0.25;
    rt::openUnit(96, (ex / "rel.txt").string(), rt::Abertura::Replace);
    SOLUCAO183::RESOLVER183(96, true);
    rt::closeUnit(96);
    const auto linhas = apoio::linhasDoArquivo(ex / "rel.txt");
    const double VE = 3.2899999618530273 * 2.0;
    const double vf = 0.75 + VE;
    const std::pair<const char*, double> valores[] = {
        {"   Va          = ", 0.5},      {"   V1          = ", 0.25},     {"   Ve          = ", VE},
        {"   Vf          = ", vf},       {"   h2a         = ", 0.5 / vf}, {"   c2          = ", 0.25 / vf},
        {"   Média geral = ", 0.4}};
    for (const auto& [rotulo, v] : valores) EXPECT_NEAR(apoio::valorDoRotulo(linhas, rotulo), v, 5e-7) << rotulo;
    EXPECT_EQ(apoio::acharRotulo(linhas, "   h2          = "), -1);  // never the given-proportion lines
    // Members ranked by a: FAMILIA01 (0.2) before FAMILIA02 (-0.1), both
    // shown by their first seven characters; Ganho the running mean.
    const auto ranking = apoio::linhasDaTabela(linhas, "Seleção de Indivíduos");
    ASSERT_EQ(ranking.size(), 2u);
    EXPECT_EQ(ranking[0], "      1 FAMILIA     0.2000     0.6000     0.2000     0.6000");
    EXPECT_EQ(ranking[1], "      2 FAMILIA    -0.1000     0.3000     0.0500     0.4500");
    // One row per record, numbered in record order, its code whole.
    const auto conv = apoio::linhasDaTabela(linhas, "Convergência: Variável de Trabalho (y)");
    ASSERT_EQ(conv.size(), 3u);
    const double r = 0.5 / VE;
    auto linha = [](int i, const char* codigo, double y, double u, double y1, double s, double a1, double a3) {
        char b[200];
        std::snprintf(b, sizeof b, "%10d %-15s %15.6f %15.6f %15.6f %15.6f %15.6f %15.6f", i, codigo, y, u, y1, s, a1,
                      a3);
        return std::string(b);
    };
    // Record 1: eta 0, u 1/2, y* 2, s 1/4, d = dev - y + y* = 2.
    EXPECT_EQ(conv[0], linha(1, "PLANTA-00000001", 1.0, 0.5, 2.0, 0.25, 2.0 * r + 0.2, 6.0 * r + 0.2));
    // Record 2: d = dev - 0 + y* = (0.5 - 4 ln 3) + (ln 3 - 4).
    const double d2 = 0.5 - 3.0 * std::log(3.0) - 4.0;
    EXPECT_EQ(conv[1], linha(2, "PLANTA-00000002", 0.5, 0.75, std::log(3.0) - 4.0, 0.1875, r * d2 - 0.1, 3.0 * r * d2 - 0.1));
    EXPECT_EQ(conv[2], linha(3, "PLANTA-00000003", 1.0, 0.5, 2.0, 0.25, 2.0 * r + 0.2, 6.0 * r + 0.2));
    // The headings as the layouts give them.
    const int t = apoio::acharRotulo(linhas, "Convergência:");
    ASSERT_GT(t, 0);
    EXPECT_EQ(linhas[static_cast<std::size_t>(t)],
              "Convergência: Variável de Trabalho (y) e Variância Residual na Escala Latente (s)");
    EXPECT_EQ(linhas[static_cast<std::size_t>(t) + 3],
              "  Ordem  Individuo                   y               u               y*              s"
              "               a-indIG         a-indMI");
}

// ---------------------------------------------------------------------------
// The outer loop, driven by scripted passes.

class LacoExterno : public apoio::TesteLimpo {};

// Each REML pass gives the next pair (h2, c2) of its script (from its start
// again once it runs out), as VARA and VARC with a total of 1; a 'B' pass
// changes no component. The events of the loop are written as a string:
// "R"/"B" a solution in that mode, "p" a step, "S" the summary, "F" the
// final step.
struct Roteiro {
    std::vector<std::pair<double, double>> razoes;
    std::set<std::size_t> naoConvergem;  // the REML passes (1, 2, ...) that end without converging
    std::size_t proxima = 0;
    std::string eventos;
    TAVORAM::FimLaco resumido = TAVORAM::FimLaco::Convergiu;

    TAVORAM::PassosLaco passos() {
        TAVORAM::PassosLaco p;
        p.solucao = [this] {
            eventos += PARAMETROS::METODOANALISE;
            if (PARAMETROS::METODOANALISE != 'R') return;
            const auto [h, c] = razoes[proxima % razoes.size()];
            ++proxima;
            SOLUCAO::NAOCONVERGIU = naoConvergem.count(proxima) == 1;
            SOLUCAO::VARA = h;
            SOLUCAO::VARC = c;
            // A pair whose total is 0 gives no ratio at all.
            total = std::isnan(h) ? 0.0 : 1.0;
            if (std::isnan(h)) SOLUCAO::VARA = SOLUCAO::VARC = 0.0;
        };
        p.passo = [this](bool final) {
            // What the model's step does for the loop.
            SOLUCAO183::H2ANTERIOR183 = SOLUCAO183::H2RAZAO183;
            SOLUCAO183::C2ANTERIOR183 = PARAMETROS::C2DADO;
            SOLUCAO183::VARTOTAL183 = total;
            eventos += final ? "F" : "p";
        };
        p.resumo = [this](TAVORAM::FimLaco fim) {
            resumido = fim;
            eventos += "S";
        };
        return p;
    }
    double total = 1.0;
};

TEST_F(LacoExterno, CyclesAndTheirEnd) {
    using F = TAVORAM::FimLaco;
    struct Caso {
        const char* nome;
        double tolerancia;
        std::vector<std::pair<double, double>> razoes;
        std::string eventos;
        int ciclos;
        F fim;
    };
    // One cycle: "RpRpRp"; a cycle that goes on adds "Bp". Before the loop
    // one step, after it the last REML pass, the summary, the final step.
    const std::string ciclo = "RpRpRp";
    std::string dez = "p";
    for (int k = 1; k <= 10; ++k) dez += ciclo + (k < 10 ? "Bp" : "");
    const double nan = std::nan("");
    const Caso casos[] = {
        {"ratios settle within the first cycle", 1e-3, {{0.3, 0.1}, {0.31, 0.11}, {0.3105, 0.1105}},
         "p" + ciclo + "RSF", 1, F::Convergiu},
        // h2 moves by 0.1 a pass, c2 stays: one ratio within the tolerance ends it.
        {"either ratio within the tolerance ends the loop", 1e-3, {{0.1, 0.2}, {0.2, 0.2}, {0.3, 0.2}, {0.4, 0.2}},
         "p" + ciclo + "RSF", 1, F::Convergiu},
        // Both move until the ninth pass: the third cycle's third pass settles.
        {"ratios settle in the third cycle", 1e-3,
         {{0.1, 0.1}, {0.2, 0.2}, {0.1, 0.1}, {0.2, 0.2}, {0.1, 0.1}, {0.2, 0.2}, {0.1, 0.1}, {0.2, 0.2},
          {0.2, 0.2}},
         "p" + ciclo + "Bp" + ciclo + "Bp" + ciclo + "RSF", 3, F::Convergiu},
        {"ratios that never settle: ten cycles, nine given passes", 1e-3, {{0.1, 0.1}, {0.2, 0.2}, {0.1, 0.1},
                                                                           {0.2, 0.2}},
         dez + "RSF", 10, F::LimiteCiclos},
        // A tolerance of 1 (given proportions read) takes every change.
        {"a tolerance of 1 ends the first cycle", 1.0, {{0.1, 0.1}, {0.9, 0.05}}, "p" + ciclo + "RSF", 1,
         F::Convergiu},
        // The second pass has no ratio: the loop ends there.
        {"a ratio that is not a number ends the loop", 1e-3, {{0.1, 0.1}, {nan, nan}}, "pRpRpRSF", 1,
         F::ValorNaoFinito},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        apoio::reiniciarTudo();
        CONSTANTES::MAXINDIVIDUOS = 10;
        PARAMETROS::TAXAERRO = c.tolerancia;
        PARAMETROS::METODOANALISE = 'B';
        PARAMETROS::H2DADO = 0.25;
        PARAMETROS::C2DADO = 0.125;
        Roteiro r;
        r.razoes = c.razoes;
        const F fim = TAVORAM::lacoExterno(r.passos());
        EXPECT_EQ(r.eventos, c.eventos);
        EXPECT_EQ(fim, c.fim);
        EXPECT_EQ(r.resumido, c.fim);
        EXPECT_EQ(TAVORAM::CICLO183, -c.ciclos);
        EXPECT_EQ(PARAMETROS::METODOANALISE, 'R');
        EXPECT_EQ(TAVORAM::avisoLacoNaoConvergiu(fim).empty(), c.fim == F::Convergiu);
        // At most 41 steps and 40 solutions in the loop.
        EXPECT_LE(std::count(r.eventos.begin(), r.eventos.end(), 'p') + 1, 41);
    }
}

// A REML pass that ends without converging leaves ratios that are no
// estimates: whichever pass it is (the ordinary solution, one inside a
// cycle, the last), the loop runs as before but ends as not converged,
// naming the first such pass.
TEST_F(LacoExterno, APassThatDoesNotConvergeMakesTheLoopNotConverged) {
    using F = TAVORAM::FimLaco;
    const std::vector<std::pair<double, double>> razoes = {{0.3, 0.1}, {0.31, 0.11}, {0.3105, 0.1105}};
    // Pass 1 is the ordinary solution the loop starts from, 2 to 5 the
    // loop's: the script's passes are numbered from 1.
    struct Caso {
        bool ordinaria;
        std::set<std::size_t> naoConvergem;
        F fim;
        int passagem;
    } casos[] = {{false, {}, F::Convergiu, 0},          {false, {2}, F::PassagemNaoConvergiu, 3},
                 {false, {4}, F::PassagemNaoConvergiu, 5}, {false, {1, 3}, F::PassagemNaoConvergiu, 2},
                 {true, {}, F::PassagemNaoConvergiu, 1}};
    for (const Caso& c : casos) {
        apoio::reiniciarTudo();
        SOLUCAO::NAOCONVERGIU = c.ordinaria;
        CONSTANTES::MAXINDIVIDUOS = 10;
        PARAMETROS::TAXAERRO = 1e-3;
        PARAMETROS::H2DADO = 0.25;
        PARAMETROS::C2DADO = 0.125;
        Roteiro r;
        r.razoes = razoes;
        r.naoConvergem = c.naoConvergem;
        EXPECT_EQ(TAVORAM::lacoExterno(r.passos()), c.fim);
        EXPECT_EQ(r.eventos, "pRpRpRpRSF");  // the loop itself runs as when every pass converges
        EXPECT_EQ(r.resumido, c.fim);
        EXPECT_EQ(TAVORAM::PASSAGEMNAOCONVERGIU183, c.passagem);
        if (c.passagem > 0) {
            EXPECT_NE(TAVORAM::avisoLacoNaoConvergiu(c.fim).find("a passagem REML " + std::to_string(c.passagem) +
                                                                 " não convergiu"),
                      std::string::npos);
        }
    }
}

TEST_F(LacoExterno, NonFiniteRatioLeavesTheProportionsThePassStartedFrom) {
    Roteiro r;
    r.razoes = {{0.1, 0.1}, {std::nan(""), 0.0}};
    CONSTANTES::MAXINDIVIDUOS = 4;
    PARAMETROS::TAXAERRO = 1e-3;
    PARAMETROS::H2DADO = 0.25;
    PARAMETROS::C2DADO = 0.125;
    // The proportions each solution starts from; a REML pass leaves H2DADO
    // at its estimate (0.3 in the first pass, no number in the second).
    std::vector<std::pair<double, double>> inicio;
    TAVORAM::PassosLaco p = r.passos();
    auto solucao = p.solucao;
    p.solucao = [&] {
        inicio.push_back({PARAMETROS::H2DADO, PARAMETROS::C2DADO});
        solucao();
        PARAMETROS::H2DADO = r.proxima == 1 ? 0.3 : std::nan("");
    };
    EXPECT_EQ(TAVORAM::lacoExterno(p), TAVORAM::FimLaco::ValorNaoFinito);
    ASSERT_EQ(inicio.size(), 3u);
    // The second pass started from 0.3 and VARC / VARTOTAL183 of the first;
    // so does the last.
    EXPECT_EQ(inicio[1], std::make_pair(0.3, 0.1));
    EXPECT_EQ(inicio[2], std::make_pair(0.3, 0.1));
    EXPECT_NE(TAVORAM::avisoLacoNaoConvergiu(TAVORAM::FimLaco::ValorNaoFinito).find("ciclo 1 "), std::string::npos);
}

TEST_F(LacoExterno, StartWeightsFillEverySlotOfALargeTrial) {
    // More slots than a 16-bit counter reaches.
    CONSTANTES::MAXINDIVIDUOS = 40000;
    SOLUCAO::MEDIAGERAL = 0.25;
    PARAMETROS::TAXAERRO = 1.0;
    Roteiro r;
    r.razoes = {{0.1, 0.1}};
    TAVORAM::PassosLaco p = r.passos();
    bool conferido = false;
    auto passo = p.passo;
    p.passo = [&](bool final) {
        if (!conferido) {
            conferido = true;
            EXPECT_EQ(S1.hi(), 40000);
            EXPECT_EQ(Y1.hi(), 40000);
            for (long i : {1L, 32767L, 32768L, 40000L}) EXPECT_EQ(S1(i), 0.1875) << i;
        }
        passo(final);
    };
    TAVORAM::lacoExterno(p);
    EXPECT_TRUE(conferido);
}

// ---------------------------------------------------------------------------
// The weighted solution.

class Ponderada183 : public apoio::TesteLimpo {};

// Records of six units in three blocks and two plots a block, each unit
// with an effect of its own; values in quarters, exact in single precision.
std::vector<Registro> ensaioPonderado() {
    std::vector<Registro> r;
    Gerador g(183);
    int k = 0;
    for (int b = 1; b <= 3; ++b)
        for (int u = 1; u <= 6; ++u)
            for (int t = 0; t < 3; ++t) {
                ++k;
                r.push_back({"B" + std::to_string(b), "U" + std::to_string(u),
                             "B" + std::to_string(b) + "P" + std::to_string(u % 2), g.quartos(10.0 + u, 3.0),
                             "R" + std::to_string(k)});
            }
    return r;
}

TEST_F(Ponderada183, UnitWeightsAndTheObservationsGiveTheUnweightedSolution) {
    for (char metodo : {'R', 'B'}) {
        SCOPED_TRACE(metodo);
        struct Solucao {
            std::vector<double> b, a, c;
            double va, vc, ve, dev;
        };
        auto resolver = [&](SOLUCAO::Passagem passagem) {
            apoio::reiniciarTudo();
            Execucao ex;
            carregar(ensaioPonderado());
            Parametros{metodo, 0.3, 0.1, 1e-9, 'P', 0.0, 0.25}.aplicar();
            S1.allocate(CONSTANTES::MAXINDIVIDUOS);
            Y1.allocate(CONSTANTES::MAXINDIVIDUOS);
            for (int i = 1; i <= CONSTANTES::NINDIVIDUOS; ++i) {
                S1(i) = 1.0;
                Y1(i) = INDIVIDUOS::INDIVIDUODIAMETRO(i);
            }
            DESPACHO::solucaoPreparar(183);
            // The ordinary call first: the weighted one keeps its per-unit arrays.
            SOLUCAO::PROBLEMASOLUCAO(1.0, 1.0, Execucao::HET, (ex / "d.Dev").string(), (ex / "d.Efe").string(),
                                     SOLUCAO::Passagem::Ordinaria);
            if (passagem == SOLUCAO::Passagem::Ponderada183) {
                Parametros{metodo, 0.3, 0.1, 1e-9, 'P', 0.0, 0.25}.aplicar();
                SOLUCAO::PROBLEMASOLUCAO(1.0, 1.0, Execucao::HET, (ex / "d.Dev").string(), (ex / "d.Efe").string(),
                                         passagem);
            }
            Solucao s;
            for (int j = 1; j <= CONSTANTES::NBLOCOS; ++j) s.b.push_back(DADOS::B(j));
            for (int j = 1; j <= CONSTANTES::NFAMILIAS; ++j) s.a.push_back(DADOS::A(j));
            for (int j = 1; j <= CONSTANTES::NPARCELAS; ++j) s.c.push_back(DADOS::C(j));
            s.va = SOLUCAO::VARA;
            s.vc = SOLUCAO::VARC;
            s.ve = SOLUCAO::VARRESIDUAL;
            s.dev = SOLUCAO::DEVIANCIA;
            return s;
        };
        const Solucao o = resolver(SOLUCAO::Passagem::Ordinaria);
        const Solucao p = resolver(SOLUCAO::Passagem::Ponderada183);
        ASSERT_EQ(o.a.size(), 6u);
        auto iguais = [](const std::vector<double>& x, const std::vector<double>& y) {
            ASSERT_EQ(x.size(), y.size());
            for (std::size_t k = 0; k < x.size(); ++k) EXPECT_NEAR(x[k], y[k], 1e-12) << k;
        };
        iguais(o.b, p.b);
        iguais(o.a, p.a);
        iguais(o.c, p.c);
        EXPECT_NEAR(o.va, p.va, 1e-12);
        EXPECT_NEAR(o.vc, p.vc, 1e-12);
        EXPECT_NEAR(o.ve, p.ve, 1e-12);
        if (metodo == 'R') {
            EXPECT_NEAR(o.dev, p.dev, 1e-9);
        }
        EXPECT_GT(o.va, 0.0);
    }
}

TEST_F(Ponderada183, GivenWeightsEqualADenseWeightedSolve) {
    // Members S, D (no records), E, O1 and O2 (full sibs of S x D) and G
    // (O1 x E); records of O1, O2, G, E in two blocks, a second random
    // factor in the plot column. Every parent known or none, so A and its
    // inverse are exact.
    Execucao ex;
    const std::string dados =
        "Ind Unid Bloco Parc Arvore Y\n"
        "i1 O1 B1 P1 1 1\ni2 O2 B1 P1 1 0\ni3 G B1 P2 1 1\ni4 E B1 P2 1 0\n"
        "i5 O1 B2 P3 1 0\ni6 O2 B2 P3 1 1\ni7 G B2 P1 1 1\ni8 E B2 P1 1 1\n";
    std::ofstream(ex / "dados.txt", std::ios::binary) << dados;
    std::ofstream(ex / "ped.txt", std::ios::binary) << "Ind Pai Mae\nO1 S D\nO2 S D\nG O1 E\nE 0 0\n";
    PARAMETROS::NUMVARIAVEIS = 1;
    PARAMETROS::ORDEMVARIAVEL = 1;
    PARAMETROS::CONSIDERARZEROS = 'S';
    PARAMETROS::ARQPEDIGREE = (ex / "ped.txt").string();
    DESPACHO::solucaoPreparar(183);
    ENTRADADADOS::DADOS3((ex / "dados.txt").string());
    DADOS::ALOCARLOCAISFAMILIAS();
    FATORACAO::FATORACAOALOCAR();
    SOLUCAO::MATRIZESAEDZERAR();
    DESPACHO::PASSOSPEDIGREE(183);
    ASSERT_EQ(CONSTANTES::NFAMILIAS, 6);
    const int n = CONSTANTES::NINDIVIDUOS;
    ASSERT_EQ(n, 8);
    // Weights and working values of a pass (y1 not exact in single precision).
    S1.allocate(CONSTANTES::MAXINDIVIDUOS);
    Y1.allocate(CONSTANTES::MAXINDIVIDUOS);
    // Weights in sixty-fourths: their sums in the single-precision counts are exact.
    const double w[] = {0.25, 0.1875, 0.203125, 0.09375, 0.15625, 0.234375, 0.21875, 0.125};
    const double y1[] = {2.1, -1.7, 1.3, -2.9, -0.6, 3.3, 1.15, 0.45};
    for (int i = 1; i <= n; ++i) {
        S1(i) = w[i - 1];
        Y1(i) = y1[i - 1];
    }
    // Given h2 = 0.4, c2 = 0.2 (D = 1): ratios (1 - h2 - c2)/h2 = 1 and /c2 = 2.
    // The ordinary solution first, as in a run: the weighted passes keep its
    // per-unit arrays.
    Parametros{'B', 0.4, 0.2, 0.0, 'P', 0.0, 10.0}.aplicar();
    SOLUCAO::PROBLEMASOLUCAO(1.0, 1.0, Execucao::HET, (ex / "d.Dev").string(), (ex / "d.Efe").string(),
                             SOLUCAO::Passagem::Ordinaria);
    Parametros{'B', 0.4, 0.2, 0.0, 'P', 0.0, 10.0}.aplicar();
    SOLUCAO::PROBLEMASOLUCAO(1.0, 1.0, Execucao::HET, (ex / "d.Dev").string(), (ex / "d.Efe").string(),
                             SOLUCAO::Passagem::Ponderada183);

    // The relationship matrix in the units' table order.
    const std::map<std::string, std::pair<std::string, std::string>> pais = {
        {"O1", {"S", "D"}}, {"O2", {"S", "D"}}, {"G", {"O1", "E"}}};
    const int nf = CONSTANTES::NFAMILIAS;
    std::vector<std::string> codigo;
    for (int f = 1; f <= nf; ++f) codigo.push_back(std::string(rt::semBrancosFinais(FAMILIAS::FAMILIACODIGO(f))));
    const std::vector<std::string> geracao = {"S", "D", "E", "O1", "O2", "G"};  // parents first
    std::map<std::string, std::size_t> pos;
    for (std::size_t k = 0; k < codigo.size(); ++k) pos[codigo[k]] = k;
    Matriz A = zeros(6, 6);
    for (const std::string& i : geracao) {
        const std::size_t a = pos.at(i);
        const auto it = pais.find(i);
        A[a][a] = it == pais.end() ? 1.0 : 1.0 + 0.5 * A[pos.at(it->second.first)][pos.at(it->second.second)];
        for (const std::string& j : geracao) {
            if (j == i) break;  // the earlier members only
            const std::size_t b = pos.at(j);
            const double v = it == pais.end()
                                 ? 0.0
                                 : 0.5 * (A[pos.at(it->second.first)][b] + A[pos.at(it->second.second)][b]);
            A[a][b] = A[b][a] = v;
        }
    }
    const Matriz Ai = inversa(A);
    // The weighted mixed-model equations, [X Z W]' S [X Z W] + the ratios,
    // right-hand side [X Z W]' S y* (the blocks' with y* itself, the others
    // with its single-precision copy).
    const int nb = CONSTANTES::NBLOCOS, np = CONSTANTES::NPARCELAS;
    const std::size_t m = static_cast<std::size_t>(nb + nf + np);
    Matriz C = zeros(m, m), rhs = zeros(m, 1);
    for (int i = 1; i <= n; ++i) {
        const std::size_t col[] = {static_cast<std::size_t>(INDIVIDUOS::INDIVIDUOBLOCO(i) - 1),
                                   static_cast<std::size_t>(nb + INDIVIDUOS::INDIVIDUOFAMILIA(i) - 1),
                                   static_cast<std::size_t>(nb + nf + INDIVIDUOS::INDIVIDUOPARCELA(i) - 1)};
        const double s = w[i - 1];
        for (std::size_t a : col)
            for (std::size_t b : col) C[a][b] += s;
        rhs[col[0]][0] += s * y1[i - 1];
        const double ys = static_cast<double>(static_cast<float>(y1[i - 1]));
        rhs[col[1]][0] += s * ys;
        rhs[col[2]][0] += s * ys;
    }
    for (int f = 0; f < nf; ++f)
        for (int g = 0; g < nf; ++g) C[static_cast<std::size_t>(nb + f)][static_cast<std::size_t>(nb + g)] += 1.0 * Ai[f][g];
    for (int g = 0; g < np; ++g) C[static_cast<std::size_t>(nb + nf + g)][static_cast<std::size_t>(nb + nf + g)] += 2.0;
    const Matriz sol = mult(inversa(C), rhs);
    const double tol = 1e-10;
    for (int b = 1; b <= nb; ++b) EXPECT_NEAR(DADOS::B(b), sol[static_cast<std::size_t>(b - 1)][0], tol) << b;
    for (int f = 1; f <= nf; ++f)
        EXPECT_NEAR(DADOS::A(f), sol[static_cast<std::size_t>(nb + f - 1)][0], tol) << codigo[static_cast<std::size_t>(f - 1)];
    for (int g = 1; g <= np; ++g)
        EXPECT_NEAR(DADOS::C(g), sol[static_cast<std::size_t>(nb + nf + g - 1)][0], tol) << g;
}

// ---------------------------------------------------------------------------
// Whole runs of a small 0/1 trial.

// Twelve offspring O1..O12 of three sires and two dams (parents without
// records), two plants each in three blocks, the plot column the second
// random factor; the value of record k is 1 when (7k + 3) mod 5 < 2.
struct EnsaioZeroUm {
    apoio::PastaTemporaria pasta;
    runcontrol::ArquivoParametros parametros;
    int registros = 0;

    // `separado`: every record of block B1 is 1, every other 0 (the blocks
    // alone predict the trait).
    explicit EnsaioZeroUm(const std::string& tolerancia, const std::string& trocar = "", bool separado = false) {
        std::string ped = "Ind Pai Mae\n", dados = "Ind Unid Bloco Parc Arv Y\n";
        int o = 0;
        for (const char* pai : {"S1", "S2", "S3"})
            for (const char* mae : {"D1", "D2"})
                for (int j = 0; j < 2; ++j) ped += "O" + std::to_string(++o) + " " + pai + " " + mae + "\n";
        for (int b = 1; b <= 3; ++b)
            for (int u = 1; u <= 12; ++u)
                for (int t = 1; t <= 2; ++t) {
                    ++registros;
                    const int y = separado ? (b == 1 ? 1 : 0) : (7 * registros + 3) % 5 < 2 ? 1 : 0;
                    dados += "R" + std::to_string(registros) + " O" + std::to_string(u) + " B" + std::to_string(b) +
                             " P" + std::to_string(b) + std::to_string(u % 4) + " " + std::to_string(t) + " " +
                             (registros == 4 && !trocar.empty() ? trocar : std::to_string(y)) + "\n";
                }
        pasta.escrever("dados.txt", dados);
        pasta.escrever("ped.txt", ped);
        parametros[2] = "183";
        parametros[3] = "S";
        parametros[4] = "R";
        parametros[5] = "  1";
        parametros[7] = "0.2";
        parametros[8] = "0.1";
        parametros[16] = tolerancia;
        parametros[22] = "ped.txt";
        parametros.gravar(pasta / "Tavoram.dad");
    }
    apoio::Execucao executar() { return apoio::executarMotor(pasta.caminho(), "Tavoram.dad"); }
    std::vector<std::string> relatorio() const { return apoio::linhasDoArquivo(pasta / "dados_V01.Res"); }
    std::string erros() const { return apoio::textoDoArquivo(pasta / "dados.txt.Err"); }
    // The solutions of the run: each leaves one per-genotype section in .Het.
    int solucoes() const {
        int n = 0;
        for (const auto& l : apoio::linhasDoArquivo(pasta / "dados_V01.Het"))
            if (l == "1. Componentes de Variância por Genótipo ( REML Individual )") ++n;
        return n;
    }
};

TEST(Limiar183Execucao, TinyTrialRunsToItsReport) {
    // A tolerance of 1 takes any change of a ratio between 0 and 1: the loop
    // ends after its first cycle, 1 + 3 + 1 solutions.
    EnsaioZeroUm e("D  1.00E+0000");
    const apoio::Execucao r = e.executar();
    ASSERT_EQ(r.status, 0) << r.erro;
    EXPECT_EQ(e.solucoes(), 5);
    EXPECT_EQ(e.erros().find("ATENÇÃO"), std::string::npos) << e.erros();
    const auto l = e.relatorio();
    // One run summary, after the passes, an empty line before its deviance.
    const int dev = apoio::acharRotulo(l, "Deviance             : ");
    ASSERT_GT(dev, 1);
    EXPECT_EQ(apoio::acharRotulo(l, "Deviance", dev + 1), -1);
    EXPECT_EQ(l[static_cast<std::size_t>(dev) - 1], "");
    EXPECT_EQ(l[static_cast<std::size_t>(dev) - 2], "Zeros significativos : Sim");
    EXPECT_LT(dev, apoio::acharLinha(l, "1. Componentes de Variância ( REML Individual )"));
    // Section 1 on the latent scale.
    auto v = [&l](const char* rotulo) { return apoio::valorDoRotulo(l, rotulo); };
    const double va = v("   Va          = "), v1 = v("   V1          = "), ve = v("   Ve          = ");
    const double vf = v("   Vf          = "), m = v("   Média geral = ");
    EXPECT_NEAR(vf, va + v1 + ve, 2e-6);
    EXPECT_NEAR(v("   h2a         = "), va / vf, 1e-6);
    EXPECT_NEAR(v("   c2          = "), v1 / vf, 1e-6);
    EXPECT_GT(ve, 0.0);
    // Every member ranked, the pedigree's parents too, by a descending.
    const auto ranking = apoio::linhasDaTabela(l, "Seleção de Indivíduos");
    ASSERT_EQ(ranking.size(), 17u);
    double soma = 0.0, anterior = 1e300;
    std::set<std::string> membros;
    for (std::size_t k = 0; k < ranking.size(); ++k) {
        const auto c = apoio::campos(ranking[k]);
        ASSERT_EQ(c.size(), 6u) << ranking[k];
        EXPECT_EQ(std::stoi(c[0]), static_cast<int>(k) + 1);
        membros.insert(c[1]);
        const double a = std::stod(c[2]);
        EXPECT_LE(a, anterior);
        anterior = a;
        soma += a;
        EXPECT_NEAR(std::stod(c[3]), a + m, 2e-4);
        EXPECT_NEAR(std::stod(c[4]), soma / static_cast<double>(k + 1), 2e-4);
        EXPECT_NEAR(std::stod(c[5]), soma / static_cast<double>(k + 1) + m, 3e-4);
    }
    EXPECT_EQ(membros.size(), 17u);
    EXPECT_EQ(membros.count("S1") + membros.count("D2") + membros.count("O12"), 3u);
    // One row per record, in record order, its code whole; s = u (1 - u)
    // and the probability strictly between 0 and 1.
    const auto conv = apoio::linhasDaTabela(l, "Convergência: Variável de Trabalho (y)");
    ASSERT_EQ(static_cast<int>(conv.size()), e.registros);
    for (std::size_t k = 0; k < conv.size(); ++k) {
        const auto c = apoio::campos(conv[k]);
        ASSERT_EQ(c.size(), 8u) << conv[k];
        EXPECT_EQ(c[0], std::to_string(k + 1));
        EXPECT_EQ(c[1], "R" + std::to_string(k + 1));
        const double u = std::stod(c[3]), s = std::stod(c[5]);
        EXPECT_GT(u, 0.0);
        EXPECT_LT(u, 1.0);
        EXPECT_NEAR(s, u * (1.0 - u), 1e-6);
    }
    EXPECT_TRUE(std::filesystem::exists(e.pasta / "dados_V01.Fam"));
}

TEST(Limiar183Execucao, LoopAtItsCycleLimitIsNotASuccess) {
    // No change of a ratio is ever within a tolerance of 1e-300: ten cycles,
    // 1 + 10 x 3 + 9 + 1 solutions, and the run says it did not converge.
    EnsaioZeroUm e("D  1.00E-0300");
    const apoio::Execucao r = e.executar();
    EXPECT_EQ(r.status, 2) << r.erro;
    EXPECT_EQ(e.solucoes(), 41);
    const std::string aviso =
        "ATENÇÃO: as passagens ponderadas na escala latente não convergiram em 10 ciclos (as razões h2 e c2 ainda "
        "mudavam mais que a tolerância); as estimativas são as da última passagem e não são resultados.";
    const auto l = e.relatorio();
    const int dev = apoio::acharRotulo(l, "Deviance             : ");
    ASSERT_GT(dev, 0);
    EXPECT_GT(apoio::acharLinha(l, aviso, dev), dev);
    EXPECT_LT(apoio::acharLinha(l, aviso, dev), apoio::acharLinha(l, "Valores Qui-Quadrado   "));
    EXPECT_NE(e.erros().find(aviso), std::string::npos);
    // The report is written all the same.
    EXPECT_EQ(apoio::linhasDaTabela(l, "Seleção de Indivíduos").size(), 17u);
}

// Blocks that separate the classes leave no residual on the latent scale:
// REML passes end without converging, so the run is not a success, whatever
// the last pass says, and the report says why.
TEST(Limiar183Execucao, TrialSeparatedByBlockIsNotASuccess) {
    EnsaioZeroUm e("D  1.00E-0004", "", true);
    const apoio::Execucao r = e.executar();
    EXPECT_EQ(r.status, 2) << r.erro;
    const std::string aviso = "ATENÇÃO: as passagens ponderadas na escala latente não convergiram: a passagem REML ";
    EXPECT_GE(apoio::acharRotulo(e.relatorio(), aviso), 0);
    EXPECT_NE(e.erros().find(aviso), std::string::npos) << e.erros();
}

// With one class left among the records kept there is nothing to fit: with
// record 3 not "S" the zeros are dropped (the usual slip), and a file of
// ones alone is no 0/1 trial either; the run stops before any solution.
TEST(Limiar183Execucao, OneClassLeftStopsBeforeTheSolution) {
    struct {
        const char* zeros;
        bool todosUm;
        const char* fim;
    } casos[] = {
        {"N", false, "informe \"S\" no registro 3 para analisar uma variável 0/1"},
        {"S", true, "um modelo para observações 0 ou 1 precisa das duas classes"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.zeros);
        EnsaioZeroUm e("D  1.00E-0004");
        if (c.todosUm) {
            std::string dados = apoio::textoDoArquivo(e.pasta / "dados.txt");
            for (std::size_t p = dados.find(" 0\n"); p != std::string::npos; p = dados.find(" 0\n", p)) dados[p + 1] = '1';
            e.pasta.escrever("dados.txt", dados);
        }
        e.parametros[3] = c.zeros;
        e.parametros.gravar(e.pasta / "Tavoram.dad");
        const apoio::Execucao r = e.executar();
        EXPECT_EQ(r.status, 1);
        const std::string inicio =
            "A variável analisada (coluna 1) do arquivo dados.txt tem uma só classe entre os registros mantidos";
        EXPECT_NE(e.erros().find(inicio), std::string::npos) << e.erros();
        EXPECT_NE(e.erros().find(c.fim), std::string::npos) << e.erros();
        EXPECT_NE(r.erro.find(c.fim), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(e.pasta / "dados_V01.Efe"));
    }
}

TEST(Limiar183Execucao, TraitThatIsNotZeroOrOneIsRefused) {
    // Record 4 sits on line 5 of the file (the header is line 1).
    for (const char* valor : {"2", "0.5", "-1"}) {
        SCOPED_TRACE(valor);
        EnsaioZeroUm e("D  1.00E-0004", valor);
        const apoio::Execucao r = e.executar();
        EXPECT_EQ(r.status, 1);
        const std::string msg = std::string("Erro no arquivo dados.txt, linha 5: a variável analisada (coluna 1) vale ") +
                                valor + "; este modelo analisa observações 0 ou 1";
        EXPECT_NE(e.erros().find(msg), std::string::npos) << e.erros();
        EXPECT_NE(r.erro.find(msg), std::string::npos) << r.erro;
        EXPECT_FALSE(std::filesystem::exists(e.pasta / "dados_V01.Efe"));
    }
}

}  // namespace
}  // namespace reml
