// The parameter-file reader and the output names, called directly.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Despacho.h"
#include "Parametros.h"
#include "runtime/Parada.h"
#include "runtime/Unidades.h"
#include "test_runcontrol_apoio.h"

namespace {

using runcontrol::ArquivoParametros;
using apoio::PastaTemporaria;

// Reads `arquivo` written into `pasta`; returns the stop message, or "" when
// the file was read.
std::string ler(const PastaTemporaria& pasta, const ArquivoParametros& arquivo, const std::string& nome = "p.dad") {
    arquivo.gravar(pasta / nome);
    try {
        PARAMETROS::lerArquivo((pasta / nome).string(), DESPACHO::regrasParametros);
    } catch (const rt::RunStop& parada) {
        EXPECT_NE(parada.status, 0);
        return parada.message;
    }
    return "";
}

TEST(Parametros, ReadsEveryRecordOfTheFrontEndsLayout) {
    PastaTemporaria pasta;
    ArquivoParametros a;
    const char* valores[26] = {"ensaio/milho.txt", " 22", "S", "B", "  5", " 2", "0.35", "0.05", "0.01", "0.02",
                               "0.03", "0.04", "0.25", "0.45", "0.15", "D  1.00E-0005", "12.5", "1.5", "-2.5",
                               "3", "4.0", "ensaio/ped.txt", "S", "0.250", "0.125", "0.0625"};
    for (int i = 0; i < 26; ++i) a[i + 1] = valores[i];
    ASSERT_EQ(ler(pasta, a), "");
    using namespace PARAMETROS;
    EXPECT_EQ(ARQNOME, "ensaio/milho.txt");
    EXPECT_EQ(MODELO, 22);
    EXPECT_EQ(CONSIDERARZEROS, 'S');
    EXPECT_EQ(METODOANALISE, 'B');
    EXPECT_EQ(NUMVARIAVEIS, 5);
    EXPECT_EQ(ORDEMVARIAVEL, 2);
    EXPECT_DOUBLE_EQ(H2DADO, 0.35);
    EXPECT_DOUBLE_EQ(C2DADO, 0.05);
    EXPECT_DOUBLE_EQ(C21DADO, 0.01);
    EXPECT_DOUBLE_EQ(C22DADO, 0.02);
    EXPECT_DOUBLE_EQ(C23DADO, 0.03);
    EXPECT_DOUBLE_EQ(C24DADO, 0.04);
    EXPECT_DOUBLE_EQ(TAXAAUTOFECUNDACAO, 0.25);
    EXPECT_DOUBLE_EQ(H2GDADO, 0.45);
    EXPECT_DOUBLE_EQ(H2DDADO, 0.15);
    EXPECT_EQ(CRITERIOCONVERGENCIA, 'D');
    EXPECT_DOUBLE_EQ(TAXAERRO, 1e-5);
    EXPECT_DOUBLE_EQ(VARFENOTIPICA, 12.5);
    EXPECT_DOUBLE_EQ(B1DADO, 1.5);
    EXPECT_DOUBLE_EQ(B2DADO, -2.5);
    EXPECT_DOUBLE_EQ(B3DADO, 0.00003);  // no decimal point: the last 5 digits are decimals
    EXPECT_DOUBLE_EQ(B4DADO, 4.0);
    EXPECT_EQ(ARQPEDIGREE, "ensaio/ped.txt");
    EXPECT_EQ(BLUPHETEROGENEO, 'S');
    EXPECT_DOUBLE_EQ(FATORACELERACAO, 0.25);
    EXPECT_DOUBLE_EQ(FGENITORES, 0.125);
    EXPECT_DOUBLE_EQ(FGENITORESMACHOS, 0.0625);
    EXPECT_EQ(TIPOINDICE, ' ');  // only model 101 has an index type
    EXPECT_FALSE(rt::unitIsOpen(1));
}

// One record changed from the valid file, and what must be read from it.
struct CasoRegistro {
    const char* descricao;
    int registro;
    const char* texto;
    std::function<void()> conferir;
};

TEST(Parametros, FieldRulesOfSingleRecords) {
    using namespace PARAMETROS;
    const CasoRegistro casos[] = {
        {"decimal point: read as written", 7, "0.4", [] { EXPECT_DOUBLE_EQ(H2DADO, 0.4); }},
        {"single digit: 5 implied decimals", 7, "4", [] { EXPECT_DOUBLE_EQ(H2DADO, 0.00004); }},
        {"five digits: all decimals", 7, "12345", [] { EXPECT_DOUBLE_EQ(H2DADO, 0.12345); }},
        {"exponent form", 7, "1.0E-5", [] { EXPECT_DOUBLE_EQ(H2DADO, 1e-5); }},
        {"text after the 11-column field is ignored", 7, "0.4        resto",
         [] { EXPECT_DOUBLE_EQ(H2DADO, 0.4); }},
        {"empty real field reads 0", 8, "", [] { EXPECT_DOUBLE_EQ(C2DADO, 0.0); }},
        {"F7.3 without point: 3 implied decimals", 24, "1", [] { EXPECT_DOUBLE_EQ(FATORACELERACAO, 0.001); }},
        {"F7.3 takes only 7 columns", 24, "0.5    9", [] { EXPECT_DOUBLE_EQ(FATORACELERACAO, 0.5); }},
        {"lower-case d becomes D", 16, "d 1.0E-4", [] {
             EXPECT_EQ(CRITERIOCONVERGENCIA, 'D');
             EXPECT_DOUBLE_EQ(TAXAERRO, 0.0001);
         }},
        {"other letters stay as read", 16, "p 1.0E-4", [] { EXPECT_EQ(CRITERIOCONVERGENCIA, 'p'); }},
        {"tolerance without point: 5 implied decimals", 16, "D1", [] { EXPECT_DOUBLE_EQ(TAXAERRO, 0.00001); }},
        {"tolerance field ends at column 14", 16, "D 0.001       7", [] { EXPECT_DOUBLE_EQ(TAXAERRO, 0.001); }},
        {"model 183", 2, "183", [] { EXPECT_EQ(MODELO, 183); }},
        {"digit 1 in column 1", 2, "1", [] { EXPECT_EQ(MODELO, 1); }},
        {"digit 1 in column 2", 2, " 1", [] { EXPECT_EQ(MODELO, 1); }},
        {"digit 1 in column 3", 2, "  1", [] { EXPECT_EQ(MODELO, 1); }},
        {"blank between digits is ignored", 2, "1 2", [] { EXPECT_EQ(MODELO, 12); }},
        {"negative model number", 2, "-99", [] { EXPECT_EQ(MODELO, -99); }},
        {"text after the 3-column field is ignored", 2, "149 modelo", [] { EXPECT_EQ(MODELO, 149); }},
        {"empty integer field reads 0", 5, "", [] { EXPECT_EQ(NUMVARIAVEIS, 0); }},
        // The letters that choose something read in either case; any other
        // letter stays as read.
        {"lower-case s in record 3 reads S", 3, "s", [] { EXPECT_EQ(CONSIDERARZEROS, 'S'); }},
        {"lower-case r in record 4 reads R", 4, "r", [] { EXPECT_EQ(METODOANALISE, 'R'); }},
        {"lower-case s in record 23 reads S", 23, "s", [] { EXPECT_EQ(BLUPHETEROGENEO, 'S'); }},
        {"other letter of record 4 stays as read", 4, "b", [] { EXPECT_EQ(METODOANALISE, 'b'); }},
        {"other letter of record 3 stays as read", 3, "n", [] { EXPECT_EQ(CONSIDERARZEROS, 'n'); }},
        {"empty character record reads a blank", 23, "", [] { EXPECT_EQ(BLUPHETEROGENEO, ' '); }},
        {"trailing blanks of the data path removed", 1, "pasta/dados.txt    ",
         [] { EXPECT_EQ(ARQNOME, "pasta/dados.txt"); }},
        {"blank pedigree record means none", 22, " ", [] { EXPECT_EQ(ARQPEDIGREE, ""); }},
        {"path of exactly 255 characters is kept", 1, nullptr,
         [] { EXPECT_EQ(ARQNOME, std::string(251, 'a') + ".txt"); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.descricao);
        PastaTemporaria pasta;
        ArquivoParametros a;
        a[c.registro] = c.texto != nullptr ? c.texto : std::string(251, 'a') + ".txt";
        ASSERT_EQ(ler(pasta, a), "");
        c.conferir();
    }
}

TEST(Parametros, FixUpsDependOnTheModel) {
    struct {
        int modelo;
        const char* registro3;
        const char* registro7;
        const char* registro13;
        char tipoIndice;
        double h2;
    } casos[] = {
        // The index type of model 101 is record 3, folded to upper case for a, m and r.
        {101, "m", "0.4", "0", 'M', 0.4},
        {101, "a", "0.4", "0", 'A', 0.4},
        {101, "r", "0.4", "0", 'R', 0.4},
        {101, "x", "0.4", "0", 'x', 0.4},
        {102, "m", "0.4", "0", ' ', 0.4},
        // Mixed mating 107 to 109: h2 / ((3 - s)/2); 0.4 with s = 0.2 gives 0.4/1.4.
        {107, "N", "0.4", "0.2", ' ', 0.4 / 1.4},
        {108, "N", "0.4", "0.2", ' ', 0.4 / 1.4},
        {109, "N", "0.4", "0.2", ' ', 0.4 / 1.4},
        {107, "N", "0.3", "0", ' ', 0.2},  // s = 0: (3 - 0)/2 = 1.5
        {110, "N", "0.4", "0.2", ' ', 0.4},
        {112, "N", "0.4", "0.2", ' ', 0.4},
        {106, "N", "0.4", "0.2", ' ', 0.4},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.modelo);
        PastaTemporaria pasta;
        ArquivoParametros a;
        a[2] = std::to_string(c.modelo);
        a[3] = c.registro3;
        a[7] = c.registro7;
        a[13] = c.registro13;
        ASSERT_EQ(ler(pasta, a), "");
        EXPECT_EQ(PARAMETROS::TIPOINDICE, c.tipoIndice);
        EXPECT_NEAR(PARAMETROS::H2DADO, c.h2, 1e-15);
        EXPECT_EQ(PARAMETROS::CONSIDERARZEROS, c.registro3[0]);  // record 3 itself is kept
    }
}

// The selfing rate of the mixed-mating models is a proportion: its edges 0
// and 1 are read, a value outside them is refused naming record 13 and the
// value; models that do not read it take any value.
TEST(Parametros, SelfingRateOutsideZeroToOneIsRefused) {
    struct {
        int modelo;
        const char* registro13;
        const char* valor;  // as the message shows it; "" when the file is accepted
    } casos[] = {
        {107, "0", ""},          {107, "1.0", ""},         {110, "0.0", ""},       {112, "1.00000", ""},
        {107, "-1.0", "-1.00000"}, {108, "1.00001", "1.00001"}, {109, "2.5", "2.50000"}, {110, "-1.0", "-1.00000"},
        {111, "-0.5", "-0.50000"}, {112, "1.5", "1.50000"}, {1, "-1.0", ""},        {106, "2.0", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.modelo) + " " + c.registro13);
        PastaTemporaria pasta;
        ArquivoParametros a;
        a[2] = std::to_string(c.modelo);
        a[4] = "R";
        a[13] = c.registro13;
        const std::string mensagem = ler(pasta, a, "param.dad");
        if (c.valor[0] == '\0') {
            EXPECT_EQ(mensagem, "");
        } else {
            EXPECT_EQ(mensagem, "Arquivo de parâmetros " + (pasta / "param.dad").string() +
                                    ", registro 13: a taxa de autofecundação (" + c.valor + ") deve estar entre 0 e 1");
            EXPECT_FALSE(rt::unitIsOpen(1));
        }
    }
}

