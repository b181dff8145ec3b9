// The engine run from the command line: report header, count lines, run
// summary, output names and the stops of a malformed parameter file.
#include <gtest/gtest.h>

#include <ctime>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "Despacho.h"
#include "runtime/StatusSaida.h"
#include "test_runcontrol_apoio.h"

namespace {

using apoio::Execucao;
using apoio::executarMotor;
using apoio::linhaDoRotulo;
using apoio::linhasDoArquivo;
using apoio::PastaTemporaria;
using apoio::textoDoArquivo;
using runcontrol::ArquivoParametros;

// The report lines every run writes before its data are read: the system's
// header and the lines of the file, model and traits.
std::vector<std::string> cabecalhoEsperado(const std::string& arquivo, const std::string& modelo,
                                           const std::string& numVariaveis, const std::string& variavel) {
    return {
        "TAVORAM-REML/BLUP  (primeira versão 2026; versão atual 16/12/2026; " +
            std::to_string(DESPACHO::ultimoModelo()) + " modelos)",
        "TAVORAM - Sistema de Análise Estatística e Seleção Genética",
        "Modelos Lineares Mistos via REML/BLUP e REML/GLS",
        "",
        "Equipe de desenvolvimento do TAVORAM-REML/BLUP",
        "Grupo de Genética Quantitativa e Melhoramento",
        "Programa de Melhoramento Genético",
        "",
        "Contato: equipe de suporte do TAVORAM",
        "Local: laboratório de genética quantitativa",
        "E-mail: suporte@tavoram.example",
        "E-mail: contato@tavoram.example",
        "Citação: TAVORAM-REML/BLUP.",
        "Sistema de modelos lineares mistos para o melhoramento genético.",
        "Manual do usuário, 2026.",
        "",
        // The data path is written padded to its 255-character field.
        "Arquivo              : " + arquivo + std::string(255 - arquivo.size(), ' '),
        "Modelo               : " + modelo,
        "Numero de Variaveis  : " + numVariaveis,
        "Variavel Analisada   : " + variavel,
    };
}

std::string dataDeHoje() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char texto[40];
    std::snprintf(texto, sizeof texto, "%02d/%02d/%04d", local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
    return texto;
}

// A run without a data reader: header, the two count lines with 0 records,
// the summary with deviance 0.00 and the chi-square table, date and time.
void conferirRelatorioSemModelo(const std::vector<std::string>& linhas, const std::vector<std::string>& cabecalho,
                                const std::string& zeros, const std::string& dataAntes) {
    std::vector<std::string> esperado = cabecalho;
    for (const char* l : {"N. Dados Lidos       :      0", "Zeros significativos : "}) esperado.emplace_back(l);
    esperado.back() += zeros;
    for (const char* l : {"Deviance             :      0.00", "Valores Qui-Quadrado   ",
                          " 1 grau de liberdade  0.5 grau de liberdade", " 1% = 6.63            2.5% = 3.84",
                          " 5% = 3.84              5% = 2.71", "10% = 2.71      "}) {
        esperado.emplace_back(l);
    }
    ASSERT_EQ(linhas.size(), esperado.size() + 2);
    for (std::size_t i = 0; i < esperado.size(); ++i) EXPECT_EQ(linhas[i], esperado[i]) << "line " << i + 1;
    const std::string& data = linhas[esperado.size()];
    const std::string& hora = linhas[esperado.size() + 1];
    EXPECT_TRUE(std::regex_match(data, std::regex(R"(Data : \d\d/\d\d/\d{4})"))) << data;
    std::set<std::string> datasPossiveis{dataAntes, dataDeHoje()};
    EXPECT_TRUE(datasPossiveis.count(data.substr(7)) == 1) << data;
    std::smatch m;
    ASSERT_TRUE(std::regex_match(hora, m, std::regex(R"(Hora : (\d\d):(\d\d):(\d\d))"))) << hora;
    EXPECT_LT(std::stoi(m[1]), 24);
    EXPECT_LT(std::stoi(m[2]), 60);
    EXPECT_LT(std::stoi(m[3]), 61);
}

TEST(ControleDaExecucao, ModelsWithoutReaderWriteHeaderCountsAndSummaryOnly) {
    const std::string ultimo = std::to_string(DESPACHO::ultimoModelo());
    const std::string primeiroFora = std::to_string(DESPACHO::ultimoModelo() + 1);
    struct {
        std::string modelo;         // record 2
        const char* zeros;          // record 3
        const char* fimLinha;
        const char* linhaModelo;    // the model in I3
        const char* linhaZeros;
        bool existe;                // a number outside the catalogue ends the run as an error
    } casos[] = {
        {"149", "N", "\n", "149", "Nao", true},
        {"150", "S", "\n", "150", "Sim", true},
        {"149", "s", "\r\n", "149", "Sim", true},  // CR LF file; the letter reads in either case
        {"0", "N", "\n", "  0", "Nao", false},
        {primeiroFora, "N", "\r\n", "", "Nao", false},
        {"-5", "N", "\n", " -5", "Nao", false},
        {"999", "N", "\n", "999", "Nao", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string("model ") + c.modelo + (c.fimLinha[0] == '\r' ? " CR LF" : ""));
        PastaTemporaria pasta;
        ArquivoParametros a;
        a[2] = c.modelo;
        a[3] = c.zeros;
        a.fimLinha = c.fimLinha;
        a.gravar(pasta / "param.dad");
        std::string dataAntes = dataDeHoje();
        Execucao r = executarMotor(pasta.caminho(), "param.dad");
        // The run goes to its summary either way; a number without a model
        // says so and stops.
        const std::string mensagem =
            c.existe ? "" : "Modelo " + c.modelo + " não existe: os modelos vão de 1 a " + ultimo + ".\n";
        EXPECT_EQ(r.status, c.existe ? rt::EXIT_COMPLETED : rt::EXIT_ERROR) << r.erro;
        EXPECT_EQ(r.erro, mensagem);
        EXPECT_NE(r.saida.find(" Modelos Lineares Mistos via REML/BLUP e REML/GLS\n"), std::string::npos);
        // No data file is needed, and no file but the message file and the
        // report is written; a run that stops keeps no report.
        std::set<std::string> escritos{"param.dad", "dados.txt.Err"};
        if (c.existe) escritos.insert("dados.Res");
        EXPECT_EQ(pasta.arquivos(), escritos);
        EXPECT_EQ(textoDoArquivo(pasta / "dados.txt.Err"), mensagem);
        if (c.existe)
            conferirRelatorioSemModelo(linhasDoArquivo(pasta / "dados.Res"),
                                       cabecalhoEsperado("dados.txt", c.linhaModelo, "  3", "  1"), c.linhaZeros,
                                       dataAntes);
    }
}

TEST(ControleDaExecucao, WithoutArgumentReadsTavoramDadInTheWorkingFolder) {
    for (const char* nome : {"Tavoram.dad", "Tavoram.Dad"}) {
        SCOPED_TRACE(nome);
        PastaTemporaria pasta;
        ArquivoParametros a;
        a[1] = "ensaio.txt";
        a[6] = " 7";
        a.gravar(pasta / nome);
        Execucao r = executarMotor(pasta.caminho());
        EXPECT_EQ(r.status, 0) << r.erro;
        EXPECT_EQ(pasta.arquivos(), (std::set<std::string>{nome, "ensaio.txt.Err", "ensaio.Res"}));
        std::vector<std::string> linhas = linhasDoArquivo(pasta / "ensaio.Res");
        EXPECT_EQ(linhaDoRotulo(linhas, "Arquivo              : "), "Arquivo              : ensaio.txt" + std::string(245, ' '));
        EXPECT_EQ(linhaDoRotulo(linhas, "Variavel Analisada   : "), "Variavel Analisada   :   7");
    }
}

TEST(ControleDaExecucao, DotInAFolderNameDoesNotCutTheBase) {
    PastaTemporaria pasta;
    std::filesystem::create_directory(pasta / "dados.2020");
    ArquivoParametros a;
    a[1] = "dados.2020/milho.txt";
    a.gravar(pasta / "param.dad");
    Execucao r = executarMotor(pasta.caminho(), "param.dad");
    EXPECT_EQ(r.status, 0) << r.erro;
    EXPECT_EQ(pasta.arquivos(),
              (std::set<std::string>{"param.dad", "dados.2020/milho.txt.Err", "dados.2020/milho.Res"}));
    std::vector<std::string> linhas = linhasDoArquivo(pasta / "dados.2020/milho.Res");
    EXPECT_EQ(linhaDoRotulo(linhas, "Arquivo              : "),
              "Arquivo              : dados.2020/milho.txt" + std::string(235, ' '));
}

TEST(ControleDaExecucao, MalformedParameterFileStopsBeforeAnyOutput) {
    struct {
        const char* descricao;
        int registro;
        const char* texto;
        int nRegistros;
        const char* esperado;  // in the message on standard error
    } casos[] = {
        {"missing file", 0, "", -1, "param.dad"},
        {"25 records", 0, "", 25, "registro 26"},
        {"letter in the model field", 2, "14x", 26, "registro 2"},
        {"letter in the trait field", 6, "a", 26, "registro 6"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.descricao);
        PastaTemporaria pasta;
        ArquivoParametros a;
        if (c.registro > 0) a[c.registro] = c.texto;
        if (c.nRegistros >= 0) {
            a.nRegistros = c.nRegistros;
            a.gravar(pasta / "param.dad");
        }
        std::set<std::string> antes = pasta.arquivos();
        Execucao r = executarMotor(pasta.caminho(), "param.dad");
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.erro.find("param.dad"), std::string::npos) << r.erro;
        EXPECT_NE(r.erro.find(c.esperado), std::string::npos) << r.erro;
        EXPECT_EQ(pasta.arquivos(), antes);
    }
}

