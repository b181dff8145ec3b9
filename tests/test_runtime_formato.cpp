// Edit descriptors and the format interpreter. Every expected string below
// was worked out by hand from the descriptor rules (width, decimals,
// rounding of the binary value, asterisk fill), not taken from a run.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "runtime/Formato.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

struct CasoReal {
    double v;
    int w, d;
    const char* esperado;
};

TEST(EditDescriptorF, TableOfCases) {
    const CasoReal casos[] = {
        {3.14159, 8, 3, "   3.142"},
        {-3.14159, 8, 3, "  -3.142"},
        {0.5, 4, 2, "0.50"},
        {0.5, 3, 2, ".50"},            // leading zero dropped only to fit
        {-0.5, 4, 2, "-.50"},
        {-0.5, 3, 2, "***"},
        {-0.001, 6, 2, "  0.00"},       // rounds to zero: no minus sign
        {-0.0, 6, 2, "  0.00"},
        {0.125, 5, 2, " 0.12"},         // exact binary tie goes to even
        {0.375, 5, 2, " 0.38"},
        {2.5, 3, 0, " 2."},
        {3.5, 3, 0, " 4."},
        {1234.5, 6, 1, "1234.5"},
        {12345.6, 6, 1, "******"},
        {1e10, 15, 6, "***************"},
        {0.0, 15, 6, "       0.000000"},
        {0.1, 20, 17, " 0.10000000000000001"},
        {1000000.0, 9, 2, "*********"},  // a deviance of a million in F9.2
        {999999.994, 9, 2, "999999.99"},
        {kNaN, 15, 6, "            NaN"},
        {kInf, 15, 6, "       Infinity"},
        {-kInf, 15, 6, "      -Infinity"},
        {kInf, 5, 2, "  Inf"},
        {-kInf, 3, 1, "***"},
        {kNaN, 2, 1, "**"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(rt::edF(c.v, c.w, c.d), c.esperado) << c.v << " F" << c.w << "." << c.d;
}

TEST(EditDescriptorE, TableOfCases) {
    const CasoReal casos[] = {
        {1.0e-5, 13, 5, "  0.10000E-04"},
        {123.456, 12, 4, "  0.1235E+03"},
        {-123.456, 11, 4, "-0.1235E+03"},
        {-123.456, 10, 4, "-.1235E+03"},   // leading zero gives way
        {0.0, 10, 3, " 0.000E+00"},
        {1.0e100, 11, 4, " 0.1000+101"},   // three-digit exponent drops the E
        {1.0e-100, 11, 4, " 0.1000E-99"},
        {1.0e-101, 11, 4, " 0.1000-100"},
        {9.99996, 10, 4, "0.1000E+02"},
        {123.456, 7, 4, "*******"},
        {kNaN, 8, 2, "     NaN"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(rt::edE(c.v, c.w, c.d), c.esperado) << c.v << " E" << c.w << "." << c.d;
}

TEST(EditDescriptorI, TableOfCases) {
    struct {
        long long v;
        int w, m;
        const char* esperado;
    } casos[] = {
        {42, 5, -1, "   42"},  {-42, 3, -1, "-42"}, {-42, 2, -1, "**"}, {1000000, 6, -1, "******"},
        {7, 4, 3, " 007"},     {3, 2, 2, "03"},     {0, 3, 0, "   "},   {-5, 4, 2, " -05"},
        {100, 2, 2, "**"},     {0, 6, -1, "     0"},
    };
    for (const auto& c : casos) EXPECT_EQ(rt::edI(c.v, c.w, c.m), c.esperado) << c.v;
}

TEST(EditDescriptorA, CountsCharactersNotBytes) {
    EXPECT_EQ(rt::edA("abc", 5), "  abc");
    EXPECT_EQ(rt::edA("abcdefgh", 3), "abc");
    EXPECT_EQ(rt::edA("ção", 2), "çã");
    EXPECT_EQ(rt::edA("Média", 7), "  Média");
    EXPECT_EQ(rt::edA("Média"), "Média");
    EXPECT_EQ(rt::edX(3), "   ");
}

TEST(FormatInterpreter, TableOfFormats) {
    EXPECT_EQ(rt::format("(A,F15.6)", {"   Va          = ", 1.5}), "   Va          =        1.500000");
    EXPECT_EQ(rt::format("(A,F15.6,A,F7.4)", {"x", 0.25, " +- ", 0.0123}), "x       0.250000 +-  0.0123");
    EXPECT_EQ(rt::format("(/,A,I6)", {"N", 12}), "\nN    12");
    EXPECT_EQ(rt::format("(3A)", {"a", "b", "c"}), "abc");
    EXPECT_EQ(rt::format("(A,I2.2,'/',I2.2,'/',I4.4)", {"Data : ", 5, 3, 2026}), "Data : 05/03/2026");
    EXPECT_EQ(rt::format("(A,I2.2,':',I2.2,':',I2.2)", {"Hora : ", 9, 0, 7}), "Hora : 09:00:07");
    EXPECT_EQ(rt::format("(1X,A7,TR2,I3)", {"abcdefghij", 5}), " abcdefg    5");
    EXPECT_EQ(rt::format("(A,T3,A)", {"abcdef", "XY"}), "abXYef");
    EXPECT_EQ(rt::format("(A,TL2,A)", {"abcd", "Z"}), "abZd");
    EXPECT_EQ(rt::format("('Valores',2/)", {}), "Valores\n\n");
    EXPECT_EQ(rt::format("(A,:,' fim')", {"x"}), "x");
    EXPECT_EQ(rt::format("(A,' fim')", {"x"}), "x fim");
    EXPECT_EQ(rt::format("(I3,' |')", {}), "");
    EXPECT_EQ(rt::format("(A)", {}), "");
    EXPECT_EQ(rt::format("(F10.3)", {5}), "     5.000");
    EXPECT_EQ(rt::format("('it''s',A)", {"!"}), "it's!");
    EXPECT_EQ(rt::format("(a,f6.1)", {"v", 2.25}), "v   2.2");  // lower-case descriptors
}

TEST(FormatInterpreter, ReversionRestartsAtLastGroupOnANewRecord) {
    EXPECT_EQ(rt::format("(I3)", {1, 2, 3}), "  1\n  2\n  3");
    EXPECT_EQ(rt::format("(A,2(I3))", {"x", 1, 2, 3, 4}), "x  1  2\n  3  4");
    EXPECT_EQ(rt::format("(A,2I2)", {"x", 1, 2}), "x 1 2");
}

TEST(FormatInterpreter, MisuseIsAProgrammingError) {
    EXPECT_THROW(rt::format("(I3)", {1.5}), std::logic_error);
    EXPECT_THROW(rt::format("(A)", {3}), std::logic_error);
    EXPECT_THROW(rt::format("A,I3", {3}), std::logic_error);
    EXPECT_THROW(rt::format("(F10)", {3.0}), std::logic_error);
    EXPECT_THROW(rt::format("('x')", {1}), std::logic_error);  // items but no data descriptor
}

TEST(FormatInterpreter, InternalWriteIsPaddedToItsLength) {
    EXPECT_EQ(rt::formatInternal(10, "(A,I2.2)", {"_V", 3}), "_V03      ");
    EXPECT_EQ(rt::formatInternal(3, "(A)", {"abcdef"}), "abc");
}

TEST(ListDirectedOutput, LeadingBlank) {
    EXPECT_EQ(rt::formatList({"Modelos Lineares"}), " Modelos Lineares");
    EXPECT_EQ(rt::formatList({"n =", 5}), " n =           5");
}

}  // namespace