// The inbreeding coefficients of the parents (records 25 and 26) are
// proportions for the models that read them: 0 and 1 are read, a value
// outside or not finite is refused naming its record; other models take
// any value.
TEST(Parametros, InbreedingCoefficientsOutsideZeroToOneAreRefused) {
    struct {
        int modelo;
        const char* registro25;
        const char* registro26;
        const char* erro;  // "registro NN: ... (value)" as the message ends; "" when accepted
    } casos[] = {
        {198, "0", "5.0", ""},
        {199, "1.0", "-3.0", ""},
        {197, "0.5", "1.0", ""},
        {196, "0", "0.25", ""},
        {198, "-1.0", "0", "registro 25: o coeficiente de endogamia (-1.00000) deve estar entre 0 e 1"},
        {199, "1.00001", "0", "registro 25: o coeficiente de endogamia (1.00001) deve estar entre 0 e 1"},
        {197, "0.5", "1.5", "registro 26: o coeficiente de endogamia (1.50000) deve estar entre 0 e 1"},
        {196, "2.0", "0.5", "registro 25: o coeficiente de endogamia (2.00000) deve estar entre 0 e 1"},
        {196, "0.5", "-0.1", "registro 26: o coeficiente de endogamia (-0.10000) deve estar entre 0 e 1"},
        // Values that are not finite: a number too large for a double reads
        // as infinite and is out of range; the words NaN and Inf are no real
        // number of the record's 11 columns.
        {199, "1E400", "0", "registro 25: o coeficiente de endogamia (Infinity) deve estar entre 0 e 1"},
        {198, "NaN", "0", "registro 25: número real inválido \"NaN        \""},
        {197, "0.5", "Inf", "registro 26: número real inválido \"Inf        \""},
        {1, "-1.0", "7.0", ""},
        {33, "5.0", "-5.0", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.modelo) + " " + c.registro25 + " " + c.registro26);
        PastaTemporaria pasta;
        ArquivoParametros a;
        a[2] = std::to_string(c.modelo);
        a[4] = "R";
        a[25] = c.registro25;
        a[26] = c.registro26;
        const std::string mensagem = ler(pasta, a, "param.dad");
        if (c.erro[0] == '\0') {
            EXPECT_EQ(mensagem, "");
        } else {
            EXPECT_EQ(mensagem, "Arquivo de parâmetros " + (pasta / "param.dad").string() + ", " + c.erro);
            EXPECT_FALSE(rt::unitIsOpen(1));
        }
    }
}

