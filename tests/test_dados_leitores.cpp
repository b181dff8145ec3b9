// The single-location data readers: what each leaves in the tables on small
// hand-made files, the record filter and the bad inputs.
#include <cmath>
#include <functional>
#include <ostream>

#include "dados/EntradaDadosLocal.h"
#include "test_dados_apoio.h"

// Expected tables name only the fields a reader fills.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace dadosteste {
std::ostream& operator<<(std::ostream& o, const Despejo& d) {
    auto lista = [&](const char* nome, const auto& v) {
        if (v.empty()) return;
        o << "\n  " << nome << ":";
        for (const auto& x : v) o << " [" << x << "]";
    };
    lista("familias", d.familias);
    lista("blocos", d.blocos);
    lista("parcelas", d.parcelas);
    lista("fator4", d.fator4);
    lista("fator5", d.fator5);
    lista("fator6", d.fator6);
    lista("arvores", d.arvores);
    lista("parcelaPai", d.parcelaPai);
    lista("parcelaFamilia", d.parcelaFamilia);
    lista("fator4Pai", d.fator4Pai);
    lista("fator4Familia", d.fator4Familia);
    lista("fator4Parcela", d.fator4Parcela);
    lista("fator4Fator5", d.fator4Fator5);
    lista("fator5Familia", d.fator5Familia);
    lista("fator6Familia", d.fator6Familia);
    lista("familiaFator4", d.familiaFator4);
    lista("familiaParcela", d.familiaParcela);
    lista("blocoParcela", d.blocoParcela);
    lista("registros", d.registros);
    lista("y", d.y);
    lista("covariavel", d.covariavel);
    return o;
}
}  // namespace dadosteste

