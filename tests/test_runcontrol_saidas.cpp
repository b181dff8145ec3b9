// A run that stops loses no earlier output and leaves no mix of two runs:
// the outputs are written under temporary names and put on their names
// together when the run completes (exit 0, or 2 when REML did not
// converge); a run that stops leaves every earlier output as it was, and a
// signal leaves no temporary file behind. The run-time layer's own side
// (an output read back where it is being written) is checked on its units
// directly.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>

#include "runtime/Parada.h"
#include "runtime/SaidasProvisorias.h"
#include "runtime/StatusSaida.h"
#include "runtime/Unidades.h"
#include "test_runcontrol_apoio.h"

namespace {

namespace fs = apoio::fs;
using apoio::executarMotor;
using apoio::PastaTemporaria;
using apoio::textoDoArquivo;
using runcontrol::ArquivoParametros;

// A model-1 trial in "dados.txt": 6 half-sib families in 4 blocks, one plot
// of each family per block, 3 plants per plot, after a heading line; line
// `linhaTrocada` (1-based, counting the heading) gets `traco` as its trait.
void gravarEnsaio(const fs::path& arquivo, double deslocamento = 0.0, int linhaTrocada = 0,
                  const std::string& traco = "") {
    std::ofstream f(arquivo, std::ios::binary);
    f << "ind fam bloco parcela arvore altura\n";
    int n = 0;
    for (int b = 1; b <= 4; ++b)
        for (int fam = 1; fam <= 6; ++fam)
            for (int a = 1; a <= 3; ++a) {
                ++n;
                const double y = 10.0 + deslocamento + 0.3 * std::sin(fam * 1.7) + 0.2 * b +
                                 0.4 * std::sin((b * 131 + fam * 17) * 2.3) +
                                 std::sin((b * 131 + fam * 17 + a * 7) * 3.1);
                const std::string valor = n + 1 == linhaTrocada ? traco : std::to_string(y);
                f << "I" << n << " F" << fam << " B" << b << " P" << b << "_" << fam << " " << a << " " << valor
                  << "\n";
            }
}

// Model 1 on "dados.txt", trait 1 of 1; `het`: the heterogeneous-variance
// run follows.
ArquivoParametros parametros(bool het = true) {
    ArquivoParametros par;
    par[2] = "  1";
    par[5] = "  1";
    par[23] = het ? "S" : "N";
    return par;
}

// Every file of the folder but the inputs and the error file, with its
// bytes.
std::map<std::string, std::string> saidas(const PastaTemporaria& pasta) {
    std::map<std::string, std::string> r;
    for (const std::string& nome : pasta.arquivos())
        if (nome != "dados.txt.Err" && nome != "dados.txt" && nome != "Tavoram.dad")
            r[nome] = textoDoArquivo(pasta / nome);
    return r;
}

bool contem(const std::string& texto, const std::string& trecho) { return texto.find(trecho) != std::string::npos; }

// The outputs of a complete model-1 run with its second run, as the
// naming rule gives them.
const std::set<std::string> kSaidasModelo1 = {
    "dados_V01.Res",     "dados_V01.Fam",     "dados_V01.Dev",     "dados_V01.Efe", "dados_V01.Het",
    "dados_Het_V01.Fam", "dados_Het_V01.Dev", "dados_Het_V01.Efe",
};

// A run that stops at any point (the data read, the first output opened,
// the last one written) leaves the earlier run's outputs byte for byte and
// nothing of its own but the error file, which says why, as standard error
// does.
TEST(SaidasDaExecucao, AStoppedRunLeavesTheEarlierOutputsAsTheyWere) {
    struct Caso {
        const char* nome;
        std::function<void(const PastaTemporaria&)> estragar;  // between the two runs
        std::string mensagem;                                  // in the error file and on standard error
    } casos[] = {
        {"a letter in the trait of line 30", [](const PastaTemporaria& p) { gravarEnsaio(p / "dados.txt", 0.0, 30, "1x5"); },
         "Erro no arquivo dados.txt, linha 30: "},
        {"the data file gone", [](const PastaTemporaria& p) { fs::remove(p / "dados.txt"); },
         "Arquivo não encontrado: dados.txt"},
        // The last output of the run cannot be created (a folder holds its
        // name): everything before it was written, and is not kept.
        {"the second run's genotypic-value file", [](const PastaTemporaria& p) {
             gravarEnsaio(p / "dados.txt", 5.0);
             fs::remove(p / "dados_Het_V01.Fam");
             fs::create_directory(p / "dados_Het_V01.Fam");
         },
         "Erro ao abrir o arquivo dados_Het_V01.Fam"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        PastaTemporaria pasta;
        gravarEnsaio(pasta / "dados.txt");
        parametros().gravar(pasta / "Tavoram.dad");
        ASSERT_EQ(executarMotor(pasta.caminho(), "Tavoram.dad").status, rt::EXIT_COMPLETED);
        std::set<std::string> nomes;
        for (const auto& [nome, bytes] : saidas(pasta)) nomes.insert(nome);
        for (const std::string& s : kSaidasModelo1) EXPECT_EQ(nomes.count(s), 1u) << s;

        c.estragar(pasta);
        const std::map<std::string, std::string> antes = saidas(pasta);
        const apoio::Execucao r = executarMotor(pasta.caminho(), "Tavoram.dad");
        EXPECT_EQ(r.status, rt::EXIT_ERROR);
        EXPECT_TRUE(contem(r.erro, c.mensagem)) << r.erro;
        EXPECT_TRUE(contem(textoDoArquivo(pasta / "dados.txt.Err"), c.mensagem));
        // Byte for byte, and no file more: no temporary left behind.
        EXPECT_EQ(saidas(pasta), antes);
    }
}

// A run that completes puts every output of its own in place, exit 2
// included (its report is complete), and leaves no temporary file.
TEST(SaidasDaExecucao, ACompleteRunReplacesEveryOutput) {
    PastaTemporaria pasta;
    gravarEnsaio(pasta / "dados.txt");
    parametros().gravar(pasta / "Tavoram.dad");
    ASSERT_EQ(executarMotor(pasta.caminho(), "Tavoram.dad").status, rt::EXIT_COMPLETED);
    const std::map<std::string, std::string> primeira = saidas(pasta);

    // Every value 100 higher: the genotypic values move by 100, so no
    // genotypic-value file can stay as it was.
    gravarEnsaio(pasta / "dados.txt", 100.0);
    ASSERT_EQ(executarMotor(pasta.caminho(), "Tavoram.dad").status, rt::EXIT_COMPLETED);
    const std::map<std::string, std::string> segunda = saidas(pasta);
    ASSERT_EQ(segunda.size(), primeira.size());
    for (const char* nome : {"dados_V01.Fam", "dados_Het_V01.Fam", "dados_V01.Res"}) {
        SCOPED_TRACE(nome);
        EXPECT_NE(segunda.at(nome), primeira.at(nome));
        EXPECT_TRUE(contem(segunda.at(nome), "110.")) << "a value near 110 in the second run's file";
    }
}

// ---- signals --------------------------------------------------------------

// The engine started in `pasta` with its standard input a pipe the test
// holds: the run waits at a console question for as long as the test
// wants. Standard output goes to `saida`.
struct MotorEmEspera {
    pid_t pid = -1;
    int entrada = -1;
    MotorEmEspera(const fs::path& pasta, const fs::path& saida) {
        int tubo[2];
        if (::pipe(tubo) != 0) return;
        pid = ::fork();
        if (pid == 0) {
            ::dup2(tubo[0], 0);
            const int fd = ::open(saida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(fd, 1);
            ::dup2(fd, 2);
            ::close(tubo[1]);
            if (::chdir(pasta.c_str()) != 0) ::_exit(127);
            ::execl(TAVORAM_ENGINE_EXE, TAVORAM_ENGINE_EXE, "Tavoram.dad", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(tubo[0]);
        entrada = tubo[1];
    }
    ~MotorEmEspera() {
        if (entrada >= 0) ::close(entrada);
        if (pid > 0) ::waitpid(pid, nullptr, 0);
    }
};

// An iteration that never meets its tolerance reaches the 5000-iteration
// question with every output open under its temporary name. A signal there
// leaves the earlier outputs as they were and no temporary file; the answer
// "n" ends the iteration, and the run, which completes with exit 2, puts
// its outputs in place.
TEST(SaidasDaExecucao, ASignalAtTheConsoleQuestionLeavesNoTemporaryFile) {
    struct Caso {
        int sinal;  // 0: answer "n"
    } casos[] = {{SIGTERM}, {SIGINT}, {SIGHUP}, {SIGPIPE}, {0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sinal);
        PastaTemporaria pasta;
        gravarEnsaio(pasta / "dados.txt");
        ArquivoParametros par = parametros(false);
        par.gravar(pasta / "Tavoram.dad");
        ASSERT_EQ(executarMotor(pasta.caminho(), "Tavoram.dad").status, rt::EXIT_COMPLETED);
        const std::map<std::string, std::string> antes = saidas(pasta);
        // Parameter changes of at most 1e-300 per iteration are never seen.
        par[16] = "P  1.00E-0300";
        par.gravar(pasta / "Tavoram.dad");
        const fs::path console = pasta.caminho().string() + ".console";
        int status = -1;
        {
            MotorEmEspera motor(pasta.caminho(), console);
            ASSERT_GT(motor.pid, 0);
            // Wait for the question (at most a minute on a loaded machine).
            bool perguntou = false;
            for (int k = 0; k < 600 && !perguntou; ++k) {
                perguntou = contem(textoDoArquivo(console), "iterações ! Continuar ?");
                if (!perguntou) std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            ASSERT_TRUE(perguntou) << textoDoArquivo(console);
            if (c.sinal != 0) {
                ::kill(motor.pid, c.sinal);
            } else {
                ASSERT_EQ(::write(motor.entrada, "n\n", 2), 2);
            }
            ::close(motor.entrada);
            motor.entrada = -1;
            ::waitpid(motor.pid, &status, 0);
            motor.pid = -1;
        }
        fs::remove(console);
        if (c.sinal != 0) {
            ASSERT_TRUE(WIFSIGNALED(status));
            EXPECT_EQ(WTERMSIG(status), c.sinal);
            EXPECT_EQ(saidas(pasta), antes);
        } else {
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), rt::EXIT_NOT_CONVERGED);
            const std::map<std::string, std::string> depois = saidas(pasta);
            ASSERT_EQ(depois.size(), antes.size());
            EXPECT_TRUE(contem(depois.at("dados_V01.Res"), "não convergiu"));
        }
    }
}

// ---- the units ------------------------------------------------------------

std::string lerTudo(int unidade, const std::string& nome) {
    rt::openUnitOrStop(unidade, nome, rt::Abertura::Old);
    std::string texto, linha;
    while (rt::readRecord(unidade, linha)) texto += linha + "\n";
    rt::closeUnit(unidade);
    return texto;
}

// While the outputs are provisional, an output is read back (and appended
// to) where it is being written, its own name keeps the earlier contents,
// and the error file's kind of output is written in place; discarding
// restores nothing because nothing was touched, confirming puts the new
// contents in place.
TEST(SaidasDaExecucao, AnOutputIsReadBackWhereItIsBeingWritten) {
    for (const bool confirmar : {false, true}) {
        SCOPED_TRACE(confirmar);
        PastaTemporaria pasta;
        const std::string saida = (pasta / "a.Res").string(), registro = (pasta / "a.Err").string();
        apoio::escreverArquivo(saida, "antes\n");
        apoio::escreverArquivo(registro, "antes\n");
        rt::iniciarSaidasProvisorias();
        rt::openUnitOrStop(31, saida, rt::Abertura::Replace);
        rt::openUnitInPlaceOrStop(32, registro);
        rt::writeRecord(31, "nova");
        rt::writeRecord(32, "mensagem");
        rt::closeUnit(31);
        rt::closeUnit(32);
        rt::openUnitOrStop(31, saida, rt::Abertura::Append);
        rt::writeRecord(31, "mais");
        rt::closeUnit(31);
        EXPECT_EQ(lerTudo(33, saida), "nova\nmais\n");
        EXPECT_EQ(textoDoArquivo(saida), "antes\n");
        EXPECT_EQ(textoDoArquivo(registro), "mensagem\n");
        EXPECT_EQ(pasta.arquivos().size(), 3u);  // the output, the error file and one temporary
        if (confirmar) rt::confirmarSaidas(0);
        else rt::descartarSaidas();
        EXPECT_EQ(textoDoArquivo(saida), confirmar ? "nova\nmais\n" : "antes\n");
        EXPECT_EQ(pasta.arquivos(), (std::set<std::string>{"a.Err", "a.Res"}));
        EXPECT_EQ(rt::caminhoDeLeitura(saida), saida);
    }
}

}  // namespace