// With dominance (the models whose pedigree step builds its inverse), record
// 14 is h2g, h2 plus the dominance share: below h2 the share is negative and
// the parameter file is refused naming both records; models without
// dominance take any value there.
TEST(Parametros, BroadSenseBelowNarrowSenseIsRefusedWithDominance) {
    struct {
        int modelo;
        char metodo;
        const char *h2, *h2g;
        bool recusado;
    } casos[] = {
        {49, 'R', "0.40", "0.10", true},  {144, 'R', "0.40", "0.39999", true}, {164, 'B', "0.2", "0.1", true},
        {30, 'R', "0.40", "0.40", false}, {49, 'R', "0.40", "0.55", false},    {1, 'R', "0.40", "0.0", false},
        {165, 'R', "0.40", "0.0", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.modelo) + " " + c.h2 + " " + c.h2g);
        PastaTemporaria pasta;
        ArquivoParametros a;
        a[2] = std::to_string(c.modelo);
        a[4] = std::string(1, c.metodo);
        a[7] = c.h2;
        a[8] = "0";
        a[14] = c.h2g;
        const std::string mensagem = ler(pasta, a, "param.dad");
        if (!c.recusado) {
            EXPECT_EQ(mensagem, "");
            continue;
        }
        EXPECT_NE(mensagem.find(", registros 7 e 14: h2g ("), std::string::npos) << mensagem;
        EXPECT_NE(mensagem.find("com dominância, h2g é h2 mais a proporção da dominância"), std::string::npos);
    }
}