TEST(ControleDaExecucao, OutputIsNeverWrittenOverAnInput) {
    // Model 149 names its report <base>.Res: a data file called x.Res would be
    // replaced by it.
    {
        PastaTemporaria pasta;
        std::ofstream(pasta / "x.Res") << "dados\n";
        ArquivoParametros a;
        a[1] = "x.Res";
        a.gravar(pasta / "param.dad");
        Execucao r = executarMotor(pasta.caminho(), "param.dad");
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.erro.find("x.Res"), std::string::npos) << r.erro;
        EXPECT_EQ(textoDoArquivo(pasta / "x.Res"), "dados\n");
        // The message also reaches the message file, which already exists.
        EXPECT_NE(textoDoArquivo(pasta / "x.Res.Err").find("x.Res"), std::string::npos);
    }
    // A parameter file named like the message file of its own data file.
    {
        PastaTemporaria pasta;
        ArquivoParametros a;
        a[1] = "p";
        a.gravar(pasta / "p.Err");
        std::string conteudo = textoDoArquivo(pasta / "p.Err");
        Execucao r = executarMotor(pasta.caminho(), "p.Err");
        EXPECT_NE(r.status, 0);
        EXPECT_EQ(textoDoArquivo(pasta / "p.Err"), conteudo);
        EXPECT_EQ(pasta.arquivos(), std::set<std::string>{"p.Err"});
    }
}

