// Determinant, log-determinant and the pivot warnings of the error file.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "test_fatoracao_apoio.h"

using namespace fatoracao_teste;

namespace {

constexpr double SUBSTITUTO = 999999986991104.0;  // 1.0E15 in single precision, widened

Sistema isolados(int n, double d) {
    Sistema s{n, std::vector<double>(n + 1, d), {}};
    return s;
}

// The three warning lines, from their fixed pieces and hand-formatted fields.
std::string avisoSimulacao(const std::string& passoI5, const std::string& valorE157) {
    return "-**** NA SIMULACAO DA FATORACAO A DIAGONAL DA MATRIZ REFERENTE Ao No " + passoI5 +
           " EH IGUAL OU QUASE IGUAL A ZERO : " + valorE157;
}
std::string avisoGrande(const std::string& passoI5, const std::string& valorE157) {
    return "-**** NA FATORACAO A DIAGONAL DA MATRIZ REFERENTE ao No " + passoI5 + " RESULTOU MAIOR QUE " +
           "  0.1000000E+16" + " : " + valorE157;
}
std::string avisoNulo(const std::string& passoI5, const std::string& valorE157) {
    return "-**** NA FATORACAO A DIAGONAL DA MATRIZ REFERENTE ao No " + passoI5 + " EH IGUAL OU QUASE IGUAL A ZERO " +
           valorE157;
}

}  // namespace

TEST(FatoracaoDeterm, HandWorkedValues) {
    struct Caso {
        const char* nome;
        Sistema s;
        double det;
        double logdet;
        double tolLog;
    };
    const double ln1e10 = std::log(1.0e10);
    const std::vector<Caso> casos = {
        {"sem equacoes", {0, {0}, {}}, 1.0, 0.0, 0.0},
        {"pivos 2 e 4", {2, {0, 2, 4}, {}}, 8.0, std::log(8.0), 1e-15},
        {"pivo negativo ignorado", {3, {0, 2, 4, -1}, {}}, 8.0, std::log(8.0), 1e-15},
        // Pivot 4, then 3 - 2 (2/4) = 2.
        {"acoplado", {2, {0, 4, 3}, {{1, 2, 2}}}, 8.0, std::log(8.0), 1e-15},
        // Forty reciprocals 1e-10: the product underflows, the determinant is
        // reported as 1.0E30 in single precision; the log is a plain sum.
        {"produto que se anula", isolados(40, 1.0e10), 1.0000000150474662e30, 40 * ln1e10, 1e-9},
        // Forty reciprocals 1e10: the product overflows and the determinant is 0.
        {"produto infinito", isolados(40, 1.0e-10), 0.0, -40 * ln1e10, 1e-9},
        // An equation without data counts with its substitute, as a pivot of 1 / 1.0E15.
        {"substituto", {2, {0, 0, 4}, {}}, 1.0 / (0.25 * SUBSTITUTO), std::log(4.0) - 34.5387763819, 1e-9},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ArquivoErros erros;
        carregar(c.s);
        FATORACAO::FATORA();
        double det = -5, logdet = -5;
        FATORACAO::DETERM(det, logdet);
        EXPECT_DOUBLE_EQ(det, c.det);
        EXPECT_NEAR(logdet, c.logdet, c.tolLog);
    }
}

// Pivots that repeat bit for bit, as equations of one kind give them: 151
// values scrambled with negatives among them (more than any short memory of
// logarithms holds, each looked up again later), runs of one value side by
// side (the logarithm of the one before at hand), runs broken by a negative
// pivot or by another value, and values alternating. The log-determinant is
// the sum, in equation order, of minus the logarithm of each positive
// reciprocal pivot, and the determinant the inverse of their product, to
// the last bit.
TEST(FatoracaoDeterm, RepeatedPivotsSumAsEveryLogarithmTakenInTurn) {
    struct Caso {
        const char* nome;
        std::function<double(int)> diagonal;  // of isolated equation i: its pivot
    };
    const std::vector<Caso> casos = {
        {"151 values scrambled, negatives among them",
         [](int i) {
             const int k = (i * 37) % 151;
             return (k % 13 == 0 ? -1.0 : 1.0) * (0.8 + 0.003 * k);  // near 1: the product stays a normal number
         }},
        {"runs of seven", [](int i) { return 0.8 + 0.003 * ((i / 7) % 151); }},
        {"runs broken by a negative pivot of the same magnitude",
         [](int i) { return (i % 5 == 2 ? -1.0 : 1.0) * (0.9 + 0.01 * (i / 20)); }},
        {"two values alternating", [](int i) { return i % 2 == 0 ? 1.25 : 0.75; }},
        {"runs of two among many values", [](int i) { return 0.8 + 0.002 * ((i / 2 * 37) % 199); }},
    };
    const int n = 600;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Sistema s{n, std::vector<double>(n + 1, 0.0), {}};
        for (int i = 1; i <= n; ++i) s.diag[i] = c.diagonal(i);
        ArquivoErros erros;
        carregar(s);
        FATORACAO::FATORA();
        double det = 0.0, logdet = 0.0;
        FATORACAO::DETERM(det, logdet);
        double produto = 1.0, soma = 0.0;
        for (int i = 1; i <= n; ++i) {
            if (s.diag[i] < 0.0) continue;  // a negative pivot is left out
            const double r = 1.0 / s.diag[i];  // isolated equations: the pivot is the diagonal
            produto = produto * r;
            soma = soma - std::log(r);
        }
        EXPECT_EQ(logdet, soma);
        EXPECT_EQ(det, 1.0 / produto);
    }
}