// With dominance the residual keeps D - S of the divisor D, S = D c2 + h2g +
// D c21 + D c22 + c23 + D c24: its share 1 - c2 - c21 - c22 - c24 -
// (h2g + c23)/D must stay above 0, or record 14 is refused, for every model
// the catalogue gives dominance (all of them have D = 1, so the share is
// 1 less h2g and the five proportions of records 8 to 12).
TEST(Parametros, BroadSenseThatLeavesTheResidualNoShareIsRefusedWithDominance) {
    struct {
        const char* descricao;
        char metodo;
        const char *h2, *c2, *c21, *c23, *c24, *h2g;
        const char* residuo;  // the share, as the message prints it; nullptr when accepted
    } casos[] = {
        {"c2..c24 0.29, h2g 0.95", 'B', "0.30", "0.10", "0.09", "0.05", "0.05", "0.95", "-0.24000"},
        {"the same start estimating", 'R', "0.30", "0.10", "0.09", "0.05", "0.05", "0.95", "-0.24000"},
        {"exactly nothing left", 'B', "0.30", "0.25", "0", "0", "0", "0.75", "0.00000"},
        {"c23 counts whole with D = 1", 'R', "0.10", "0", "0", "0.50", "0", "0.60", "-0.10000"},
        {"0.05 left", 'B', "0.30", "0.25", "0", "0", "0", "0.70", nullptr},
        {"h2g equal to h2", 'R', "0.30", "0.10", "0.09", "0.05", "0.05", "0.30", nullptr},
    };
    int dominancia = 0;
    for (int modelo = 1; modelo <= DESPACHO::ultimoModelo(); ++modelo) {
        if (!DESPACHO::regrasParametros(modelo).dominancia) continue;
        ++dominancia;
        for (const auto& c : casos) {
            SCOPED_TRACE(std::to_string(modelo) + ": " + c.descricao);
            PastaTemporaria pasta;
            ArquivoParametros a;
            a[2] = std::to_string(modelo);
            a[4] = std::string(1, c.metodo);
            a[7] = c.h2;
            a[8] = c.c2;
            a[9] = c.c21;
            a[10] = "0";
            a[11] = c.c23;
            a[12] = c.c24;
            a[14] = c.h2g;
            const std::string mensagem = ler(pasta, a, "param.dad");
            if (c.residuo == nullptr) {
                EXPECT_EQ(mensagem, "");
                continue;
            }
            EXPECT_EQ(mensagem, "Arquivo de parâmetros " + (pasta / "param.dad").string() +
                                    ", registro 14: com dominância, h2g (" + c.h2g + "000" +  // two decimals printed with five
                                    ") com c2, c21, c22, c23 e c24 deixa ao resíduo a proporção " + c.residuo +
                                    "; 1 - c2 - c21 - c22 - c24 - (h2g + c23) deve ser maior que 0");
        }
    }
    EXPECT_GE(dominancia, 6);  // 30, 31, 47, 92, 141, 164 among them
    // A model without dominance does not read record 14.
    PastaTemporaria pasta;
    ArquivoParametros a;
    a[2] = "1";
    a[14] = "0.95";
    a[8] = "0.29";
    EXPECT_EQ(ler(pasta, a, "param.dad"), "");
}