namespace {
using namespace dadosteste;
using namespace CONSTANTES;

class Leitores : public DadosTeste {};

struct CasoLeitor {
    const char* nome;
    void (*leitor)(const std::string&);
    const char* conteudo;  // after the header line; one trait column
    Despejo esperado;      // record lines: "code block family father plot f4 f5 f6 tree"
    int maxIndividuos, maxFamilias;
    double arvoreMaxima;
    // The openings of the warnings the case's data call for (a dropped
    // negative value, a plot code in two blocks), in the order they come.
    std::vector<std::string> avisos = {};
};

// Every expected table below was worked out by hand from the file, following
// the order in which each reader registers the levels of a kept record.
// Records with the value 0 are dropped (zeros are not data).
const CasoLeitor casosLeitor[] = {
    {"DADOS3: plots, trees, block-to-plot link; dropped records still take room", ENTRADADADOS::DADOS3,
     "I1 F1 B1 P1 1 10.5\n"
     "I2 F2 B1 P2 2 0\n"
     "I3 F2 B2 P3 3 12\n"
     "I4 F3 B2 P1 10 -1\n"
     "I5 F1 B2 P4 2 3\n",
     {.familias = {"F1", "F2"}, .blocos = {"B1", "B2"}, .parcelas = {"P1", "P3", "P4"}, .arvores = {1, 3, 2},
      .parcelaPai = {0, 0, 0}, .parcelaFamilia = {1, 2, 1}, .familiaFator4 = {0, 0}, .familiaParcela = {0, 0},
      .blocoParcela = {1, 3},
      .registros = {"I1 1 1 0 1 0 0 0 1", "I3 2 2 0 2 0 0 0 3", "I5 2 1 0 3 0 0 0 2"}, .y = {10.5, 12, 3},
      .covariavel = {0, 0, 0}},
     /* 3 families + 5 records + 2 blocks + 4 plots */ 14, 3, 3.0,
     // P1 of block B2 is the dropped record's: no plot of a kept record is in two blocks.
     {"Aviso: 2 registros do arquivo "}},
    {"DADOS2: one plant per plot, no tree table; family 0 is a unit", ENTRADADADOS::DADOS2,
     "I1 F1 B1 7 4\n"
     "I2 0 B1 9 5\n"
     "I3 F1 B2 3 0\n",
     {.familias = {"F1", "0"}, .blocos = {"B1"}, .familiaFator4 = {0, 0}, .familiaParcela = {0, 0},
      .blocoParcela = {0}, .registros = {"I1 1 1 0 0 0 0 0 7", "I2 1 2 0 0 0 0 0 9"}, .y = {4, 5},
      .covariavel = {0, 0}},
     /* 2 + 3 + 2 */ 7, 2, 1.0},
    {"DADOSFAMILIABLOCOFATOR4: factor 4 linked to the first family", ENTRADADADOS::DADOSFAMILIABLOCOFATOR4,
     "I1 F1 B1 Q1 3 5\n"
     "I2 F2 B1 Q1 4 6\n"
     "I9 F9 B9 Q9 8 0\n"
     "I3 0 B2 Q2 1 7\n",
     {.familias = {"F1", "F2", "0"}, .blocos = {"B1", "B2"}, .fator4 = {"Q1", "Q2"}, .arvores = {3, 4, 1},
      .fator4Pai = {0, 0}, .fator4Familia = {1, 3}, .fator4Parcela = {0, 0}, .fator4Fator5 = {0, 0},
      .familiaFator4 = {1, 1, 2}, .familiaParcela = {0, 0, 0}, .blocoParcela = {0, 0},
      .registros = {"I1 1 1 0 0 1 0 0 3", "I2 1 2 0 0 1 0 0 4", "I3 2 3 0 0 2 0 0 1"}, .y = {5, 6, 7},
      .covariavel = {0, 0, 0}},
     /* dropped record takes no room: 3 + 3 + 2 + 2 */ 10, 3, 4.0},
    {"DADOS4: factor 4 keeps its first unit and plot; units keep their last level", ENTRADADADOS::DADOS4,
     "I1 F1 B1 P1 Q1 1 5\n"
     "I2 F2 B1 P2 Q1 1 6\n"
     "I3 F1 B2 P3 Q2 2 7\n",
     {.familias = {"F1", "F2"}, .blocos = {"B1", "B2"}, .parcelas = {"P1", "P2", "P3"}, .fator4 = {"Q1", "Q2"},
      .arvores = {1, 2}, .parcelaPai = {0, 0, 0}, .parcelaFamilia = {1, 2, 1}, .fator4Pai = {0, 0},
      .fator4Familia = {1, 1}, .fator4Parcela = {1, 3}, .fator4Fator5 = {0, 0}, .familiaFator4 = {2, 1},
      .familiaParcela = {0, 0}, .blocoParcela = {0, 0},
      .registros = {"I1 1 1 0 1 1 0 0 1", "I2 1 2 0 2 1 0 0 1", "I3 2 1 0 3 2 0 0 2"}, .y = {5, 6, 7},
      .covariavel = {0, 0, 0}},
     /* 2 + 3 + 2 + 3 + 2 */ 12, 2, 2.0},
    {"DADOS5: a new factor-4 level carries the record's factor-5 level", ENTRADADADOS::DADOS5,
     "I1 F1 B1 P1 A X 1 5\n"
     "I2 F2 B1 P2 A Y 1 6\n"
     "I3 F2 B2 P3 C Y 2 7\n",
     {.familias = {"F1", "F2"}, .blocos = {"B1", "B2"}, .parcelas = {"P1", "P2", "P3"}, .fator4 = {"A", "C"},
      .fator5 = {"X", "Y"}, .arvores = {1, 2}, .parcelaPai = {0, 0, 0}, .parcelaFamilia = {1, 2, 2},
      .fator4Pai = {0, 0}, .fator4Familia = {1, 2}, .fator4Parcela = {1, 3}, .fator4Fator5 = {1, 2},
      .fator5Familia = {1, 2}, .familiaFator4 = {1, 2}, .familiaParcela = {1, 3}, .blocoParcela = {0, 0},
      .registros = {"I1 1 1 0 1 1 1 0 1", "I2 1 2 0 2 1 2 0 1", "I3 2 2 0 3 2 2 0 2"}, .y = {5, 6, 7},
      .covariavel = {0, 0, 0}},
     /* 2 + 3 + 2 + 3 + 2 + 2 */ 14, 2, 2.0},
    {"DADOS6: the filter acts from the counting pass on", ENTRADADADOS::DADOS6,
     "I1 F1 B1 P1 A X U1 1 5\n"
     "I2 F9 B9 P9 Z Z Z 1 0\n"
     "I3 F2 B1 P2 A Y U2 1 6\n",
     {.familias = {"F1", "F2"}, .blocos = {"B1"}, .parcelas = {"P1", "P2"}, .fator4 = {"A"}, .fator5 = {"X", "Y"},
      .fator6 = {"U1", "U2"}, .arvores = {1}, .parcelaPai = {0, 0}, .parcelaFamilia = {1, 2}, .fator4Pai = {0},
      .fator4Familia = {1}, .fator4Parcela = {1}, .fator4Fator5 = {1}, .fator5Familia = {1, 2},
      .fator6Familia = {1, 2}, .familiaFator4 = {1, 1}, .familiaParcela = {0, 0}, .blocoParcela = {0},
      .registros = {"I1 1 1 0 1 1 1 1 1", "I3 1 2 0 2 1 2 2 1"}, .y = {5, 6}, .covariavel = {0, 0}},
     /* 2 + 2 + 1 + 2 + 1 + 2 + 2 */ 12, 2, 1.0},
    {"DADOS3A: father before family, 0 for none, plots carry both parents", ENTRADADADOS::DADOS3A,
     "I1 P2 P1 B1 L1 1 5\n"
     "I2 P1 P3 B1 L2 1 6\n"
     "I3 0 0 B2 L3 2 7\n"
     "I4 P2 P1 B2 L1 1 8\n"
     "I5 X9 X8 B2 L9 1 0\n",
     {.familias = {"P2", "P1", "P3"}, .blocos = {"B1", "B2"}, .parcelas = {"L1", "L2", "L3"}, .arvores = {1, 2},
      .parcelaPai = {1, 2, 0}, .parcelaFamilia = {2, 3, 0}, .familiaFator4 = {0, 0, 0},
      .familiaParcela = {0, 0, 0}, .blocoParcela = {0, 0},
      .registros = {"I1 1 2 1 1 0 0 0 1", "I2 1 3 2 2 0 0 0 1", "I3 2 0 0 3 0 0 0 2", "I4 2 2 1 1 0 0 0 1"},
      .y = {5, 6, 7, 8}, .covariavel = {0, 0, 0, 0}},
     /* 3 + 4 + 2 + 3 */ 12, 3, 2.0, {"Aviso: a parcela \"L1\" aparece nos blocos \"B1\" e \"B2\""}},
    {"DADOS4A: the parents go to the factor-4 level", ENTRADADADOS::DADOS4A,
     "I1 P2 P1 B1 L1 C1 1 5\n"
     "I2 P2 P1 B1 L2 C1 1 6\n"
     "I3 P3 0 B1 L3 C2 1 7\n",
     {.familias = {"P2", "P1", "P3"}, .blocos = {"B1"}, .parcelas = {"L1", "L2", "L3"}, .fator4 = {"C1", "C2"},
      .arvores = {1}, .parcelaPai = {0, 0, 0}, .parcelaFamilia = {2, 2, 0}, .fator4Pai = {1, 3},
      .fator4Familia = {2, 0}, .fator4Parcela = {1, 3}, .fator4Fator5 = {0, 0}, .familiaFator4 = {0, 1, 0},
      .familiaParcela = {0, 0, 0}, .blocoParcela = {0},
      .registros = {"I1 1 2 1 1 1 0 0 1", "I2 1 2 1 2 1 0 0 1", "I3 1 0 3 3 2 0 0 1"}, .y = {5, 6, 7},
      .covariavel = {0, 0, 0}},
     /* 3 + 3 + 1 + 3 + 2 */ 12, 3, 1.0},
    {"DADOS5A: factor 5 before a new factor-4 level", ENTRADADADOS::DADOS5A,
     "I1 M1 F1 B1 L1 C1 G1 1 5\n"
     "I2 M1 F2 B1 L2 C2 G1 1 6\n",
     {.familias = {"M1", "F1", "F2"}, .blocos = {"B1"}, .parcelas = {"L1", "L2"}, .fator4 = {"C1", "C2"},
      .fator5 = {"G1"}, .arvores = {1}, .parcelaPai = {0, 0}, .parcelaFamilia = {2, 3}, .fator4Pai = {1, 1},
      .fator4Familia = {2, 3}, .fator4Parcela = {1, 2}, .fator4Fator5 = {1, 1}, .fator5Familia = {2},
      .familiaFator4 = {0, 0, 0}, .familiaParcela = {0, 0, 0}, .blocoParcela = {0},
      .registros = {"I1 1 2 1 1 1 1 0 1", "I2 1 3 1 2 2 1 0 1"}, .y = {5, 6}, .covariavel = {0, 0}},
     /* 3 + 2 + 1 + 2 + 2 + 1 */ 11, 3, 1.0},
    {"DADOS3FATOR7: covariate stored as read; dropped records take no room", ENTRADADADOS::DADOS3FATOR7,
     "I1 F1 B1 P1 1 15 5\n"
     "I2 F2 B1 P2 1 1.5E1 0\n"
     "I3 F1 B2 P3 2 -3 7\n",
     {.familias = {"F1"}, .blocos = {"B1", "B2"}, .parcelas = {"P1", "P3"}, .arvores = {1, 2},
      .parcelaPai = {0, 0}, .parcelaFamilia = {1, 1}, .familiaFator4 = {0}, .familiaParcela = {0},
      .blocoParcela = {1, 2}, .registros = {"I1 1 1 0 1 0 0 0 1", "I3 2 1 0 2 0 0 0 2"}, .y = {5, 7},
      .covariavel = {15, -3}},
     /* 1 + 2 + 2 + 2 */ 7, 1, 2.0},
    {"DADOS2FATOR7", ENTRADADADOS::DADOS2FATOR7,
     "I1 F1 B1 4 0.5 5\n"
     "I2 F2 B1 5 -1 6\n",
     {.familias = {"F1", "F2"}, .blocos = {"B1"}, .familiaFator4 = {0, 0}, .familiaParcela = {0, 0},
      .blocoParcela = {0}, .registros = {"I1 1 1 0 0 0 0 0 4", "I2 1 2 0 0 0 0 0 5"}, .y = {5, 6},
      .covariavel = {0.5, -1}},
     /* 2 + 2 + 1 */ 5, 2, 1.0},
    {"DADOS4FATOR7", ENTRADADADOS::DADOS4FATOR7,
     "I1 F1 B1 P1 Q1 2 1 5\n",
     {.familias = {"F1"}, .blocos = {"B1"}, .parcelas = {"P1"}, .fator4 = {"Q1"}, .arvores = {2},
      .parcelaPai = {0}, .parcelaFamilia = {1}, .fator4Pai = {0}, .fator4Familia = {1}, .fator4Parcela = {1},
      .fator4Fator5 = {0}, .familiaFator4 = {1}, .familiaParcela = {0}, .blocoParcela = {0},
      .registros = {"I1 1 1 0 1 1 0 0 2"}, .y = {5}, .covariavel = {1}},
     5, 1, 2.0},
    {"DADOS5FATOR7: no plot per unit", ENTRADADADOS::DADOS5FATOR7,
     "I1 F1 B1 P1 A X 1 9 5\n"
     "I2 F1 B1 P2 C X 1 8 6\n",
     {.familias = {"F1"}, .blocos = {"B1"}, .parcelas = {"P1", "P2"}, .fator4 = {"A", "C"}, .fator5 = {"X"},
      .arvores = {1}, .parcelaPai = {0, 0}, .parcelaFamilia = {1, 1}, .fator4Pai = {0, 0}, .fator4Familia = {1, 1},
      .fator4Parcela = {1, 2}, .fator4Fator5 = {1, 1}, .fator5Familia = {1}, .familiaFator4 = {2},
      .familiaParcela = {0}, .blocoParcela = {0},
      .registros = {"I1 1 1 0 1 1 1 0 1", "I2 1 1 0 2 2 1 0 1"}, .y = {5, 6}, .covariavel = {9, 8}},
     /* 1 + 2 + 1 + 2 + 2 + 1 */ 9, 1, 1.0},
    {"DADOS6FATOR7: no factor-4 level per unit", ENTRADADADOS::DADOS6FATOR7,
     "I1 F1 B1 P1 A X U 1 9 5\n",
     {.familias = {"F1"}, .blocos = {"B1"}, .parcelas = {"P1"}, .fator4 = {"A"}, .fator5 = {"X"}, .fator6 = {"U"},
      .arvores = {1}, .parcelaPai = {0}, .parcelaFamilia = {1}, .fator4Pai = {0}, .fator4Familia = {1},
      .fator4Parcela = {1}, .fator4Fator5 = {1}, .fator5Familia = {1}, .fator6Familia = {1}, .familiaFator4 = {0},
      .familiaParcela = {0}, .blocoParcela = {0}, .registros = {"I1 1 1 0 1 1 1 1 1"}, .y = {5},
      .covariavel = {9}},
     7, 1, 1.0},
};

TEST_F(Leitores, EachReaderLeavesItsTables) {
    for (const auto& c : casosLeitor) {
        SCOPED_TRACE(c.nome);
        recomecar();
        const bool covariavel = std::string(c.nome).find("FATOR7") != std::string::npos;
        c.leitor(arquivo("dados.txt", std::string("cabecalho qualquer\n") + c.conteudo));
        EXPECT_EQ(despejar(), c.esperado);
        EXPECT_EQ(MAXINDIVIDUOS, c.maxIndividuos);
        EXPECT_EQ(MAXFAMILIAS, c.maxFamilias);
        EXPECT_EQ(ARVORES::ARVOREMAXIMA, c.arvoreMaxima);
        EXPECT_EQ(NFATOR7, covariavel ? 1 : 0);
        // the slots above the records start blank and zero
        for (int n = NINDIVIDUOS + 1; n <= MAXINDIVIDUOS; ++n) {
            EXPECT_EQ(INDIVIDUOS::INDIVIDUOCODIGO(n), rt::codigoBranco());
            EXPECT_EQ(INDIVIDUOS::INDIVIDUOFAMILIA(n) + INDIVIDUOS::INDIVIDUOBLOCO(n), 0);
            EXPECT_EQ(INDIVIDUOS::INDIVIDUOFATOR7(n), 0.0);
        }
        // Nothing but the warnings the data call for.
        const std::vector<std::string> linhas = linhasDeErro();
        ASSERT_EQ(linhas.size(), c.avisos.size()) << erros();
        for (std::size_t k = 0; k < linhas.size(); ++k) EXPECT_EQ(linhas[k].rfind(c.avisos[k], 0), 0u) << linhas[k];
    }
}

// The record filter keeps a value that is not below the single-precision
// 1.0E-6 widened to double, 9.999999974752427E-7.
TEST_F(Leitores, ZeroFilterAroundOneMillionth) {
    EXPECT_EQ(ENTRADADADOS::LIMIARZERO, 9.999999974752427E-7);
    const std::string linhas =
        "I1 F1 B1 P1 1 1.0E-6\n"
        "I2 F1 B1 P1 1 9.99999998E-7\n"
        "I3 F1 B1 P1 1 9.99999997E-7\n"
        "I4 F1 B1 P1 1 0\n"
        "I5 F1 B1 P1 1 -0.0\n"
        "I6 F1 B1 P1 1 -5\n"
        "I7 F1 B1 P1 1 1D-5\n";
    struct {
        char zeros;
        std::vector<std::string> mantidos;
    } casos[] = {
        {'N', {"I1", "I2", "I7"}},
        {'s', {"I1", "I2", "I7"}},  // only the capital S makes zeros data
        {'S', {"I1", "I2", "I3", "I4", "I5", "I6", "I7"}},
    };
    for (const auto& c : casos) {
        apoio::reiniciarTudo();
        PARAMETROS::NUMVARIAVEIS = 1;
        PARAMETROS::ORDEMVARIAVEL = 1;
        PARAMETROS::CONSIDERARZEROS = c.zeros;
        ENTRADADADOS::DADOS3(arquivo("zeros.txt", "h\n" + linhas));
        EXPECT_EQ(codigos(INDIVIDUOS::INDIVIDUOCODIGO, NINDIVIDUOS), c.mantidos) << c.zeros;
        EXPECT_EQ(MAXINDIVIDUOS, 1 + 7 + 1 + 1) << "capacities count every record";
    }
}

TEST_F(Leitores, AnalysedColumnAmongSeveralTraits) {
    PARAMETROS::NUMVARIAVEIS = 3;
    PARAMETROS::ORDEMVARIAVEL = 2;
    // the third column may hold NaN: only the analysed column must be finite
    ENTRADADADOS::DADOS3(arquivo("tres.txt", "h\nI1 F1 B1 P1 1 0 8.25 NaN extra campos\nI2 F1 B1 P1 1 7 0 1\n"));
    EXPECT_EQ(despejar().y, (std::vector<double>{8.25}));
}

TEST_F(Leitores, HeaderOnlyFileReadsNoRecord) {
    ENTRADADADOS::DADOS3(arquivo("vazio.txt", "so o cabecalho\n\n\n"));
    EXPECT_EQ(NINDIVIDUOS, 0);
    EXPECT_EQ(MAXINDIVIDUOS, 0);
    EXPECT_EQ(MAXFAMILIAS, 0);
    EXPECT_EQ(erros(), "");
}

TEST_F(Leitores, LineEndsEncodingsQuotesAndSeparators) {
    // CR LF line ends, a Latin-1 code, quoted codes with blanks, commas, tabs,
    // blank lines between records, extra fields ignored.
    const std::string bytes = "h\r\n"
                              "I1,Fam\xed" "lia,B1,P1,1,5\r\n"
                              "\r\n"
                              "'I 2'\t\"F 2\"  B1 , P2 2 6 99 98\r\n"
                              "I3 F1 B1 P1 1 12,5\r\n";  // a decimal comma makes two fields
    ENTRADADADOS::DADOS3(arquivo("crlf.txt", bytes));
    Despejo d = despejar();
    EXPECT_EQ(d.familias, (std::vector<std::string>{"Família", "F 2", "F1"}));
    EXPECT_EQ(d.registros, (std::vector<std::string>{"I1 1 1 0 1 0 0 0 1", "I 2 1 2 0 2 0 0 0 2", "I3 1 3 0 1 0 0 0 1"}));
    EXPECT_EQ(d.y, (std::vector<double>{5, 6, 12}));
    EXPECT_EQ(rt::nCaracteres(FAMILIAS::FAMILIACODIGO(1)), 15);
}

// Lines of blanks and tabs only and lines that need the general splitting
// (a quote, a comma, a "/", a repeat count) give the same fields; a
// byte-order mark before the header, a last line without its line end and a
// code of several bytes per character in the individual's column read as
// written, in every pass.
TEST_F(Leitores, UsualLinesAndGeneralLinesReadAlike) {
    const std::string bytes = "\xEF\xBB\xBFh\n"
                              "I1\tF1  B1 P1\t1\t5  \n"
                              " \t\n"
                              "\xC3\x91" "and\xC3\xBA F1 'B1' P1 2 6 /\n"  // a "/" right after the last field: no further value
                              "I3,F1,B1,P1,3,7\n"
                              "I4 F1 B1 P1 4 2*8\n"
                              "I5 F1 B1 P1 5 9";
    ENTRADADADOS::DADOS3(arquivo("linhas.txt", bytes));
    const Despejo d = despejar();
    EXPECT_EQ(d.registros, (std::vector<std::string>{"I1 1 1 0 1 0 0 0 1", "\xC3\x91" "and\xC3\xBA 1 1 0 1 0 0 0 2",
                                                     "I3 1 1 0 1 0 0 0 3", "I4 1 1 0 1 0 0 0 4", "I5 1 1 0 1 0 0 0 5"}));
    EXPECT_EQ(d.y, (std::vector<double>{5, 6, 7, 8, 9}));
    EXPECT_EQ(rt::nCaracteres(INDIVIDUOS::INDIVIDUOCODIGO(2)), 15);
    // "2*8" is two values where the record takes one: the only line with more fields.
    const std::vector<std::string> avisos = linhasDeErro();
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_TRUE(avisos[0].starts_with("Aviso: 1 linhas do arquivo ")) << avisos[0];
    EXPECT_NE(avisos[0].find("(a primeira é a linha 6)"), std::string::npos) << avisos[0];

    // Beyond the record's last field: a value before a "/" or a repeat count
    // is a further value; the "/" alone is not.
    recomecar();
    const std::string p = arquivo("alem.txt", "h\nI1 F1 B1 P1 1 5 /\nI2 F1 B1 P1 2 6 9 /\nI3 F1 B1 P1 3 7 x\nI4 F1 B1 P1 4 8 3*1\n");
    ENTRADADADOS::DADOS3(p);
    EXPECT_EQ(despejar().y, (std::vector<double>{5, 6, 7, 8}));
    const std::vector<std::string> alem = linhasDeErro();
    ASSERT_EQ(alem.size(), 1u);
    EXPECT_TRUE(alem[0].starts_with("Aviso: 3 linhas do arquivo " + p + " têm mais campos")) << alem[0];
    EXPECT_NE(alem[0].find("(a primeira é a linha 3)"), std::string::npos) << alem[0];
}

// Data that the layout reads differently from what was most likely meant:
// one warning of each kind on the error file, whatever the number of records
// concerned, and the records read as before. The clean file gets none.
TEST_F(Leitores, DataReadDifferentlyFromWhatWasMeantGetOneWarningEach) {
    const std::string limpo = "I1 F1 B1 P1 1 5\nI2 F2 B1 P2 1 6\nI3 F1 B2 P3 1 7\nI4 F2 B2 P4 1 8\n";
    struct {
        const char* nome;
        char zeros;           // record 3
        std::string linhas;   // after the header line "h" (or the whole file when it has none)
        bool semCabecalho;
        std::vector<std::string> avisos;  // "<f>" stands for the file's path
        std::vector<double> y;            // the analysed values read
    } casos[] = {
        {"clean", 'N', limpo, false, {}, {5, 6, 7, 8}},
        {"decimal comma", 'N', "I1 F1 B1 P1 1 12,27\nI2 F2 B1 P2 1 6\nI3 F1 B2 P3 1 7,5\nI4 F2 B2 P4 1 8\n", false,
         {"Aviso: 2 linhas do arquivo <f> têm mais campos do que o modelo lê com 1 variável (a primeira é a linha 2); "
          "os campos a mais foram ignorados. Causas usuais: vírgula decimal (\"12,27\" são dois campos, 12 e 27) ou um "
          "número de variáveis (registro 5 do arquivo de parâmetros) menor que o de colunas de variáveis do arquivo."},
         {12, 6, 7, 8}},
        {"fewer traits given than the file's columns", 'N',
         "I1 F1 B1 P1 1 5 50\nI2 F2 B1 P2 1 6 60\nI3 F1 B2 P3 1 7 70\nI4 F2 B2 P4 1 8 80\n", false,
         {"Aviso: 4 linhas do arquivo <f> têm mais campos do que o modelo lê com 1 variável (a primeira é a linha 2); "
          "os campos a mais foram ignorados. Causas usuais: vírgula decimal (\"12,27\" são dois campos, 12 e 27) ou um "
          "número de variáveis (registro 5 do arquivo de parâmetros) menor que o de colunas de variáveis do arquivo."},
         {5, 6, 7, 8}},
        {"no header line", 'N', limpo, true,
         {"Aviso: a primeira linha do arquivo <f> tem a forma de um registro completo, mas a primeira linha é sempre "
          "lida como cabeçalho e não entra na análise; se o arquivo não tem linha de cabeçalho, acrescente uma."},
         {6, 7, 8}},
        // Plots numbered 1 and 2 within each block: the layout makes them two plots.
        {"plots numbered within blocks", 'N', "I1 F1 B1 1 1 5\nI2 F2 B1 2 1 6\nI3 F1 B2 1 1 7\nI4 F2 B2 2 1 8\n", false,
         {"Aviso: a parcela \"1\" aparece nos blocos \"B1\" e \"B2\" do arquivo <f> (2 parcelas com registros em mais "
          "de um bloco); uma parcela é identificada só pelo seu código, e os registros de blocos diferentes com o mesmo "
          "código de parcela são tomados como uma só parcela. Se as parcelas são numeradas de 1 a n em cada bloco, dê "
          "a cada parcela um código único (por exemplo, o bloco seguido do número)."},
         {5, 6, 7, 8}},
        // "0" is no plot and no block: nothing to warn of.
        {"plot \"0\" in two blocks", 'N', "I1 F1 B1 0 1 5\nI2 F2 B1 P2 1 6\nI3 F1 B2 0 1 7\nI4 F2 B2 P4 1 8\n", false,
         {}, {5, 6, 7, 8}},
        {"plots in block \"0\" and in one block", 'N', "I1 F1 0 P1 1 5\nI2 F2 0 P2 1 6\nI3 F1 B2 P1 1 7\nI4 F2 B2 P2 1 8\n",
         false, {}, {5, 6, 7, 8}},
        {"negative values dropped", 'N', "I1 F1 B1 P1 1 -5\nI2 F2 B1 P2 1 0\nI3 F1 B2 P3 1 7\nI4 F2 B2 P4 1 -8\n", false,
         {"Aviso: 3 registros do arquivo <f> com valor analisado zero ou negativo foram descartados, 2 deles negativos "
          "(registro 3 do arquivo de parâmetros diferente de \"S\"); se os valores negativos são dados da variável, "
          "informe \"S\" no registro 3."},
         {7}},
        // Values of a trait in small units: below 1.0E-6 the filter takes them as zeros.
        {"positive values below 1.0E-6 dropped", 'N',
         "I1 F1 B1 P1 1 5E-7\nI2 F2 B1 P2 1 0\nI3 F1 B2 P3 1 7\nI4 F2 B2 P4 1 9.99E-7\n", false,
         {"Aviso: 3 registros do arquivo <f> com valor analisado zero, negativo ou menor que 1.0E-6 foram descartados, "
          "2 deles positivos menores que 1.0E-6, tomados como zero (registro 3 do arquivo de parâmetros diferente de "
          "\"S\"); se a variável tem valores tão pequenos, multiplique-a por uma potência de 10 e repita a análise."},
         {7}},
        {"negative and small values dropped", 'N',
         "I1 F1 B1 P1 1 -5\nI2 F2 B1 P2 1 5E-7\nI3 F1 B2 P3 1 7\nI4 F2 B2 P4 1 8\n", false,
         {"Aviso: 2 registros do arquivo <f> com valor analisado zero, negativo ou menor que 1.0E-6 foram descartados, "
          "1 deles negativos e 1 deles positivos menores que 1.0E-6, tomados como zero (registro 3 do arquivo de "
          "parâmetros diferente de \"S\"); se os valores negativos são dados da variável, informe \"S\" no registro "
          "3; se a variável tem valores tão pequenos, multiplique-a por uma potência de 10 e repita a análise."},
         {7, 8}},
        {"only zeros dropped", 'N', "I1 F1 B1 P1 1 0\nI2 F2 B1 P2 1 6\nI3 F1 B2 P3 1 7\nI4 F2 B2 P4 1 8\n", false, {},
         {6, 7, 8}},
        {"negative values kept as data", 'S', "I1 F1 B1 P1 1 -5\nI2 F2 B1 P2 1 6\nI3 F1 B2 P3 1 7\nI4 F2 B2 P4 1 8\n",
         false, {}, {-5, 6, 7, 8}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        recomecar();
        PARAMETROS::CONSIDERARZEROS = c.zeros;
        const std::string p = arquivo("dados.txt", (c.semCabecalho ? "" : "h\n") + c.linhas);
        ENTRADADADOS::DADOS3(p);
        EXPECT_EQ(despejar().y, c.y);
        std::vector<std::string> esperados;
        for (std::string a : c.avisos) esperados.push_back(a.replace(a.find("<f>"), 3, p));
        EXPECT_EQ(linhasDeErro(), esperados);
    }
    // Where the plot column holds a level met in every block by design (a
    // cross's female, a cell), the same file reads without the plots' warning.
    recomecar();
    ENTRADADADOS::regras = {.parcelaNaoEParcela = true};
    ENTRADADADOS::DADOS3(arquivo("dados.txt", "h\nI1 F1 B1 1 1 5\nI2 F2 B1 2 1 6\nI3 F1 B2 1 1 7\nI4 F2 B2 2 1 8\n"));
    EXPECT_EQ(despejar().y, (std::vector<double>{5, 6, 7, 8}));
    EXPECT_EQ(linhasDeErro(), std::vector<std::string>{});
}

// Every bad input gives one message naming the file and the line on the
// error file (after what it already held) and a stop with a non-zero status.
TEST_F(Leitores, BadInputsStopWithTheLine) {
    // A spreadsheet's ";"-separated line: one field (the usual splitting),
    // or two when its decimal comma splits it (the general one).
    const std::string pontoEVirgula =
        "; o ponto e vírgula (;) não separa campos: separe-os por espaços, tabulações ou vírgulas, com o ponto "
        "como separador decimal (na planilha, salve o arquivo como texto separado por tabulações, com o ponto "
        "decimal)";
    const std::string umCampo = "a linha tem 1 campos e o registro precisa de 6" + pontoEVirgula;
    const std::string doisCampos = "a linha tem 2 campos e o registro precisa de 6" + pontoEVirgula;
    struct {
        const char* registro;
        const char* texto;  // after "Erro no arquivo <path>, linha 3: "
    } casos[] = {
        {"I1;F1;B1;P1;1;5", umCampo.c_str()},
        {"I1;F1;B1;P1;1;3,5", doisCampos.c_str()},
        {"I1 F1 B1 P1 1 abc", "o campo 6 (\"abc\") não é um número"},
        {"I1 F1 B1 P1 x 5", "o número da árvore no campo 5 (\"x\") não é um número inteiro"},
        {"I1 F1 B1 P1 1.5 5", "o número da árvore no campo 5 (\"1.5\") não é um número inteiro"},
        {"I1 F1 B1 P1 1", "a linha tem 5 campos e o registro precisa de 6"},
        {"I1,F1,,P1,1,5", "o campo 3 está vazio"},
        {"I1 F1 B1 P1 1 /", "barra (/) no lugar do campo 6"},
        {"I1 F1 B1 P1 1 NaN", "o valor analisado no campo 6 (\"NaN\") não é um número finito"},
        {"I1 F1 B1 P1 1 -Inf", "o valor analisado no campo 6 (\"-Inf\") não é um número finito"},
        {"I1 FAMILIA_MUITO_LONGA B1 P1 1 5", "o código do campo 2 (\"FAMILIA_MUITO_LONGA\") tem mais de 15 caracteres"},
    };
    PARAMETROS::NUMVARIAVEIS = 1;
    for (const auto& c : casos) {
        apoio::reiniciarTudo();
        ASSERT_TRUE(rt::openUnit(UNIDADEERRO, erro_, rt::Abertura::Replace));
        rt::writeRecord(UNIDADEERRO, "escrito antes");
        PARAMETROS::NUMVARIAVEIS = 1;
        PARAMETROS::ORDEMVARIAVEL = 1;
        // line 2 is a good record, line 3 the bad one
        const std::string p = arquivo("ruim.txt", std::string("h\nI0 F1 B1 P1 1 5\n") + c.registro + "\n");
        const std::string esperado = "Erro no arquivo " + p + ", linha 3: " + c.texto;
        EXPECT_EQ(parada([&] { ENTRADADADOS::DADOS3(p); }), esperado);
        EXPECT_EQ(erros(), "escrito antes\n" + esperado + "\n");
    }
}

// A control byte inside a code (below 0x20 but the tab, or 0x7F) or an
// invisible character (no-break, figure, narrow and zero-width spaces, the
// zero-width joiners, a byte-order mark after the file's start) is no
// character a breeder wrote: in a data line or a pedigree line it stops the
// run naming the line, the field and the character (a byte in caret
// notation, an invisible character by its code point), where it would
// otherwise make a level of its own that prints like the code it copies. A
// tab between quotes and accented letters are characters of the code.
TEST_F(Leitores, ControlByteInACodeStopsWithTheLine) {
    struct {
        const char* nome;
        bool pedigree;        // the line is the third of a pedigree file, else of a DADOS3 data file
        std::string linha;
        const char* texto;    // after "Erro no arquivo <path>, linha 3: "; nullptr: read
    } casos[] = {
        {"SOH in a family", false, std::string("I1 F0\x01") + "2 B1 P1 1 5", "o código do campo 2 (\"F0^A2\") tem o caractere de controle 0x01"},
        {"DEL at the end of a plot", false, "I1 F1 B1 P1\x7F 1 5", "o código do campo 4 (\"P1^?\") tem o caractere de controle 0x7F"},
        {"ESC in a quoted block", false, "I1 F1 'B\x1b" "1' P1 1 5", "o código do campo 3 (\"B^[1\") tem o caractere de controle 0x1B"},
        {"CR inside an individual", false, "I\r1 F1 B1 P1 1 5", "o código do campo 1 (\"I^M1\") tem o caractere de controle 0x0D"},
        {"long code with a control byte", false, "I1 F1 B1 PARCELA\x02MUITOLONGA 1 5",
         "o código do campo 4 (\"PARCELA^BMUITOLONGA\") tem o caractere de controle 0x02"},
        {"tab between quotes", false, "I1 'F\t1' B1 P1 1 5", nullptr},
        {"accented code", false, "I1 Família B1 P1 1 5", nullptr},
        {"SOH in a mother", true, std::string("F2 F1 M\x01") + "1", "o código do campo 3 (\"M^A1\") tem o caractere de controle 0x01"},
        {"US in an individual", true, "F\x1f" "2 F1 M1", "o código do campo 1 (\"F^_2\") tem o caractere de controle 0x1F"},
        {"pedigree without control bytes", true, "F2 F1 M1", nullptr},
        // A spreadsheet's no-break space after a family: "F1" and "F1" in the report.
        {"no-break space after a family", false, "I1 F1\xC2\xA0 B1 P1 1 5",
         "o código do campo 2 (\"F1<U+00A0>\") tem o caractere invisível U+00A0 (espaço diferente do espaço comum)"},
        // The same byte in a Latin-1 file (the line is no UTF-8).
        {"Latin-1 no-break space", false, "I1 F1\xA0 B1 P1 1 5",
         "o código do campo 2 (\"F1<U+00A0>\") tem o caractere invisível U+00A0 (espaço diferente do espaço comum)"},
        {"figure space in a plot", false, "I1 F1 B1 P\xE2\x80\x87" "1 1 5",
         "o código do campo 4 (\"P<U+2007>1\") tem o caractere invisível U+2007 (espaço diferente do espaço comum)"},
        {"zero-width space in a block", false, "I1 F1 B\xE2\x80\x8B" "1 P1 1 5",
         "o código do campo 3 (\"B<U+200B>1\") tem o caractere invisível U+200B (caractere de formatação)"},
        {"zero-width non-joiner in a family", false, "I1 F\xE2\x80\x8C" "1 B1 P1 1 5",
         "o código do campo 2 (\"F<U+200C>1\") tem o caractere invisível U+200C (caractere de formatação)"},
        {"zero-width joiner in a quoted family", false, "I1 'F\xE2\x80\x8D" "1' B1 P1 1 5",
         "o código do campo 2 (\"F<U+200D>1\") tem o caractere invisível U+200D (caractere de formatação)"},
        {"narrow no-break space in an individual", false, "I\xE2\x80\xAF" "1 F1 B1 P1 1 5",
         "o código do campo 1 (\"I<U+202F>1\") tem o caractere invisível U+202F (espaço diferente do espaço comum)"},
        {"byte-order mark before a line's first code", false, "\xEF\xBB\xBFI1 F1 B1 P1 1 5",
         "o código do campo 1 (\"<U+FEFF>I1\") tem o caractere invisível U+FEFF (caractere de formatação)"},
        {"a control byte before an invisible character is named", false, "I1 F\x01\xC2\xA0" "1 B1 P1 1 5",
         "o código do campo 2 (\"F^A<U+00A0>1\") tem o caractere de controle 0x01"},
        {"an invisible character before a control byte is named", false, "I1 F\xC2\xA0\x01" "1 B1 P1 1 5",
         "o código do campo 2 (\"F<U+00A0>^A1\") tem o caractere invisível U+00A0 (espaço diferente do espaço comum)"},
        {"other letters of other alphabets", false, "I1 Ω\xC2\xB7\xE2\x80\x90 B1 P1 1 5", nullptr},
        {"no-break space in a father", true, "F2 F1\xC2\xA0 M1",
         "o código do campo 2 (\"F1<U+00A0>\") tem o caractere invisível U+00A0 (espaço diferente do espaço comum)"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        recomecar();
        const std::string p = c.pedigree ? arquivo("ped.txt", "h\nF1 0 M1\n" + c.linha + "\nM1 0 0\n")
                                         : arquivo("dados.txt", "h\nI0 F1 B1 P1 1 5\n" + c.linha + "\n");
        const auto ler = [&] {
            if (c.pedigree)
                ENTRADADADOS::pedigreeLer(p);
            else
                ENTRADADADOS::DADOS3(p);
        };
        if (c.texto == nullptr) {
            EXPECT_NO_THROW(ler());
            continue;
        }
        const std::string esperado =
            "Erro no arquivo " + p + ", linha 3: " + c.texto + ", que não se vê no relatório; apague-o do arquivo";
        EXPECT_EQ(parada(ler), esperado);
        EXPECT_EQ(erros(), esperado + "\n");
    }
}

// Every character that prints as nothing or as a blank stops the run by its
// class, named by its code point: the format characters (soft hyphen,
// zero-width characters, direction marks and overrides, word joiner and
// invisible operators, byte-order mark), the spaces and separators other
// than the ASCII blank, the C1 controls, variation selectors and fillers,
// and in a Latin-1 line the bytes that are such characters. Written into a
// family code, each would make a family of its own that prints like "F1".
// The printable characters around them (accented letters, the euro sign,
// Greek and CJK letters, the neighbours of the ranges) make codes of their
// own: "F1" and "Fé1" are two families.
TEST_F(Leitores, InvisibleCharactersStopByTheirClass) {
    const char* formatacao = "(caractere de formatação)";
    const char* espaco = "(espaço diferente do espaço comum)";
    struct {
        const char* nome;
        const char* bytes;   // put inside the family code, "F" + bytes + "1"
        const char* ponto;   // the character's code point; nullptr: a printable character
        const char* classe;  // how the message names its class; nullptr: a control
    } casos[] = {
        {"no-break space", "\xC2\xA0", "U+00A0", espaco},
        {"figure space", "\xE2\x80\x87", "U+2007", espaco},
        {"zero-width space", "\xE2\x80\x8B", "U+200B", formatacao},
        {"zero-width non-joiner", "\xE2\x80\x8C", "U+200C", formatacao},
        {"zero-width joiner", "\xE2\x80\x8D", "U+200D", formatacao},
        {"narrow no-break space", "\xE2\x80\xAF", "U+202F", espaco},
        {"byte-order mark", "\xEF\xBB\xBF", "U+FEFF", formatacao},
        {"word joiner", "\xE2\x81\xA0", "U+2060", formatacao},
        {"soft hyphen", "\xC2\xAD", "U+00AD", formatacao},
        {"left-to-right mark", "\xE2\x80\x8E", "U+200E", formatacao},
        {"right-to-left mark", "\xE2\x80\x8F", "U+200F", formatacao},
        {"right-to-left override", "\xE2\x80\xAE", "U+202E", formatacao},
        {"left-to-right isolate", "\xE2\x81\xA6", "U+2066", formatacao},
        {"en space", "\xE2\x80\x82", "U+2002", espaco},
        {"thin space", "\xE2\x80\x89", "U+2009", espaco},
        {"medium mathematical space", "\xE2\x81\x9F", "U+205F", espaco},
        {"ideographic space", "\xE3\x80\x80", "U+3000", espaco},
        {"Mongolian vowel separator", "\xE1\xA0\x8E", "U+180E", formatacao},
        {"variation selector 16", "\xEF\xB8\x8F", "U+FE0F", "(seletor de variação)"},
        {"combining grapheme joiner", "\xCD\x8F", "U+034F", "(caractere de preenchimento)"},
        {"Hangul filler", "\xE3\x85\xA4", "U+3164", "(caractere de preenchimento)"},
        {"function application", "\xE2\x81\xA1", "U+2061", formatacao},
        {"line separator", "\xE2\x80\xA8", "U+2028", "(separador de linha)"},
        {"next line (C1)", "\xC2\x85", "U+0085", nullptr},
        {"Latin-1 soft hyphen", "\xAD", "U+00AD", formatacao},
        {"Latin-1 byte 81", "\x81", "U+0081", nullptr},
        {"paragraph separator", "\xE2\x80\xA9", "U+2029", "(separador de parágrafo)"},
        {"Mongolian free variation selector", "\xE1\xA0\x8B", "U+180B", "(seletor de variação)"},
        {"halfwidth Hangul filler", "\xEF\xBE\xA0", "U+FFA0", "(caractere de preenchimento)"},
        {"Hangul choseong filler", "\xE1\x85\x9F", "U+115F", "(caractere de preenchimento)"},
        {"variation selector 17", "\xF3\xA0\x84\x80", "U+E0100", "(seletor de variação)"},
        {"é", "\xC3\xA9", nullptr, nullptr},
        {"ç", "\xC3\xA7", nullptr, nullptr},
        {"ã", "\xC3\xA3", nullptr, nullptr},
        {"ñ", "\xC3\xB1", nullptr, nullptr},
        {"ü", "\xC3\xBC", nullptr, nullptr},
        {"euro sign", "\xE2\x82\xAC", nullptr, nullptr},
        {"Greek alpha", "\xCE\xB1", nullptr, nullptr},
        {"CJK letter", "\xE4\xB8\xAD", nullptr, nullptr},
        {"inverted exclamation after U+00A0", "\xC2\xA1", nullptr, nullptr},
        {"registered sign after U+00AD", "\xC2\xAE", nullptr, nullptr},
        {"hyphen after U+200F", "\xE2\x80\x90", nullptr, nullptr},
        {"superscript zero after U+206F", "\xE2\x81\xB0", nullptr, nullptr},
        {"ideographic comma after U+3000", "\xE3\x80\x81", nullptr, nullptr},
        {"vertical comma after U+FE0F", "\xEF\xB8\x90", nullptr, nullptr},
        {"Latin-1 é", "\xE9", nullptr, nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        recomecar();
        const std::string p =
            arquivo("dados.txt", std::string("h\nI0 F1 B1 P1 1 5\nI1 F") + c.bytes + "1 B1 P2 1 6\n");
        if (c.ponto == nullptr) {
            ENTRADADADOS::DADOS3(p);
            EXPECT_EQ(NFAMILIAS, 2);
            continue;
        }
        const std::string qual = c.classe == nullptr ? std::string("o caractere de controle ") + c.ponto
                                                     : std::string("o caractere invisível ") + c.ponto + " " + c.classe;
        const std::string esperado = "Erro no arquivo " + p + ", linha 3: o código do campo 2 (\"F<" + c.ponto +
                                     ">1\") tem " + qual + ", que não se vê no relatório; apague-o do arquivo";
        EXPECT_EQ(parada([&] { ENTRADADADOS::DADOS3(p); }), esperado);
    }
    // The same rule in a pedigree line and on a several-location reader.
    recomecar();
    const std::string pedigree = arquivo("ped.txt", "h\nF1 0 M\xE2\x81\xA0" "1\n");
    EXPECT_EQ(parada([&] { ENTRADADADOS::pedigreeLer(pedigree); }),
              "Erro no arquivo " + pedigree + ", linha 2: o código do campo 3 (\"M<U+2060>1\") tem o caractere "
              "invisível U+2060 (caractere de formatação), que não se vê no relatório; apague-o do arquivo");
    recomecar();
    const std::string local = arquivo("local.txt", "h\nL1 I1 F1 B\xE3\x80\x80" "1 P1 Q1 1 5\n");
    EXPECT_EQ(parada([&] { ENTRADADADOS::DADOS3LOCAL(local); }),
              "Erro no arquivo " + local + ", linha 2: o código do campo 4 (\"B<U+3000>1\") tem o caractere "
              "invisível U+3000 (espaço diferente do espaço comum), que não se vê no relatório; apague-o do arquivo");
}

// The crosses' readers: a cross (the plot of DADOS3A, the factor-4 level of
// DADOS4A and DADOS5A) seen again at line 3 with its first record's parents,
// or with a parent "0" (none) beside them, is accepted; with another father
// or mother the run stops naming the line.
TEST_F(Leitores, CrossWithOtherParentsStops) {
    struct {
        const char *pai2, *mae2;
        std::string texto;  // after "Erro no arquivo <path>, linha 3: "; empty: accepted
    } casos[] = {
        {"P1", "M1", ""},
        {"P2", "M1", "o cruzamento \"C1\" tem aqui pai \"P2\" e mãe \"M1\", mas no seu primeiro registro pai \"P1\" e mãe \"M1\""},
        {"P1", "M2", "o cruzamento \"C1\" tem aqui pai \"P1\" e mãe \"M2\", mas no seu primeiro registro pai \"P1\" e mãe \"M1\""},
        {"M1", "P1", "o cruzamento \"C1\" tem aqui pai \"M1\" e mãe \"P1\", mas no seu primeiro registro pai \"P1\" e mãe \"M1\""},
        {"0", "M1", ""},
    };
    struct {
        const char* nome;
        void (*leitor)(const std::string&);
        const char* linha;  // a record of cross C1 with %s for the father and the mother
    } leitores[] = {
        {"DADOS3A", ENTRADADADOS::DADOS3A, "I %s %s B1 C1 1 5\n"},
        {"DADOS4A", ENTRADADADOS::DADOS4A, "I %s %s B1 L1 C1 1 5\n"},
        {"DADOS5A", ENTRADADADOS::DADOS5A, "I %s %s B1 L1 C1 G1 1 5\n"},
    };
    auto registro = [](const char* linha, const char* pai, const char* mae) {
        char b[128];
        std::snprintf(b, sizeof b, linha, pai, mae);
        return std::string(b);
    };
    for (const auto& l : leitores)
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(l.nome) + " " + c.pai2 + " " + c.mae2);
            apoio::reiniciarTudo();
            ASSERT_TRUE(rt::openUnit(UNIDADEERRO, erro_, rt::Abertura::Replace));
            PARAMETROS::NUMVARIAVEIS = 1;
            PARAMETROS::ORDEMVARIAVEL = 1;
            const std::string p =
                arquivo("cruzamentos.txt", "h\n" + registro(l.linha, "P1", "M1") + registro(l.linha, c.pai2, c.mae2));
            if (c.texto.empty()) {
                l.leitor(p);
                EXPECT_EQ(erros(), "");
                EXPECT_EQ(NINDIVIDUOS, 2);
            } else {
                const std::string esperado = "Erro no arquivo " + p + ", linha 3: " + c.texto +
                                             "; dê a cada par de pai e mãe um código de cruzamento próprio, como P03M07";
                EXPECT_EQ(parada([&] { l.leitor(p); }), esperado);
                EXPECT_EQ(erros(), esperado + "\n");
            }
        }
}

TEST_F(Leitores, MissingOrEmptyFileAndWrongTraitSettings) {
    const std::string ausente = (pasta_ / "nao_existe.txt").string();
    const std::string vazio = arquivo("vazio.txt", "");
    const std::string bom = arquivo("bom.txt", "h\nI1 F1 B1 P1 1 5\n");
    struct {
        std::string arquivo;
        int nv, ordem;
        std::string mensagem;
    } casos[] = {
        {ausente, 1, 1, "Arquivo não encontrado: " + ausente},
        {vazio, 1, 1, "Arquivo vazio (falta a linha de cabeçalho): " + vazio},
        {bom, 21, 1, "Número de variáveis (21) fora de 1 a 20"},
        {bom, 0, 1, "Número de variáveis (0) fora de 1 a 20"},
        {bom, 2, 3, "Variável analisada (3) fora de 1 a 2"},
        {bom, 2, 0, "Variável analisada (0) fora de 1 a 2"},
    };
    for (const auto& c : casos) {
        apoio::reiniciarTudo();
        ASSERT_TRUE(rt::openUnit(UNIDADEERRO, erro_, rt::Abertura::Replace));
        PARAMETROS::NUMVARIAVEIS = c.nv;
        PARAMETROS::ORDEMVARIAVEL = c.ordem;
        EXPECT_EQ(parada([&] { ENTRADADADOS::DADOS2(c.arquivo); }), c.mensagem);
        EXPECT_EQ(erros(), c.mensagem + "\n");
    }
}

// A covariate that takes one value within every block is a sum of the block
// equations: its coefficient has nothing to be estimated from, and the run
// stops naming it before any equation is formed. One block where it varies
// is enough to estimate it. Values equal in single precision, as the
// equations hold them, are one value.
TEST_F(Leitores, CovariateTheBlocksDetermineStops) {
    const std::string todos = "A covariável tem o mesmo valor em todos os registros do arquivo de dados ";
    const std::string blocos = "A covariável do arquivo de dados ";
    struct {
        const char* descricao;
        const char* linhas;      // individual, family, block, plot, tree, covariate, trait
        std::string mensagem;    // the start of the stop's message; empty: accepted
    } casos[] = {
        {"the same value in every record", "I1 F1 B1 P1 1 7 5\nI2 F2 B1 P2 1 7 6\nI3 F1 B2 P3 1 7 7\n", todos},
        {"constant within each block", "I1 F1 B1 P1 1 7 5\nI2 F2 B1 P2 1 7 6\nI3 F1 B2 P3 1 9 7\n", blocos},
        {"one record per block", "I1 F1 B1 P1 1 7 5\nI2 F2 B2 P2 1 8 6\n", blocos},
        {"apart only beyond single precision", "I1 F1 B1 P1 1 1 5\nI2 F2 B1 P2 1 1.00000001 6\n", todos},
        {"varies within one block", "I1 F1 B1 P1 1 7 5\nI2 F2 B1 P2 1 8 6\nI3 F1 B2 P3 1 9 7\n", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.descricao);
        recomecar();
        const std::string p = arquivo("cov.txt", std::string("h\n") + c.linhas);
        ENTRADADADOS::DADOS3FATOR7(p);
        if (c.mensagem.empty()) {
            ENTRADADADOS::covariavelVerificar(p);
            EXPECT_EQ(erros(), "");
        } else {
            const std::string m = parada([&] { ENTRADADADOS::covariavelVerificar(p); });
            EXPECT_EQ(m.rfind(c.mensagem + p, 0), 0u) << m;
            EXPECT_EQ(erros(), m + "\n");
        }
    }
    // Without a covariate there is nothing to check.
    recomecar();
    const std::string p = arquivo("sem.txt", "h\nI1 F1 B1 P1 1 5\nI2 F2 B2 P2 1 6\n");
    ENTRADADADOS::DADOS3(p);
    ENTRADADADOS::covariavelVerificar(p);
    EXPECT_EQ(erros(), "");
}

TEST_F(Leitores, ReadingTwiceGivesTheSameTables) {
    const std::string p = arquivo("duas.txt", "h\nI1 F1 B1 P1 Q1 1 5\nI2 F2 B2 P2 Q2 2 6\n");
    ENTRADADADOS::DADOS4(p);
    const Despejo primeiro = despejar();
    ENTRADADADOS::DADOS4(p);
    EXPECT_EQ(despejar(), primeiro);
}

// A data file read by several passes of one reader: the pass that reads the
// whole file keeps its records and the later passes get the same records,
// lines and fields without the file; a pass left before the end keeps none.
TEST_F(Leitores, LaterPassesRepeatTheRecordsOfTheFirstCompletePass) {
    PARAMETROS::NUMVARIAVEIS = 2;
    PARAMETROS::ORDEMVARIAVEL = 2;
    const std::string p = arquivo("passes.txt", "h\nI1 F1 B1 P1 3 1.5 2\n\nI2 'F 2' B2 P2 -1 4 0.25 9\nI3 F1 B1 P1 7 8 16\n");
    struct Lido {
        std::string individuo, familia, bloco, parcela;
        int arvore;
        double y1, y2;
        long linha;
        bool operator==(const Lido&) const = default;
    };
    const std::vector<Lido> esperados = {{"I1", "F1", "B1", "P1", 3, 1.5, 2.0, 2},
                                         {"I2", "F 2", "B2", "P2", -1, 4.0, 0.25, 4},
                                         {"I3", "F1", "B1", "P1", 7, 8.0, 16.0, 5}};
    ENTRADADADOS::ArquivoDados f(p, ENTRADADADOS::Layout{4, false});
    f.guardarRegistros();
    auto passe = [&f](std::size_t ate) {
        std::vector<Lido> lidos;
        f.abrir();
        while (lidos.size() < ate && f.ler())
            lidos.push_back({semBrancos(f.codigo(1)), semBrancos(f.codigo(2)), semBrancos(f.codigo(3)),
                             semBrancos(f.codigo(4)), f.ARVORE, f.diametro(1), f.diametro(2), f.linha()});
        f.fechar();
        return lidos;
    };
    EXPECT_EQ(passe(2), std::vector<Lido>(esperados.begin(), esperados.begin() + 2));
    std::filesystem::remove(p);  // the next pass must read the file again, and fails
    EXPECT_EQ(parada([&] { passe(10); }), "Arquivo não encontrado: " + p);
    arquivo("passes.txt", "h\nI1 F1 B1 P1 3 1.5 2\n\nI2 'F 2' B2 P2 -1 4 0.25 9\nI3 F1 B1 P1 7 8 16\n");
    EXPECT_EQ(passe(10), esperados);
    std::filesystem::remove(p);
    EXPECT_EQ(passe(10), esperados);
    EXPECT_EQ(passe(10), esperados);
    f.liberar();
    EXPECT_EQ(parada([&] { passe(10); }), "Arquivo não encontrado: " + p);
}

// A data file rewritten in place while the run goes on (an editor saving it
// over the same file): the records kept from the first pass, the
// individuals' codes included, are those read, and nothing faults.
TEST_F(Leitores, KeptRecordsOutliveTheFileRewrittenInPlace) {
    PARAMETROS::NUMVARIAVEIS = 1;
    PARAMETROS::ORDEMVARIAVEL = 1;
    std::string texto = "h\n";
    for (int k = 1; k <= 3000; ++k) texto += "Arvore" + std::to_string(k) + " F1 B1 P1 1 " + std::to_string(k) + "\n";
    const std::string p = arquivo("emuso.txt", texto);
    ENTRADADADOS::ArquivoDados f(p, ENTRADADADOS::Layout{4, false});
    f.guardarRegistros();
    auto passe = [&f] {
        std::vector<std::pair<std::string, double>> lidos;
        f.abrir();
        while (f.ler()) lidos.emplace_back(semBrancos(f.codigo(1)), f.diametro(1));
        f.fechar();
        return lidos;
    };
    const auto primeiro = passe();
    ASSERT_EQ(primeiro.size(), 3000u);
    EXPECT_EQ(primeiro.back(), std::make_pair(std::string("Arvore3000"), 3000.0));
    {
        std::ofstream mesmo(p, std::ios::binary | std::ios::trunc);  // the same file, cut short and rewritten
        mesmo << "h\nX F2 B2 P2 1 9\n";
    }
    EXPECT_EQ(passe(), primeiro);
}

// A code is what was written: families "F1", "f1" and "F01" are three
// levels, in the order met, and an accented code is a code like any other.
TEST_F(Leitores, CaseAndLeadingZerosMakeDistinctCodes) {
    ENTRADADADOS::DADOS3(arquivo("codigos.txt", "h\nI1 F1 B1 P1 1 5\nI2 f1 B1 P2 1 6\nI3 F01 B1 P3 1 7\n"
                                                "I4 Fé B1 P4 1 8\nI5 F1 B1 P5 1 9\n"));
    ASSERT_EQ(NINDIVIDUOS, 5);
    ASSERT_EQ(NFAMILIAS, 4);
    const char* esperados[] = {"F1", "f1", "F01", "Fé"};
    for (int f = 1; f <= 4; ++f) EXPECT_EQ(semBrancos(FAMILIAS::FAMILIACODIGO(f)), esperados[f - 1]);
    EXPECT_EQ(INDIVIDUOS::INDIVIDUOFAMILIA(5), 1);
}

// More distinct codes than the room the provisional lists start with: the
// lists grow as the registration pass appends, and every level keeps its
// place in the order of first appearance.
TEST_F(Leitores, ManyDistinctLevelsInOrderOfFirstAppearance) {
    const int n = 2600;
    std::string texto = "h\n";
    for (int k = 1; k <= n; ++k)  // family k % 2000 + 1, block k % 3 + 1, plot k
        texto += "I" + std::to_string(k) + " F" + std::to_string(k % 2000 + 1) + " B" + std::to_string(k % 3 + 1) +
                 " P" + std::to_string(k) + " 1 " + std::to_string(k) + "\n";
    ENTRADADADOS::DADOS3(arquivo("niveis.txt", texto));
    ASSERT_EQ(NINDIVIDUOS, n);
    EXPECT_EQ(NFAMILIAS, 2000);
    EXPECT_EQ(NPARCELAS, n);
    EXPECT_EQ(NBLOCOS, 3);
    bool iguais = true;
    for (int k = 1; k <= n && iguais; ++k) {
        // F(k+1) is first met at record k (F1 at record 2000): the k-th
        // family; records after 2000 meet them again.
        const int f = k <= 2000 ? k : k - 2000;
        iguais = semBrancos(PARCELAS::PARCELACODIGO(k)) == "P" + std::to_string(k) &&
                 INDIVIDUOS::INDIVIDUOPARCELA(k) == k &&
                 semBrancos(FAMILIAS::FAMILIACODIGO(INDIVIDUOS::INDIVIDUOFAMILIA(k))) == "F" + std::to_string(k % 2000 + 1) &&
                 INDIVIDUOS::INDIVIDUOFAMILIA(k) == f;
        if (!iguais) ADD_FAILURE() << "record " << k;
    }
    EXPECT_EQ(semBrancos(FAMILIAS::FAMILIACODIGO(1)), "F2");
    EXPECT_EQ(semBrancos(FAMILIAS::FAMILIACODIGO(1999)), "F2000");
    EXPECT_EQ(semBrancos(FAMILIAS::FAMILIACODIGO(2000)), "F1");
}

// Many records with codes of 15 characters and of one: the records kept fill
// several blocks of memory, and a repeated pass gives each of them back with
// its codes padded as read.
TEST_F(Leitores, ManyKeptRecordsComeBackInOrder) {
    PARAMETROS::NUMVARIAVEIS = 1;
    const int n = 20000;
    auto codigo = [](char letra, int k) {
        std::string c = std::to_string(k);
        return k % 3 == 0 ? std::string(1, letra) : letra + std::string(14 - c.size(), '0') + c;
    };
    std::string texto = "h\n";
    for (int k = 1; k <= n; ++k)
        texto += codigo('I', k) + " " + codigo('F', k % 97) + " " + codigo('B', k % 5) + " " + codigo('P', k) + " " +
                 std::to_string(k % 7) + " " + std::to_string(k) + ".5\n";
    const std::string p = arquivo("muitos.txt", texto);
    ENTRADADADOS::ArquivoDados f(p, ENTRADADADOS::Layout{4, false});
    f.guardarRegistros();
    for (int passe = 1; passe <= 2; ++passe) {
        SCOPED_TRACE(passe);
        f.abrir();
        int k = 0;
        bool iguais = true;
        while (f.ler()) {
            ++k;
            iguais = iguais && f.codigo(1) == rt::codigo(codigo('I', k)) && f.codigo(2) == rt::codigo(codigo('F', k % 97)) &&
                     f.codigo(3) == rt::codigo(codigo('B', k % 5)) && f.codigo(4) == rt::codigo(codigo('P', k)) &&
                     f.ARVORE == k % 7 && f.diametro(1) == k + 0.5 && f.linha() == k + 1;
            if (!iguais) {
                ADD_FAILURE() << "record " << k << " differs";
                break;
            }
        }
        f.fechar();
        EXPECT_EQ(k, n);
        if (passe == 1) std::filesystem::remove(p);  // the second pass cannot read the file
    }
}

}  // namespace

namespace {
using C = ENTRADADADOS::Coluna;
using N = ENTRADADADOS::Nivel;
// The rules of a model whose column `c` has the owners given.
ENTRADADADOS::Regras regra(C c, N n, C a, C b = C::Nenhuma) {
    ENTRADADADOS::Regras r;
    r.donos[c] = {n, {a, b, C::Nenhuma}};
    return r;
}
}  // namespace

// The rules a model sets on its levels: a record that breaks one stops the
// run naming its line (the first version of the level does not silently
// win); without the rule the same file reads.
TEST_F(Leitores, ModelRulesOnTheLevelsStopAtTheSecondVersion) {
    using Leitor = void (*)(const std::string&);
    struct {
        const char* descricao;
        ENTRADADADOS::Regras regras;
        Leitor leitor;
        const char* linhas;    // after the header; the third line breaks the rule
        const char* mensagem;  // after "Erro no arquivo <path>, linha 4: "
    } casos[] = {
        {"plot in another family", regra(C::Parcela, N::ParcelaNaCelula, C::Familia, C::Bloco), ENTRADADADOS::DADOS3,
         "I1 F1 B1 P1 1 5\nI2 F1 B1 P1 2 6\nI3 F2 B1 P1 1 7\n",
         "a parcela \"P1\" tem aqui família \"F2\" e bloco \"B1\", mas no seu primeiro registro família \"F1\" e bloco "
         "\"B1\"; dê a cada parcela um código próprio dentro da sua família e do seu bloco, como B1F03P1"},
        {"plot in another block", regra(C::Parcela, N::ParcelaNaCelula, C::Familia, C::Bloco), ENTRADADADOS::DADOS4,
         "I1 F1 B1 P1 R1 1 5\nI2 F2 B1 P2 R1 1 6\nI3 F1 B2 P1 R1 1 7\n",
         "a parcela \"P1\" tem aqui família \"F1\" e bloco \"B2\", mas no seu primeiro registro família \"F1\" e bloco "
         "\"B1\"; dê a cada parcela um código próprio dentro da sua família e do seu bloco, como B1F03P1"},
        {"family in another population", regra(C::Familia, N::FamiliaNaPopulacao, C::Fator4), ENTRADADADOS::DADOS4,
         "I1 F1 B1 P1 R1 1 5\nI2 F2 B1 P2 R2 1 6\nI3 F1 B2 P3 R2 1 7\n",
         "a família \"F1\" tem aqui população \"R2\", mas no seu primeiro registro população \"R1\"; dê a cada família "
         "um código próprio dentro da sua população, como P1F03"},
        {"cross with another male", regra(C::Fator4, N::Cruzamento, C::Familia, C::Parcela), ENTRADADADOS::DADOS5,
         "I1 M1 B1 F1 C1 P1 1 5\nI2 M1 B2 F1 C1 P2 1 6\nI3 M2 B1 F1 C1 P3 1 7\n",
         "o cruzamento \"C1\" tem aqui macho \"M2\" e fêmea \"F1\", mas no seu primeiro registro macho \"M1\" e fêmea "
         "\"F1\"; dê a cada par de macho e fêmea um código de cruzamento próprio, como M03F07"},
        {"cross with another female", regra(C::Fator4, N::Cruzamento, C::Familia, C::Parcela), ENTRADADADOS::DADOS6,
         "I1 M1 B1 F1 C1 L1 Q1 1 5\nI2 M2 B1 F2 C2 L1 Q1 1 6\nI3 M1 B1 F2 C1 L1 Q1 1 7\n",
         "o cruzamento \"C1\" tem aqui macho \"M1\" e fêmea \"F2\", mas no seu primeiro registro macho \"M1\" e fêmea "
         "\"F1\"; dê a cada par de macho e fêmea um código de cruzamento próprio, como M03F07"},
        {"cell with another genotype", regra(C::Fator4, N::Celula, C::Familia), ENTRADADADOS::DADOS4,
         "I1 G1 B1 P1 C1 1 5\nI2 G2 B1 P2 C2 1 6\nI3 G2 B2 P3 C1 1 7\n",
         "a célula \"C1\" tem aqui genótipo \"G2\", mas no seu primeiro registro genótipo \"G1\"; dê a cada célula "
         "um código próprio dentro do seu genótipo, como G03L1"},
        {"cell with another genotype, several locations", regra(C::Fator4, N::Celula, C::Familia), ENTRADADADOS::DADOS3LOCAL,
         "L1 I1 G1 B1 P1 C1 1 5\nL1 I2 G2 B1 P2 C2 1 6\nL1 I3 G2 B2 P3 C1 1 7\n",
         "a célula \"C1\" tem aqui genótipo \"G2\", mas no seu primeiro registro genótipo \"G1\"; dê a cada célula "
         "um código próprio dentro do seu genótipo, como G03L1"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.descricao);
        for (bool comRegra : {true, false}) {
            apoio::reiniciarTudo();
            ASSERT_TRUE(rt::openUnit(UNIDADEERRO, erro_, rt::Abertura::Replace));
            PARAMETROS::NUMVARIAVEIS = 1;
            PARAMETROS::ORDEMVARIAVEL = 1;
            const std::string p = arquivo("regras.txt", std::string("h\n") + c.linhas);
            if (comRegra) {
                ENTRADADADOS::regras = c.regras;
                const std::string esperado = "Erro no arquivo " + p + ", linha 4: " + c.mensagem;
                EXPECT_EQ(parada([&] { c.leitor(p); }), esperado);
                EXPECT_EQ(erros(), esperado + "\n");
            } else {
                c.leitor(p);
                EXPECT_EQ(NINDIVIDUOS, 3);
            }
        }
    }
    // A plot's plants, a family's records in one population and a cross's
    // records with its own parents pass every rule.
    auto limpo = [] {
        apoio::reiniciarTudo();
        PARAMETROS::NUMVARIAVEIS = 1;
        PARAMETROS::ORDEMVARIAVEL = 1;
    };
    limpo();
    ENTRADADADOS::regras = regra(C::Parcela, N::ParcelaNaCelula, C::Familia, C::Bloco);
    ENTRADADADOS::regras.donos[C::Familia] = {N::FamiliaNaPopulacao, {C::Fator4}};
    ENTRADADADOS::DADOS4(arquivo("boa.txt", "h\nI1 F1 B1 P1 R1 1 5\nI2 F1 B1 P1 R1 2 6\nI3 F1 B2 P2 R1 1 7\n"));
    EXPECT_EQ(NINDIVIDUOS, 3);
    limpo();
    ENTRADADADOS::regras = regra(C::Fator4, N::Cruzamento, C::Familia, C::Parcela);
    ENTRADADADOS::DADOS5(arquivo("boa5.txt", "h\nI1 M1 B1 F1 C1 P1 1 5\nI2 M1 B2 F1 C1 P2 1 6\n"));
    EXPECT_EQ(NINDIVIDUOS, 2);
}