TEST(ControleDaExecucao, OutputNameLongerThanItsFieldIsRefused) {
    // A 253-character data path fits its field, but its message file name
    // (".Err" added) does not.
    PastaTemporaria pasta;
    ArquivoParametros a;
    a[1] = std::string(253, 'a');
    a.gravar(pasta / "param.dad");
    Execucao r = executarMotor(pasta.caminho(), "param.dad");
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.erro.find("255"), std::string::npos) << r.erro;
    EXPECT_EQ(pasta.arquivos(), std::set<std::string>{"param.dad"});
}

TEST(ControleDaExecucao, StopAfterTheHeaderKeepsNoPartOfTheReport) {
    // Model 1 reads its data file, which does not exist here: the stop comes
    // after the report's header was written, and a report that holds only
    // its header is not left behind (nor its temporary file); the error file
    // says why.
    PastaTemporaria pasta;
    ArquivoParametros a;
    a[2] = "1";
    a[6] = "  2";
    a.gravar(pasta / "param.dad");
    Execucao r = executarMotor(pasta.caminho(), "param.dad");
    EXPECT_EQ(r.status, rt::EXIT_ERROR);
    EXPECT_EQ(r.erro, "Arquivo não encontrado: dados.txt\n");
    EXPECT_EQ(textoDoArquivo(pasta / "dados.txt.Err"), r.erro);
    EXPECT_EQ(pasta.arquivos(), (std::set<std::string>{"param.dad", "dados.txt.Err"}));
}

}  // namespace

