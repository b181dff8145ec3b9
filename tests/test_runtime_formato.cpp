// Edit descriptors and the format interpreter. Every expected string below
// was worked out by hand from the descriptor rules (width, decimals,
// rounding of the binary value, asterisk fill), not taken from a run.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "Apoio.h"
#include "runtime/Formato.h"
#include "runtime/Unidades.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

struct CasoReal {
    double v;
    int w, d;
    const char* esperado;
};

TEST(FormatoDescritorF, TableOfCases) {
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
        {0.3, 1, 0, "."},               // "0." does not fit: the zero gives way
        {-0.3, 2, 0, "0."},             // rounds to zero: no sign, and it fits
        {-0.3, 1, 0, "."},
        {0.04, 2, 1, ".0"},
        {7.0, 0, 2, "7.00"},            // no width: the number as it stands
        {-0.5, 0, 1, "-0.5"},
        {1.5e-300, 8, 3, "   0.000"},
        {1e20, 25, 2, " 100000000000000000000.00"},  // beyond 64 bits once scaled
        {1.5, -1, 2, ""},               // a negative width writes no field, as Iw does
        {-1.0e20, -3, 1, ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(rt::edF(c.v, c.w, c.d), c.esperado) << c.v << " F" << c.w << "." << c.d;
}

TEST(FormatoDescritorE, TableOfCases) {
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

TEST(FormatoDescritorI, TableOfCases) {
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

TEST(FormatoDescritorA, CountsCharactersNotBytes) {
    EXPECT_EQ(rt::edA("abc", 5), "  abc");
    EXPECT_EQ(rt::edA("abcdefgh", 3), "abc");
    EXPECT_EQ(rt::edA("ção", 2), "çã");
    EXPECT_EQ(rt::edA("Média", 7), "  Média");
    EXPECT_EQ(rt::edA("Média"), "Média");
    EXPECT_EQ(rt::edX(3), "   ");
}

TEST(FormatoInterpretador, TableOfFormats) {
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

TEST(FormatoInterpretador, TabsOverwriteCharactersOfSeveralBytes) {
    EXPECT_EQ(rt::format("(A,T2,A)", {"Média", "X"}), "MXdia");
    EXPECT_EQ(rt::format("(A,TL3,A)", {"ação", "É"}), "aÉão");
    EXPECT_EQ(rt::format("(A,T1,A)", {"abc", "ç"}), "çbc");
    EXPECT_EQ(rt::format("(A,TR2,A)", {"é", "x"}), "é  x");
    EXPECT_EQ(rt::format("(A,T5,A,T2,A)", {"ç", "ã", "oo"}), "çoo ã");
    EXPECT_EQ(rt::format("(A,/,A,TL1,A)", {"ção", "ab", "ü"}), "ção\naü");
}

TEST(FormatoInterpretador, FormatsAreKnownByTheirTextNotTheirAddress) {
    // The same buffer holds one format, then another: each call follows the text.
    char buffer[16];
    std::strcpy(buffer, "(F6.2)");
    EXPECT_EQ(rt::format(buffer, {1.5}), "  1.50");
    std::strcpy(buffer, "(I6)");
    EXPECT_EQ(rt::format(buffer, {15}), "    15");
    std::strcpy(buffer, "(F6)");  // a malformed format throws every time it is used
    EXPECT_THROW(rt::format(buffer, {1.5}), std::logic_error);
    EXPECT_THROW(rt::format(buffer, {1.5}), std::logic_error);
    rt::reset();
    EXPECT_EQ(rt::format(std::string("(A,F6.2)"), {"x", 2.0}), "x  2.00");
}

TEST(FormatoInterpretador, ReversionRestartsAtLastGroupOnANewRecord) {
    EXPECT_EQ(rt::format("(I3)", {1, 2, 3}), "  1\n  2\n  3");
    EXPECT_EQ(rt::format("(A,2(I3))", {"x", 1, 2, 3, 4}), "x  1  2\n  3  4");
    EXPECT_EQ(rt::format("(A,2I2)", {"x", 1, 2}), "x 1 2");
}

// A field lands at the record's end (the usual row of a table) or over
// characters already written (after T or TL), after text of one byte or of
// several bytes per character: the record is the same either way.
TEST(FormatoInterpretador, FieldsAtTheEndAndOverTheRecordAlike) {
    struct Caso {
        const char* formato;
        std::vector<rt::Item> itens;
        const char* esperado;
    };
    const std::vector<Caso> casos = {
        {"(A,F6.2)", {"Média", 1.5}, "Média  1.50"},
        {"(A7,I3,A)", {"Família", 12, "ção"}, "Família 12ção"},
        {"(A,T2,F4.1)", {"abcdef", 2.5}, "a 2.5f"},
        {"(A,TL2,I2)", {"ação", 7}, "aç 7"},
        {"(A,3X,I2)", {"ab", 7}, "ab    7"},
        {"(A,3X,A)", {"ç", "é"}, "ç   é"},
        {"(I2,T6,I2,T1,A)", {1, 2, "x"}, "x1    2"},
        {"(A3,F5.1)", {"ãé", -0.04}, " ãé  0.0"},
        {"(2(A2,I2))", {"é", 1, "ab", 2}, " é 1ab 2"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.formato);
        EXPECT_EQ(rt::format(c.formato, c.itens), c.esperado);
    }
}

// A format whose groups write out to many thousands of descriptors is
// interpreted as written, with its reversion, as a short one is.
TEST(FormatoInterpretador, LongGroupsAndTheirReversion) {
    EXPECT_EQ(rt::format("(3000(I1,1X))", {1, 2, 3}), "1 2 3");
    std::vector<rt::Item> itens;
    std::string esperado;
    for (int k = 0; k < 6001; ++k) {
        itens.push_back(k % 10);
        if (k > 0 && k % 3000 == 0) esperado += '\n';  // the group again, on a new record
        else if (k > 0) esperado += ' ';
        esperado += static_cast<char>('0' + k % 10);
    }
    EXPECT_EQ(rt::format("('>',3000(I1,:,1X))", itens), ">" + esperado);
    EXPECT_EQ(rt::format("(A,2(I2,:,','))", {"x", 1, 2, 3}), "x 1, 2,\n 3");
}

TEST(FormatoInterpretador, MisuseIsAProgrammingError) {
    EXPECT_THROW(rt::format("(I3)", {1.5}), std::logic_error);
    EXPECT_THROW(rt::format("(A)", {3}), std::logic_error);
    EXPECT_THROW(rt::format("A,I3", {3}), std::logic_error);
    EXPECT_THROW(rt::format("(F10)", {3.0}), std::logic_error);
    EXPECT_THROW(rt::format("('x')", {1}), std::logic_error);  // items but no data descriptor
}

TEST(FormatoInterpretador, ItemsBuiltAtRunTimeEndTheRecordAfterTheLastOne) {
    // One layout for a row whose trailing columns are optional: the record
    // ends after the last item, without the blank of its TR1.
    const char* layout = "(I3,TR1,A2,TR1,3(F5.1,TR1))";
    std::vector<rt::Item> itens = {7, "ab"};
    EXPECT_EQ(rt::format(layout, itens), "  7 ab");
    itens.push_back(1.5);
    EXPECT_EQ(rt::format(layout, itens), "  7 ab   1.5");
    // GCC 12 at -O3 takes the copy of the inserted list for a write past the
    // vector's storage (-Warray-bounds inside libstdc++'s vector insert): a
    // false positive of that compiler.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#endif
    itens.insert(itens.end(), {-2.0, 0.25});
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic pop
#endif
    EXPECT_EQ(rt::format(layout, itens), "  7 ab   1.5  -2.0   0.2");
}

TEST(FormatoInterpretador, InternalWriteIsPaddedToItsLength) {
    EXPECT_EQ(rt::formatInternal(10, "(A,I2.2)", {"_V", 3}), "_V03      ");
    EXPECT_EQ(rt::formatInternal(3, "(A)", {"abcdef"}), "abc");
}

TEST(FormatoListaDirigida, LeadingBlank) {
    EXPECT_EQ(rt::formatList({"Modelos Lineares"}), " Modelos Lineares");
    EXPECT_EQ(rt::formatList({"n =", 5}), " n =           5");
}

// ---------------------------------------------------------------------------
// Decimal conversion against the C library's printf, the independent
// reference: the digits of F, E and list output must be printf's to the last
// place (the exact binary value rounded, ties to even).

// Fw.d in free width (w = 0): printf's "%#.*f", with no minus sign on a value
// that rounds to zero.
std::string referenciaF(double v, int d) {
    char buf[400];
    std::snprintf(buf, sizeof buf, "%#.*f", d, v);
    std::string s(buf);
    if (s[0] == '-' && s.find_first_of("123456789") == std::string::npos) s.erase(0, 1);
    return s;
}

// Ew.d in free width: printf's d significant digits D.DDDe+XX laid out as
// [-]0.DDDDE+XX (XX one more), the E giving way to a third exponent digit.
std::string referenciaE(double v, int d) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", d - 1, v);
    std::string s(buf), digitos;
    const bool neg = s[0] == '-';
    const std::size_t e = s.find('e');
    for (std::size_t i = neg ? 1 : 0; i < e; ++i)
        if (s[i] != '.') digitos.push_back(s[i]);
    int expoente = v == 0.0 ? 0 : std::stoi(s.substr(e + 1)) + 1;
    const bool mostraSinal = neg && digitos.find_first_not_of('0') != std::string::npos;
    char exp[16];
    const int a = std::abs(expoente);
    if (a <= 99) std::snprintf(exp, sizeof exp, "E%c%02d", expoente < 0 ? '-' : '+', a);
    else std::snprintf(exp, sizeof exp, "%c%03d", expoente < 0 ? '-' : '+', a);
    return std::string(mostraSinal ? "-" : "") + "0." + digitos + exp;
}

std::string referenciaLista(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, " %25.17G", v);
    return buf;
}

TEST(FormatoConversaoDecimal, TrickyValuesMatchPrintf) {
    const double valores[] = {0.125, 0.375, 0.5, 1.5, 2.5, -2.5, 0.05, 0.15, 0.25, 1e22, 1e23, -1e22,
                              5e-324, -5e-324, DBL_MIN, DBL_MAX, -DBL_MAX, -0.0, 0.0, 1e300, 9.9999995,
                              0.99999995, 999999.995, 123456789.125, 0.1, 1.0 / 3.0, 2.0 / 3.0, 4.35, 1e-5,
                              0.000049999999999999996, 1125899906842624.125, 9007199254740993.0,
                              // near 2^63 and 2^64 once scaled by 10^d, and a tie at 2^51 + 0.5
                              9223372036854775808.0, 18446744073709551616.0, 1844674407370.9551616,
                              184467440.73709551616, 2251799813685248.5, 2251799813685249.5};
    for (double v : valores)
        for (int d = 0; d <= 17; ++d) {
            EXPECT_EQ(rt::edF(v, 0, d), referenciaF(v, d)) << v << " F0." << d;
            if (d >= 1) {
                EXPECT_EQ(rt::edE(v, 0, d), referenciaE(v, d)) << v << " E0." << d;
            }
        }
    for (double v : valores) EXPECT_EQ(rt::formatList({v}), referenciaLista(v)) << v;
}

TEST(FormatoConversaoDecimal, FieldsThatOverflowOrRoundUp) {
    // printf's text decides whether the field fits: asterisks exactly when
    // it does not, even when rounding adds a digit (9.9999995 -> 10.000000).
    const CasoReal casos[] = {{9.9999995, 10, 6, nullptr}, {9.9999995, 9, 6, nullptr}, {9.9999995, 8, 6, nullptr},
                              {99.995, 6, 2, nullptr},      {99.995, 5, 2, nullptr},    {1e300, 15, 6, nullptr},
                              {-999.9999, 8, 3, nullptr},   {-999.9999, 9, 3, nullptr}};
    for (const auto& c : casos) {
        char buf[400];
        std::snprintf(buf, sizeof buf, "%.*f", c.d, c.v);
        const std::string texto(buf);
        const std::string esperado = static_cast<int>(texto.size()) > c.w
                                         ? std::string(static_cast<std::size_t>(c.w), '*')
                                         : std::string(static_cast<std::size_t>(c.w) - texto.size(), ' ') + texto;
        EXPECT_EQ(rt::edF(c.v, c.w, c.d), esperado) << c.v << " F" << c.w << "." << c.d;
    }
}

TEST(FormatoConversaoDecimal, SweepOfPseudoRandomValuesMatchesPrintf) {
    std::uint64_t estado = 0x9E3779B97F4A7C15ULL;
    auto proximo = [&] {  // splitmix64
        std::uint64_t z = (estado += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    };
    std::vector<double> valores;
    for (int k = 0; k < 600; ++k) {  // any finite bit pattern
        std::uint64_t bits = proximo();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        if (std::isfinite(v)) valores.push_back(v);
    }
    for (int k = 0; k < 600; ++k) {  // report-sized values, with many exact binary ties
        const double inteiro = static_cast<double>(static_cast<std::int64_t>(proximo() % 2000001) - 1000000);
        const int potencia = static_cast<int>(proximo() % 12);
        valores.push_back(inteiro / static_cast<double>(1 << potencia));
        valores.push_back(inteiro * std::pow(10.0, -static_cast<double>(proximo() % 9)));
    }
    for (double v : valores) {
        for (int d = 0; d <= 17; ++d) {
            ASSERT_EQ(rt::edF(v, 0, d), referenciaF(v, d)) << v << " F0." << d;
            if (d >= 1) {
                ASSERT_EQ(rt::edE(v, 0, d), referenciaE(v, d)) << v << " E0." << d;
            }
        }
        ASSERT_EQ(rt::formatList({v}), referenciaLista(v)) << v;
    }
}

}  // namespace

// ---- a format parsed once ------------------------------------------------------

// A handle prints what the format's text prints, to a string and to a file,
// where records go straight into the file's pending text. The expected
// records are worked out by hand from the descriptor rules; the binary
// values behind the rounding cases are 9.99995 = 9.99995000000000001165...,
// 0.99995 = 0.99995000000000000550..., 99.96 = 99.95999999999999374...
struct CasoFormatoAnalisado {
    const char* formato;
    std::vector<rt::Item> itens;
    const char* esperado;  // the records, '\n' between them
};

TEST(FormatoAnalisadoUmaVez, PrintsWhatTheFormatTextPrints) {
    const double negZero = -0.0;
    const CasoFormatoAnalisado casos[] = {
        {"(F10.4)", {negZero}, "    0.0000"},
        {"(F10.4)", {-0.00004}, "    0.0000"},  // rounds to zero: no sign
        {"(F10.4)", {9.99995}, "   10.0000"},  // the carry reaches the units
        {"(F6.4)", {9.99995}, "******"},       // ... and no longer fits
        {"(F6.4)", {0.99995}, "1.0000"},
        {"(F4.1)", {99.96}, "****"},
        {"(F4.2)", {-0.5}, "-.50"},  // the leading zero gives way
        {"(F4.2)", {0.5}, "0.50"},
        {"(F6.1)", {3}, "   3.0"},  // an integer item under F
        {"(F0.2)", {3.14159}, "3.14"},
        {"(F25.2)", {1e20}, " 100000000000000000000.00"},
        {"(F8.3)", {kNaN}, "     NaN"},
        {"(F8.3)", {kInf}, "Infinity"},
        {"(F8.3)", {-kInf}, "    -Inf"},
        {"(F2.0)", {kNaN}, "**"},
        {"(E12.4)", {1234.5}, "  0.1234E+04"},  // an exact tie goes to the even digit
        {"(I5)", {-42}, "  -42"},
        {"(I3)", {12345}, "***"},
        {"(I5.3)", {7}, "  007"},
        {"(I4.0)", {0}, "    "},
        {"(A3)", {"abcdef"}, "abc"},
        {"(A6)", {"ab"}, "    ab"},
        {"(A)", {"Seleção"}, "Seleção"},
        {"(A4)", {"çãoXY"}, "çãoX"},
        {"(A2,A)", {"ção", "x"}, "çãx"},
        {"(A,TR2,A)", {"é", "x"}, "é  x"},
        // A record's row ends after its last item, without the blanks owed by TR.
        {"(I7,TR1,2(A7,TR1),I7,TR1,8(F10.4,TR1))",
         {3, "B1", "F0002", 4, 1.5, -2.25},
         "      3      B1   F0002       4     1.5000    -2.2500"},
        {"('v',2F5.1)", {1.0, 2.0, 3.0}, "v  1.0  2.0\nv  3.0"},  // reversion to the start
        {"(A,/,A)", {"a", "b"}, "a\nb"},
        {"(I2,:,' fim')", {5}, " 5"},
        {"(1X,A,' = ',F5.2)", {"h2", 0.456}, " h2 =  0.46"},
    };
    apoio::PastaTemporaria pasta;
    const std::string caminho = (pasta / "saida.txt").string();
    constexpr int UNIDADE = 77;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.formato);
        const rt::Formato f(c.formato);
        const std::span<const rt::Item> itens(c.itens);
        EXPECT_EQ(rt::format(c.formato, itens), c.esperado);
        EXPECT_EQ(rt::format(f, itens), c.esperado);
        ASSERT_TRUE(rt::openUnit(UNIDADE, caminho, rt::Abertura::Replace));
        rt::write(UNIDADE, c.formato, itens);
        rt::write(UNIDADE, f, itens);
        rt::closeUnit(UNIDADE);
        EXPECT_EQ(apoio::textoDoArquivo(caminho), std::string(c.esperado) + "\n" + c.esperado + "\n");
    }
}

