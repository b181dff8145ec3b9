// The multi-generation index (models 180 and 186): the determinant by
// elimination, Cramer's rule, the index system of the generations present
// and its k lines, the weights and their failures. Expected values come from
// closed forms worked by hand (the k value K = (1 + F h2a + (n - 1) c h2a) / n
// with F = 1 - 2^-k and c = 1 + F of the generation before; a 2 x 2 system
// solved by its explicit inverse).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "relatorio/IndiceGeracoes.h"
#include "runtime/Formato.h"
#include "test_relatorio_apoio.h"

namespace {

using indiceGeracoes::Matriz4;
using indiceGeracoes::Sistema;

Matriz4 matriz(const std::vector<std::vector<double>>& linhas) {
    Matriz4 m;
    for (std::size_t i = 0; i < linhas.size(); ++i)
        for (std::size_t j = 0; j < linhas[i].size(); ++j)
            m(static_cast<int>(i) + 1, static_cast<int>(j) + 1) = linhas[i][j];
    return m;
}

// F and c of generation k, from their definitions.
double inbreeding(int k) { return 1.0 - std::pow(2.0, -k); }
double coeficiente(int k) { return 1.0 + (k == 1 ? 0.0 : inbreeding(k - 1)); }
double kValor(int k, double h2a, double n) {
    return (1.0 + inbreeding(k) * h2a + (n - 1.0) * coeficiente(k) * h2a) / n;
}

TEST(IndiceGeracoes, DeterminantOfTheLeadingBlock) {
    struct Caso {
        const char* nome;
        int N;
        std::vector<std::vector<double>> a;
        double det;
    } casos[] = {
        {"empty block", 0, {{7}}, 1.0},
        {"one entry", 1, {{2.5, 9}, {9, 9}}, 2.5},  // entries outside the block are not read
        {"2 x 2", 2, {{3, 1}, {1, 2}}, 5.0},
        {"3 x 3 symmetric", 3, {{4, 1, 1}, {1, 3, 1}, {1, 1, 2}}, 17.0},  // 4(6-1) - (2-1) + (1-3)
        {"4 x 4 lower triangular", 4, {{2, 0, 0, 0}, {1, 3, 0, 0}, {5, 1, 4, 0}, {7, 6, 1, 5}}, 120.0},
        {"non-symmetric 3 x 3", 3, {{2, -1, 0}, {4, 1, 3}, {-2, 5, 1}}, -18.0},  // 2(1-15) + (4+6)
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Matriz4 m = matriz(c.a);
        EXPECT_NEAR(indiceGeracoes::DETERMIN(c.N, m), c.det, 1e-12);
    }
    // No pivot is tested: a zero pivot gives a value that is not a number.
    Matriz4 troca = matriz({{0, 1}, {1, 0}});
    EXPECT_FALSE(std::isfinite(indiceGeracoes::DETERMIN(2, troca)));
}

// Cramer on a 3 x 3 system whose solution is (1, 2, 3): A = [4 1 1; 1 3 1;
// 1 1 2], b = A (1, 2, 3) = (9, 10, 9), det A = 17; the system is left as it
// was (each determinant works on a copy).
TEST(IndiceGeracoes, CramersRuleOnAThreeByThreeSystem) {
    Sistema s;
    s.M = 3;
    s.MATRIZ_COEF = matriz({{4, 1, 1}, {1, 3, 1}, {1, 1, 2}});
    s.VETOR_B = {9, 10, 9, 0};
    const Matriz4 antes = s.MATRIZ_COEF;
    indiceGeracoes::cramer(s);
    EXPECT_NEAR(s.DET_0, 17.0, 1e-12);
    EXPECT_NEAR(s.DET[0], 17.0, 1e-12);
    EXPECT_NEAR(s.DET[1], 34.0, 1e-12);
    EXPECT_NEAR(s.DET[2], 51.0, 1e-12);
    EXPECT_EQ(s.MATRIZ_COEF.a, antes.a);

    const indiceGeracoes::Pesos p = indiceGeracoes::pesosCalcular(s);
    EXPECT_TRUE(p.falha.empty());
    EXPECT_NEAR(p.B_I[0], 1.0, 1e-12);
    EXPECT_NEAR(p.B_I[1], 2.0, 1e-12);
    EXPECT_NEAR(p.B_I[2], 3.0, 1e-12);
    EXPECT_NEAR(p.ACURACIA, std::sqrt(0.5 * (9 * 1 + 10 * 2 + 9 * 3)), 1e-12);
}

TEST(IndiceGeracoes, GenerationOfACode) {
    const struct {
        const char* codigo;
        int geracao;
    } casos[] = {{"S1", 1}, {"s1", 1}, {"S2", 2}, {"s3", 3}, {"S4", 4}, {"S4             ", 4},
                 {"S5", 0}, {"S0", 0}, {" S1", 0}, {"S01", 0}, {"S1x", 0}, {"X1", 0}, {"", 0}};
    for (const auto& c : casos) EXPECT_EQ(indiceGeracoes::geracaoDoCodigo(c.codigo), c.geracao) << c.codigo;
}

// h2a = 0.3, S1 with n = 12 and S3 with n = 8: k = 0.3708 and 0.6172, the
// system diag(1.236111, 2.057292) with 1.0 off it and right-hand side
// (1, 1.75); its inverse gives the weights 0.1991 and 0.7538, the accuracy
// sqrt(0.5 (b1 + 1.75 b3)) = 0.8713.
TEST(IndiceGeracoes, TwoGenerationsWithTheirWeights) {
    Sistema s = indiceGeracoes::sistemaMontar(0.3, {12, 0, 8, 0});
    EXPECT_NEAR(s.K[0], 4.45 / 12, 1e-15);
    EXPECT_EQ(s.K[1], 0.0);
    EXPECT_NEAR(s.K[2], 4.9375 / 8, 1e-15);
    EXPECT_EQ(s.K[3], 0.0);
    ASSERT_EQ(s.M, 2);
    EXPECT_EQ(s.posicao, (std::array<int, 4>{1, 0, 2, 0}));
    EXPECT_NEAR(s.MATRIZ_COEF(1, 1), 1.236111, 1e-6);
    EXPECT_NEAR(s.MATRIZ_COEF(2, 2), 2.057292, 1e-6);
    EXPECT_EQ(s.MATRIZ_COEF(1, 2), 1.0);
    EXPECT_EQ(s.MATRIZ_COEF(2, 1), 1.0);
    EXPECT_EQ(s.VETOR_B[0], 1.0);
    EXPECT_EQ(s.VETOR_B[1], 1.75);

    indiceGeracoes::cramer(s);
    EXPECT_NEAR(s.DET_0, 1.543041, 1e-6);
    EXPECT_NEAR(s.DET[0], 0.307292, 1e-6);
    EXPECT_NEAR(s.DET[1], 1.163194, 1e-6);

    const double a = s.MATRIZ_COEF(1, 1), d = s.MATRIZ_COEF(2, 2), det = a * d - 1.0;
    const double b1 = (d * 1.0 - 1.0 * 1.75) / det, b3 = (a * 1.75 - 1.0 * 1.0) / det;
    const indiceGeracoes::Pesos p = indiceGeracoes::pesosCalcular(s);
    EXPECT_NEAR(p.B_I[0], b1, 1e-12);
    EXPECT_NEAR(p.B_I[1], b3, 1e-12);
    EXPECT_EQ(rt::format("(F14.4)", {p.B_I[0]}), "        0.1991");
    EXPECT_EQ(rt::format("(F14.4)", {p.B_I[1]}), "        0.7538");
    EXPECT_EQ(rt::format("(F14.4)", {p.ACURACIA}), "        0.8713");
    // A family with g + ge 1.0 in S1 and 2.0 in S3.
    EXPECT_EQ(rt::format("(F14.4)", {1.0 * p.B_I[0] + 2.0 * p.B_I[1]}), "        1.7068");
}

// All four generations: the diagonal holds each k value over h2a, an entry
// off it the c of the earlier of its two generations.
TEST(IndiceGeracoes, FourGenerationsFillTheWholeSystem) {
    const double h2a = 0.4;
    const std::array<double, 4> n = {10, 6, 5, 4};
    const Sistema s = indiceGeracoes::sistemaMontar(h2a, n);
    ASSERT_EQ(s.M, 4);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_NEAR(s.K[static_cast<std::size_t>(i - 1)], kValor(i, h2a, n[static_cast<std::size_t>(i - 1)]), 1e-15);
        EXPECT_EQ(s.VETOR_B[static_cast<std::size_t>(i - 1)], coeficiente(i));
        for (int j = 1; j <= 4; ++j) {
            const double esperado = i == j ? kValor(i, h2a, n[static_cast<std::size_t>(i - 1)]) / h2a
                                           : coeficiente(std::min(i, j));
            EXPECT_NEAR(s.MATRIZ_COEF(i, j), esperado, 1e-14) << i << "," << j;
        }
    }
}

