// How a run replaces the outputs of an earlier one, through the whole
// engine run in a folder of the test's own:
// - the error file never replaces a file the run reads (a link to it, or a
//   second name of it): the run stops naming both, the input untouched;
// - what a run killed while putting its outputs in place left is undone or
//   finished as one set by the next run in the folder, whether that one
//   completes or stops;
// - the files of a run still going stay, whatever its process id (two runs
//   as process 1 of their own PID namespaces share a folder);
// - renames that all fail (a file system turned read-only) leave the
//   earlier outputs where the message says, and the next run puts them back;
// - a folder made read-only protects its outputs from a run as root as from
//   a user's.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <thread>

#include "runtime/StatusSaida.h"
#include "test_ferramentas_apoio.h"
#include "test_runcontrol_apoio.h"
#include "test_runcontrol_conjuntos.h"

namespace {

namespace fs = apoio::fs;
using apoio::PastaTemporaria;
using apoio::textoDoArquivo;
using runcontrol::ArquivoParametros;

bool contem(const std::string& texto, const std::string& trecho) { return texto.find(trecho) != std::string::npos; }

// The model-1 trial of the run-control tests, every value times `escala`;
// line `linhaRuim` (the heading is line 1) gets a letter as its value.
void gravarEnsaio(const fs::path& arquivo, double escala = 1.0, int linhaRuim = 0) {
    runcontrol::gravarEnsaio(arquivo, 0.0, linhaRuim, "x", escala);
}

ArquivoParametros parametrosModelo1() {
    ArquivoParametros par;
    par[2] = "  1";
    par[5] = "  1";
    return par;
}

// The outputs of a complete model-1 run on dados.txt, as the naming rule
// gives them.
const std::vector<std::string> kSaidas = {"dados_V01.Res", "dados_V01.Fam", "dados_V01.Dev", "dados_V01.Efe",
                                          "dados_V01.Het"};

// Every name in the folder (hidden ones and links too).
std::set<std::string> nomes(const fs::path& pasta) {
    std::set<std::string> r;
    for (const fs::directory_entry& e : fs::directory_iterator(pasta)) r.insert(e.path().filename());
    return r;
}

std::set<std::string> ocultos(const fs::path& pasta) {
    std::set<std::string> r;
    for (const std::string& n : nomes(pasta))
        if (n.front() == '.') r.insert(n);
    return r;
}

// The bytes of each of `lista` that the folder holds.
std::map<std::string, std::string> conteudos(const fs::path& pasta, const std::vector<std::string>& lista) {
    std::map<std::string, std::string> r;
    for (const std::string& n : lista)
        if (fs::exists(pasta / n)) r[n] = textoDoArquivo(pasta / n);
    return r;
}

// ---- the error file and the inputs -------------------------------------------

// The error file <data file>.Err made a symbolic link to a file the run
// reads, or a second name of it: the parameter file, the data file and the
// pedigree file (known when the error file is created), a tool's
// genotypic-value file (read by 101 after its report is created), model
// 163's family values (read by its report after the whole fit) and the
// correlations of 103 (read after its first sections). Every run stops
// naming the error file and the input; the input keeps its bytes, the error
// file stays the link it was, and the folder holds nothing new.
TEST(ArquivoDeErro, ALinkToAFileTheRunReadsStopsItWithBothUntouched) {
    struct Caso {
        const char* nome;
        std::function<void(const PastaTemporaria&)> montar;  // the inputs and Tavoram.dad
        std::string dados;                                   // the data file's name (record 1)
        std::string entrada;                                 // the file linked
    };
    const auto modelo1 = [](const PastaTemporaria& p, const std::string& pedigree) {
        gravarEnsaio(p / "dados.txt");
        ArquivoParametros par = parametrosModelo1();
        if (!pedigree.empty()) {
            p.escrever(pedigree, "ind pai mae\nF1 0 0\n");
            par[22] = pedigree;
        }
        par.gravar(p / "Tavoram.dad");
    };
    const Caso casos[] = {
        {"the parameter file", [&](const PastaTemporaria& p) { modelo1(p, ""); }, "dados.txt", "Tavoram.dad"},
        {"the data file", [&](const PastaTemporaria& p) { modelo1(p, ""); }, "dados.txt", "dados.txt"},
        {"the pedigree file", [&](const PastaTemporaria& p) { modelo1(p, "pedigree.txt"); }, "dados.txt",
         "pedigree.txt"},
        {"a genotypic-value file of the selection index",
         [](const PastaTemporaria& p) {
             p.escrever("ensaio_V01.Fam", ferramentasTeste::arquivoFam({{"G1", 10.0}, {"G2", 12.0}, {"G3", 9.0}}));
             p.escrever("ensaio_V02.Fam", ferramentasTeste::arquivoFam({{"G1", 3.0}, {"G2", 2.5}, {"G3", 4.0}}));
             ferramentasTeste::parametros(p.caminho(), 101, "ensaio.txt", "M");
         },
         "ensaio.txt", "ensaio_V01.Fam"},
        {"model 163's family values",
         [](const PastaTemporaria& p) {
             fs::copy_file(fs::path(TAVORAM_SOURCE_DIR) / "tests" / "data" / "covariavel" / "163.txt", p / "ensaio.txt");
             p.escrever("ensaio_V01.Seg", "P1 0.5\nP2 0.1\nP3 1.5\nP4 0.3\nP5 0.05\nP6 0.2\n");
             // Given proportions: one pass, then the report reads the values.
             ArquivoParametros par;
             par[1] = "ensaio.txt";
             par[2] = "163";
             par[4] = "B";
             par[5] = "  1";
             par[7] = "0.3";
             par[8] = "0.1";
             par[9] = "0.15";
             par[17] = "2.0";
             par.gravar(p / "Tavoram.dad");
         },
         "ensaio.txt", "ensaio_V01.Seg"},
        {"the correlations of the principal components",
         [](const PastaTemporaria& p) {
             p.escrever("tabela.txt", "3\nA 1 2 3\nB 4 5 6\nC 2 9 1\nD 7 7 7\n");
             p.escrever("tabela_Cor.Txt", "0.5 0.1 0.2\n");
             ferramentasTeste::parametros(p.caminho(), 103, "tabela.txt");
         },
         "tabela.txt", "tabela_Cor.Txt"},
    };
    for (const Caso& c : casos) {
        for (const bool simbolico : {true, false}) {
            SCOPED_TRACE(std::string(c.nome) + (simbolico ? ", a symbolic link" : ", a second name"));
            PastaTemporaria pasta;
            c.montar(pasta);
            const fs::path erro = pasta / (c.dados + ".Err");
            if (simbolico) fs::create_symlink(c.entrada, erro);
            else fs::create_hard_link(pasta / c.entrada, erro);
            const std::string antes = textoDoArquivo(pasta / c.entrada);
            const std::set<std::string> nomesAntes = nomes(pasta.caminho());

            const apoio::Execucao r = apoio::executarMotor(pasta.caminho(), "Tavoram.dad");
            EXPECT_EQ(r.status, rt::EXIT_ERROR);
            EXPECT_TRUE(contem(r.erro, "O arquivo de saída " + c.dados + ".Err seria gravado sobre o arquivo de entrada " +
                                           c.entrada + "; renomeie o arquivo de entrada"))
                << r.erro;
            EXPECT_EQ(textoDoArquivo(pasta / c.entrada), antes);
            if (simbolico) {
                ASSERT_TRUE(fs::is_symlink(erro));
                EXPECT_EQ(fs::read_symlink(erro), c.entrada);
            } else {
                EXPECT_TRUE(fs::equivalent(erro, pasta / c.entrada));
            }
            EXPECT_EQ(nomes(pasta.caminho()), nomesAntes);
        }
    }
}

// The error file a symbolic link to another output of the run (the
// genotypic-value file, written after the fit): the two would go onto one
// file. The run stops naming both when the second is created; the earlier
// genotypic values keep their bytes and the link stays.
TEST(ArquivoDeErro, ALinkToAnotherOutputOfTheRunStopsItWithBothUntouched) {
    PastaTemporaria pasta;
    gravarEnsaio(pasta / "dados.txt");
    parametrosModelo1().gravar(pasta / "Tavoram.dad");
    ASSERT_EQ(apoio::executarMotor(pasta.caminho(), "Tavoram.dad").status, rt::EXIT_COMPLETED);
    const std::map<std::string, std::string> antes = conteudos(pasta.caminho(), kSaidas);
    fs::remove(pasta / "dados.txt.Err");
    fs::create_symlink("dados_V01.Fam", pasta / "dados.txt.Err");
    const apoio::Execucao r = apoio::executarMotor(pasta.caminho(), "Tavoram.dad");
    EXPECT_EQ(r.status, rt::EXIT_ERROR);
    EXPECT_TRUE(contem(r.erro, "Os arquivos de saída dados.txt.Err e dados_V01.Fam são o mesmo arquivo")) << r.erro;
    EXPECT_EQ(conteudos(pasta.caminho(), kSaidas), antes);
    EXPECT_EQ(fs::read_symlink(pasta / "dados.txt.Err"), "dados_V01.Fam");
    EXPECT_EQ(ocultos(pasta.caminho()), std::set<std::string>{});
}

// ---- a dead run's set ------------------------------------------------------------

// Where a run was killed in putting its set in place: each output's
// earlier version moved aside and its new file renamed onto its name, one
// output after another, then the line saying all are renamed, then the
// earlier versions removed.
enum class Ponto { AntesDeRenomear, NoMeio, AposAUltima, AposAMarca, NasRemocoes };

// A folder where a complete run left its outputs but dados_V01.Het, and a
// run killed at `ponto` of putting in place its own five outputs (the .Het
// among them, new: it had no earlier version), each new one holding
// "nova <name>". The earlier outputs' bytes go into `anteriores`.
void montarExecucaoMorta(const PastaTemporaria& pasta, Ponto ponto, std::map<std::string, std::string>& anteriores) {
    gravarEnsaio(pasta / "dados.txt");
    parametrosModelo1().gravar(pasta / "Tavoram.dad");
    ASSERT_EQ(apoio::executarMotor(pasta.caminho(), "Tavoram.dad").status, rt::EXIT_COMPLETED);
    fs::remove(pasta / "dados_V01.Het");
    anteriores = conteudos(pasta.caminho(), kSaidas);
    ASSERT_EQ(anteriores.size(), 4u);
    // The dead run's order of renaming: the .Het (new) in the middle.
    const std::vector<std::string> ordem = {"dados_V01.Res", "dados_V01.Fam", "dados_V01.Het", "dados_V01.Dev",
                                            "dados_V01.Efe"};
    // The run's own file, unlocked: that run no longer exists.
    auto morta = std::make_unique<conjuntos::OutraExecucao>(pasta.caminho(), "0123456789abcdef", false);
    for (const std::string& n : ordem) {
        morta->gravarProvisoria(n, "nova " + n + "\n");
        morta->listar(n, anteriores.count(n) != 0, morta->provisoria(n));
    }
    morta->fecharLista();
    // Renamed before the kill: none, the first three and the fourth's
    // earlier version moved aside (the kill between its two renames), or all.
    const std::size_t renomeadas = ponto == Ponto::AntesDeRenomear ? 0 : ponto == Ponto::NoMeio ? 3 : ordem.size();
    for (std::size_t k = 0; k < renomeadas; ++k) {
        const std::string& n = ordem[k];
        if (anteriores.count(n)) fs::rename(pasta / n, morta->anterior(n));
        fs::rename(morta->provisoria(n), pasta / n);
    }
    if (ponto == Ponto::NoMeio) fs::rename(pasta / ordem[3], morta->anterior(ordem[3]));
    if (ponto == Ponto::AposAMarca || ponto == Ponto::NasRemocoes) morta->renomeadas();
    if (ponto == Ponto::NasRemocoes) fs::remove(morta->anterior(ordem[0]));
}

// A run killed at any point of putting its set in place: the next run in
// the folder undoes the set when the kill came before the line saying every
// output was renamed (the earlier outputs back byte for byte, the new .Het,
// which had no earlier version, gone), and finishes it after that line (the
// dead run's outputs stay, its earlier versions go), before it reads its
// data. So a next run that stops at a data error leaves exactly that set
// and its own error file, and one that completes leaves its own set; no
// hidden file stays either way.
TEST(ConjuntoDeUmaExecucaoMorta, IsUndoneOrFinishedWholeByTheNextRun) {
    const struct {
        const char* nome;
        Ponto ponto;
        bool desfeito;  // the earlier set comes back; else the dead run's stays
    } casos[] = {
        {"before any rename", Ponto::AntesDeRenomear, true},
        {"between the fourth output's two renames", Ponto::NoMeio, true},
        {"after the last rename", Ponto::AposAUltima, true},
        {"after the line that every rename is done", Ponto::AposAMarca, false},
        {"while removing the earlier versions", Ponto::NasRemocoes, false},
    };
    for (const auto& c : casos) {
        for (const bool completa : {false, true}) {
            SCOPED_TRACE(std::string(c.nome) + (completa ? ", the next run completes" : ", the next run stops"));
            PastaTemporaria pasta;
            std::map<std::string, std::string> anteriores;
            ASSERT_NO_FATAL_FAILURE(montarExecucaoMorta(pasta, c.ponto, anteriores));
            const std::string familias = anteriores.at("dados_V01.Fam");
            if (!completa) gravarEnsaio(pasta / "dados.txt", 1.0, 40);
            const apoio::Execucao r = apoio::executarMotor(pasta.caminho(), "Tavoram.dad");
            EXPECT_EQ(ocultos(pasta.caminho()), std::set<std::string>{});
            if (completa) {
                ASSERT_EQ(r.status, rt::EXIT_COMPLETED) << r.erro;
                const std::map<std::string, std::string> depois = conteudos(pasta.caminho(), kSaidas);
                EXPECT_EQ(depois.size(), kSaidas.size());
                // The same data: the same genotypic values as the first run's.
                EXPECT_EQ(depois.at("dados_V01.Fam"), familias);
                continue;
            }
            EXPECT_EQ(r.status, rt::EXIT_ERROR);
            EXPECT_TRUE(contem(textoDoArquivo(pasta / "dados.txt.Err"), "Erro no arquivo dados.txt, linha 40")) << r.erro;
            std::map<std::string, std::string> esperado = anteriores;
            if (!c.desfeito) {
                esperado.clear();
                for (const std::string& n : kSaidas) esperado[n] = "nova " + n + "\n";
            }
            EXPECT_EQ(conteudos(pasta.caminho(), kSaidas), esperado);
        }
    }
}

// A run killed before it listed its set (while it computed) left only its
// temporary files, and its own file's private name beside its name (killed
// as it made it): they go; a run whose own file is locked lives, whatever
// process id it has, and its files stay byte for byte while the next run
// completes beside it under names of its own. The names carry no process
// id: the one of a run in another PID namespace says nothing here.
TEST(ExecucoesAoMesmoTempo, ALiveRunsFilesStayAndADeadOnesGo) {
    PastaTemporaria pasta;
    gravarEnsaio(pasta / "dados.txt");
    parametrosModelo1().gravar(pasta / "Tavoram.dad");
    conjuntos::OutraExecucao morta(pasta.caminho(), "00000000000000d1", false);
    fs::create_hard_link(morta.arquivo(), pasta / ".Tavoram_W.00000000000000d1.new");
    conjuntos::OutraExecucao viva(pasta.caminho(), "00000000000000a1", true);
    std::map<fs::path, std::string> daViva;
    for (const std::string& n : kSaidas) {
        morta.gravarProvisoria(n, "morta\n");
        daViva[viva.provisoria(n)] = "viva " + n + "\n";
        apoio::escreverArquivo(viva.provisoria(n), "viva " + n + "\n");
    }
    apoio::escreverArquivo(viva.provisoria("dados.txt.Err"), "viva\n");
    daViva[viva.provisoria("dados.txt.Err")] = "viva\n";
    daViva[viva.arquivo()] = textoDoArquivo(viva.arquivo());

    const apoio::Execucao r = apoio::executarMotor(pasta.caminho(), "Tavoram.dad");
    ASSERT_EQ(r.status, rt::EXIT_COMPLETED) << r.erro;
    std::set<std::string> esperados;
    for (const auto& [p, bytes] : daViva) {
        esperados.insert(p.filename());
        EXPECT_EQ(textoDoArquivo(p), bytes) << p;
    }
    EXPECT_EQ(ocultos(pasta.caminho()), esperados);
    EXPECT_EQ(conteudos(pasta.caminho(), kSaidas).size(), kSaidas.size());
    EXPECT_TRUE(contem(textoDoArquivo(pasta / "dados_V01.Res"), "Deviance             : "));
}

// ---- two runs as process 1 ----------------------------------------------------------

// The engine started as process 1 of a PID namespace of its own, in
// `pasta` on Tavoram.dad, its standard input a pipe the test writes the
// answers to, its standard output and error the file `console`. Not
// started (`pid` -1) where this process may not make a PID namespace.
struct MotorComoPid1 {
    pid_t pid = -1;
    int respostas = -1;
    MotorComoPid1(const fs::path& pasta, const fs::path& console) {
        int tubo[2];
        if (::pipe(tubo) != 0) return;
        int aviso[2];  // the child says whether it made the namespace
        if (::pipe(aviso) != 0) return;
        pid = ::fork();
        if (pid == 0) {
            ::close(tubo[1]);
            ::close(aviso[0]);
            const char feito = ::unshare(CLONE_NEWPID) == 0 ? 1 : 0;
            if (::write(aviso[1], &feito, 1) != 1 || !feito) ::_exit(126);
            ::close(aviso[1]);
            const pid_t motor = ::fork();
            if (motor == 0) {
                ::dup2(tubo[0], 0);
                ::close(tubo[0]);
                const int fd = ::open(console.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                ::dup2(fd, 1);
                ::dup2(fd, 2);
                if (::chdir(pasta.c_str()) != 0) ::_exit(127);
                ::execl(TAVORAM_ENGINE_EXE, TAVORAM_ENGINE_EXE, "Tavoram.dad", static_cast<char*>(nullptr));
                ::_exit(127);
            }
            int status = 0;
            ::waitpid(motor, &status, 0);
            ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 125);
        }
        ::close(tubo[0]);
        ::close(aviso[1]);
        char feito = 0;
        const bool leu = ::read(aviso[0], &feito, 1) == 1;
        ::close(aviso[0]);
        respostas = tubo[1];
        if (!leu || !feito) {
            esperar();
            pid = -1;
        }
    }
    void responder(const std::string& texto) {
        EXPECT_EQ(::write(respostas, texto.data(), texto.size()), static_cast<ssize_t>(texto.size()));
    }
    // The engine's exit status.
    int esperar() {
        if (respostas >= 0) ::close(respostas);
        respostas = -1;
        int status = -1;
        if (pid > 0) ::waitpid(pid, &status, 0);
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    ~MotorComoPid1() {
        if (pid > 0) ::kill(pid, SIGKILL);
        esperar();
    }
};

// Whether `console` shows the 5000-iteration question (waited for at most
// two minutes on a loaded machine).
bool perguntou(const fs::path& console) {
    for (int k = 0; k < 1200; ++k) {
        if (contem(textoDoArquivo(console), "iterações ! Continuar ?")) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

// The first value of a genotypic-value file.
double primeiroValor(const std::string& fam) {
    const auto c = apoio::campos(fam.substr(0, fam.find('\n')));
    return c.size() == 2 ? std::stod(c[1]) : std::nan("");
}

// Two runs of the same outputs at once, each process 1 of its own PID
// namespace (two containers sharing a folder): the first reads the trial,
// the second reads it with every value ten times larger, and both wait at
// the 5000-iteration question with every output open (a tolerance no
// iteration meets). Answered one after the other, each ends (exit 2) with
// a whole set of its own: after the first, the folder holds the first run's
// outputs (genotypic values near 10); after the second, every output is
// the second run's (near 100).
TEST(ExecucoesAoMesmoTempo, TwoRunsAsProcessOneOfTheirNamespacesKeepTheirSetsApart) {
    PastaTemporaria pasta;
    gravarEnsaio(pasta / "dados.txt");
    ArquivoParametros par = parametrosModelo1();
    par[16] = "P  1.00E-0300";
    par.gravar(pasta / "Tavoram.dad");
    const fs::path consoleA = pasta.caminho().string() + ".a", consoleB = pasta.caminho().string() + ".b";
    std::map<std::string, std::string> primeira, segunda;
    {
        MotorComoPid1 a(pasta.caminho(), consoleA);
        if (a.pid < 0) GTEST_SKIP() << "this process may not make a PID namespace";
        ASSERT_TRUE(perguntou(consoleA)) << textoDoArquivo(consoleA);
        gravarEnsaio(pasta / "dados.txt", 10.0);
        MotorComoPid1 b(pasta.caminho(), consoleB);
        ASSERT_GT(b.pid, 0);
        ASSERT_TRUE(perguntou(consoleB)) << textoDoArquivo(consoleB);
        a.responder("n\n");
        EXPECT_EQ(a.esperar(), rt::EXIT_NOT_CONVERGED) << textoDoArquivo(consoleA);
        primeira = conteudos(pasta.caminho(), kSaidas);
        b.responder("n\n");
        EXPECT_EQ(b.esperar(), rt::EXIT_NOT_CONVERGED) << textoDoArquivo(consoleB);
        segunda = conteudos(pasta.caminho(), kSaidas);
    }
    fs::remove(consoleA);
    fs::remove(consoleB);
    ASSERT_EQ(primeira.size(), kSaidas.size());
    ASSERT_EQ(segunda.size(), kSaidas.size());
    const double a = primeiroValor(primeira.at("dados_V01.Fam")), b = primeiroValor(segunda.at("dados_V01.Fam"));
    EXPECT_TRUE(a > 5 && a < 15) << a;
    EXPECT_TRUE(b > 50 && b < 150) << b;
    for (const std::string& n : kSaidas) EXPECT_NE(primeira.at(n), segunda.at(n)) << n;
    EXPECT_EQ(ocultos(pasta.caminho()), std::set<std::string>{});
}

// ---- renames that fail ----------------------------------------------------------------

// The engine run under strace, every rename from the third on failing as
// on a file system turned read-only (the first output in place, the
// second's earlier version not moved aside, and no undoing that works).
// Not run (status -1) without strace.
apoio::Execucao executarComRenomeacoesFalhando(const fs::path& pasta) {
    if (std::system("strace -V >/dev/null 2>&1") != 0) return {};
    const fs::path erro = pasta.string() + ".stderr";
    const std::string comando = "cd '" + pasta.string() + "' && strace -f -o /dev/null -e trace=rename -e " +
                                "inject=rename:error=EROFS:when=3+ '" + std::string(TAVORAM_ENGINE_EXE) +
                                "' Tavoram.dad </dev/null >/dev/null 2>'" + erro.string() + "'";
    const int bruto = std::system(comando.c_str());
    apoio::Execucao r;
    r.status = WIFEXITED(bruto) ? WEXITSTATUS(bruto) : -1;
    r.erro = textoDoArquivo(erro);
    fs::remove(erro);
    return r;
}

// When the renames fail and so does every undoing, the stop says why in
// the run's language and names the hidden file where the earlier version of
// the output already replaced waits (it holds that version byte for byte);
// the next run that writes in the folder, here one that stops at a data
// error, puts it back: the folder holds the earlier set again and no
// hidden file.
TEST(ConjuntoDeUmaExecucaoMorta, RenamesThatAllFailLeaveTheEarlierVersionWhereTheMessageSays) {
    PastaTemporaria pasta;
    gravarEnsaio(pasta / "dados.txt");
    parametrosModelo1().gravar(pasta / "Tavoram.dad");
    ASSERT_EQ(apoio::executarMotor(pasta.caminho(), "Tavoram.dad").status, rt::EXIT_COMPLETED);
    const std::map<std::string, std::string> anteriores = conteudos(pasta.caminho(), kSaidas);
    gravarEnsaio(pasta / "dados.txt", 10.0);
    const apoio::Execucao r = executarComRenomeacoesFalhando(pasta.caminho());
    if (r.status == -1) GTEST_SKIP() << "strace is not installed";
    EXPECT_EQ(r.status, rt::EXIT_ERROR);
    EXPECT_TRUE(contem(r.erro, "Erro ao gravar o arquivo dados_V01.")) << r.erro;
    EXPECT_TRUE(contem(r.erro, "o sistema de arquivos só permite leitura")) << r.erro;
    EXPECT_FALSE(contem(r.erro, "Read-only")) << r.erro;
    const std::regex guardada("a versão anterior de (dados_V01\\.[A-Za-z]+) ficou em (\\S*\\.[0-9a-f]{16}\\.ant) ");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.erro, m, guardada)) << r.erro;
    const std::string saida = m[1], oculto = fs::path(m[2].str()).filename();
    EXPECT_EQ(textoDoArquivo(pasta / oculto), anteriores.at(saida));
    EXPECT_NE(textoDoArquivo(pasta / saida), anteriores.at(saida));  // the new one is at the name

    gravarEnsaio(pasta / "dados.txt", 1.0, 30);
    EXPECT_EQ(apoio::executarMotor(pasta.caminho(), "Tavoram.dad").status, rt::EXIT_ERROR);
    EXPECT_EQ(conteudos(pasta.caminho(), kSaidas), anteriores);
    EXPECT_EQ(ocultos(pasta.caminho()), std::set<std::string>{});
}

// ---- a read-only folder ---------------------------------------------------------------

// The engine run in `pasta` as user `uid` (a child that takes that user
// before it starts the engine); the current user when `uid` is -1. Another
// user may not reach the build's folder (a checkout in root's home), so
// that user runs a copy of the engine beside `pasta`.
apoio::Execucao executarComo(const fs::path& pasta, int uid) {
    fs::path motor = TAVORAM_ENGINE_EXE;
    if (uid >= 0) {
        motor = pasta.string() + ".motor";
        fs::copy_file(TAVORAM_ENGINE_EXE, motor, fs::copy_options::overwrite_existing);
        fs::permissions(motor, fs::perms(0755));
    }
    const fs::path saida = pasta.string() + ".saida";
    const int fd = ::open(saida.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const pid_t filho = ::fork();
    if (filho == 0) {
        ::dup2(fd, 1);
        ::dup2(fd, 2);
        const int nada = ::open("/dev/null", O_RDONLY);
        ::dup2(nada, 0);
        if (uid >= 0 && (::setgid(static_cast<gid_t>(uid)) != 0 || ::setuid(static_cast<uid_t>(uid)) != 0)) ::_exit(126);
        if (::chdir(pasta.c_str()) != 0) ::_exit(127);
        ::execl(motor.c_str(), motor.c_str(), "Tavoram.dad", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fd);
    int status = -1;
    ::waitpid(filho, &status, 0);
    apoio::Execucao r;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.erro = textoDoArquivo(saida);
    fs::remove(saida);
    if (uid >= 0) fs::remove(motor);
    return r;
}

// A folder the user made read-only (mode 555) protects the outputs in it
// as a read-only file does: the run stops before it writes anything there,
// naming the error file (the first output it would create), and every
// earlier output keeps its bytes. A run as root, which the permissions
// would let through, is judged by the mode as a user's run is. The same
// folder writable by the user (755 for root, 777 for the other user) lets
// the run complete: the mode is what stops it.
TEST(PastaSomenteLeitura, ProtectsItsOutputsFromRootAsFromAUser) {
    const bool raiz = ::geteuid() == 0;
    const struct {
        const char* nome;
        bool comoRaiz;
        fs::perms modo;
        bool protegida;
    } casos[] = {
        {"root, 555", true, fs::perms(0555), true},
        {"root, 755", true, fs::perms(0755), false},
        {"another user, 555", false, fs::perms(0555), true},
        {"another user, 777", false, fs::perms(0777), false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.comoRaiz && !raiz) continue;  // not possible here
        const int uid = c.comoRaiz || !raiz ? -1 : 65534;
        PastaTemporaria pasta;
        fs::permissions(pasta.caminho(), fs::perms(0777));
        gravarEnsaio(pasta / "dados.txt");
        parametrosModelo1().gravar(pasta / "Tavoram.dad");
        // The earlier outputs are the same user's.
        ASSERT_EQ(executarComo(pasta.caminho(), uid).status, rt::EXIT_COMPLETED);
        const std::map<std::string, std::string> antes = conteudos(pasta.caminho(), kSaidas);
        const std::string erroAntes = textoDoArquivo(pasta / "dados.txt.Err");
        gravarEnsaio(pasta / "dados.txt", 10.0);
        fs::permissions(pasta.caminho(), c.modo);
        const std::set<std::string> nomesAntes = nomes(pasta.caminho());
        const apoio::Execucao r = executarComo(pasta.caminho(), uid);
        fs::permissions(pasta.caminho(), fs::perms(0777));
        if (!c.protegida) {
            EXPECT_EQ(r.status, rt::EXIT_COMPLETED) << r.erro;
            for (const auto& [n, bytes] : conteudos(pasta.caminho(), kSaidas)) EXPECT_NE(bytes, antes.at(n)) << n;
            continue;
        }
        EXPECT_EQ(r.status, rt::EXIT_ERROR);
        EXPECT_TRUE(contem(r.erro, "Erro ao gravar o arquivo dados.txt.Err: a pasta está protegida contra gravação"))
            << r.erro;
        EXPECT_EQ(conteudos(pasta.caminho(), kSaidas), antes);
        EXPECT_EQ(textoDoArquivo(pasta / "dados.txt.Err"), erroAntes);
        EXPECT_EQ(nomes(pasta.caminho()), nomesAntes);
    }
}

}  // namespace