// Texts that write nothing, after blanks owed by TR, on records of one-byte
// and of several-byte characters; a failed item: the two roads agree, and a
// failed write leaves nothing of its record in the file.
TEST(FormatoAnalisadoUmaVez, CornersAgreeWithTheFormatText) {
    const CasoFormatoAnalisado casos[] = {
        {"(A,TR2,A)", {"e", ""}, nullptr},
        {"(A,TR2,A)", {"é", ""}, nullptr},
        {"(A,TR2,A,A)", {"é", "", "x"}, nullptr},
        {"(A,TR3,I0.0)", {"é", 0}, nullptr},
        {"(A,TR3,I0.0)", {"e", 0}, nullptr},
        {"(A,TR1,A,3X,A)", {"ação", "", "fim"}, nullptr},
    };
    apoio::PastaTemporaria pasta;
    const std::string caminho = (pasta / "saida.txt").string();
    constexpr int UNIDADE = 78;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.formato);
        const std::span<const rt::Item> itens(c.itens);
        const std::string pelaLetra = rt::format(c.formato, itens);
        ASSERT_TRUE(rt::openUnit(UNIDADE, caminho, rt::Abertura::Replace));
        rt::write(UNIDADE, rt::Formato(c.formato), itens);
        rt::closeUnit(UNIDADE);
        EXPECT_EQ(apoio::textoDoArquivo(caminho), pelaLetra + "\n");
    }
    ASSERT_TRUE(rt::openUnit(UNIDADE, caminho, rt::Abertura::Replace));
    rt::write(UNIDADE, rt::Formato("(A)"), {"antes"});
    EXPECT_THROW(rt::write(UNIDADE, rt::Formato("(A,I3,A)"), {"x", 1, 2.5}), std::logic_error);
    rt::closeUnit(UNIDADE);
    EXPECT_EQ(apoio::textoDoArquivo(caminho), "antes\n");
    EXPECT_THROW(rt::Formato("(F7)"), std::logic_error);
}

