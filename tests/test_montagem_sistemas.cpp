// Mixed-model equations of small trials, compared with systems worked out by
// hand: either written out literally, or formed as M'M and M'y from the
// incidence row of every record, written down from the equation layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Parada.h"
#include "test_montagem.h"

using namespace montagem_teste;

namespace {

using MontagemBlocosFamilias = MontagemTeste;
using MontagemCovariavel = MontagemTeste;
using MontagemDialelo = MontagemTeste;
using MontagemDialeloLocais = MontagemTeste;
using MontagemDominancia = MontagemTeste;
using MontagemErros = MontagemTeste;
using MontagemFatores = MontagemTeste;
using MontagemLeiaute = MontagemTeste;
using MontagemMemoria = MontagemTeste;
using MontagemParcelas = MontagemTeste;
using MontagemPonderada = MontagemTeste;

// Adds coefficient a at equation e of an incidence row (a unit that a record
// names twice gets twice the coefficient).
void carga(Incidencia& linha, int e, double a) { linha[e] += a; }

std::vector<double> pesosUm(std::size_t n) { return std::vector<double>(n, 1.0); }

std::vector<double> observacoes(const Ensaio& e) {
    std::vector<double> y;
    for (const Reg& r : e.regs) y.push_back(simples(r.y));
    return y;
}

// Compares the assembled system of order neq with M'WM and M'Wy, M holding
// the incidence row that `incidencia` writes for each record; returns the
// assembled matrix for further checks.
template <class F, class G>
Densa conferir(const Ensaio& e, int neq, F incidencia, const std::vector<double>& w, const std::vector<double>& y,
               G ajustarLadoDireito) {
    std::vector<Incidencia> M;
    for (const Reg& r : e.regs) M.push_back(incidencia(r));
    Densa C;
    std::vector<double> rhs;
    esperado(M, w, y, neq, C, rhs);
    ajustarLadoDireito(rhs);
    EXPECT_EQ(FATORACAO::NEQUACOES, neq);
    const Densa A = lerSistema();
    compararSistema(C, A);
    compararVetor(rhs, lerLadoDireito());
    return A;
}
template <class F>
Densa conferir(const Ensaio& e, int neq, F incidencia) {
    return conferir(e, neq, incidencia, pesosUm(e.regs.size()), observacoes(e), [](std::vector<double>&) {});
}

// ---------------------------------------------------------------------------
// Blocks and genetic units only, written out by hand.

Ensaio blocosFamilias() {
    Ensaio e;
    e.NB = 2;
    e.NF = 3;
    e.regs = {{.b = 1, .f = 1, .y = 10}, {.b = 1, .f = 2, .y = 12}, {.b = 2, .f = 1, .y = 11},
              {.b = 2, .f = 3, .y = 9},  {.b = 2, .f = 3, .y = 8},  {.b = 1, .f = 0, .y = 7}};
    return e;
}

TEST_F(MontagemBlocosFamilias, SystemWrittenByHand) {
    struct Caso {
        double q;
        Densa C;
        std::vector<double> rhs;
    };
    // Equations 1-2 blocks, 3-5 units. Block 1 holds units 1, 2 and a record
    // without a unit; block 2 holds unit 1 once and unit 3 twice.
    const Caso casos[] = {
        {1.0,
         {{3, 0, 1, 1, 0}, {0, 3, 1, 0, 2}, {1, 1, 2, 0, 0}, {1, 0, 0, 1, 0}, {0, 2, 0, 0, 2}},
         {29, 28, 21, 12, 17}},
        {0.5,
         {{3, 0, .5, .5, 0}, {0, 3, .5, 0, 1}, {.5, .5, .5, 0, 0}, {.5, 0, 0, .25, 0}, {0, 1, 0, 0, .5}},
         {29, 28, 10.5, 6, 8.5}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.q);
        preparar(blocosFamilias());
        double q = k.q;
        SOLUCAO::MATRIZMONTAR(q);
        EXPECT_EQ(FATORACAO::NEQUACOES, 5);
        compararSistema(k.C, lerSistema());
        compararVetor(k.rhs, lerLadoDireito());
        // Every other block is empty.
        EXPECT_EQ(SOLUCAO::XW.entradas() + SOLUCAO::WZ.entradas() + SOLUCAO::TT.entradas(), 0u);
    }
}

TEST_F(MontagemBlocosFamilias, CellsAreNumberedInTheOrderOfTheSections) {
    preparar(blocosFamilias());
    double q = 1.0;
    SOLUCAO::MATRIZMONTAR(q);
    // Block columns first (units in order), then unit columns (blocks in order).
    struct Esperada {
        int coluna, celula, linha;
    };
    const Esperada cel[] = {{1, 1, 3}, {1, 2, 4}, {2, 3, 3}, {2, 4, 5},
                            {3, 5, 1}, {3, 6, 2}, {4, 7, 1}, {5, 8, 2}};
    for (const Esperada& x : cel) EXPECT_EQ(FATORACAO::AFILA(x.celula), x.linha) << "cell " << x.celula;
    const int cabecas[] = {1, 3, 5, 7, 8};
    for (int c = 1; c <= 5; ++c) EXPECT_EQ(FATORACAO::APCOL(c), cabecas[c - 1]);
    EXPECT_EQ(FATORACAO::APROX(1), 2);
    EXPECT_EQ(FATORACAO::APROX(2), 0);
    EXPECT_EQ(FATORACAO::ALIVRE, 9);
}

TEST_F(MontagemBlocosFamilias, ObservationEntersAsItsSinglePrecisionCopy) {
    Ensaio e;
    e.NB = 1;
    e.NF = 1;
    e.regs = {{.b = 1, .f = 1, .y = 0.1}, {.b = 1, .f = 1, .y = 0.2}};
    preparar(e);
    double q = 0.5;
    SOLUCAO::MATRIZMONTAR(q);
    EXPECT_EQ(DADOS::Y(1), 0.1f);
    // 0.1 and 0.2 rounded to single precision, summed in double precision.
    EXPECT_EQ(DADOS::XY(1), 0.30000000447034836);
    EXPECT_EQ(DADOS::ZY(1), 0.15000000223517418);

    e.regs.resize(1);
    preparar(e);
    SOLUCAO::MATRIZMONTAR(q);
    EXPECT_EQ(DADOS::XY(1), 0.10000000149011612);
    EXPECT_EQ(DADOS::ZY(1), 0.05000000074505806);
}

// ---------------------------------------------------------------------------
// Model 1: blocks, half-sib families (q = 0.5) and plots.

TEST_F(MontagemParcelas, Model1WithPlots) {
    Ensaio e;
    e.NB = 2;
    e.NF = 2;
    e.NP = 4;
    // Plot 1: family 1 in block 1, three plants; plot 2: family 2 in block 1;
    // plot 3: family 1 in block 2; plot 4: family 2 in block 2.
    e.regs = {{.b = 1, .f = 1, .g = 1, .y = 10}, {.b = 1, .f = 1, .g = 1, .y = 11}, {.b = 1, .f = 1, .g = 1, .y = 12},
              {.b = 1, .f = 2, .g = 2, .y = 9},  {.b = 1, .f = 2, .g = 2, .y = 8},  {.b = 2, .f = 1, .g = 3, .y = 13},
              {.b = 2, .f = 2, .g = 4, .y = 7},  {.b = 2, .f = 2, .g = 4, .y = 6.5}};
    preparar(e);
    double q = 0.5;
    SOLUCAO::MATRIZMONTAR(q);
    // X 1-2, Z 3-4, W 5-8.
    const Densa A = conferir(e, 8, [&](const Reg& r) {
        Incidencia m;
        carga(m, r.b, 1);
        carga(m, 2 + r.f, q);
        carga(m, 4 + r.g, 1);
        return m;
    });

    // The plot of three plants of family 1 in block 1.
    EXPECT_EQ(A[4][4], 3.0);
    EXPECT_EQ(A[0][4], 3.0);
    EXPECT_EQ(A[2][4], 1.5);
    EXPECT_EQ(FATORACAO::ANOEL(5), 2);
    EXPECT_EQ(DADOS::WY(1), 33.0);
}

// ---------------------------------------------------------------------------
// A diallel: two genetic units per record, crosses as factor 4.

TEST_F(MontagemDialelo, SecondGeneticUnit) {
    Ensaio e;
    e.NB = 2;
    e.NF = 3;
    e.NP = 3;
    e.N4 = 3;
    e.regs = {
        {.b = 1, .f = 1, .t = 2, .g = 1, .h = 1, .y = 10},
        {.b = 1, .f = 2, .t = 3, .g = 2, .h = 2, .y = 12},
        {.b = 2, .f = 1, .t = 2, .g = 3, .h = 1, .y = 11},
        {.b = 2, .f = 3, .t = 3, .g = 2, .h = 3, .y = 9.5},   // a parent crossed with itself
        {.b = 1, .f = 0, .t = 1, .g = 1, .h = 1, .y = 8.25},  // only the second unit
    };
    preparar(e);
    double q = 0.5;
    SOLUCAO::MATRIZMONTAR(q);
    // X 1-2, Z 3-5, W 6-8, Q 9-11.
    const Densa A = conferir(e, 11, [&](const Reg& r) {
        Incidencia m;
        carga(m, r.b, 1);
        if (r.f > 0) carga(m, 2 + r.f, q);
        if (r.t > 0) carga(m, 2 + r.t, q);
        carga(m, 5 + r.g, 1);
        carga(m, 8 + r.h, 1);
        return m;
    });
    // Unit 3: one load in record 2, then the self of record 4 adds (2q)^2.
    EXPECT_EQ(A[4][4], 0.25 + 1.0);
    // The second unit's right-hand side is kept apart from the first's.
    EXPECT_EQ(DADOS::ZYPAI(1), 0.5 * 8.25);
    EXPECT_EQ(DADOS::ZY(1), 0.5 * (10 + 11));
}

// ---------------------------------------------------------------------------
// A diallel at two locations with unit-by-location cells.

Ensaio dialeloLocais() {
    Ensaio e;
    e.NB = 2;
    e.NF = 3;
    e.NP = 2;
    e.N4 = 3;
    e.NL = 2;
    e.NC = 5;
    e.regs = {
        {.b = 1, .f = 1, .t = 2, .g = 1, .h = 1, .L = 1, .y = 10},
        {.b = 1, .f = 3, .t = 1, .g = 1, .h = 2, .L = 1, .y = 12},
        {.b = 2, .f = 2, .t = 3, .g = 2, .h = 3, .L = 2, .y = 9},
        {.b = 2, .f = 3, .t = 3, .g = 2, .h = 3, .L = 2, .y = 11.5},
    };
    // Cells as the readers number them, the second unit of a record first:
    // location 1: unit 2 -> 1, unit 1 -> 2, unit 3 -> 3; location 2: unit 3
    // -> 1, unit 2 -> 2; location 2 starts after the 3 cells of location 1.
    e.familiaLocal = {{2, 0}, {1, 2}, {3, 1}};
    e.localIni = {0, 3};
    return e;
}

// Cell of unit f in location L, as worked out above.
int celula(int f, int L) {
    const int c[3][2] = {{2, 0}, {1, 5}, {3, 4}};
    return c[f - 1][L - 1];
}

// Incidence row of a record of that diallel: X 1-2, Z 3-5, W 6-7, Q 8-10,
// then the cells 11-15 when they are on; c is the genetic coefficient.
Incidencia incidenciaLocais(const Reg& r, double c, bool celulas) {
    Incidencia m;
    carga(m, r.b, 1);
    carga(m, 2 + r.f, c);
    carga(m, 2 + r.t, c);
    carga(m, 5 + r.g, 1);
    carga(m, 7 + r.h, 1);
    if (celulas) {
        carga(m, 10 + celula(r.f, r.L), c);
        carga(m, 10 + celula(r.t, r.L), c);
    }
    return m;
}

TEST_F(MontagemDialeloLocais, CellEquations) {
    struct Caso {
        bool interacao;
        int neq;
    };
    for (const Caso k : {Caso{true, 15}, Caso{false, 10}}) {
        SCOPED_TRACE(k.interacao);
        Ensaio e = dialeloLocais();
        e.interacao = k.interacao;
        preparar(e);
        double q = 0.5;
        SOLUCAO::MATRIZMONTAR(q);
        conferir(e, k.neq, [&](const Reg& r) { return incidenciaLocais(r, q, k.interacao); });
        if (!k.interacao) {
            EXPECT_EQ(SOLUCAO::TT.entradas() + SOLUCAO::XT.entradas(), 0u);
        }
    }
}

TEST_F(MontagemDialeloLocais, SecondAssemblyEqualsTheFirst) {
    preparar(dialeloLocais());
    double q = 0.5;
    SOLUCAO::MATRIZMONTAR(q);
    const Densa primeira = lerSistema();
    const std::vector<double> rhs = lerLadoDireito();
    DADOS::T.fill(3.0);
    SOLUCAO::MATRIZMONTAR(q);
    compararSistema(primeira, lerSistema());
    compararVetor(rhs, lerLadoDireito());
    EXPECT_EQ(DADOS::T(1), 0.0);
}

// ---------------------------------------------------------------------------
// Covariate, factors 4 to 6 and dominance.

TEST_F(MontagemCovariavel, HalfSibFamiliesWithPlots) {
    Ensaio e;
    e.NB = 2;
    e.NF = 2;
    e.NP = 3;
    e.covariavel = true;
    e.regs = {{.b = 1, .f = 1, .g = 1, .y = 10, .c = 1.5}, {.b = 1, .f = 2, .g = 2, .y = 12, .c = 2},
              {.b = 2, .f = 1, .g = 3, .y = 11, .c = -0.5}, {.b = 2, .f = 2, .g = 3, .y = 9, .c = 3},
              {.b = 1, .f = 1, .g = 1, .y = 8, .c = 0.25}};
    preparar(e);
    double q = 0.5;
    SOLUCAO::MATRIZMONTAR(q);
    // X 1-2, Z 3-4, W 5-7, covariate 8.
    conferir(e, 8, [&](const Reg& r) {
        Incidencia m;
        carga(m, r.b, 1);
        carga(m, 2 + r.f, q);
        carga(m, 4 + r.g, 1);
        carga(m, 8, r.c);
        return m;
    });
    EXPECT_EQ(DADOS::VV, 2.25f + 4 + 0.25f + 9 + 0.0625f);
    EXPECT_EQ(DADOS::VY, 15 + 24 - 5.5 + 27 + 2);

    // A second assembly starts the covariate sums from zero again.
    SOLUCAO::MATRIZMONTAR(q);
    EXPECT_EQ(DADOS::VY, 62.5);
}

TEST_F(MontagemFatores, FactorsFourToSixWithCovariate) {
    Ensaio e;
    e.NB = 2;
    e.NF = 2;
    e.NP = 2;
    e.N4 = 2;
    e.N5 = 2;
    e.N6 = 2;
    e.covariavel = true;
    e.regs = {{.b = 1, .f = 1, .g = 1, .h = 1, .l = 1, .m = 1, .y = 10, .c = 1},
              {.b = 1, .f = 2, .g = 1, .h = 2, .l = 1, .m = 2, .y = 12, .c = 2},
              {.b = 2, .f = 1, .g = 2, .h = 1, .l = 2, .m = 2, .y = 11, .c = -1},
              {.b = 2, .f = 2, .g = 2, .h = 2, .l = 2, .m = 1, .y = 9, .c = 0.5},
              {.b = 2, .f = 0, .g = 2, .h = 2, .l = 1, .m = 1, .y = 7, .c = 4}};
    preparar(e);
    double q = 1.0;
    SOLUCAO::MATRIZMONTAR(q);
    // X 1-2, Z 3-4, W 5-6, Q 7-8, P 9-10, U 11-12, covariate 13.
    conferir(e, 13, [&](const Reg& r) {
        Incidencia m;
        carga(m, r.b, 1);
        if (r.f > 0) carga(m, 2 + r.f, q);
        carga(m, 4 + r.g, 1);
        carga(m, 6 + r.h, 1);
        carga(m, 8 + r.l, 1);
        carga(m, 10 + r.m, 1);
        carga(m, 13, r.c);
        return m;
    });
}

TEST_F(MontagemDominancia, DominanceRepeatsTheGeneticIncidence) {
    struct Caso {
        bool covariavel;
        int V;     // covariate equation, 0 for none
        int base;  // dominance equation of unit k = base + k
    };
    // X 1-2, Z 3-6, W 7-9; unit 4 has no record (an ancestor).
    for (const Caso k : {Caso{false, 0, 9}, Caso{true, 10, 10}}) {
        SCOPED_TRACE(k.covariavel);
        Ensaio e;
        e.NB = 2;
        e.NF = 4;
        e.NP = 3;
        e.dominancia = true;
        e.covariavel = k.covariavel;
        e.regs = {{.b = 1, .f = 1, .g = 1, .y = 10, .c = 2}, {.b = 1, .f = 2, .g = 2, .y = 12, .c = 1},
                  {.b = 2, .f = 1, .g = 3, .y = 11, .c = 0.5}, {.b = 2, .f = 3, .g = 3, .y = 9, .c = -1},
                  {.b = 1, .f = 1, .g = 1, .y = 8, .c = 1.5}};
        preparar(e);
        double q = 1.0;
        SOLUCAO::MATRIZMONTAR(q);
        const int neq = k.base + 4;
        const Densa A = conferir(e, neq, [&](const Reg& r) {
            Incidencia m;
            carga(m, r.b, 1);
            carga(m, 2 + r.f, q);
            carga(m, 6 + r.g, 1);
            if (k.V) carga(m, k.V, r.c);
            carga(m, k.base + r.f, q);
            return m;
        });
        // The ancestor's genetic and dominance equations are empty.
        EXPECT_EQ(A[5][5], 0.0);
        EXPECT_EQ(FATORACAO::ANOEL(6), 0);
        EXPECT_EQ(FATORACAO::ANOEL(neq), 0);
    }
}

// ---------------------------------------------------------------------------
// The weighted passes of the categorical threshold model.

// Sets the weights and working variables of records 1..n.
void pesar(const std::vector<double>& w, const std::vector<double>& y1) {
    SOLUCAO183::S1.allocate(CONSTANTES::MAXINDIVIDUOS);
    SOLUCAO183::Y1.allocate(CONSTANTES::MAXINDIVIDUOS);
    for (std::size_t i = 0; i < w.size(); ++i) {
        SOLUCAO183::S1(static_cast<long>(i) + 1) = w[i];
        SOLUCAO183::Y1(static_cast<long>(i) + 1) = y1[i];
    }
}

std::vector<double> emSimples(const std::vector<double>& v) {
    std::vector<double> r;
    for (double x : v) r.push_back(simples(x));
    return r;
}

TEST_F(MontagemPonderada, EveryBlockCountsTheRecordWeight) {
    Ensaio e;
    e.NB = 2;
    e.NF = 2;
    e.NP = 3;
    e.N4 = 2;
    e.covariavel = true;
    e.regs = {{.b = 1, .f = 1, .g = 1, .h = 1, .y = 1, .c = 2},
              {.b = 1, .f = 2, .g = 2, .h = 2, .y = 0, .c = 0.5},
              {.b = 2, .f = 1, .g = 3, .h = 2, .y = 1, .c = 1},
              {.b = 2, .f = 2, .g = 3, .h = 1, .y = 0, .c = 4}};
    preparar(e);
    const std::vector<double> w = {0.25, 0.1875, 0.125, 0.09375};
    const std::vector<double> y1 = {0.3, -1.25, 2.5, 0.7};
    pesar(w, y1);
    // The coefficient handed over does not enter the weighted tables: the
    // genetic incidence is 1.
    double q = 0.5;
    SOLUCAO::MATRIZMONTAR_183(q);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(DADOS::Y(i), static_cast<float>(y1[static_cast<std::size_t>(i - 1)]));
    // X 1-2, Z 3-4, W 5-7, Q 8-9, covariate 10. The other right-hand sides
    // take the single-precision copy of the working variable; the block
    // right-hand sides take the working variable itself.
    conferir(
        e, 10,
        [&](const Reg& r) {
            Incidencia m;
            carga(m, r.b, 1);
            carga(m, 2 + r.f, 1);
            carga(m, 4 + r.g, 1);
            carga(m, 7 + r.h, 1);
            carga(m, 10, r.c);
            return m;
        },
        w, emSimples(y1),
        [&](std::vector<double>& rhs) {
            rhs[0] = w[0] * y1[0] + w[1] * y1[1];
            rhs[1] = w[2] * y1[2] + w[3] * y1[3];
        });
    EXPECT_NE(DADOS::XY(1), w[0] * simples(y1[0]) + w[1] * simples(y1[1]));
}

TEST_F(MontagemPonderada, CellsCountTheRecordWeightToo) {
    const Ensaio e = dialeloLocais();
    preparar(e);
    const std::vector<double> w = {0.25, 0.125, 0.1875, 0.0625};
    const std::vector<double> y1 = {1.5, -0.75, 0.5, 2.25};
    pesar(w, y1);
    double q = 0.5;
    SOLUCAO::MATRIZMONTAR_183(q);
    conferir(
        e, 15, [&](const Reg& r) { return incidenciaLocais(r, 1.0, true); }, w, emSimples(y1),
        [&](std::vector<double>&) {});
}

// ---------------------------------------------------------------------------
// The equation layout.

TEST_F(MontagemLeiaute, PositionsOfTheBlocks) {
    struct Caso {
        const char* nome;
        int NB, NF, NP, N4, N5, N6, NC, NFATOR7;
        bool interacao, dominancia;
        int neq, T, U, V, D;
    };
    const Caso casos[] = {
        {"blocks and units", 3, 4, 0, 0, 0, 0, 0, 0, true, false, 7, 7, 7, 0, 7},
        {"cells switched off", 3, 4, 6, 2, 0, 0, 5, 0, false, false, 15, 15, 15, 0, 15},
        {"several-location diallel", 3, 4, 6, 2, 1, 0, 5, 0, true, false, 21, 16, 16, 0, 16},
        {"factor 6 with covariate", 2, 3, 4, 2, 2, 3, 0, 1, true, false, 17, 13, 13, 17, 17},
        {"covariate with dominance", 2, 3, 4, 0, 0, 0, 0, 1, true, true, 13, 9, 9, 10, 10},
        {"dominance alone", 2, 3, 4, 1, 0, 0, 0, 0, true, true, 13, 10, 10, 0, 10},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        CONSTANTES::NBLOCOS = k.NB;
        CONSTANTES::NFAMILIAS = k.NF;
        CONSTANTES::NPARCELAS = k.NP;
        CONSTANTES::NFATOR4 = k.N4;
        CONSTANTES::NFATOR5 = k.N5;
        CONSTANTES::NFATOR6 = k.N6;
        CONSTANTES::NCELULASLOCALFAMILIA = k.NC;
        CONSTANTES::NFATOR7 = k.NFATOR7;
        SOLUCAO::INTERACAOLOCAL = k.interacao;
        SOLUCAO::DOMINANCIA = k.dominancia;
        const SOLUCAO::Leiaute l = SOLUCAO::LEIAUTE();
        EXPECT_EQ(l.NEQUACOES, k.neq);
        EXPECT_EQ(l.Z, k.NB);
        EXPECT_EQ(l.W, k.NB + k.NF);
        EXPECT_EQ(l.Q, k.NB + k.NF + k.NP);
        EXPECT_EQ(l.P, k.NB + k.NF + k.NP + k.N4);
        EXPECT_EQ(l.T, k.T);
        EXPECT_EQ(l.U, k.U);
        EXPECT_EQ(l.V, k.V);
        EXPECT_EQ(l.D, k.D);
    }
}

// ---------------------------------------------------------------------------
// Faults that must stop the run instead of loading a wrong equation.

TEST_F(MontagemErros, LevelOutsideItsTableStops) {
    struct Caso {
        const char* nome;
        void (*estragar)(Ensaio&);
        std::string mensagem;
    };
    const Caso casos[] = {
        {"unit beyond the count", [](Ensaio& e) { e.regs[2].f = 4; },
         "MATRIZMONTAR: registro 3: família 4 fora de 1 a 3"},
        {"second unit beyond the count", [](Ensaio& e) { e.regs[1].t = 7; },
         "MATRIZMONTAR: registro 2: genitor 7 fora de 1 a 3"},
        {"block 0", [](Ensaio& e) { e.regs[0].b = 0; }, "MATRIZMONTAR: registro 1: bloco 0 fora de 1 a 2"},
        {"block beyond the count", [](Ensaio& e) { e.regs[3].b = 3; },
         "MATRIZMONTAR: registro 4: bloco 3 fora de 1 a 2"},
        {"plot beyond the count", [](Ensaio& e) { e.regs[0].g = 3; },
         "MATRIZMONTAR: registro 1: parcela 3 fora de 1 a 2"},
        {"factor-4 level beyond the count", [](Ensaio& e) { e.regs[0].h = 4; },
         "MATRIZMONTAR: registro 1: fator 4: nível 4 fora de 1 a 3"},
        {"location beyond the count", [](Ensaio& e) { e.regs[1].L = 3; },
         "MATRIZMONTAR: registro 2: local 3 fora de 1 a 2"},
        {"unit without its cell", [](Ensaio& e) { e.regs[2].f = 1; },
         "MATRIZMONTAR: registro 3: a família 1 não tem célula no local 2"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        Ensaio e = dialeloLocais();
        k.estragar(e);
        preparar(e);
        double q = 0.5;
        try {
            SOLUCAO::MATRIZMONTAR(q);
            ADD_FAILURE() << "no stop";
        } catch (const rt::RunStop& s) {
            EXPECT_EQ(s.message, k.mensagem);
            EXPECT_NE(s.status, 0);
        }
    }
}

TEST_F(MontagemErros, CellsWithFactorSixCovariateOrDominanceAreRefused) {
    struct Caso {
        const char* nome;
        void (*estragar)(Ensaio&);
    };
    const Caso casos[] = {
        {"factor 6", [](Ensaio& e) {
             e.N6 = 1;
             for (Reg& r : e.regs) r.m = 1;
         }},
        {"covariate", [](Ensaio& e) { e.covariavel = true; }},
        {"dominance", [](Ensaio& e) { e.dominancia = true; }},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        Ensaio e = dialeloLocais();
        k.estragar(e);
        preparar(e);
        double q = 0.5;
        try {
            SOLUCAO::MATRIZMONTAR(q);
            ADD_FAILURE() << "no stop";
        } catch (const rt::RunStop& s) {
            EXPECT_EQ(s.message,
                      "MATRIZMONTAR: as células família x local não podem entrar no modelo junto com o fator 6, "
                      "a covariável ou a dominância");
        }
        // With the cells switched off the same data assemble.
        e.interacao = false;
        preparar(e);
        EXPECT_NO_THROW(SOLUCAO::MATRIZMONTAR(q));
    }
}

// ---------------------------------------------------------------------------
// Memory: the count tables hold what the records join, not the square of the
// number of levels.

TEST_F(MontagemMemoria, TablesGrowWithTheRecordsNotWithTheSquareOfTheLevels) {
    Ensaio e;
    e.NB = 10;
    e.NF = 4000;
    e.NP = 0;
    for (int i = 0; i < 20000; ++i)
        e.regs.push_back({.b = 1 + (i / e.NF) % e.NB, .f = 1 + i % e.NF, .y = static_cast<double>(i % 7)});
    preparar(e);
    double q = 0.5;
    SOLUCAO::MATRIZMONTAR(q);
    EXPECT_EQ(SOLUCAO::ZZ.entradas(), 4000u);   // the unit diagonals only
    EXPECT_EQ(SOLUCAO::XZ.entradas(), 20000u);  // each unit in five blocks
    EXPECT_EQ(FATORACAO::ALIVRE, 2 * 20000 + 1);
    // Each unit: five records, one in each of five blocks.
    EXPECT_EQ(FATORACAO::ADIAGONAL(e.NB + 1), 5 * 0.25);
    EXPECT_EQ(FATORACAO::ANOEL(e.NB + 1), 5);
    EXPECT_EQ(FATORACAO::ANOEL(1), 4000);  // blocks 1-5 hold 4000 units each
}

}  // namespace
