// The sorted cell insertion into the assembled side, and the cross-product
// tables that hold only the pairs that occur.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "Constantes.h"
#include "solucao/Fatoracao.h"
#include "solucao/SolucaoMontagem.h"

namespace {

// A store of `equacoes` equations and `celulas` cells, its assembled side
// reset: every cell in one free list 1, 2, ..., celulas.
void storeVazio(int equacoes, int celulas) {
    FATORACAO::MAXEQUACOES = equacoes;
    FATORACAO::MAXNAOZEROS = celulas;
    FATORACAO::FATORACAOALOCAR();
    SOLUCAO::resetMontagem();
    FATORACAO::zerarLadoA();
}

// The cells of column c in list order: (cell, row, value).
struct Celula {
    int celula, linha;
    double valor;
};
std::vector<Celula> lista(int c) {
    std::vector<Celula> v;
    for (int p = FATORACAO::APCOL(c); p != 0; p = FATORACAO::APROX(p))
        v.push_back({p, FATORACAO::AFILA(p), FATORACAO::AFORA(p)});
    return v;
}
std::vector<int> linhas(int c) {
    std::vector<int> v;
    for (const Celula& x : lista(c)) v.push_back(x.linha);
    return v;
}

void incluir(float valor, int coluna, int linha) {
    int celula = 0;
    SOLUCAO::ELEMENTOINCLUIR(valor, coluna, linha, celula);
}

TEST(Insercao, CellsTakenInOrderAndListKeptSortedByRow) {
    storeVazio(10, 20);
    int c1 = 0, c2 = 0, c3 = 0;
    SOLUCAO::ELEMENTOINCLUIR(7.0f, 4, 7, c1);
    SOLUCAO::ELEMENTOINCLUIR(3.0f, 4, 3, c2);
    SOLUCAO::ELEMENTOINCLUIR(5.0f, 4, 5, c3);
    EXPECT_EQ(c1, 1);
    EXPECT_EQ(c2, 2);
    EXPECT_EQ(c3, 3);
    const auto l = lista(4);
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0].celula, 2);
    EXPECT_EQ(l[1].celula, 3);
    EXPECT_EQ(l[2].celula, 1);
    EXPECT_EQ(linhas(4), (std::vector<int>{3, 5, 7}));
    EXPECT_EQ(FATORACAO::ANOEL(4), 3);
    EXPECT_EQ(FATORACAO::ALIVRE, 4);
    EXPECT_EQ(FATORACAO::APROX(1), 0);  // the last cell of the list ends it
}

TEST(Insercao, HeadMiddleTailAndEqualRows) {
    // Each case inserts rows into one column in the given order; the list
    // must come out in increasing row, equal rows in the order of arrival.
    struct Caso {
        std::vector<int> rows;
        std::vector<int> expectedCells;  // list order, by cell number
    };
    const Caso casos[] = {
        {{5}, {1}},                     // empty column: the cell is the head
        {{5, 2}, {2, 1}},               // below every row: new head
        {{2, 5}, {1, 2}},               // above every row: appended
        {{2, 8, 5}, {1, 3, 2}},         // in the middle
        {{5, 5}, {1, 2}},               // equal row: after the earlier one
        {{5, 3, 5, 9, 5}, {2, 1, 3, 5, 4}},
        {{4, 6}, {1, 2}},               // a row equal to the column is inserted like any other
    };
    for (const Caso& k : casos) {
        storeVazio(12, 16);
        for (int r : k.rows) incluir(1.5f, 4, r);
        std::vector<int> celulas;
        for (const Celula& x : lista(4)) celulas.push_back(x.celula);
        EXPECT_EQ(celulas, k.expectedCells);
        EXPECT_EQ(FATORACAO::ANOEL(4), static_cast<int>(k.rows.size()));
    }
}

TEST(Insercao, ZeroMakesNoCellNaNAndSubnormalDo) {
    storeVazio(6, 10);
    int celula = 99;
    SOLUCAO::ELEMENTOINCLUIR(0.0f, 2, 3, celula);
    SOLUCAO::ELEMENTOINCLUIR(-0.0f, 2, 4, celula);
    EXPECT_EQ(celula, 99);
    EXPECT_EQ(FATORACAO::ALIVRE, 1);
    EXPECT_EQ(FATORACAO::ANOEL(2), 0);
    EXPECT_EQ(FATORACAO::APCOL(2), 0);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float sub = std::numeric_limits<float>::denorm_min();
    SOLUCAO::ELEMENTOINCLUIR(nan, 2, 5, celula);
    EXPECT_EQ(celula, 1);
    SOLUCAO::ELEMENTOINCLUIR(sub, 2, 3, celula);
    EXPECT_EQ(celula, 2);
    const auto l = lista(2);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].valor, static_cast<double>(sub));
    EXPECT_TRUE(std::isnan(l[1].valor));
    // The single-precision value is widened exactly.
    SOLUCAO::ELEMENTOINCLUIR(0.1f, 3, 1, celula);
    EXPECT_EQ(FATORACAO::AFORA(celula), 0.10000000149011612);
}