TEST(FatoracaoDeterm, PivotWarningsInTheErrorFile) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Caso {
        const char* nome;
        Sistema s;
        std::vector<std::string> linhas;
        std::vector<double> reciprocos;  // YDIAGONAL by equation after the factorisation
    };
    const std::vector<Caso> casos = {
        // Equation 1 (no cells) is chosen first with a zero diagonal: the first
        // warning; no third one, since its list is empty.
        {"diagonal nula na simulacao",
         {3, {0, 0, 4, 4}, {{2, 3, 1}}},
         {avisoSimulacao("    1", "  0.0000000E+00"), "", ""},
         {SUBSTITUTO, 0.25, 1.0 / 3.75}},
        // The zero-diagonal equation is left for last: no warning at all.
        {"diagonal nula no fim", {2, {0, 0, 5}, {}}, {}, {SUBSTITUTO, 0.2}},
        // Pivot 2, then 2 - 2 (2/2) = 0 with a neighbour left: third warning at
        // step 2; the neighbour's multiplier becomes 1 x 1.0E15, its pivot
        // 1 - 1.0E15, just below the large-pivot threshold.
        {"pivo reduzido a zero",
         {3, {0, 2, 2, 1}, {{1, 2, 2}, {2, 3, 1}}},
         {avisoNulo("    2", "  0.0000000E+00"), "", ""},
         {0.5, SUBSTITUTO, 1.0 / (1.0 - SUBSTITUTO)}},
        {"pivo grande", {1, {0, 2.0e15}, {}}, {avisoGrande("    1", "  0.2000000E+16"), "", ""}, {5.0e-16}},
        {"pivo grande negativo",
         {2, {0, -3.0e15, 1}, {}},
         {avisoGrande("    1", " -0.3000000E+16"), "", ""},
         {1.0 / -3.0e15, 1.0}},
        // The thresholds themselves: 1.0E15 warns, the double just below it
        // does not; a pivot whose square overflows still warns, one whose
        // square underflows to 0 is still near zero (substituted, and no
        // warning since it has no cell).
        {"pivo no limiar", {1, {0, SUBSTITUTO}, {}}, {avisoGrande("    1", "  0.1000000E+16"), "", ""}, {1.0 / SUBSTITUTO}},
        {"pivo logo abaixo do limiar",
         {1, {0, std::nextafter(SUBSTITUTO, 0.0)}, {}},
         {},
         {1.0 / std::nextafter(SUBSTITUTO, 0.0)}},
        {"quadrado que transborda", {1, {0, 1.0e200}, {}}, {avisoGrande("    1", "  0.1000000+201"), "", ""}, {1.0 / 1.0e200}},
        {"quadrado que se anula", {1, {0, -1.0e-160}, {}}, {}, {SUBSTITUTO}},
        // A diagonal that is not a number wins the choice, then warns twice.
        {"diagonal sem numero",
         {2, {0, 3, nan}, {}},
         {avisoSimulacao("    1", "            NaN"), "", "", avisoGrande("    1", "            NaN"), "", ""},
         {1.0 / 3.0, nan}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ArquivoErros erros;
        carregar(c.s);
        FATORACAO::FATORA();
        EXPECT_EQ(erros.linhas(), c.linhas);
        for (int e = 1; e <= c.s.n; ++e) {
            if (std::isnan(c.reciprocos[e - 1]))
                EXPECT_TRUE(std::isnan(FATORACAO::YDIAGONAL(e)));
            else
                EXPECT_EQ(FATORACAO::YDIAGONAL(e), c.reciprocos[e - 1]) << "equation " << e;
        }
    }
}

