// Bad input and failed fits never look like success: the engine run from the
// command line on parameter files whose values are outside their meaning, on
// degenerate trials, on inputs with a byte-order mark or a runaway repeat
// count, and on trials whose magnitudes the report's layouts cannot show.
// Every case checks the exit status and where the message went.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "runtime/StatusSaida.h"
#include "test_runcontrol_apoio.h"

namespace {

using apoio::Execucao;
using apoio::executarMotor;
using apoio::linhasDoArquivo;
using apoio::PastaTemporaria;
using apoio::textoDoArquivo;
using runcontrol::ArquivoParametros;

// A model-1 trial: 6 half-sib families in 4 blocks, one plot of each family
// per block, 3 plants per plot; `valor`(block, family, plant) gives the trait.
// With `umaFamilia` every plot carries the code of family 1.
void gravarEnsaio(const apoio::fs::path& arquivo, const std::function<std::string(int, int, int)>& valor,
                  const std::string& bytesIniciais = "", bool umaFamilia = false) {
    std::ofstream f(arquivo, std::ios::binary);
    f << bytesIniciais << "ind fam bloco parcela arvore altura\n";
    int n = 0;
    for (int b = 1; b <= 4; ++b)
        for (int fam = 1; fam <= 6; ++fam)
            for (int a = 1; a <= 3; ++a)
                f << "I" << ++n << " F" << (umaFamilia ? 1 : fam) << " B" << b << " P" << b << "_" << fam << " " << a
                  << " " << valor(b, fam, a) << "\n";
}

// Deterministic noise in [-1, 1].
double ruido(int b, int fam, int a, double semente) { return std::sin((b * 131 + fam * 17 + a * 7) * semente); }

// A trial whose fit converges: small family effects, plot and plant noise.
std::string valorComum(int b, int fam, int a) {
    const double y = 10.0 + 0.3 * ruido(0, fam, 0, 1.7) + 0.2 * b + 0.4 * ruido(b, fam, 0, 2.3) +
                     1.0 * ruido(b, fam, a, 3.1);
    return std::to_string(y);
}

ArquivoParametros parametrosModelo1() {
    ArquivoParametros par;
    par[2] = "  1";
    par[5] = "  1";
    return par;
}

// The line that follows the deviance in the report's run summary ("" when
// the report has no deviance line).
std::string linhaAposDeviance(const std::vector<std::string>& linhas) {
    const int k = apoio::acharRotulo(linhas, "Deviance             : ");
    return k >= 0 && k + 1 < static_cast<int>(linhas.size()) ? linhas[static_cast<std::size_t>(k) + 1] : "";
}

bool contem(const std::string& texto, const std::string& trecho) { return texto.find(trecho) != std::string::npos; }

// ---- the parameter file ----------------------------------------------------

TEST(Parametros, ValuesOutsideTheirMeaningStopNamingTheRecord) {
    struct {
        int registro;
        std::string valor;
        const char* trecho;  // part of the message; "" when the file is accepted
    } casos[] = {
        {24, "1.5", "registro 24: o fator de aceleração (1.50000) deve estar entre 0 e 1"},
        {24, "-0.1", "registro 24: o fator de aceleração (-0.10000) deve estar entre 0 e 1"},
        {16, "D  0.00E+0000", "registro 16: a tolerância de convergência (0.00000) deve ser um número maior que zero"},
        {16, "D -1.00E-0005", "registro 16: a tolerância de convergência (-0.00001)"},
        {16, "D", "registro 16: a tolerância de convergência (0.00000)"},  // blank
        {7, "-0.1", "registro 7: proporção de variância negativa ou inválida (-0.10000)"},
        {11, "-0.05", "registro 11: proporção de variância negativa ou inválida (-0.05000)"},
        // h2 0.4 and c2 0.7 leave the residual no share; 0.4 + 0.6 is exactly 1.
        {8, "0.7", "registros 7 a 12: as proporções de variância somam 1.10000; a soma deve ser menor que 1"},
        {8, "0.6", "registros 7 a 12: as proporções de variância somam 1.00000"},
        // The trait columns and the analysed one, which name the outputs.
        {5, "  0", "registro 5: o número de variáveis (0) deve estar entre 1 e 20"},
        {5, " 21", "registro 5: o número de variáveis (21) deve estar entre 1 e 20"},
        {6, " -1", "registro 6: a variável analisada (-1) deve estar entre 1 e o número de variáveis (1)"},
        {6, "  0", "registro 6: a variável analisada (0) deve estar entre 1 e o número de variáveis (1)"},
        {6, "  2", "registro 6: a variável analisada (2) deve estar entre 1 e o número de variáveis (1)"},
        // A number longer than its field used to be read cut short.
        {2, "1000", "registro 2: o valor \"1000\" tem mais caracteres que o campo de 3 colunas"},
        {7, "0.4000000001", "registro 7: o valor \"0.4000000001\" tem mais caracteres que o campo de 11 colunas"},
        {24, "0.500001", "registro 24: o valor \"0.500001\" tem mais caracteres que o campo de 7 colunas"},
        {16, "D  1.00E-000512", "registro 16: o valor"},
        // Accepted: the limits themselves, and what follows a field after a blank.
        {24, "1.000", ""},
        {24, "0", ""},
        {8, "0.59999", ""},
        {2, "  1 modelo", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE("record " + std::to_string(c.registro) + " = \"" + c.valor + "\"");
        PastaTemporaria pasta;
        gravarEnsaio(pasta / "dados.txt", valorComum);
        ArquivoParametros par = parametrosModelo1();
        par[c.registro] = c.valor;
        par.gravar(pasta / "Tavoram.dad");
        const Execucao r = executarMotor(pasta.caminho(), "Tavoram.dad");
        if (c.trecho[0] == '\0') {
            EXPECT_EQ(r.status, rt::EXIT_COMPLETED) << r.erro;
            continue;
        }
        EXPECT_EQ(r.status, rt::EXIT_ERROR);
        EXPECT_TRUE(contem(r.erro, "Arquivo de parâmetros Tavoram.dad, ")) << r.erro;
        EXPECT_TRUE(contem(r.erro, c.trecho)) << r.erro;
        // Refused before any output exists.
        EXPECT_EQ(pasta.arquivos(), (std::set<std::string>{"Tavoram.dad", "dados.txt"}));
    }
}

TEST(Parametros, ToleranceAndProportionsMatterOnlyWhereTheyAreUsed) {
    // A tool's form writes zeros for the tolerance, and a run at given
    // proportions does not iterate: neither is refused.
    struct {
        const char* modelo;
        const char* metodo;
    } casos[] = {{"149", "R"}, {"  1", "B"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.modelo) + " " + c.metodo);
        PastaTemporaria pasta;
        gravarEnsaio(pasta / "dados.txt", valorComum);
        ArquivoParametros par = parametrosModelo1();
        par[2] = c.modelo;
        par[4] = c.metodo;
        par[16] = "D  0.00E+0000";
        par[17] = "1.0";  // the phenotypic variance of given proportions
        par.gravar(pasta / "Tavoram.dad");
        const Execucao r = executarMotor(pasta.caminho(), "Tavoram.dad");
        EXPECT_EQ(r.status, rt::EXIT_COMPLETED) << r.erro;
    }
}

// ---- degenerate trials -------------------------------------------------------

TEST(ResumoExecucao, DegenerateTrialsEndWithTheirReasonAndTheirStatus) {
    const std::string residual =
        "ATENÇÃO: o processo iterativo REML não convergiu: a variância residual ficou igual a zero ou negativa";
    struct {
        const char* nome;
        std::function<std::string(int, int, int)> valor;
        bool umaFamilia;
        int status;
        std::string relatorio;  // the beginning of the line under the deviance ("": no deviance line)
        std::string erro;       // the beginning of the error file's one line ("": an empty file)
    } casos[] = {
        {"clean trial", valorComum, false, rt::EXIT_COMPLETED, "Valores Qui-Quadrado   ", ""},
        {"all values equal", [](int, int, int) { return std::string("10"); }, false, rt::EXIT_NOT_CONVERGED, residual,
         residual},
        // Every plant of a plot carries the plot's value: no variation within plots.
        {"plot-level trait", [](int b, int fam, int) { return valorComum(b, fam, 0); }, false, rt::EXIT_NOT_CONVERGED,
         residual, residual},
        {"a value of 1e308",
         [](int b, int fam, int a) { return b == 1 && fam == 1 && a == 1 ? std::string("1e308") : valorComum(b, fam, a); },
         false, rt::EXIT_NOT_CONVERGED,
         "ATENÇÃO: o processo iterativo REML não convergiu: a iteração 1 deu um valor que não é um número finito",
         "ATENÇÃO: o processo iterativo REML não convergiu: a iteração 1 deu um valor que não é um número finito"},
        // One genetic unit has no variance among units: no estimate at all.
        {"one family", valorComum, true, rt::EXIT_ERROR, "",
         "Um só genótipo nos dados: a variância genética não pode ser estimada com menos de dois genótipos."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        PastaTemporaria pasta;
        gravarEnsaio(pasta / "dados.txt", c.valor, "", c.umaFamilia);
        parametrosModelo1().gravar(pasta / "Tavoram.dad");
        const Execucao r = executarMotor(pasta.caminho(), "Tavoram.dad");
        EXPECT_EQ(r.status, c.status) << r.erro;

        const auto relatorio = linhasDoArquivo(pasta / "dados_V01.Res");
        const std::string aposDeviance = linhaAposDeviance(relatorio);
        if (c.relatorio.empty()) {
            // The run stops before any estimate, and a stopped run keeps no
            // report: no estimate passes for a result.
            EXPECT_FALSE(apoio::fs::exists(pasta / "dados_V01.Res"));
        } else {
            ASSERT_FALSE(relatorio.empty());
            EXPECT_EQ(aposDeviance.rfind(c.relatorio, 0), 0u) << aposDeviance;
        }

        const auto erro = linhasDoArquivo(pasta / "dados.txt.Err");
        if (c.erro.empty()) {
            EXPECT_TRUE(erro.empty()) << textoDoArquivo(pasta / "dados.txt.Err");
            continue;
        }
        // The reason first; after it only the warnings of the values the
        // report printed that are not finite numbers.
        ASSERT_GE(erro.size(), 1u) << textoDoArquivo(pasta / "dados.txt.Err");
        EXPECT_EQ(erro[0].rfind(c.erro, 0), 0u) << erro[0];
        for (std::size_t k = 1; k < erro.size(); ++k)
            EXPECT_EQ(erro[k].rfind("Aviso: valor que não é um número finito em ", 0), 0u) << erro[k];
        // The report carries the reason the error file gives, and so does the
        // console or standard error.
        if (!c.relatorio.empty()) {
            EXPECT_EQ(aposDeviance, erro[0]);
        }
        EXPECT_TRUE(contem(r.saida + r.erro, erro[0]));
    }
}

// ---- stops that used to miss the error file ----------------------------------

TEST(ControleDaExecucao, AStopOnTheConsoleAlsoReachesTheErrorFile) {
    // A folder where the report should be: the report cannot be created.
    PastaTemporaria pasta;
    gravarEnsaio(pasta / "dados.txt", valorComum);
    apoio::fs::create_directory(pasta / "dados_V01.Res");
    parametrosModelo1().gravar(pasta / "Tavoram.dad");
    const Execucao r = executarMotor(pasta.caminho(), "Tavoram.dad");
    EXPECT_EQ(r.status, rt::EXIT_ERROR);
    EXPECT_EQ(r.erro, "Erro ao abrir o arquivo dados_V01.Res\n");
    EXPECT_EQ(linhasDoArquivo(pasta / "dados.txt.Err"), std::vector<std::string>{"Erro ao abrir o arquivo dados_V01.Res"});
}

// ---- outputs that cannot be written -------------------------------------------

// Each output of a run in turn on a device where every write fails for want
// of space (a link where the output goes): the run is a failure, and the
// message names the file on standard error and, unless the error file is
// the one that fails, in the error file.
TEST(ControleDaExecucao, AnOutputThatCannotBeWrittenFailsTheRun) {
    const apoio::fs::path cheio = "/dev/full";
    if (!apoio::fs::exists(cheio)) GTEST_SKIP() << "this system has no /dev/full";
    struct {
        const char* modelo;
        const char* registro23;  // "S": the heterogeneous-variance run follows
        std::string saida;       // the output on the full device
    } casos[] = {
        {"  1", "N", "dados_V01.Res"}, {"  1", "N", "dados_V01.Dev"}, {"  1", "N", "dados_V01.Efe"},
        {"  1", "N", "dados_V01.Het"}, {"  1", "N", "dados_V01.Fam"}, {"  1", "S", "dados_Het_V01.Fam"},
        {"149", "N", "dados.Res"},  // a report without a solution
        // The error file of a run that writes to it: model 149's line that it
        // has no second run.
        {"149", "S", "dados.txt.Err"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.saida);
        PastaTemporaria pasta;
        gravarEnsaio(pasta / "dados.txt", valorComum);
        ArquivoParametros par = parametrosModelo1();
        par[2] = c.modelo;
        par[23] = c.registro23;
        par.gravar(pasta / "Tavoram.dad");
        apoio::fs::create_symlink(cheio, pasta / c.saida);
        const Execucao r = executarMotor(pasta.caminho(), "Tavoram.dad");
        const std::string mensagem = "Erro ao gravar o arquivo " + c.saida + ": não há espaço no dispositivo";
        EXPECT_EQ(r.status, rt::EXIT_ERROR);
        EXPECT_TRUE(contem(r.erro, mensagem + "\n")) << r.erro;
        if (c.saida == "dados.txt.Err") continue;
        const std::vector<std::string> erro = linhasDoArquivo(pasta / "dados.txt.Err");
        EXPECT_EQ(erro.empty() ? "" : erro.back(), mensagem);
    }
}

// ---- names and bytes -----------------------------------------------------------

TEST(NomesDeSaida, TwoTrialsWhoseNamesShareTheirFirstPartKeepTheirOutputs) {
    PastaTemporaria pasta;
    for (const char* dados : {"ensaio.2025.txt", "ensaio.2026.txt"}) {
        ArquivoParametros par;  // model 149: the run control's lines only
        par[1] = dados;
        par.gravar(pasta / "Tavoram.dad");
        EXPECT_EQ(executarMotor(pasta.caminho(), "Tavoram.dad").status, rt::EXIT_COMPLETED);
    }
    EXPECT_EQ(pasta.arquivos(), (std::set<std::string>{"Tavoram.dad", "ensaio.2025.Res", "ensaio.2025.txt.Err",
                                                       "ensaio.2026.Res", "ensaio.2026.txt.Err"}));
    EXPECT_EQ(apoio::linhaDoRotulo(linhasDoArquivo(pasta / "ensaio.2025.Res"), "Arquivo              : ").substr(0, 38),
              "Arquivo              : ensaio.2025.txt");
}

TEST(ControleDaExecucao, ByteOrderMarksAreNotPartOfAnyNameOrRecord) {
    const std::string marca = "\xEF\xBB\xBF";
    PastaTemporaria pasta;
    gravarEnsaio(pasta / "dados.txt", valorComum, marca);
    ArquivoParametros par = parametrosModelo1();
    par[1] = marca + "dados.txt";
    par.fimLinha = "\r\n";
    par.gravar(pasta / "Tavoram.dad");
    const Execucao r = executarMotor(pasta.caminho(), "Tavoram.dad");
    EXPECT_EQ(r.status, rt::EXIT_COMPLETED) << r.erro;
    EXPECT_EQ(pasta.arquivos(),
              (std::set<std::string>{"Tavoram.dad", "dados.txt", "dados.txt.Err", "dados_V01.Res", "dados_V01.Dev",
                                     "dados_V01.Efe", "dados_V01.Het", "dados_V01.Fam"}));
    EXPECT_EQ(textoDoArquivo(pasta / "dados.txt.Err"), "");
    const auto linhas = linhasDoArquivo(pasta / "dados_V01.Res");
    EXPECT_EQ(apoio::linhaDoRotulo(linhas, "Arquivo              : ").substr(0, 32), "Arquivo              : dados.txt");
    EXPECT_EQ(apoio::valorDoRotulo(linhas, "N. Dados Lidos       : "), 72.0);

    // A tool that reads its input file from the first line: a matrix of
    // distances among 3 genotypes.
    PastaTemporaria outra;
    outra.escrever("d.txt", marca + "3\n4 9\n1\n");
    ArquivoParametros ferramenta;
    ferramenta[1] = "d.txt";
    ferramenta[2] = "104";
    ferramenta.gravar(outra / "Tavoram.dad");
    const Execucao t = executarMotor(outra.caminho(), "Tavoram.dad");
    EXPECT_EQ(t.status, rt::EXIT_COMPLETED) << t.erro;
}

// ---- a runaway repeat count ------------------------------------------------------

TEST(ControleDaExecucao, RepeatCountCostsNoMemoryBeyondTheRecord) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than the limit allows";
#endif
    // Twenty repeat counts of a million values each after a record's trait:
    // about 200 bytes that, split whole, would take gigabytes.
    PastaTemporaria pasta;
    std::string excesso;
    for (int k = 0; k < 20; ++k) excesso += " 1000000*7";
    gravarEnsaio(pasta / "dados.txt",
                 [&](int b, int fam, int a) { return valorComum(b, fam, a) + (b == 2 && fam == 3 ? excesso : ""); });
    parametrosModelo1().gravar(pasta / "Tavoram.dad");
    // The engine under a limit of 256 MB of address space (it needs a few).
    const std::string comando = "cd '" + pasta.caminho().string() + "' && ulimit -v 262144 && '" +
                                std::string(TAVORAM_ENGINE_EXE) + "' Tavoram.dad </dev/null >/dev/null 2>&1";
    const int bruto = std::system(comando.c_str());
    ASSERT_TRUE(WIFEXITED(bruto));
    EXPECT_EQ(WEXITSTATUS(bruto), rt::EXIT_COMPLETED);
    // The extra values are ignored, and said so.
    const std::string erro = textoDoArquivo(pasta / "dados.txt.Err");
    EXPECT_TRUE(contem(erro, "Aviso: 3 linhas do arquivo dados.txt têm mais campos do que o modelo lê com 1 variável "
                             "(a primeira é a linha 26)"))
        << erro;
}

// ---- magnitudes the layouts cannot show ----------------------------------------

TEST(ControleDaExecucao, TraitsTooLargeOrTooSmallForTheLayoutsAreSaidOnce) {
    // F10.4 holds at most 99999.9999: a mean near 1e6 prints asterisks in
    // every table. A trait near 1e-4 has a phenotypic variance near 1e-8,
    // which F15.6 prints as 0.000000.
    struct {
        const char* nome;
        double escala;
        bool aviso;
    } casos[] = {{"as measured", 1.0, false}, {"times 1e5", 1e5, true}, {"times 1e-5", 1e-5, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        PastaTemporaria pasta;
        gravarEnsaio(pasta / "dados.txt", [&](int b, int fam, int a) {
            char texto[40];
            std::snprintf(texto, sizeof texto, "%.10g", std::stod(valorComum(b, fam, a)) * c.escala);
            return std::string(texto);
        });
        parametrosModelo1().gravar(pasta / "Tavoram.dad");
        const Execucao r = executarMotor(pasta.caminho(), "Tavoram.dad");
        EXPECT_EQ(r.status, rt::EXIT_COMPLETED) << r.erro;
        const auto erro = linhasDoArquivo(pasta / "dados.txt.Err");
        if (!c.aviso) {
            EXPECT_TRUE(erro.empty());
            continue;
        }
        ASSERT_EQ(erro.size(), 1u);
        EXPECT_EQ(erro[0].rfind("Aviso: a média geral (", 0), 0u) << erro[0];
        EXPECT_TRUE(contem(erro[0], "multiplique ou divida a variável por uma potência de 10")) << erro[0];
        EXPECT_TRUE(contem(r.saida, erro[0]));
    }
}

}  // namespace