namespace {

TEST(Exemplos, Model149ExampleRunsAndModel1ExampleIsABalancedTrial) {
    const std::filesystem::path exemplos = std::filesystem::path(TAVORAM_SOURCE_DIR) / "examples";
    // The model-149 example runs to its end in a copy of its folder.
    {
        PastaTemporaria pasta;
        for (const char* f : {"Tavoram.dad", "ensaio.txt"}) {
            std::filesystem::copy_file(exemplos / "modelo149" / f, pasta / f);
        }
        Execucao r = executarMotor(pasta.caminho());
        EXPECT_EQ(r.status, 0) << r.erro;
        std::vector<std::string> linhas = linhasDoArquivo(pasta / "ensaio.Res");
        EXPECT_EQ(linhaDoRotulo(linhas, "Modelo               : "), "Modelo               : 149");
        EXPECT_EQ(linhaDoRotulo(linhas, "N. Dados Lidos       : "), "N. Dados Lidos       :      0");
    }
    // The model-1 example: 30 families x 4 blocks x 6 plants, one header line,
    // plots told apart by their code alone, and its parameter file naming it.
    {
        std::vector<std::string> parametros = linhasDoArquivo(exemplos / "modelo01" / "Tavoram.dad");
        ASSERT_EQ(parametros.size(), 26u);
        EXPECT_EQ(parametros[0], "progenies.txt");
        EXPECT_EQ(parametros[1], "  1");
        EXPECT_EQ(parametros[4], "  2");
        std::vector<std::string> dados = linhasDoArquivo(exemplos / "modelo01" / "progenies.txt");
        ASSERT_EQ(dados.size(), 1u + 30 * 4 * 6);
        std::set<std::string> familias, blocos, parcelas;
        for (std::size_t i = 1; i < dados.size(); ++i) {
            std::istringstream campos(dados[i]);
            std::string individuo, familia, bloco, parcela, arvore, altura, dap, resto;
            campos >> individuo >> familia >> bloco >> parcela >> arvore >> altura >> dap;
            EXPECT_FALSE(dap.empty()) << dados[i];
            EXPECT_FALSE(campos >> resto) << dados[i];
            familias.insert(familia);
            blocos.insert(bloco);
            parcelas.insert(parcela);
        }
        EXPECT_EQ(familias.size(), 30u);
        EXPECT_EQ(blocos.size(), 4u);
        EXPECT_EQ(parcelas.size(), 120u);
    }
}

}  // namespace