// Leaves (equations no earlier column reaches) whose columns are equally
// long are done two at a time where neither pivot warns; where one does,
// both are done one at a time, in order: the warnings as the steps come,
// and every pivot and multiplier the dense elimination's. Leaves 1 and 2
// hang from 3, which forms a triangle with 4 and 5: they are the first two
// steps, the larger diagonal first.
TEST(FatoracaoDeterm, LeavesBesideAWarnedPivotAreDoneOneAtATime) {
    const auto sistema = [](double d1, double d2) {
        return Sistema{5, {0, d1, d2, 10, 6, 7}, {{1, 3, 1}, {2, 3, 1}, {3, 4, 1}, {3, 5, 1}, {4, 5, 1}}};
    };
    struct Caso {
        const char* nome;
        Sistema s;
        std::vector<std::string> linhas;
    };
    const std::vector<Caso> casos = {
        {"a primeira grande", sistema(2.0e15, 4), {avisoGrande("    1", "  0.2000000E+16"), "", ""}},
        {"a segunda quase nula",
         sistema(4, 1.0e-20),
         {avisoSimulacao("    2", "  0.1000000E-19"), "", "", avisoNulo("    2", "  0.1000000E-19"), "", ""}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ArquivoErros erros;
        carregar(c.s);
        FATORACAO::FATORA();
        EXPECT_EQ(erros.linhas(), c.linhas);
        const std::vector<int> ordem = ordemReferencia(c.s);
        ASSERT_EQ(ordemObtida(), ordem);
        EXPECT_EQ(ordem[0], 1);
        EXPECT_EQ(ordem[1], 2);
        conferirFator(c.s, ordem, fatorDenso(c.s, ordem));
    }
}

TEST(FatoracaoDeterm, ZeroPivotMultipliersUseTheSubstitute) {
    ArquivoErros erros;
    carregar({3, {0, 2, 2, 1}, {{1, 2, 2}, {2, 3, 1}}});
    FATORACAO::FATORA();
    EXPECT_EQ(FATORACAO::YFORA(FATORACAO::acharCelulaY(2, 3)), 0.0 - SUBSTITUTO);
    EXPECT_EQ(FATORACAO::YFORA(FATORACAO::acharCelulaY(1, 2)), -1.0);
}

TEST(FatoracaoDeterm, ANearZeroPivotOfAFixedEquationIsWarnedEvenWithoutCells) {
    // Equation 1 is the sum of equations 2 and 3 (2 = 1 + 1, couplings 1):
    // the order takes 2, then 1 (the larger diagonal among one-cell
    // equations), and 3 last, reduced to 1 - 1·1 = 0 with no cells left.
    const Sistema dependente{3, {0, 2, 1, 1}, {{1, 2, 1}, {1, 3, 1}}};
    struct Caso {
        const char* nome;
        std::vector<FATORACAO::Intervalo> fixas;
        std::vector<std::string> linhas;
    };
    const std::vector<Caso> casos = {
        {"no fixed equations: silent, as a block held at zero", {}, {}},
        {"the dependent equations fixed", {{1, 3}}, {avisoNulo("    3", "  0.0000000E+00"), "", ""}},
        {"only the zero pivot's equation fixed", {{3, 3}}, {avisoNulo("    3", "  0.0000000E+00"), "", ""}},
        {"other equations fixed", {{1, 2}}, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ArquivoErros erros;
        carregar(dependente);
        FATORACAO::EQUACOESFIXAS = c.fixas;
        FATORACAO::FATORA();
        EXPECT_EQ(erros.linhas(), c.linhas);
        // A fixed equation's zero pivot drops out (reciprocal 0); any other
        // takes the substitute.
        const bool fixa = !c.fixas.empty() && c.fixas[0].ultima == 3;
        EXPECT_EQ(FATORACAO::YDIAGONAL(3), fixa ? 0.0 : SUBSTITUTO);
        EXPECT_EQ(FATORACAO::YDIAGONAL(1), 1.0);
        EXPECT_EQ(FATORACAO::YDIAGONAL(2), 1.0);
    }
    FATORACAO::reset();
    EXPECT_TRUE(FATORACAO::EQUACOESFIXAS.empty());
}

TEST(FatoracaoDeterm, ADependentFixedEquationLeavesAGeneralisedInverse) {
    // Equations 1..3 as above, fixed; 1 = 2 + 3. The system with equation 3
    // dropped, [[2 1][1 1]], has inverse [[1 -1][-1 2]]: with rhs (5, 2, 3)
    // (consistent: 5 = 2 + 3) the solution is (3, -1, 0), which fits all
    // three equations.
    const Sistema dependente{3, {0, 2, 1, 1}, {{1, 2, 1}, {1, 3, 1}}};
    ArquivoErros erros;
    carregar(dependente);
    FATORACAO::EQUACOESFIXAS = {{1, 3}};
    FATORACAO::FATORA();
    const double rhs[3] = {5.0, 2.0, 3.0};
    for (int e = 1; e <= 3; ++e) FATORACAO::YSOLUCAO(e) = rhs[e - 1];
    FATORACAO::RESOLV();
    EXPECT_NEAR(FATORACAO::YSOLUCAO(1), 3.0, 1e-15);
    EXPECT_NEAR(FATORACAO::YSOLUCAO(2), -1.0, 1e-15);
    EXPECT_EQ(FATORACAO::YSOLUCAO(3), 0.0);
    // The determinant of what is left: 2·1 - 1·1 = 1.
    double det = 0.0, logdet = 0.0;
    FATORACAO::DETERM(det, logdet);
    EXPECT_NEAR(det, 1.0, 1e-15);
    EXPECT_NEAR(logdet, 0.0, 1e-15);
    FATORACAO::reset();
}