// The divisor D weighs h2g and c23 against the other shares: the same
// values leave the residual 0.3 of D = 4 (share 0.075) and nothing of D = 1.
TEST(Parametros, DominanceResidualShareUsesTheModelsDivisor) {
    PARAMETROS::Valores v;
    v.h2 = 0.1;
    v.c2 = 0.8;
    v.h2g = 0.5;
    v.taxaErro = 1e-4;
    v.metodoAnalise = 'R';
    PARAMETROS::RegrasModelo regras;
    regras.caminhoREML = true;
    regras.dominancia = true;
    regras.divisorVariancia = 4.0;
    EXPECT_FALSE(PARAMETROS::valoresConferir(v, regras).has_value());
    regras.divisorVariancia = 1.0;
    const auto falha = PARAMETROS::valoresConferir(v, regras);
    ASSERT_TRUE(falha.has_value());
    EXPECT_EQ(falha->registrosTexto(), "registro 14");
    EXPECT_NE(falha->mensagem.find("a proporção -0.30000;"), std::string::npos) << falha->mensagem;
    regras.divisorVariancia = 4.0;
    v.c2 = 0.85;  // 4 - (3.4 + 0.5) = 0.1 left: share 0.025
    EXPECT_FALSE(PARAMETROS::valoresConferir(v, regras).has_value());
    v.h2g = 0.65;  // 4 - (3.4 + 0.65) = -0.05: share -0.0125
    const auto quatro = PARAMETROS::valoresConferir(v, regras);
    ASSERT_TRUE(quatro.has_value());
    EXPECT_NE(quatro->mensagem.find("a proporção -0.01250; 1 - c2 - c21 - c22 - c24 - (h2g + c23)/4 deve"),
              std::string::npos)
        << quatro->mensagem;
}