namespace {

// A field of width w that holds `texto` (as the descriptor writes it with no
// width), or `curto` (the same without its optional leading zero, or the
// short form of an infinity) when only that fits, or asterisks.
std::string campoDeLargura(int w, std::string_view texto, std::string_view curto) {
    const std::size_t largura = static_cast<std::size_t>(w);
    if (texto.size() <= largura) return std::string(largura - texto.size(), ' ') + std::string(texto);
    if (!curto.empty() && curto.size() <= largura) return std::string(largura - curto.size(), ' ') + std::string(curto);
    return std::string(largura, '*');
}

}  // namespace

// Every width from 1 to 64 of F, I and non-finite fields, each between two
// neighbours on its record: the field is the text right-justified, the
// shorter form only when the full one does not fit, asterisks when neither
// does, and nothing around the field is touched. The texts are worked out
// by hand (9.99995 is 9.99995000000000001165... in binary, so it rounds up;
// 2.5 is a tie and goes to the even 2; -0.00004 rounds to zero and loses its
// sign). Written through a file (fields at the end of the record) and to a
// string (edF, edI), the two roads agree with the rule.
TEST(FormatoAnalisadoUmaVez, FieldsOfEveryWidthBetweenNeighbours) {
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    const double kInf = std::numeric_limits<double>::infinity();
    struct CasoF {
        double v;
        int d;
        const char* texto;
        const char* curto;
    } casosF[] = {
        {1.5, 4, "1.5000", ""},
        {-0.25, 4, "-0.2500", "-.2500"},
        {-0.00004, 4, "0.0000", ".0000"},
        {-0.0, 2, "0.00", ".00"},
        {9.99995, 4, "10.0000", ""},
        {2.5, 0, "2.", ""},
        {123456789.125, 6, "123456789.125000", ""},
        {0.1, 17, "0.10000000000000001", ".10000000000000001"},
        {-1234567890123.5, 3, "-1234567890123.500", ""},
        {kNaN, 4, "NaN", ""},
        {kInf, 4, "Infinity", "Inf"},
        {-kInf, 2, "-Infinity", "-Inf"},
    };
    struct CasoI {
        long long v;
        int m;  // -1: none
        const char* texto;
    } casosI[] = {
        {0, 0, ""},
        {-42, -1, "-42"},
        {7, 3, "007"},
        {-5, 2, "-05"},
        {9223372036854775807LL, -1, "9223372036854775807"},
        {-9223372036854775807LL - 1, -1, "-9223372036854775808"},
        {12345678901234567LL, 20, "00012345678901234567"},
    };
    apoio::PastaTemporaria pasta;
    const std::string caminho = (pasta / "saida.txt").string();
    constexpr int UNIDADE = 79;
    for (int w = 1; w <= 64; ++w) {
        SCOPED_TRACE("w = " + std::to_string(w));
        std::string esperado;
        ASSERT_TRUE(rt::openUnit(UNIDADE, caminho, rt::Abertura::Replace));
        for (const auto& c : casosF) {
            const std::string campo = campoDeLargura(w, c.texto, c.curto);
            const std::string descritor = "F" + std::to_string(w) + "." + std::to_string(c.d);
            EXPECT_EQ(rt::edF(c.v, w, c.d), campo) << c.v << " " << descritor;
            rt::write(UNIDADE, rt::Formato("(A," + descritor + ",A)"), {"[", c.v, "]"});
            esperado += "[" + campo + "]\n";
        }
        for (const auto& c : casosI) {
            const std::string campo = campoDeLargura(w, c.texto, "");
            const std::string descritor = "I" + std::to_string(w) + (c.m >= 0 ? "." + std::to_string(c.m) : "");
            EXPECT_EQ(rt::edI(c.v, w, c.m), campo) << c.v << " " << descritor;
            rt::write(UNIDADE, rt::Formato("(A," + descritor + ",A)"), {"[", c.v, "]"});
            esperado += "[" + campo + "]\n";
        }
        rt::closeUnit(UNIDADE);
        EXPECT_EQ(apoio::textoDoArquivo(caminho), esperado);
    }
    // No width: the text as it stands.
    for (const auto& c : casosF) {
        if (std::isfinite(c.v)) {
            EXPECT_EQ(rt::edF(c.v, 0, c.d), c.texto) << c.v;
        }
    }
}

