// The eigen front: eigenvalues from the largest down, one unit eigenvector
// per row, each turned so that its first element of largest magnitude is
// positive, and the eigen file. Expected values are worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ferramentas/AutoValoresVetores.h"
#include "Tavoram_W.h"
#include "test_runcontrol_apoio.h"

namespace {

namespace fs = std::filesystem;

class AutoValores : public apoio::TesteLimpo {
protected:
    apoio::PastaTemporaria pasta;
};

// Storage of the front's arguments: MAXDIM x MAXDIM by columns.
struct Argumentos {
    int maxdim;
    std::vector<double> matriz, valores, vetores;
    explicit Argumentos(int m)
        : maxdim(m), matriz(static_cast<std::size_t>(m * m)), valores(static_cast<std::size_t>(m), -9.0),
          vetores(static_cast<std::size_t>(m * m), -9.0) {}
    double& a(int r, int c) { return matriz[static_cast<std::size_t>((c - 1) * maxdim + (r - 1))]; }
    double vetor(int k, int j) const { return vetores[static_cast<std::size_t>((j - 1) * maxdim + (k - 1))]; }
    double valor(int k) const { return valores[static_cast<std::size_t>(k - 1)]; }
};

const double r2 = std::sqrt(2.0);

struct Caso {
    const char* nome;
    std::vector<std::vector<double>> matriz;
    std::vector<double> valores;                // largest first
    std::vector<std::vector<double>> vetores;  // row k: the eigenvector of valores[k], with the sign rule
};

TEST_F(AutoValores, SmallMatricesWorkedByHand) {
    const std::vector<Caso> casos = {
        // 1 on the diagonal, 0.5 off it: (1, 1)/sqrt2 for 1.5 and (1, -1)/sqrt2 for 0.5.
        {"2x2", {{1, 0.5}, {0.5, 1}}, {1.5, 0.5}, {{1 / r2, 1 / r2}, {1 / r2, -1 / r2}}},
        // A diagonal matrix: its values in descending order, unit vectors.
        {"diagonal", {{3, 0, 0}, {0, 1, 0}, {0, 0, 2}}, {3, 2, 1}, {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}}},
        // Tridiagonal 2, 1: eigenvalues 2 + sqrt2, 2, 2 - sqrt2 with vectors
        // (1, sqrt2, 1)/2, (1, 0, -1)/sqrt2, (1, -sqrt2, 1)/2; the last turns
        // so that its middle element, the largest, is positive.
        {"tridiagonal",
         {{2, 1, 0}, {1, 2, 1}, {0, 1, 2}},
         {2 + r2, 2, 2 - r2},
         {{0.5, 1 / r2, 0.5}, {1 / r2, 0, -1 / r2}, {-0.5, 1 / r2, -0.5}}},
        // Negative eigenvalues order below the positive ones.
        {"indefinida", {{0, 2}, {2, 0}}, {2, -2}, {{1 / r2, 1 / r2}, {1 / r2, -1 / r2}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const int n = static_cast<int>(c.matriz.size());
        Argumentos arg(n);
        for (int r = 1; r <= n; ++r)
            for (int col = 1; col <= n; ++col) arg.a(r, col) = c.matriz[r - 1][col - 1];
        AUTOVALORESVETORES(n, n, arg.matriz.data(), arg.valores.data(), arg.vetores.data(), (pasta / "m.txt").string());
        for (int k = 1; k <= n; ++k) {
            EXPECT_NEAR(arg.valor(k), c.valores[k - 1], 1e-14) << k;
            for (int j = 1; j <= n; ++j) EXPECT_NEAR(arg.vetor(k, j), c.vetores[k - 1][j - 1], 1e-14) << k << "," << j;
        }
    }
}

// Each vector has unit length and they are orthogonal, on a matrix without
// a hand solution; the sign rule holds for every row.
TEST_F(AutoValores, OrthonormalVectorsWithTheSignRule) {
    const int n = 7;
    Argumentos arg(n);
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c) arg.a(r, c) = r == c ? 1.0 : 0.9 * std::cos(r * c * 1.0) / (1 + std::abs(r - c));
    for (int r = 1; r <= n; ++r)
        for (int c = r + 1; c <= n; ++c) arg.a(c, r) = arg.a(r, c);
    AUTOVALORESVETORES(n, n, arg.matriz.data(), arg.valores.data(), arg.vetores.data(), (pasta / "m.txt").string());
    for (int k = 1; k <= n; ++k) {
        if (k > 1) {
            EXPECT_GE(arg.valor(k - 1), arg.valor(k));
        }
        for (int l = 1; l <= n; ++l) {
            double s = 0.0;
            for (int j = 1; j <= n; ++j) s += arg.vetor(k, j) * arg.vetor(l, j);
            EXPECT_NEAR(s, k == l ? 1.0 : 0.0, 1e-13);
        }
        // A v = lambda v.
        for (int r = 1; r <= n; ++r) {
            double s = 0.0;
            for (int j = 1; j <= n; ++j) s += arg.a(r, j) * arg.vetor(k, j);
            EXPECT_NEAR(s, arg.valor(k) * arg.vetor(k, r), 1e-13);
        }
        int maior = 1;
        for (int j = 2; j <= n; ++j)
            if (std::fabs(arg.vetor(k, j)) > std::fabs(arg.vetor(k, maior)) * (1 + 1e-8)) maior = j;
        EXPECT_GT(arg.vetor(k, maior), 0.0) << k;
    }
}

// MAXDIM above NDIM: the matrix is left as it was, everything outside the
// leading block of the results is 0.
TEST_F(AutoValores, ZeroOutsideTheLeadingBlockAndTheMatrixIntact) {
    Argumentos arg(99);
    for (int r = 1; r <= 99; ++r)
        for (int c = 1; c <= 99; ++c) arg.a(r, c) = 100.0 * r + c;  // outside the block: not symmetric, never read
    arg.a(1, 1) = 1;
    arg.a(1, 2) = 0.5;
    arg.a(2, 1) = 0.5;
    arg.a(2, 2) = 1;
    const std::vector<double> antes = arg.matriz;
    AUTOVALORESVETORES(99, 2, arg.matriz.data(), arg.valores.data(), arg.vetores.data(), (pasta / "m.txt").string());
    EXPECT_EQ(arg.matriz, antes);
    EXPECT_NEAR(arg.valor(1), 1.5, 1e-15);
    for (int k = 3; k <= 99; ++k) EXPECT_EQ(arg.valor(k), 0.0);
    for (int k = 1; k <= 99; ++k)
        for (int j = 1; j <= 99; ++j)
            if (k > 2 || j > 2) {
                ASSERT_EQ(arg.vetor(k, j), 0.0) << k << "," << j;
            }
}

TEST_F(AutoValores, EigenFileOfThe2x2Example) {
    Argumentos arg(2);
    arg.a(1, 1) = 1;
    arg.a(1, 2) = 0.5;
    arg.a(2, 1) = 0.5;
    arg.a(2, 2) = 1;
    // The name's trailing blanks go; the data file's extension stays.
    AUTOVALORESVETORES(2, 2, arg.matriz.data(), arg.valores.data(), arg.vetores.data(),
                       (pasta / "milho.txt").string() + "   ");
    const std::vector<std::string> esperado = {
        "   2",
        "      1.0000000      0.5000000",
        "      0.5000000      1.0000000",
        "",
        "",
        "Autovalores",
        "      1.5000000      0.5000000",
        "",
        "",
        "Autovetores",
        "      0.7071068      0.7071068",
        "      0.7071068     -0.7071068",
    };
    EXPECT_EQ(apoio::linhasDoArquivo(pasta / "milho.txt_Autov.Dad"), esperado);
}

// Groups of more than 20 values go on in further lines of 20; a second call
// replaces the file.
TEST_F(AutoValores, GroupsOfTwentyValuesPerLine) {
    for (int n : {20, 25}) {
        SCOPED_TRACE(n);
        Argumentos arg(n);
        for (int r = 1; r <= n; ++r) arg.a(r, r) = r;  // eigenvalues n .. 1
        AUTOVALORESVETORES(n, n, arg.matriz.data(), arg.valores.data(), arg.vetores.data(),
                           (pasta / "d.txt").string());
        const auto linhas = apoio::linhasDoArquivo(pasta / "d.txt_Autov.Dad");
        const int porGrupo = n <= 20 ? 1 : 2;
        ASSERT_EQ(static_cast<int>(linhas.size()), 1 + n * porGrupo + 3 + porGrupo + 3 + n * porGrupo);
        const int autovalores = 1 + n * porGrupo + 3;
        EXPECT_EQ(linhas[static_cast<std::size_t>(autovalores - 1)], "Autovalores");
        EXPECT_EQ(linhas[static_cast<std::size_t>(autovalores)].size(), 15u * 20u);
        EXPECT_EQ(linhas[static_cast<std::size_t>(autovalores)].substr(0, 15),
                  n == 20 ? "     20.0000000" : "     25.0000000");
        if (n == 25) {
            EXPECT_EQ(linhas[static_cast<std::size_t>(autovalores + 1)],
                      "      5.0000000      4.0000000      3.0000000      2.0000000      1.0000000");
        }
    }
}

}  // namespace
