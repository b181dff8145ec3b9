// A run that stops loses no earlier output and leaves no mix of two runs:
// the outputs are written under temporary names and put on their names
// together when the run completes (exit 0, or 2 when REML did not
// converge); a run that stops leaves every earlier output as it was, and a
// signal leaves no temporary file behind. The run-time layer's own side
// (an output read back where it is being written) is checked on its units
// directly.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "runtime/Parada.h"
#include "runtime/SaidasProvisorias.h"
#include "runtime/StatusSaida.h"
#include "runtime/Unidades.h"
#include "test_ferramentas_apoio.h"
#include "test_runcontrol_apoio.h"
#include "test_runcontrol_conjuntos.h"

namespace {

namespace fs = apoio::fs;
using apoio::executarMotor;
using apoio::PastaTemporaria;
using apoio::textoDoArquivo;
using runcontrol::ArquivoParametros;
using runcontrol::gravarEnsaio;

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
        // name): the run stops before it writes any output.
        {"the second run's genotypic-value file", [](const PastaTemporaria& p) {
             gravarEnsaio(p / "dados.txt", 5.0);
             fs::remove(p / "dados_Het_V01.Fam");
             fs::create_directory(p / "dados_Het_V01.Fam");
         },
         "Erro ao abrir o arquivo dados_Het_V01.Fam"},
        // An earlier output the user made read-only is not replaced, even
        // by a run as root, which the permissions would let through; the
        // outputs renamed before it would make a mix of two runs.
        {"the earlier genotypic-value file made read-only", [](const PastaTemporaria& p) {
             gravarEnsaio(p / "dados.txt", 5.0);
             fs::permissions(p / "dados_V01.Fam", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         },
         "Erro ao gravar o arquivo dados_V01.Fam: "},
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

// ---- signals and the console ----------------------------------------------

// The engine started in `pasta` on Tavoram.dad, its standard input the
// descriptor `entrada` (a pipe, a pseudo-terminal, /dev/null), its standard
// output and error the file `saida`. `fechar` is the test's own end, which
// the engine must not hold (a pipe's writing end, the terminal's master
// side). The engine has its own session (no terminal of the test's reaches
// it) and leaves no core file in the folder.
struct MotorEmEspera {
    pid_t pid = -1;
    MotorEmEspera(const fs::path& pasta, const fs::path& saida, int entrada, int fechar) {
        pid = ::fork();
        if (pid == 0) {
            ::setsid();
            const struct rlimit semCore {0, 0};
            ::setrlimit(RLIMIT_CORE, &semCore);
            ::dup2(entrada, 0);
            if (entrada != 0) ::close(entrada);
            if (fechar >= 0) ::close(fechar);
            const int fd = ::open(saida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(fd, 1);
            ::dup2(fd, 2);
            if (::chdir(pasta.c_str()) != 0) ::_exit(127);
            ::execl(TAVORAM_ENGINE_EXE, TAVORAM_ENGINE_EXE, "Tavoram.dad", static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    // Its wait status.
    int esperar() {
        int status = -1;
        ::waitpid(pid, &status, 0);
        pid = -1;
        return status;
    }
    ~MotorEmEspera() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
};

// Whether the console file shows the 5000-iteration question (waited for
// at most a minute on a loaded machine), looked at every `passo`.
bool perguntou(const fs::path& console, std::chrono::milliseconds passo = std::chrono::milliseconds(100)) {
    for (auto fim = std::chrono::steady_clock::now() + std::chrono::minutes(1); std::chrono::steady_clock::now() < fim;) {
        if (contem(textoDoArquivo(console), "iterações ! Continuar ?")) return true;
        std::this_thread::sleep_for(passo);
    }
    return false;
}

// A folder holding a converged run's outputs and a parameter file whose
// iteration never meets its tolerance (parameter changes of at most 1e-300
// per iteration are never seen): its run reaches the 5000-iteration
// question with every output open under its temporary name.
void prepararPergunta(const PastaTemporaria& pasta) {
    gravarEnsaio(pasta / "dados.txt");
    ArquivoParametros par = parametros(false);
    par.gravar(pasta / "Tavoram.dad");
    ASSERT_EQ(executarMotor(pasta.caminho(), "Tavoram.dad").status, rt::EXIT_COMPLETED);
    par[16] = "P  1.00E-0300";
    par.gravar(pasta / "Tavoram.dad");
}

// A signal at the console question leaves the earlier outputs as they were
// and no temporary file, and still ends the process (a core-dumping signal
// too: the run is not mended into an exit); the answer "n" ends the
// iteration, and the run, which completes with exit 2, puts its outputs in
// place.
TEST(SaidasDaExecucao, ASignalAtTheConsoleQuestionLeavesNoTemporaryFile) {
    struct Caso {
        int sinal;  // 0: answer "n"
    } casos[] = {{SIGTERM}, {SIGINT},  {SIGHUP},  {SIGPIPE}, {SIGQUIT}, {SIGUSR1}, {SIGUSR2},
                 {SIGALRM}, {SIGXFSZ}, {SIGXCPU}, {SIGABRT}, {0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sinal);
        PastaTemporaria pasta;
        ASSERT_NO_FATAL_FAILURE(prepararPergunta(pasta));
        const std::map<std::string, std::string> antes = saidas(pasta);
        const fs::path console = pasta.caminho().string() + ".console";
        int tubo[2];
        ASSERT_EQ(::pipe(tubo), 0);
        MotorEmEspera motor(pasta.caminho(), console, tubo[0], tubo[1]);
        ::close(tubo[0]);
        ASSERT_GT(motor.pid, 0);
        const bool chegou = perguntou(console);
        if (chegou && c.sinal != 0) ::kill(motor.pid, c.sinal);
        if (chegou && c.sinal == 0) { EXPECT_EQ(::write(tubo[1], "n\n", 2), 2); }
        ::close(tubo[1]);
        const int status = motor.esperar();
        const std::string texto = textoDoArquivo(console);
        fs::remove(console);
        ASSERT_TRUE(chegou) << texto;
        if (c.sinal != 0) {
            ASSERT_TRUE(WIFSIGNALED(status)) << texto;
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

// Ending signals sent back to back (a front end and the process that waits
// for the engine both pass on one cancel, microseconds apart) reach the
// engine while the first one's clean-up runs: it still removes every
// temporary file and the run's own file, the earlier outputs stay byte for
// byte, and the engine ends by a signal it was sent, as if by that one
// alone. The later signals follow at gaps of 6 to 30 microseconds, the span
// in which the first one is being delivered; only a few tries in a hundred
// land there, so each case is tried many times and every try counts.
TEST(SaidasDaExecucao, SignalsBackToBackLetTheCleanUpFinish) {
    struct Caso {
        const char* nome;
        std::vector<int> sinais;
    } casos[] = {
        {"two SIGTERMs", {SIGTERM, SIGTERM}},
        {"three SIGTERMs", {SIGTERM, SIGTERM, SIGTERM}},
        {"SIGTERM then SIGINT", {SIGTERM, SIGINT}},
    };
    constexpr int kIntervalos = 9, kTentativas = 6 * kIntervalos;
    PastaTemporaria pasta;
    ASSERT_NO_FATAL_FAILURE(prepararPergunta(pasta));
    const std::map<std::string, std::string> antes = saidas(pasta);
    const fs::path console = pasta.caminho().string() + ".console";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        int deixaram = 0;
        std::string primeiraSobra;
        for (int t = 0; t < kTentativas; ++t) {
            SCOPED_TRACE(t);
            int tubo[2];
            ASSERT_EQ(::pipe(tubo), 0);
            MotorEmEspera motor(pasta.caminho(), console, tubo[0], tubo[1]);
            ::close(tubo[0]);
            ASSERT_GT(motor.pid, 0);
            const bool chegou = perguntou(console, std::chrono::milliseconds(1));
            const auto intervalo = std::chrono::microseconds(6 + 3 * (t % kIntervalos));
            for (std::size_t k = 0; chegou && k < c.sinais.size(); ++k) {
                // A busy wait: a sleep would take far longer than the gap.
                for (const auto ate = std::chrono::steady_clock::now() + (k > 0 ? intervalo : intervalo.zero());
                     std::chrono::steady_clock::now() < ate;) {
                }
                ::kill(motor.pid, c.sinais[k]);
            }
            ::close(tubo[1]);
            const int status = motor.esperar();
            const std::string texto = textoDoArquivo(console);
            fs::remove(console);
            ASSERT_TRUE(chegou) << texto;
            ASSERT_TRUE(WIFSIGNALED(status)) << texto;
            EXPECT_NE(std::find(c.sinais.begin(), c.sinais.end(), WTERMSIG(status)), c.sinais.end())
                << WTERMSIG(status);
            // What a try left goes, so that the next try starts from the
            // earlier outputs alone.
            const std::map<std::string, std::string> depois = saidas(pasta);
            if (depois == antes) continue;
            ++deixaram;
            for (const auto& [nome, bytes] : depois)
                if (antes.count(nome) == 0) {
                    if (primeiraSobra.empty()) primeiraSobra = nome;
                    fs::remove(pasta / nome);
                }
            ASSERT_EQ(saidas(pasta), antes) << "an earlier output changed";
        }
        EXPECT_EQ(deixaram, 0) << "of " << kTentativas << " tries left files, such as " << primeiraSobra;
    }
}

// The console question read from a console that went away is no answer:
// a terminal closed under the run (its read fails) or an end of input typed
// on the terminal ends the run as the terminal's hang-up does (SIGHUP, the
// earlier outputs byte for byte, no temporary file). A batch run whose
// input is /dev/null or a file that ends declines at the end, completes
// with exit 2 and puts its outputs in place.
TEST(SaidasDaExecucao, AConsoleThatWentAwayIsAnInterruption) {
    enum class Console { TerminalFechado, FimNoTerminal, DevNull, ArquivoSemResposta };
    struct Caso {
        const char* nome;
        Console console;
        bool interrompida;
    } casos[] = {
        {"the terminal closed", Console::TerminalFechado, true},
        {"end of input typed on the terminal", Console::FimNoTerminal, true},
        {"/dev/null", Console::DevNull, false},
        {"a file of empty lines", Console::ArquivoSemResposta, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        PastaTemporaria pasta;
        ASSERT_NO_FATAL_FAILURE(prepararPergunta(pasta));
        const std::map<std::string, std::string> antes = saidas(pasta);
        const fs::path console = pasta.caminho().string() + ".console";
        int entrada = -1, nosso = -1;
        if (c.console == Console::TerminalFechado || c.console == Console::FimNoTerminal) {
            ASSERT_EQ(::openpty(&nosso, &entrada, nullptr, nullptr, nullptr), 0);
        } else if (c.console == Console::DevNull) {
            entrada = ::open("/dev/null", O_RDONLY);
        } else {
            const fs::path respostas = pasta.caminho().string() + ".respostas";
            apoio::escreverArquivo(respostas, "\n\n\n");
            entrada = ::open(respostas.c_str(), O_RDONLY);
            fs::remove(respostas);
        }
        ASSERT_GE(entrada, 0);
        MotorEmEspera motor(pasta.caminho(), console, entrada, nosso);
        ::close(entrada);
        ASSERT_GT(motor.pid, 0);
        if (nosso >= 0) {
            const bool chegou = perguntou(console);
            // Ctrl-D at the start of a line: the terminal's end of input.
            if (chegou && c.console == Console::FimNoTerminal) EXPECT_EQ(::write(nosso, "\x04", 1), 1);
            else ::close(nosso);
            EXPECT_TRUE(chegou) << textoDoArquivo(console);
        }
        const int status = motor.esperar();
        if (c.console == Console::FimNoTerminal) ::close(nosso);
        const std::string texto = textoDoArquivo(console);
        fs::remove(console);
        EXPECT_TRUE(contem(texto, "iterações ! Continuar ?")) << texto;
        if (c.interrompida) {
            ASSERT_TRUE(WIFSIGNALED(status)) << texto;
            EXPECT_EQ(WTERMSIG(status), SIGHUP);
            EXPECT_EQ(saidas(pasta), antes);
        } else {
            ASSERT_TRUE(WIFEXITED(status)) << texto;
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
// to) where it is being written, and its own name keeps the earlier
// contents, the error file's too; discarding restores nothing because
// nothing was touched, confirming puts the new contents in place, and the
// error file goes onto its name either way.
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
        EXPECT_EQ(textoDoArquivo(registro), "antes\n");
        // The output, the error file, a temporary of each and the run's own file.
        EXPECT_EQ(pasta.arquivos().size(), 5u);
        if (confirmar) rt::confirmarSaidas(0);
        rt::descartarSaidas();
        EXPECT_EQ(textoDoArquivo(saida), confirmar ? "nova\nmais\n" : "antes\n");
        EXPECT_EQ(textoDoArquivo(registro), "mensagem\n");
        EXPECT_EQ(pasta.arquivos(), (std::set<std::string>{"a.Err", "a.Res"}));
        EXPECT_EQ(rt::caminhoDeLeitura(saida), saida);
    }
}

// The outputs a.Res, c.Dev and b.Fam written under their temporary names in
// `pasta`, in that order; a.Res and b.Fam have an earlier version, c.Dev
// none.
void escreverTres(const PastaTemporaria& pasta) {
    apoio::escreverArquivo(pasta / "a.Res", "antes a\n");
    apoio::escreverArquivo(pasta / "b.Fam", "antes b\n");
    rt::iniciarSaidasProvisorias();
    int unidade = 41;
    for (const char* nome : {"a.Res", "c.Dev", "b.Fam"}) {
        rt::openUnitOrStop(unidade, (pasta / nome).string(), rt::Abertura::Replace);
        rt::writeRecord(unidade, std::string("nova ") + nome);
        rt::closeUnit(unidade++);
    }
}

// The message of the stop that `passo` ends in ("" when it does not stop).
std::string mensagemDaParada(const std::function<void()>& passo) {
    try {
        passo();
    } catch (const rt::RunStop& s) {
        return s.message;
    }
    return "";
}

// The outputs go in place all or none. Before the first rename every output
// is checked, and one that cannot replace its earlier version (or should
// not: the user made it read-only) stops the run naming it; a rename that
// fails all the same (here: the place where b.Fam's earlier version would
// wait is taken) takes back the outputs already renamed. Either way the
// folder holds the earlier outputs byte for byte, c.Dev (which had none) is
// not left alone in it, and the run's temporary files go.
TEST(SaidasDaExecucao, TheOutputsGoInPlaceAllOrNone) {
    struct Caso {
        const char* nome;
        // Between the writing and the putting in place; false when this
        // machine cannot set the case up (the case is skipped).
        std::function<bool(const PastaTemporaria&)> estorvar;
        const char* motivo;  // in the message after "Erro ao gravar o arquivo <b.Fam>: "
    } casos[] = {
        {"b.Fam read-only",
         [](const PastaTemporaria& p) {
             fs::permissions(p / "b.Fam", fs::perms::owner_read);
             return true;
         },
         "protegido contra gravação"},
        {"b.Fam now a folder",
         [](const PastaTemporaria& p) {
             fs::remove(p / "b.Fam");
             fs::create_directory(p / "b.Fam");
             apoio::escreverArquivo(p / "b.Fam" / "x", "x");
             return true;
         },
         "pasta"},
        {"b.Fam immutable",
         [](const PastaTemporaria& p) {
             const int fd = ::open((p / "b.Fam").c_str(), O_RDONLY);
             int atributos = 0;
             bool feito = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &atributos) == 0;
             atributos |= FS_IMMUTABLE_FL;
             feito = feito && ::ioctl(fd, FS_IOC_SETFLAGS, &atributos) == 0;
             if (fd >= 0) ::close(fd);
             return feito;
         },
         "imutável"},
        {"the place of b.Fam's earlier version taken",
         [](const PastaTemporaria& p) {
             // Beside b.Fam's temporary file, ".b.Fam.<the run's id>.tmp".
             std::string id;
             for (const std::string& nome : p.arquivos())
                 if (nome.starts_with(".b.Fam.") && nome.ends_with(".tmp")) id = nome.substr(7, nome.size() - 11);
             const fs::path lugar = p / (".b.Fam." + id + ".ant");
             fs::create_directory(lugar);
             apoio::escreverArquivo(lugar / "x", "x");
             return true;
         },
         ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        PastaTemporaria pasta;
        escreverTres(pasta);
        if (!c.estorvar(pasta)) {
            rt::descartarSaidas();
            continue;
        }
        const std::string mensagem = mensagemDaParada([] { rt::confirmarSaidas(0); });
        rt::descartarSaidas();
        EXPECT_TRUE(contem(mensagem, "Erro ao gravar o arquivo " + (pasta / "b.Fam").string() + ": ")) << mensagem;
        EXPECT_TRUE(contem(mensagem, c.motivo)) << mensagem;
        EXPECT_EQ(textoDoArquivo(pasta / "a.Res"), "antes a\n");
        EXPECT_FALSE(fs::exists(pasta / "c.Dev"));
        if (fs::is_regular_file(pasta / "b.Fam")) {
            EXPECT_EQ(textoDoArquivo(pasta / "b.Fam"), "antes b\n");
            // Undone so that the folder can go.
            const int fd = ::open((pasta / "b.Fam").c_str(), O_RDONLY);
            int atributos = 0;
            if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &atributos) == 0 && (atributos & FS_IMMUTABLE_FL)) {
                atributos &= ~FS_IMMUTABLE_FL;
                ::ioctl(fd, FS_IOC_SETFLAGS, &atributos);
            }
            if (fd >= 0) ::close(fd);
        }
        for (const std::string& nome : pasta.arquivos()) EXPECT_FALSE(contem(nome, ".tmp")) << nome;
    }
}

// In a shared folder with the sticky bit, a colleague's earlier output
// (writable by everyone, so its mode does not stop the run) cannot be
// replaced by another user's run: the run stops before any rename, and the
// colleague's file and the folder stay as they were. Needs root to act as
// two users.
TEST(SaidasDaExecucao, AColleaguesFileInAStickyFolderStopsBeforeAnyRename) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run as another user";
    PastaTemporaria pasta;
    fs::permissions(pasta.caminho(), fs::perms::all);
    const fs::path partilhada = pasta / "partilhada";
    fs::create_directory(partilhada);
    ASSERT_EQ(::chmod(partilhada.c_str(), 01777), 0);
    apoio::escreverArquivo(partilhada / "b.Fam", "do colega\n");
    fs::permissions(partilhada / "b.Fam", fs::perms::all);  // owned by root, writable by all
    const pid_t filho = ::fork();
    if (filho == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
        int codigo = 1;
        try {
            rt::iniciarSaidasProvisorias();
            for (const char* nome : {"a.Res", "b.Fam"}) {
                rt::openUnitOrStop(51, (partilhada / nome).string(), rt::Abertura::Replace);
                rt::writeRecord(51, "nova");
                rt::closeUnit(51);
            }
            rt::confirmarSaidas(0);
        } catch (const rt::RunStop& s) {
            codigo = contem(s.message, "Erro ao gravar o arquivo " + (partilhada / "b.Fam").string() + ": ") &&
                             contem(s.message, "sticky")
                         ? 0
                         : 2;
        }
        rt::descartarSaidas();
        ::_exit(codigo);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(filho, &status, 0), filho);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: no stop, 2: another message, 3: no other user";
    EXPECT_EQ(textoDoArquivo(partilhada / "b.Fam"), "do colega\n");
    EXPECT_EQ(pasta.arquivos(), (std::set<std::string>{"partilhada/b.Fam"}));
}

// A file the run reads is one of its inputs: an output that would be put in
// its place, through a symbolic link or as a second name of it, stops the
// run naming both, whichever the run opens first; the input stays as it
// was. An output read back is no input.
TEST(SaidasDaExecucao, AnOutputOverAnInputOfTheRunStopsIt) {
    struct Caso {
        const char* nome;
        bool simbolica;    // else a second name (a hard link)
        bool lidaPrimeiro; // the input read before the output is created
    } casos[] = {
        {"a link, the input read first", true, true},
        {"a link, the output created first", true, false},
        {"a second name, the input read first", false, true},
        {"a second name, the output created first", false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        PastaTemporaria pasta;
        const std::string entrada = (pasta / "in.Seg").string(), saida = (pasta / "out.Res").string();
        apoio::escreverArquivo(entrada, "entrada\n");
        if (c.simbolica) fs::create_symlink("in.Seg", saida);
        else fs::create_hard_link(entrada, saida);
        rt::iniciarSaidasProvisorias();
        const auto ler = [&] {
            std::string linha;
            rt::openUnitOrStop(61, entrada, rt::Abertura::Old);
            rt::readRecord(61, linha);
            rt::closeUnit(61);
        };
        const auto gravar = [&] {
            rt::openUnitOrStop(62, saida, rt::Abertura::Replace);
            rt::writeRecord(62, "saida");
            rt::closeUnit(62);
        };
        std::string mensagem;
        if (c.lidaPrimeiro) {
            ler();
            mensagem = mensagemDaParada(gravar);
        } else {
            gravar();
            mensagem = mensagemDaParada(ler);
        }
        rt::closeAllUnits();
        rt::descartarSaidas();
        EXPECT_EQ(mensagem, "O arquivo de saída " + saida + " seria gravado sobre o arquivo de entrada " + entrada +
                                "; renomeie o arquivo de entrada");
        EXPECT_EQ(textoDoArquivo(entrada), "entrada\n");
        // The names themselves (a link's name, not its target's), so that a
        // temporary file left would show.
        std::set<std::string> nomes;
        for (const fs::directory_entry& e : fs::directory_iterator(pasta.caminho())) nomes.insert(e.path().filename());
        EXPECT_EQ(nomes, (std::set<std::string>{"in.Seg", "out.Res"}));
    }
}

// The same through the whole engine: the selection index reads the
// genotypic-value files of its traits, and its report, a link at one of
// them, would have replaced that trait's file with the report.
TEST(SaidasDaExecucao, AToolsReportOverOneOfItsTraitFilesStopsTheRun) {
    PastaTemporaria pasta;
    const std::string v1 = ferramentasTeste::arquivoFam({{"G1", 10.0}, {"G2", 12.0}, {"G3", 9.0}});
    const std::string v2 = ferramentasTeste::arquivoFam({{"G1", 3.0}, {"G2", 2.5}, {"G3", 4.0}});
    apoio::escreverArquivo(pasta / "ensaio_V01.Fam", v1);
    apoio::escreverArquivo(pasta / "ensaio_V02.Fam", v2);
    fs::create_symlink("ensaio_V02.Fam", pasta / "ensaio.Res");
    ferramentasTeste::parametros(pasta.caminho(), 101, "ensaio.txt", "M");
    const apoio::Execucao r = ferramentasTeste::executar(pasta.caminho());
    EXPECT_EQ(r.status, rt::EXIT_ERROR);
    const std::string mensagem =
        "O arquivo de saída ensaio.Res seria gravado sobre o arquivo de entrada ensaio_V02.Fam; renomeie o arquivo de "
        "entrada";
    EXPECT_TRUE(contem(r.erro, mensagem)) << r.erro;
    EXPECT_TRUE(contem(textoDoArquivo(pasta / "ensaio.txt.Err"), mensagem));
    EXPECT_EQ(textoDoArquivo(pasta / "ensaio_V02.Fam"), v2);
    EXPECT_EQ(textoDoArquivo(pasta / "ensaio_V01.Fam"), v1);
}

// What a run killed outright left while putting its outputs in place (its
// own file unlocked, the list of its set, a temporary file not yet renamed,
// an earlier output it had moved aside) is cleared by the next run that
// writes in the folder, as one set: the temporary file goes, the earlier
// output goes back onto its name. The files of a run still going (its own
// file locked) stay.
TEST(SaidasDaExecucao, ARunClearsWhatAKilledRunLeftOfItsOutputs) {
    PastaTemporaria pasta;
    conjuntos::OutraExecucao morta(pasta.caminho(), "00000000000000aa", false);
    morta.gravarProvisoria("b.Fam", "nova b\n");
    apoio::escreverArquivo(morta.anterior("b.Fam"), "antes b\n");
    morta.gravarProvisoria("a.Res", "metade\n");
    morta.listar("b.Fam", true, morta.provisoria("b.Fam"), morta.anterior("b.Fam"));
    morta.listar("a.Res", false, morta.provisoria("a.Res"));
    morta.fecharLista();
    conjuntos::OutraExecucao viva(pasta.caminho(), "00000000000000bb", true);
    apoio::escreverArquivo(viva.provisoria("c.Dev"), "outra\n");
    rt::iniciarSaidasProvisorias();
    for (const char* nome : {"a.Res", "b.Fam", "c.Dev"}) rt::openUnitOrStop(71, (pasta / nome).string(), rt::Abertura::Replace);
    rt::closeAllUnits();
    rt::descartarSaidas();
    EXPECT_EQ(pasta.arquivos(), (std::set<std::string>{"b.Fam", viva.arquivo().filename(), viva.provisoria("c.Dev").filename()}));
    EXPECT_EQ(textoDoArquivo(pasta / "b.Fam"), "antes b\n");
}

// Every output name the engine accepts can be written: a data file whose
// name takes 235 to 250 of the folder's 255 bytes has outputs of 239 to 254
// bytes, whose temporary names cannot carry the whole name and the process
// id; the run completes and every output holds its own contents (the
// report's and the genotypic values' temporary files kept apart). A name
// the engine cannot write is refused naming it: the second run's outputs
// of such a data file pass 255 characters, and the outputs of a data file
// of 125 accented letters fit 255 characters but not the folder's 255
// bytes.
TEST(SaidasDaExecucao, ADataFileNameUpToTheFoldersLimitWritesEveryOutput) {
    struct Caso {
        std::string base;     // of the data file's name, ".txt" follows
        bool het;
        const char* parada;   // nullptr: the run completes
    } casos[] = {
        {std::string(231, 'd'), false, nullptr},
        {std::string(232, 'd'), false, nullptr},
        {std::string(240, 'd'), false, nullptr},
        {std::string(246, 'd'), false, nullptr},
        // <base>_Het_V01.Dev: 246 + 12 characters.
        {std::string(246, 'd'), true, "Nome de arquivo de saída com mais de 255 caracteres: "},
        // <base>.txt.Err: 125 two-byte letters and 8 bytes.
        {[] {
             std::string s;
             for (int k = 0; k < 125; ++k) s += "ç";
             return s;
         }(),
         false, ".txt.Err tem 258 bytes, mais que os 255 que a pasta aceita num nome de arquivo"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.base.size());
        PastaTemporaria pasta;
        const std::string base = c.base;
        gravarEnsaio(pasta / (base + ".txt"));
        ArquivoParametros par = parametros(c.het);
        par[1] = base + ".txt";
        par.gravar(pasta / "Tavoram.dad");
        const apoio::Execucao r = executarMotor(pasta.caminho(), "Tavoram.dad");
        std::set<std::string> esperados = {base + ".txt", "Tavoram.dad"};
        if (c.parada != nullptr) {
            EXPECT_EQ(r.status, rt::EXIT_ERROR);
            EXPECT_TRUE(contem(r.erro, c.parada)) << r.erro;
            if (c.het) esperados.insert(base + ".txt.Err");
            EXPECT_EQ(pasta.arquivos(), esperados);
            continue;
        }
        ASSERT_EQ(r.status, rt::EXIT_COMPLETED) << r.erro;
        esperados.insert(base + ".txt.Err");
        for (const char* ext : {".Res", ".Fam", ".Dev", ".Efe", ".Het"}) esperados.insert(base + "_V01" + ext);
        EXPECT_EQ(pasta.arquivos(), esperados);
        EXPECT_TRUE(contem(textoDoArquivo(pasta / (base + "_V01.Res")), "Deviance             : "));
        EXPECT_FALSE(contem(textoDoArquivo(pasta / (base + "_V01.Fam")), "Deviance"));
    }
}
}  // namespace