// One generation: DET_0 = K / h2a and DET(1) = c, so its weight is c h2a / K.
TEST(IndiceGeracoes, OneGenerationAlone) {
    Sistema s = indiceGeracoes::sistemaMontar(0.5, {0, 0, 6, 0});
    ASSERT_EQ(s.M, 1);
    indiceGeracoes::cramer(s);
    const double K = kValor(3, 0.5, 6);
    EXPECT_NEAR(s.DET_0, K / 0.5, 1e-14);
    EXPECT_EQ(s.DET[0], 1.75);
    EXPECT_NEAR(indiceGeracoes::pesosCalcular(s).B_I[0], 1.75 * 0.5 / K, 1e-14);
}

// No generation present: nothing to weigh, a determinant of 1 and an
// accuracy of 0, which is a result, not a failure.
TEST(IndiceGeracoes, NoGenerationPresent) {
    Sistema s = indiceGeracoes::sistemaMontar(0.5, {0, -3, 0, 0});
    EXPECT_EQ(s.M, 0);
    indiceGeracoes::cramer(s);
    EXPECT_EQ(s.DET_0, 1.0);
    const indiceGeracoes::Pesos p = indiceGeracoes::pesosCalcular(s);
    EXPECT_TRUE(p.falha.empty());
    EXPECT_EQ(p.ACURACIA, 0.0);
}