namespace {

// A small half-sib trial for model 1: 3 families x 2 blocks x 2 plants; the
// plant 4 of family F2 died (height 0).
const char* const ensaioPequeno =
    "Ind Fam Bloco Parcela Arvore Altura\n"
    "1 F1 B1 P1 1 10.5\n"
    "2 F1 B1 P1 2 11.0\n"
    "3 F2 B1 P2 1 12.5\n"
    "4 F2 B1 P2 2 0\n"
    "5 F3 B1 P3 1 9.5\n"
    "6 F3 B1 P3 2 10.0\n"
    "7 F1 B2 P4 1 11.5\n"
    "8 F1 B2 P4 2 10.0\n"
    "9 F2 B2 P5 1 13.0\n"
    "10 F2 B2 P5 2 12.0\n"
    "11 F3 B2 P6 1 9.0\n"
    "12 F3 B2 P6 2 10.5\n";

TEST(ControleDaExecucao, ModelWithSolutionWritesEveryFileInItsOrder) {
    struct {
        const char* zeros;
        const char* linhaContagem;  // 11 plants kept, or all 12 when zeros are data
        const char* linhaZeros;
    } casos[] = {
        {"N", "N. Dados Lidos       :     11", "Zeros significativos : Nao"},
        {"S", "N. Dados Lidos       :     12", "Zeros significativos : Sim"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.zeros);
        PastaTemporaria pasta;
        std::ofstream(pasta / "dados.txt") << ensaioPequeno;
        ArquivoParametros a;
        a[2] = "  1";
        a[3] = c.zeros;
        a[4] = "B";     // one BLUP pass with the given proportions
        a[5] = "  1";
        a[17] = "2.0";  // phenotypic variance of the given proportions
        a.gravar(pasta / "param.dad");
        Execucao r = executarMotor(pasta.caminho(), "param.dad");
        ASSERT_EQ(r.status, 0) << r.erro;
        EXPECT_EQ(pasta.arquivos(),
                  (std::set<std::string>{"param.dad", "dados.txt", "dados.txt.Err", "dados_V01.Res", "dados_V01.Dev",
                                         "dados_V01.Efe", "dados_V01.Het", "dados_V01.Fam"}));
        std::vector<std::string> linhas = linhasDoArquivo(pasta / "dados_V01.Res");
        std::vector<std::string> cabecalho = cabecalhoEsperado("dados.txt", "  1", "  1", "  1");
        ASSERT_GT(linhas.size(), cabecalho.size() + 10);
        for (std::size_t i = 0; i < cabecalho.size(); ++i) EXPECT_EQ(linhas[i], cabecalho[i]) << "line " << i + 1;
        // Count lines after the reader, then the run summary, then the model's sections.
        std::size_t n = cabecalho.size();
        EXPECT_EQ(linhas[n], c.linhaContagem);
        EXPECT_EQ(linhas[n + 1], c.linhaZeros);
        EXPECT_TRUE(std::regex_match(linhas[n + 2], std::regex(R"(Deviance             : [ -]*\d+\.\d\d)")))
            << linhas[n + 2];
        EXPECT_EQ(linhas[n + 3], "Valores Qui-Quadrado   ");
        EXPECT_EQ(linhas[n + 7], "10% = 2.71      ");
        EXPECT_TRUE(std::regex_match(linhas[n + 8], std::regex(R"(Data : \d\d/\d\d/\d{4})")));
        EXPECT_TRUE(std::regex_match(linhas[n + 9], std::regex(R"(Hora : \d\d:\d\d:\d\d)")));
        // The genotypic-value file: one line per family, two one-blank lines,
        // the heading and one ranking row per family.
        std::vector<std::string> fam = linhasDoArquivo(pasta / "dados_V01.Fam");
        ASSERT_EQ(fam.size(), 3u + 2 + 1 + 3);
        EXPECT_EQ(fam[0].substr(0, 15), "F1             ");
        EXPECT_EQ(fam[3], " ");
        EXPECT_EQ(fam[5], "  Ordem Genotipo         VG  Acuracia    LIIC      LSIC Med Fenot ");
    }
}

}  // namespace