TEST(Parametros, CrLfLineEndsReadLikeLf) {
    PastaTemporaria pasta;
    ArquivoParametros a;
    a[1] = "pasta/dados.txt";
    a[22] = "pasta/ped.txt";
    a.fimLinha = "\r\n";
    ASSERT_EQ(ler(pasta, a), "");
    EXPECT_EQ(PARAMETROS::ARQNOME, "pasta/dados.txt");
    EXPECT_EQ(PARAMETROS::ARQPEDIGREE, "pasta/ped.txt");
    EXPECT_EQ(PARAMETROS::MODELO, 149);
    EXPECT_EQ(PARAMETROS::METODOANALISE, 'R');
    EXPECT_EQ(PARAMETROS::BLUPHETEROGENEO, 'N');
    EXPECT_DOUBLE_EQ(PARAMETROS::FGENITORESMACHOS, 0.0);
}

TEST(Parametros, MalformedFilesStopNamingFileAndRecord) {
    struct {
        const char* descricao;
        int registro;           // record changed (0: none)
        std::string texto;
        int nRegistros;
        const char* esperado;   // part of the message
    } casos[] = {
        {"25 records", 0, "", 25, "registro 26"},
        {"empty file", 0, "", 0, "registro 1"},
        {"letter in the model field", 2, "1a", 26, "registro 2"},
        {"decimal point in an integer field", 5, "1.5", 26, "registro 5"},
        {"letter in a real field", 7, "abc", 26, "registro 7"},
        {"letter in the tolerance", 16, "D abc", 26, "registro 16"},
        {"letter in the acceleration", 24, "x", 26, "registro 24"},
        {"data path too long", 1, std::string(256, 'a'), 26, "registro 1"},
        {"blank data path", 1, "   ", 26, "registro 1"},
        {"pedigree path too long", 22, std::string(300, 'p'), 26, "registro 22"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.descricao);
        PastaTemporaria pasta;
        ArquivoParametros a;
        if (c.registro > 0) a[c.registro] = c.texto;
        a.nRegistros = c.nRegistros;
        std::string mensagem = ler(pasta, a, "param.dad");
        EXPECT_NE(mensagem.find("param.dad"), std::string::npos) << mensagem;
        EXPECT_NE(mensagem.find(c.esperado), std::string::npos) << mensagem;
        EXPECT_FALSE(rt::unitIsOpen(1));
    }
}

