// Formatted fields, list-directed records, level codes and units.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "Apoio.h"
#include "runtime/Runtime.h"

namespace {

TEST(LeituraFormatada, IntegerFields) {
    struct {
        const char* campo;
        bool ok;
        long long v;
    } casos[] = {{"  7", true, 7}, {"1 2", true, 12}, {"7  ", true, 7}, {"   ", true, 0}, {"-12", true, -12},
                 {"1.0", false, 0}, {"a", false, 0},   {"1a", false, 0}, {"+", false, 0}};
    for (const auto& c : casos) {
        auto r = rt::readI(c.campo);
        EXPECT_EQ(r.has_value(), c.ok) << c.campo;
        if (c.ok && r) {
            EXPECT_EQ(*r, c.v) << c.campo;
        }
    }
}

TEST(LeituraFormatada, RealFieldsWithImpliedDecimals) {
    struct {
        const char* campo;
        int d;
        bool ok;
        double v;
    } casos[] = {
        {"0.4", 5, true, 0.4},         {"4", 5, true, 0.00004},        {"12345", 5, true, 0.12345},
        {"1", 3, true, 0.001},         {"1.0E-5", 5, true, 1e-5},       {" 1.00E-0005", 5, true, 1e-5},
        {"   ", 5, true, 0.0},         {"1.5D2", 5, true, 150.0},       {"-2.5", 5, true, -2.5},
        {"1.0-5", 5, true, 1e-5},      {"1 0.5", 5, true, 10.5},        {"abc", 5, false, 0},
        {"1.2.3", 5, false, 0},        {"1E", 5, false, 0},
    };
    for (const auto& c : casos) {
        auto r = rt::readF(c.campo, c.d);
        EXPECT_EQ(r.has_value(), c.ok) << c.campo;
        if (c.ok && r) {
            EXPECT_DOUBLE_EQ(*r, c.v) << c.campo;
        }
    }
}

TEST(LeituraFormatada, FieldsArePaddedAndCountCharacters) {
    EXPECT_EQ(rt::fieldAt("abc", 2, 4), "bc  ");
    EXPECT_EQ(rt::fieldAt("", 1, 3), "   ");
    EXPECT_EQ(rt::fieldAt("ção", 2, 1), "ã");
    EXPECT_EQ(rt::fieldAt("D 1.0E-4", 2, 13), " 1.0E-4      ");
}

std::string resumo(const std::vector<rt::ListValue>& vs) {
    std::string s;
    for (auto& v : vs) {
        if (!s.empty()) s += "|";
        if (v.slash) s += "/";
        else if (v.empty) s += "<>";
        else s += (v.quoted ? "q:" : "") + v.text;
    }
    return s;
}

TEST(LeituraListaDirigida, SplitsValuesByTheFieldRules) {
    struct {
        const char* linha;
        const char* esperado;
    } casos[] = {
        {"a b  c", "a|b|c"},
        {"a,b , c", "a|b|c"},
        {"a,,c", "a|<>|c"},
        {"a, ,c", "a|<>|c"},
        {",a", "<>|a"},
        {"a,", "a"},
        {"\ta\tb", "a|b"},
        {"'x y',z", "q:x y|z"},
        {"'it''s'", "q:it's"},
        {"\"a,b\"", "q:a,b"},
        {"3*7 x", "7|7|7|x"},
        {"2* x", "<>|<>|x"},
        {"a/b", "a|/"},
        {"a, /", "a|/"},
        {"", ""},
        {"12,5", "12|5"},
    };
    for (const auto& c : casos) {
        std::vector<rt::ListValue> vs;
        std::string erro;
        ASSERT_TRUE(rt::splitList(c.linha, vs, erro, 100)) << c.linha;
        EXPECT_EQ(resumo(vs), c.esperado) << c.linha;
    }
    std::vector<rt::ListValue> vs;
    std::string erro;
    EXPECT_FALSE(rt::splitList("'abc", vs, erro, 100));
    EXPECT_FALSE(erro.empty());
}

TEST(LeituraListaDirigida, BuildsNoMoreValuesThanTheRecordNeeds) {
    struct {
        const char* linha;
        std::size_t limite;
        const char* esperado;
        bool mais;  // a further value after the limit
    } casos[] = {
        {"a b c", 3, "a|b|c", false},
        {"a b c d", 3, "a|b|c", true},
        {"a b 12,27", 3, "a|b|12", true},  // a decimal comma: two fields
        {"a b c /", 3, "a|b|c", false},    // a "/" after the record is no value
        {"a /", 3, "a|/", false},
        {"a b c,", 3, "a|b|c", false},     // the comma after a value is its separator
        {"a b c,,", 3, "a|b|c", true},     // an empty field after the record
        {"3*7", 3, "7|7|7", false},
        {"4*7", 3, "7|7|7", true},
        {"a 1000000*7", 3, "a|7|7", true},
        {"1000000*7 1000000*7 1000000*7", 2, "7|7", true},
        {"2* x", 1, "<>", true},
        {"'x y' 'z", 1, "q:x y", true},    // an unterminated quote after the record is not read
    };
    for (const auto& c : casos) {
        std::vector<rt::ListValue> vs;
        std::string erro;
        bool mais = false;
        ASSERT_TRUE(rt::splitList(c.linha, vs, erro, c.limite, &mais)) << c.linha;
        EXPECT_EQ(resumo(vs), c.esperado) << c.linha;
        EXPECT_EQ(mais, c.mais) << c.linha;
        EXPECT_LE(vs.size(), c.limite) << c.linha;
    }
}

TEST(LeituraListaDirigida, NumbersAndNonFiniteValues) {
    EXPECT_DOUBLE_EQ(*rt::parseReal("12.5"), 12.5);
    EXPECT_DOUBLE_EQ(*rt::parseReal("1e3"), 1000.0);
    EXPECT_DOUBLE_EQ(*rt::parseReal("1D3"), 1000.0);
    EXPECT_DOUBLE_EQ(*rt::parseReal("1q3"), 1000.0);
    EXPECT_DOUBLE_EQ(*rt::parseReal(".5"), 0.5);
    EXPECT_DOUBLE_EQ(*rt::parseReal("5."), 5.0);
    EXPECT_DOUBLE_EQ(*rt::parseReal("7"), 7.0);
    EXPECT_TRUE(std::isnan(*rt::parseReal("NaN")));
    EXPECT_EQ(*rt::parseReal("-inf"), -INFINITY);
    EXPECT_EQ(*rt::parseReal("Infinity"), INFINITY);
    for (const char* ruim : {"1.2.3", "abc", "0x10", "", "1e", "--1", "1,5"})
        EXPECT_FALSE(rt::parseReal(ruim).has_value()) << ruim;
    EXPECT_EQ(*rt::parseInteger("12"), 12);
    EXPECT_EQ(*rt::parseInteger("+3"), 3);
    EXPECT_EQ(*rt::parseInteger("-3"), -3);
    for (const char* ruim : {"1.0", "", "-", "3a", "1e2"}) EXPECT_FALSE(rt::parseInteger(ruim).has_value()) << ruim;
    // The 64-bit range: its ends read, one beyond them does not.
    EXPECT_EQ(*rt::parseInteger("9223372036854775807"), 9223372036854775807LL);
    EXPECT_EQ(*rt::parseInteger("-9223372036854775808"), -9223372036854775807LL - 1);
    EXPECT_EQ(*rt::parseInteger("+0009"), 9);
    for (const char* ruim : {"9223372036854775808", "-9223372036854775809", "+", "+-1", "1 "})
        EXPECT_FALSE(rt::parseInteger(ruim).has_value()) << ruim;
}

// The value of a decimal text must be strtod's, bit for bit: the C library
// is the independent reference for correct rounding.
TEST(LeituraListaDirigida, RealsAreRoundedAsStrtodRoundsThem) {
    auto mesmoValor = [](std::string_view texto) {
        const std::string t(texto);
        const double esperado = std::strtod(t.c_str(), nullptr);
        const auto lido = rt::parseReal(texto);
        ASSERT_TRUE(lido.has_value()) << t;
        EXPECT_EQ(std::memcmp(&*lido, &esperado, sizeof esperado), 0) << t << " " << *lido << " " << esperado;
    };
    for (const char* t : {"0", "-0", "+0.0", "-0.0e5", "9007199254740993", "9007199254740993.0000000001",
                          "2.2250738585072011e-308", "4.9e-324", "2.4703282292062327e-324", "1e-400", "-1e-400",
                          "1.7976931348623157e308", "1.7976931348623159e308", "1e400", "-1e400", "+.5e+1",
                          "123456789012345678901234567890", "0.1000000000000000055511151231257827",
                          "0.30000000000000004", "1E-5", "12.75", "5."})
        mesmoValor(t);
    unsigned long long estado = 88172645463325252ULL;
    auto proximo = [&] {  // xorshift64
        estado ^= estado << 13;
        estado ^= estado >> 7;
        estado ^= estado << 17;
        return estado;
    };
    for (int k = 0; k < 20000; ++k) {
        std::string t;
        if (proximo() % 4 == 0) t.push_back('-');
        const int inteiros = static_cast<int>(proximo() % 20), decimais = static_cast<int>(proximo() % 20);
        for (int j = 0; j < inteiros; ++j) t.push_back(static_cast<char>('0' + proximo() % 10));
        if (decimais > 0 || inteiros == 0) {
            t.push_back('.');
            for (int j = 0; j < std::max(decimais, 1); ++j) t.push_back(static_cast<char>('0' + proximo() % 10));
        }
        if (proximo() % 3 == 0) t += "e" + std::to_string(static_cast<int>(proximo() % 700) - 350);
        mesmoValor(t);
    }
}

TEST(Codigo, FifteenCharactersEqualUpToTrailingBlanks) {
    EXPECT_EQ(rt::codigo(""), "               ");
    EXPECT_EQ(rt::codigo("123456789012345"), "123456789012345");
    EXPECT_EQ(rt::codigo("Méd"), "Méd            ");
    EXPECT_EQ(rt::codigo("abc"), "abc            ");
    EXPECT_EQ(rt::codigo("abc   "), rt::codigo("abc"));
    EXPECT_NE(rt::codigo(" abc"), rt::codigo("abc"));
    EXPECT_NE(rt::codigo("ABC"), rt::codigo("abc"));
    EXPECT_EQ(rt::codigo("1234567890123456789"), "123456789012345");
    EXPECT_EQ(rt::nCaracteres(rt::codigo("ççççççççççççççççç")), 15);
    EXPECT_EQ(rt::codigo("ççççççççççççççççç"), "ççççççççççççççç");
    EXPECT_TRUE(rt::codigoZero("0   "));
    EXPECT_FALSE(rt::codigoZero("00"));
    EXPECT_FALSE(rt::codigoZero(" 0"));
}

// Trailing blanks go, and only they: for every length up to 24 and every
// position of the last character that is not a blank (or none), the text
// trimmed is the prefix that ends there, whatever blanks, tabs or bytes of
// several-byte characters come before it. Each text is a view into a longer
// buffer, so that bytes past its end (not blanks) must not count.
TEST(Codigo, TrailingBlanksAreCutAtEveryLengthAndPosition) {
    const std::string recheio = "a b\tçZ  9 x y   wq e r t";  // a blank where a cut ends becomes '#' 
    for (std::size_t n = 0; n <= 24; ++n) {
        for (std::size_t ultimo = 0; ultimo <= n; ++ultimo) {  // characters kept: 0 .. n
            std::string buffer = recheio.substr(0, ultimo);
            while (!buffer.empty() && buffer.back() == ' ') buffer.back() = '#';
            buffer.append(n - ultimo, ' ');
            buffer += "XYZXYZXY";  // past the view's end
            const std::string_view texto(buffer.data(), n);
            EXPECT_EQ(rt::semBrancosFinais(texto), texto.substr(0, ultimo)) << "n=" << n << " ultimo=" << ultimo;
        }
    }
}

class Unidades : public ::testing::Test {
protected:
    void TearDown() override {
        rt::setConsole(nullptr, nullptr);  // the test's streams are gone by now
        rt::closeAllUnits();
    }
    std::string caminho(const char* nome) { return (pasta_ / nome).string(); }
    apoio::PastaTemporaria pasta_;
};

TEST_F(Unidades, WriteCloseTwiceAppendAndReadBack) {
    const std::string f = caminho("a.txt");
    ASSERT_TRUE(rt::openUnit(96, f, rt::Abertura::Replace));
    rt::write(96, "(A,I3)", {"Modelo               : ", 1});
    rt::closeUnit(96);
    rt::closeUnit(96);  // harmless
    ASSERT_TRUE(rt::openUnit(96, f, rt::Abertura::Append));
    rt::writeRecord(96, "segunda\nterceira");
    rt::closeUnit(96);
    ASSERT_TRUE(rt::openUnit(99, f, rt::Abertura::Old));
    std::string l;
    ASSERT_TRUE(rt::readRecord(99, l));
    EXPECT_EQ(l, "Modelo               :   1");
    ASSERT_TRUE(rt::readRecord(99, l));
    EXPECT_EQ(l, "segunda");
    ASSERT_TRUE(rt::readRecord(99, l));
    EXPECT_EQ(l, "terceira");
    EXPECT_EQ(rt::lineNumber(99), 3);
    EXPECT_FALSE(rt::readRecord(99, l));
    EXPECT_FALSE(rt::openUnit(98, caminho("nao-existe.txt"), rt::Abertura::Old));
}

// Records of two units written in turn, more than a file takes in one
// hand-over: each file holds its own records in order whenever the units
// are flushed, when a unit is opened again on another file, and at close.
TEST_F(Unidades, RecordsOfUnitsWrittenInTurnReachEachFileInOrder) {
    const std::string f1 = caminho("um.txt"), f2 = caminho("dois.txt"), f3 = caminho("tres.txt");
    ASSERT_TRUE(rt::openUnit(96, f1, rt::Abertura::Replace));
    ASSERT_TRUE(rt::openUnit(97, f2, rt::Abertura::Replace));
    std::string texto1, texto2;
    for (int k = 1; k <= 20000; ++k) {
        rt::write(96, "(A,I6)", {"um ", k});
        rt::write(97, "(I6,A)", {k, " dois"});
        char linha[32];
        std::snprintf(linha, sizeof linha, "um %6d\n", k);
        texto1 += linha;
        std::snprintf(linha, sizeof linha, "%6d dois\n", k);
        texto2 += linha;
    }
    rt::flushAllUnits();
    EXPECT_EQ(apoio::textoDoArquivo(f1), texto1);
    EXPECT_EQ(apoio::textoDoArquivo(f2), texto2);
    rt::writeRecord(96, "fim");
    texto1 += "fim\n";
    ASSERT_TRUE(rt::openUnit(96, f3, rt::Abertura::Replace));  // the unit's first file is closed whole
    EXPECT_EQ(apoio::textoDoArquivo(f1), texto1);
    rt::writeRecord(96, "outro");
    rt::writeRecord(97, "fim");
    texto2 += "fim\n";
    rt::closeUnit(97);
    EXPECT_EQ(apoio::textoDoArquivo(f2), texto2);
    rt::closeAllUnits();
    EXPECT_EQ(apoio::textoDoArquivo(f3), "outro\n");
}

TEST_F(Unidades, ReplaceTruncatesAnExistingFile) {
    const std::string f = caminho("b.txt");
    { std::ofstream(f) << "antigo conteudo longo\n"; }
    ASSERT_TRUE(rt::openUnit(96, f, rt::Abertura::Replace));
    rt::writeRecord(96, "x");
    rt::closeUnit(96);
    EXPECT_EQ(apoio::textoDoArquivo(f), "x\n");
}

TEST_F(Unidades, CrLfAndLatin1LinesArriveAsUtf8) {
    const std::string f = caminho("c.txt");
    { std::ofstream(f, std::ios::binary) << "cabe\xe7" "alho\r\nM\xc3\xa9" "dia 1\r\n"; }
    ASSERT_TRUE(rt::openUnit(99, f, rt::Abertura::Old));
    std::string l;
    ASSERT_TRUE(rt::readRecord(99, l));
    EXPECT_EQ(l, "cabeçalho");
    ASSERT_TRUE(rt::readRecord(99, l));
    EXPECT_EQ(l, "Média 1");
}

TEST_F(Unidades, ByteOrderMarkAtTheStartOfAFileIsSkipped) {
    struct {
        const char* nome;
        std::string bytes;
        std::vector<std::string> linhas;
    } casos[] = {
        {"marca", "\xEF\xBB\xBF" "dados.txt\r\n  1\n", {"dados.txt", "  1"}},
        {"marca numa linha vazia", "\xEF\xBB\xBF\nx\n", {"", "x"}},
        // Only at the start of the file: elsewhere the bytes are text.
        {"marca na segunda linha", "a\n\xEF\xBB\xBF" "b\n", {"a", "\xEF\xBB\xBF" "b"}},
        {"sem marca", "\xEF\xBB\n", {"\xC3\xAF\xC2\xBB"}},  // two Latin-1 bytes, no mark
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const std::string f = caminho("bom.txt");
        apoio::escreverArquivo(f, c.bytes);
        ASSERT_TRUE(rt::openUnit(99, f, rt::Abertura::Old));
        std::vector<std::string> lidas;
        for (std::string l; rt::readRecord(99, l);) lidas.push_back(l);
        rt::closeUnit(99);
        EXPECT_EQ(lidas, c.linhas);
    }
}

TEST_F(Unidades, StopWritesTheMessageAndKeepsWhatWasWritten) {
    const std::string f = caminho("d.Err");
    ASSERT_TRUE(rt::openUnit(86, f, rt::Abertura::Replace));
    rt::writeRecord(86, "antes");
    try {
        rt::stop("Número de Blocos maior que   10", 86);
        FAIL() << "stop returned";
    } catch (const rt::RunStop& s) {
        EXPECT_NE(s.status, 0);
        EXPECT_EQ(s.message, "Número de Blocos maior que   10");
    }
    rt::closeAllUnits();
    EXPECT_EQ(apoio::textoDoArquivo(f), "antes\nNúmero de Blocos maior que   10\n");
}

// A unit on a device where every write fails for want of space: the failure
// stops the run naming the file, whether it comes at the close of a short
// file or at the hand-over of a block in the middle of a long one, and it is
// told once. A failure that nothing stopped on is told, and returned, by
// the last close.
TEST_F(Unidades, AWriteThatFailsStopsTheRunNamingTheFile) {
    const std::string cheio = "/dev/full";
    if (!std::filesystem::exists(cheio)) GTEST_SKIP() << "this system has no /dev/full";
    const std::string mensagem = "Erro ao gravar o arquivo " + cheio + ": não há espaço no dispositivo";
    struct {
        const char* caso;
        int registros;
        bool naEscrita;  // the stop comes before the last record is written
    } casos[] = {
        {"a few records: at the close", 3, false},
        {"many blocks: at a write", 100000, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        ASSERT_TRUE(rt::openUnit(96, cheio, rt::Abertura::Replace));
        int escritos = 0;
        testing::internal::CaptureStderr();
        try {
            for (; escritos < c.registros; ++escritos) rt::writeRecord(96, "uma linha do relatório");
            rt::closeUnit(96);
            ADD_FAILURE() << "no stop";
        } catch (const rt::RunStop& s) {
            EXPECT_EQ(s.status, rt::EXIT_ERROR);
            EXPECT_EQ(s.message, mensagem);
        }
        rt::closeAllUnits();  // a unit that stopped at a write is still open: not told again
        EXPECT_EQ(testing::internal::GetCapturedStderr(), mensagem + "\n");
        EXPECT_EQ(escritos < c.registros, c.naEscrita);
    }
    ASSERT_TRUE(rt::openUnit(97, cheio, rt::Abertura::Replace));
    rt::writeRecord(97, "x");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(rt::closeAllUnits());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), mensagem + "\n");
}

TEST_F(Unidades, ConsoleCanBeRedirected) {
    std::istringstream in("S\n");
    std::ostringstream out;
    rt::setConsole(&in, &out);
    rt::writeList(6, {"Continuar?"});
    std::string l;
    ASSERT_TRUE(rt::readRecord(5, l));
    EXPECT_EQ(l, "S");
    EXPECT_FALSE(rt::readRecord(5, l));  // end of input
    EXPECT_EQ(out.str(), " Continuar?\n");
}

TEST(Vetor, OneBasedIndexing) {
    rt::Vetor<double> v;
    v.allocate(3, 1.5);
    v(3) = 2.0;
    EXPECT_EQ(v.size(), 3);
    EXPECT_DOUBLE_EQ(v(1) + v(3), 3.5);
    rt::Matriz<float> m;
    m.allocate(2, 3);
    m(2, 3) = 4.0f;
    EXPECT_FLOAT_EQ(m(2, 3), 4.0f);
    EXPECT_FLOAT_EQ(m(1, 1), 0.0f);
}

}  // namespace