// Blanks of X and TR before a field belong to it, except across the point
// where the format's reversion restarts: the restarted records start at the
// field itself.
TEST(FormatoAnalisadoUmaVez, BlanksBeforeAFieldAndTheReversion) {
    const CasoFormatoAnalisado casos[] = {
        {"(A,2(TR1,I2))", {"x", 1, 2, 3, 4}, "x  1  2\n  3  4"},
        {"(A,TR1,2(I2))", {"x", 1, 2, 3}, "x  1 2\n 3"},
        {"(I1,3X,I1,TR2,A)", {1, 2, "z"}, "1   2  z"},
        {"(I1,2X,:,TR1,I1)", {1}, "1"},  // the record ends before the blanks are written
    };
    apoio::PastaTemporaria pasta;
    const std::string caminho = (pasta / "saida.txt").string();
    constexpr int UNIDADE = 80;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.formato);
        const std::span<const rt::Item> itens(c.itens);
        EXPECT_EQ(rt::format(rt::Formato(c.formato), itens), c.esperado);
        ASSERT_TRUE(rt::openUnit(UNIDADE, caminho, rt::Abertura::Replace));
        rt::write(UNIDADE, rt::Formato(c.formato), itens);
        rt::closeUnit(UNIDADE);
        EXPECT_EQ(apoio::textoDoArquivo(caminho), std::string(c.esperado) + "\n");
    }
}