// The systems that give no index: a heritability of 0 (the diagonal K / h2a
// is infinite), a determinant that is negative or not a number.
TEST(IndiceGeracoes, SystemsWithoutAnIndexSayWhy) {
    Sistema zero = indiceGeracoes::sistemaMontar(0.0, {12, 10, 0, 0});
    indiceGeracoes::cramer(zero);
    EXPECT_FALSE(indiceGeracoes::pesosCalcular(zero).falha.empty());

    Sistema negativo;
    negativo.M = 2;
    negativo.MATRIZ_COEF = matriz({{1, 2}, {2, 1}});  // determinant -3
    negativo.VETOR_B = {1, 1.5, 0, 0};
    indiceGeracoes::cramer(negativo);
    EXPECT_EQ(negativo.DET_0, -3.0);
    EXPECT_FALSE(indiceGeracoes::pesosCalcular(negativo).falha.empty());

    Sistema nan;
    nan.M = 2;
    nan.MATRIZ_COEF = matriz({{0, 1}, {1, 0}});  // a zero first pivot
    nan.VETOR_B = {1, 1.5, 0, 0};
    indiceGeracoes::cramer(nan);
    EXPECT_FALSE(indiceGeracoes::pesosCalcular(nan).falha.empty());
}

// The four k lines, always all four: the label right-justified in 8
// columns, the value in F14.4; h2a = 0.5 with S1 alone and n = 10 gives
// K_1 = (1 + 0.25 + 4.5) / 10 = 0.575.
TEST(IndiceGeracoes, KLinesAlwaysFour) {
    apoio::reiniciarTudo();
    {
        apoio::Canais canais;
        indiceGeracoes::kLinhas(apoio::RELATORIO, indiceGeracoes::sistemaMontar(0.5, {10, 0, 0, 0}));
        EXPECT_EQ(canais.linhasRelatorio(),
                  (std::vector<std::string>{"  k_1 :         0.5750", "  k_2 :         0.0000",
                                            "  k_3 :         0.0000", "  k_4 :         0.0000"}));
    }
    apoio::reiniciarTudo();
}

}  // namespace
