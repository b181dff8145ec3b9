// The dense symmetric inverse by sweeping the diagonal pivots.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "solucao/Fatoracao.h"

namespace {

// Element (j, m) of an n x n matrix stored by columns.
double& em(std::vector<double>& a, int n, int j, int m) { return a[static_cast<std::size_t>(m - 1) * n + (j - 1)]; }

}  // namespace

TEST(FatoracaoInversa, SmallMatricesWorkedByHand) {
    struct Caso {
        const char* nome;
        int n;
        std::vector<double> mat;      // by columns
        std::vector<double> inversa;  // by columns
    };
    // (a, b; b, c) gives (c, -b; -b, a) / (ac - b^2).
    const double a = 4, b = 1, c = 3, det = a * c - b * b;
    const std::vector<Caso> casos = {
        {"ordem 1", 1, {4}, {0.25}},
        {"2x2", 2, {a, b, b, c}, {c / det, -b / det, -b / det, a / det}},
        // Tridiagonal (2, -1; -1, 2, -1; -1, 2): inverse (3 2 1; 2 4 2; 1 2 3) / 4.
        {"tridiagonal", 3, {2, -1, 0, -1, 2, -1, 0, -1, 2}, {0.75, 0.5, 0.25, 0.5, 1.0, 0.5, 0.25, 0.5, 0.75}},
    };
    for (auto c : casos) {
        SCOPED_TRACE(c.nome);
        int ordem = c.n, erro = 7;
        FATORACAO::INVERSA(ordem, c.mat.data(), erro);
        EXPECT_EQ(erro, 7);  // untouched on success
        EXPECT_EQ(ordem, c.n);
        for (std::size_t q = 0; q < c.mat.size(); ++q) EXPECT_NEAR(c.mat[q], c.inversa[q], 1e-15) << q;
    }
}

TEST(FatoracaoInversa, LargerMatrixTimesItsInverseIsTheIdentity) {
    const int n = 12;
    std::vector<double> m(n * n), orig;
    for (int j = 1; j <= n; ++j)
        for (int k = 1; k <= n; ++k) em(m, n, j, k) = j == k ? n + 1.0 : 1.0 / (j + k);
    orig = m;
    int ordem = n, erro = 0;
    FATORACAO::INVERSA(ordem, m.data(), erro);
    EXPECT_EQ(erro, 0);
    for (int j = 1; j <= n; ++j)
        for (int k = 1; k <= n; ++k) {
            double s = 0;
            for (int q = 1; q <= n; ++q) s += em(orig, n, j, q) * em(m, n, q, k);
            EXPECT_NEAR(s, j == k ? 1.0 : 0.0, 1e-13);
            EXPECT_EQ(em(m, n, j, k), em(m, n, k, j));
        }
}

TEST(FatoracaoInversa, PivotsThatNeedPivotingFail) {
    const float limiar = 1.0E-20f;
    struct Caso {
        const char* nome;
        int n;
        std::vector<double> mat;
        int erro;
        bool intacta;  // first pivot rejected: the matrix is left as it came
    };
    const std::vector<Caso> casos = {
        {"primeiro pivo nulo", 2, {0, 1, 1, 2}, 12, true},
        {"primeiro pivo negativo", 2, {-1, 0, 0, 2}, 12, true},
        // Two equal rows: the second pivot is 1 - 1 = 0, found after the first sweep.
        {"linhas iguais", 2, {1, 1, 1, 1}, 12, false},
        {"no limiar", 1, {static_cast<double>(limiar)}, 0, false},
        {"abaixo do limiar", 1, {std::nextafter(static_cast<double>(limiar), 0.0)}, 12, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        std::vector<double> m = c.mat;
        int ordem = c.n, erro = 0;
        FATORACAO::INVERSA(ordem, m.data(), erro);
        EXPECT_EQ(erro, c.erro);
        if (c.intacta) {
            EXPECT_EQ(m, c.mat);
        }
    }
    // Equal rows: pivot 1 swept (diagonal -1, row and column -1, the rest
    // 1 - 1 x 1 = 0), then the stop before the final change of sign.
    std::vector<double> m = {1, 1, 1, 1};
    int ordem = 2, erro = 0;
    FATORACAO::INVERSA(ordem, m.data(), erro);
    EXPECT_EQ(m, (std::vector<double>{-1, -1, -1, 0}));
    // An order of 0 does nothing.
    ordem = 0;
    erro = 3;
    FATORACAO::INVERSA(ordem, m.data(), erro);
    EXPECT_EQ(erro, 3);
}
