// The dense in-place inverse of the divergence analysis: Gauss-Jordan down
// the diagonal without exchanges, a pivot below 1.0E-30 in magnitude fails
// with error code 12. Expected inverses are worked by hand (adjugate over
// determinant).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "ferramentas/InverteMatrizNaoSmetrica.h"

namespace {

// A matrix stored by columns with leading dimension ld, set from its rows.
std::vector<double> porColunas(int ld, const std::vector<std::vector<double>>& linhas) {
    std::vector<double> a(static_cast<std::size_t>(ld * ld), 0.0);
    for (std::size_t r = 0; r < linhas.size(); ++r)
        for (std::size_t c = 0; c < linhas[r].size(); ++c) a[c * static_cast<std::size_t>(ld) + r] = linhas[r][c];
    return a;
}

struct Caso {
    const char* nome;
    std::vector<std::vector<double>> matriz, inversa;
};

TEST(InverteMatrizNaoSmetrica, KnownInverses) {
    const std::vector<Caso> casos = {
        {"1x1", {{4.0}}, {{0.25}}},
        {"2x2 nao simetrica, det 10", {{4, 7}, {2, 6}}, {{0.6, -0.7}, {-0.2, 0.4}}},
        {"3x3 tridiagonal", {{2, -1, 0}, {-1, 2, -1}, {0, -1, 2}},
         {{0.75, 0.5, 0.25}, {0.5, 1.0, 0.5}, {0.25, 0.5, 0.75}}},
        {"3x3 nao simetrica, det 1", {{1, 2, 3}, {0, 1, 4}, {5, 6, 0}}, {{-24, 18, 5}, {20, -15, -4}, {-5, 4, 1}}},
        {"pivo negativo", {{-2, 1}, {1, 3}}, {{-3.0 / 7, 1.0 / 7}, {1.0 / 7, 2.0 / 7}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const int n = static_cast<int>(c.matriz.size());
        std::vector<double> a = porColunas(n, c.matriz);
        int erro = 0;
        INVERTEMATRIZNAOSMETRICA(n, n, a.data(), erro);
        EXPECT_EQ(erro, 0);
        for (int r = 0; r < n; ++r)
            for (int col = 0; col < n; ++col)
                EXPECT_NEAR(a[static_cast<std::size_t>(col * n + r)], c.inversa[r][col], 1e-13) << r << "," << col;
    }
}

// Matrices the sweep leaves exactly as they came: the identity (the error
// code is not written on success), and the exchange matrix, invertible but
// with a first leading element of 0, which needs an exchange the sweep does
// not make: it fails at once with error code 12.
TEST(InverteMatrizNaoSmetrica, MatricesThatComeBackIntact) {
    const struct {
        const char* nome;
        std::vector<std::vector<double>> matriz;
        int erro;
    } casos[] = {
        {"identidade", {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, 7},
        {"troca", {{0, 1}, {1, 0}}, 12},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const int n = static_cast<int>(c.matriz.size());
        std::vector<double> a = porColunas(n, c.matriz);
        const std::vector<double> antes = a;
        int erro = 7;
        INVERTEMATRIZNAOSMETRICA(n, n, a.data(), erro);
        EXPECT_EQ(erro, c.erro);
        EXPECT_EQ(a, antes);
    }
}

// A singular matrix whose second pivot is exactly 0: the first pivot's sweep
// stays in A (-1 on the diagonal, its row and column scaled by -1), nothing
// negated.
TEST(InverteMatrizNaoSmetrica, SingularMatrixFailsAtTheSecondPivot) {
    std::vector<double> a = porColunas(2, {{1, 1}, {1, 1}});
    int erro = 0;
    INVERTEMATRIZNAOSMETRICA(2, 2, a.data(), erro);
    EXPECT_EQ(erro, 12);
    EXPECT_EQ(a, porColunas(2, {{-1, -1}, {-1, 0}}));
}

// The threshold is the single-precision 1.0E-30 widened to double; the test
// is strict and on the magnitude.
TEST(InverteMatrizNaoSmetrica, PivotThreshold) {
    const double limiar = static_cast<double>(1.0E-30f);
    EXPECT_EQ(limiar, 1.0000000031710769E-30);
    struct {
        double pivo;
        int erro;
    } casos[] = {
        {limiar, 0},
        {-limiar, 0},
        {std::nextafter(limiar, 0.0), 12},
        {-std::nextafter(limiar, 0.0), 12},
        {1.0E-30, 12},  // the double 1.0E-30 lies below the widened literal
        {0.0, 12},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pivo);
        std::vector<double> a = porColunas(2, {{c.pivo, 0}, {0, 2}});
        int erro = 0;
        INVERTEMATRIZNAOSMETRICA(2, 2, a.data(), erro);
        EXPECT_EQ(erro, c.erro);
        if (c.erro == 0) {
            EXPECT_EQ(a[0], 1.0 / c.pivo);
            EXPECT_EQ(a[3], 0.5);
        }
    }
}

TEST(InverteMatrizNaoSmetrica, OrderZeroTouchesNothing) {
    std::vector<double> a = porColunas(2, {{0, 1}, {1, 0}});
    const std::vector<double> antes = a;
    int erro = 3;
    INVERTEMATRIZNAOSMETRICA(2, 0, a.data(), erro);
    INVERTEMATRIZNAOSMETRICA(2, -1, a.data(), erro);
    EXPECT_EQ(erro, 3);
    EXPECT_EQ(a, antes);
}

// The caller's 99 x 99 storage: only the leading block changes.
TEST(InverteMatrizNaoSmetrica, NothingChangesOutsideTheLeadingBlock) {
    const int ld = 99;
    std::vector<double> a(static_cast<std::size_t>(ld * ld));
    for (std::size_t q = 0; q < a.size(); ++q) a[q] = 1000.0 + static_cast<double>(q);
    const std::vector<double> antes = a;
    const std::vector<std::vector<double>> m = {{1, 2, 3}, {0, 1, 4}, {5, 6, 0}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) a[static_cast<std::size_t>(c * ld + r)] = m[r][c];
    int erro = 0;
    INVERTEMATRIZNAOSMETRICA(ld, 3, a.data(), erro);
    ASSERT_EQ(erro, 0);
    EXPECT_NEAR(a[0], -24.0, 1e-12);
    EXPECT_NEAR(a[static_cast<std::size_t>(2 * ld + 1)], -4.0, 1e-12);
    for (int c = 0; c < ld; ++c)
        for (int r = 0; r < ld; ++r)
            if (r >= 3 || c >= 3) {
                ASSERT_EQ(a[static_cast<std::size_t>(c * ld + r)], antes[static_cast<std::size_t>(c * ld + r)]);
            }
}

// A larger general matrix: the product with the original is the identity.
TEST(InverteMatrizNaoSmetrica, ProductWithTheOriginalIsTheIdentity) {
    const int n = 12;
    std::vector<double> m(static_cast<std::size_t>(n * n));
    for (int c = 0; c < n; ++c)
        for (int r = 0; r < n; ++r)
            m[static_cast<std::size_t>(c * n + r)] = r == c ? 20.0 + r : std::sin(1.0 + r * 7.0 + c * 3.0);
    std::vector<double> a = m;
    int erro = 0;
    INVERTEMATRIZNAOSMETRICA(n, n, a.data(), erro);
    ASSERT_EQ(erro, 0);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            double s = 0.0;
            for (int k = 0; k < n; ++k) s += m[static_cast<std::size_t>(k * n + r)] * a[static_cast<std::size_t>(c * n + k)];
            EXPECT_NEAR(s, r == c ? 1.0 : 0.0, 1e-14 * n);
        }
}

// A pivot that is not a number passes the test (the comparison is
// unordered) and fills the result with NaN; the error code stays as given.
TEST(InverteMatrizNaoSmetrica, PivotThatIsNotANumberPasses) {
    std::vector<double> a = porColunas(2, {{std::numeric_limits<double>::quiet_NaN(), 1}, {1, 2}});
    int erro = 0;
    INVERTEMATRIZNAOSMETRICA(2, 2, a.data(), erro);
    EXPECT_EQ(erro, 0);
    EXPECT_TRUE(std::isnan(a[0]));
}

}  // namespace