TEST(Parametros, MissingFileStopsNamingIt) {
    PastaTemporaria pasta;
    std::string caminho = (pasta / "nao_existe.dad").string();
    try {
        PARAMETROS::lerArquivo(caminho, DESPACHO::regrasParametros);
        FAIL() << "a missing file must stop the run";
    } catch (const rt::RunStop& parada) {
        EXPECT_NE(parada.status, 0);
        EXPECT_NE(parada.message.find(caminho), std::string::npos) << parada.message;
    }
}

TEST(NomesDeSaida, BaseEndsAtTheLastDotOfTheFileName) {
    struct {
        const char* arquivo;
        int variavel;
        const char* comVariavel;   // <base>_Vnn.Res
        const char* semVariavel;   // <base>.Res
    } casos[] = {
        {"milho.txt", 2, "milho_V02.Res", "milho.Res"},
        {"ensaios/milho.txt", 2, "ensaios/milho_V02.Res", "ensaios/milho.Res"},
        {"dados.2020/milho.txt", 2, "dados.2020/milho_V02.Res", "dados.2020/milho.Res"},
        {"dados.2020/milho", 2, "dados.2020/milho_V02.Res", "dados.2020/milho.Res"},
        {"/a.b/c.d/milho.dat.txt", 3, "/a.b/c.d/milho.dat_V03.Res", "/a.b/c.d/milho.dat.Res"},
        // Two trials whose names share the text before their first ".".
        {"ensaio.2025.txt", 1, "ensaio.2025_V01.Res", "ensaio.2025.Res"},
        {"ensaio.2026.txt", 1, "ensaio.2026_V01.Res", "ensaio.2026.Res"},
        {"ensaios/milho.", 1, "ensaios/milho_V01.Res", "ensaios/milho.Res"},
        {"milho", 12, "milho_V12.Res", "milho.Res"},
        {"pasta/.oculto", 1, "pasta/_V01.Res", "pasta/.Res"},
        {"milho.txt", 100, "milho_V**.Res", "milho.Res"},  // nn does not fit two digits
        {"milho.txt", -1, "milho_V**.Res", "milho.Res"},
        {"milho.txt", 0, "milho_V00.Res", "milho.Res"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo);
        PARAMETROS::reset();
        PARAMETROS::ARQNOME = c.arquivo;
        PARAMETROS::ORDEMVARIAVEL = c.variavel;
        EXPECT_EQ(PARAMETROS::nomeComVariavel(".Res"), c.comVariavel);
        EXPECT_EQ(PARAMETROS::nomeSemVariavel(".Res"), c.semVariavel);
    }
}

TEST(NomesDeSaida, OutputsNeverReplaceInputsNorExceedTheField) {
    PastaTemporaria pasta;
    std::string dados = (pasta / "x.Res").string();
    std::string parametros = (pasta / "p.dad").string();
    std::string pedigree = (pasta / "ped.txt").string();
    for (const auto& f : {dados, parametros, pedigree}) std::ofstream(f) << "entrada\n";
    PARAMETROS::reset();
    PARAMETROS::ARQNOME = dados;
    PARAMETROS::ARQPEDIGREE = pedigree;
    PARAMETROS::arquivoParametros = parametros;
    struct {
        std::string nome;
        bool aceito;
    } casos[] = {
        {dados, false},
        {parametros, false},
        {pedigree, false},
        {(pasta / "." / "x.Res").string(), false},  // the same file by another spelling
        {(pasta / "x_V01.Res").string(), true},
        {std::string(255, 'n'), true},
        {std::string(256, 'n'), false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        bool aceito = true;
        try {
            PARAMETROS::conferirSaida(c.nome);
        } catch (const rt::RunStop& parada) {
            aceito = false;
            EXPECT_NE(parada.status, 0);
        }
        EXPECT_EQ(aceito, c.aceito);
    }
    EXPECT_EQ(apoio::textoDoArquivo(dados), "entrada\n");
}

}  // namespace