TEST(Insercao, FullPoolGrowsAndKeepsEveryList) {
    // Four cells for 30 insertions into three columns in mixed row order.
    storeVazio(8, 4);
    std::vector<std::vector<int>> esperadas(9);
    for (int k = 0; k < 30; ++k) {
        const int coluna = 1 + k % 3;
        const int linha = 4 + (k * 7) % 5;
        incluir(static_cast<float>(k + 1), coluna, linha);
        esperadas[coluna].push_back(linha);
    }
    for (int c = 1; c <= 3; ++c) {
        std::vector<int> e = esperadas[static_cast<std::size_t>(c)];
        std::stable_sort(e.begin(), e.end());
        EXPECT_EQ(linhas(c), e) << "column " << c;
        EXPECT_EQ(FATORACAO::ANOEL(c), 10);
    }
    EXPECT_GE(FATORACAO::MAXNAOZEROS, 30);
    EXPECT_EQ(FATORACAO::AFILA.hi(), FATORACAO::MAXNAOZEROS);
    EXPECT_EQ(FATORACAO::YFILA.hi(), FATORACAO::MAXNAOZEROS);
    // Cells were taken in order 1..30; the rest remain free, in order.
    EXPECT_EQ(FATORACAO::ALIVRE, FATORACAO::MAXNAOZEROS > 30 ? 31 : 0);
}

// ---------------------------------------------------------------------------

TEST(TabelaCruzada, ReadsZeroForPairsNeverAddedAndRoundsEachSum) {
    SOLUCAO::TabelaCruzada t;
    t.zerar(3, 4);
    EXPECT_EQ(t(2, 3), 0.0f);
    t.somar(2, 3, 0.5);
    t.somar(2, 3, 0.25);
    EXPECT_EQ(t(2, 3), 0.75f);
    EXPECT_EQ(t.entradas(), 1u);
    // Each sum is rounded to single precision: 0.1 + 0.2 in single precision.
    t.somar(1, 1, 0.1);
    t.somar(1, 1, 0.2);
    const float esperado = static_cast<float>(static_cast<double>(static_cast<float>(0.1)) + 0.2);
    EXPECT_EQ(t(1, 1), esperado);
    // A count stops growing at 2^24.
    t.somar(3, 4, 16777216.0);
    t.somar(3, 4, 1.0);
    EXPECT_EQ(t(3, 4), 16777216.0f);
    // Clearing empties it.
    t.zerar(3, 4);
    EXPECT_EQ(t.entradas(), 0u);
    EXPECT_EQ(t(2, 3), 0.0f);
}

TEST(TabelaCruzada, VisitsRowsAndColumnsInIncreasingOrder) {
    SOLUCAO::TabelaCruzada t;
    t.zerar(5, 6);
    const int pares[][2] = {{3, 5}, {1, 2}, {3, 1}, {5, 5}, {3, 2}, {1, 6}, {2, 5}};
    for (const auto& p : pares) t.somar(p[0], p[1], p[0] * 10 + p[1]);
    std::vector<long> js;
    t.linha(3, [&](long j, float v) {
        js.push_back(j);
        EXPECT_EQ(v, static_cast<float>(30 + j));
    });
    EXPECT_EQ(js, (std::vector<long>{1, 2, 5}));
    std::vector<long> is;
    t.coluna(5, [&](long i, float v) {
        is.push_back(i);
        EXPECT_EQ(v, static_cast<float>(i * 10 + 5));
    });
    EXPECT_EQ(is, (std::vector<long>{2, 3, 5}));
    int visitas = 0;
    t.linha(4, [&](long, float) { ++visitas; });
    t.coluna(4, [&](long, float) { ++visitas; });
    EXPECT_EQ(visitas, 0);
    // A pair added after a visit is seen by the next one.
    t.somar(3, 3, 1.0);
    js.clear();
    t.linha(3, [&](long j, float) { js.push_back(j); });
    EXPECT_EQ(js, (std::vector<long>{1, 2, 3, 5}));
}

}  // namespace
