// What a run does with the files another run left under the run control's
// own names, through the whole engine run in folders of the test's own:
// - a dead run's list is acted on only for plain names of its own folder,
//   only when the user who wrote it may remove those files, and never when
//   another version of the program wrote it: such a list stays, named once;
// - an earlier version a dead run moved aside goes back only where its name
//   still holds that run's new file, so a later run's set stands;
// - a file at a dead run's name goes only when its identity is the one the
//   list recorded, not merely its inode;
// - a set written across two folders (an output's name a link into another
//   folder) is judged whole: after a kill at any flush or rename, one run's
//   whole set stands in both folders and neither keeps a hidden file;
// - a link or a FIFO under one of the run control's names is left as it is
//   and named, and hangs no run; each temporary file is opened once, by its
//   exclusive create.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/StatusSaida.h"
#include "test_runcontrol_apoio.h"
#include "test_runcontrol_conjuntos.h"

namespace {

namespace fs = apoio::fs;
using apoio::PastaTemporaria;
using apoio::textoDoArquivo;
using runcontrol::ArquivoParametros;

std::size_t vezes(const std::string& texto, const std::string& trecho) {
    std::size_t n = 0;
    for (std::size_t i = texto.find(trecho); i != std::string::npos; i = texto.find(trecho, i + trecho.size())) ++n;
    return n;
}

ArquivoParametros parametrosModelo1() {
    ArquivoParametros par;
    par[2] = "  1";
    par[5] = "  1";
    return par;
}

// The model-1 trial on dados.txt in `pasta`, with its parameter file; every
// value times `escala`, line `linhaRuim` (the heading is line 1) a letter.
void prepararEnsaio(const fs::path& pasta, double escala = 1.0, int linhaRuim = 0) {
    runcontrol::gravarEnsaio(pasta / "dados.txt", 0.0, linhaRuim, "x", escala);
    parametrosModelo1().gravar(pasta / "Tavoram.dad");
}

const std::vector<std::string> kSaidas = {"dados_V01.Res", "dados_V01.Fam", "dados_V01.Dev", "dados_V01.Efe",
                                          "dados_V01.Het"};

// The hidden names of a folder (links and special files too).
std::set<std::string> ocultos(const fs::path& pasta) {
    std::set<std::string> r;
    for (const fs::directory_entry& e : fs::directory_iterator(pasta))
        if (e.path().filename().string().front() == '.') r.insert(e.path().filename());
    return r;
}

std::map<std::string, std::string> conteudos(const fs::path& pasta) {
    std::map<std::string, std::string> r;
    for (const std::string& n : kSaidas)
        if (fs::exists(pasta / n)) r[n] = textoDoArquivo(pasta / n);
    return r;
}

// The engine run on Tavoram.dad in `pasta`, its command line after
// `antes` (a program that runs it: strace, timeout), standard input empty.
apoio::Execucao executar(const fs::path& pasta, const std::string& antes = "") {
    return apoio::executarMotor(pasta, "Tavoram.dad", "", antes);
}

bool temStrace() { return std::system("strace -V >/dev/null 2>&1") == 0; }

// strace before the engine's command line, with `opcoes`; a sanitized
// build's leak check, which cannot run under a tracer, is left off.
std::string sobStrace(const std::string& opcoes) { return "ASAN_OPTIONS=detect_leaks=0 strace -f " + opcoes; }

// Whether the run ended by a SIGKILL (as the shell that started it tells).
bool morto(const apoio::Execucao& r) { return r.status == 128 + SIGKILL || r.status == -1; }

// The notice of a list left unused, up to its reason.
std::string avisoDeLista(const fs::path& lista) {
    return "Aviso: " + lista.string() + ", o registro de uma execução que terminou sem concluir, ficou na pasta sem ser usado (";
}

// ---- lists it will not act on ------------------------------------------------------

// A list laid by anyone who may write the folder, naming as the new output
// of a run cut short (so the next run would remove it) a file that is no
// output of a run in the folder: by an absolute path, through "..", through
// a subfolder and "..", a colleague's file in a folder with the sticky bit
// (the list of a third user, who could not remove it), a file of the
// folder's owner in a folder the list's owner may not write, and a list of
// the previous version of the program (an inode and a name, nothing more).
// The next run, as root, completes; the file keeps its bytes, the list
// stays, and the error file names the list once. The run's own list of a
// run cut short, naming its own new output, still has it removed.
TEST(ListaDeExecucaoMorta, ActsOnlyOnPlainNamesOfItsFolderAndOnListsItMayTrust) {
    const bool raiz = ::geteuid() == 0;
    struct Caso {
        const char* nome;
        // The name the list gives the file at `alvo` (relative to the folder of the trial, or absolute).
        std::function<std::string(const fs::path& alvo)> nomeListado;
        bool naPasta;         // the file is in the trial's folder (else in vitima/)
        int donoDaLista;      // -1: the user who runs
        int donoDoAlvo;       // -1: the user who runs
        fs::perms modoDaPasta;
        bool formatoAnterior;
        bool recusada;
    } casos[] = {
        {"an absolute name", [](const fs::path& a) { return a.string(); }, false, -1, -1, fs::perms(0755), false, true},
        {"../x", [](const fs::path&) { return std::string("../vitima/secreto.txt"); }, false, -1, -1, fs::perms(0755), false, true},
        {"x/../../y", [](const fs::path&) { return std::string("sub/../../vitima/secreto.txt"); }, false, -1, -1,
         fs::perms(0755), false, true},
        {"a colleague's file in a sticky folder", [](const fs::path&) { return std::string("colega.txt"); }, true, 65534,
         65533, fs::perms(01777), false, true},
        {"a list of a user who may not write the folder", [](const fs::path&) { return std::string("colega.txt"); }, true,
         65534, -1, fs::perms(0755), false, true},
        {"a list of the previous version", [](const fs::path&) { return std::string("colega.txt"); }, true, -1, -1,
         fs::perms(0755), true, true},
        {"the run's own new output", [](const fs::path&) { return std::string("colega.txt"); }, true, -1, -1,
         fs::perms(0755), false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if ((c.donoDaLista >= 0 || c.donoDoAlvo >= 0) && !raiz) continue;  // needs other users
        PastaTemporaria raizDoTeste;
        const fs::path ensaio = raizDoTeste / "ensaio", vitima = raizDoTeste / "vitima";
        fs::create_directories(ensaio / "sub");
        fs::create_directories(vitima);
        prepararEnsaio(ensaio);
        const fs::path alvo = c.naPasta ? ensaio / "colega.txt" : vitima / "secreto.txt";
        apoio::escreverArquivo(alvo, "de outra pessoa\n");
        fs::permissions(alvo, fs::perms(0600));
        if (c.donoDoAlvo >= 0) {
            ASSERT_EQ(::chown(alvo.c_str(), c.donoDoAlvo, c.donoDoAlvo), 0);
        }
        conjuntos::OutraExecucao morta(ensaio, "00000000000000e1", false);
        const std::string nome = c.nomeListado(alvo);
        if (c.formatoAnterior) {
            struct stat st {};
            ASSERT_EQ(::stat(alvo.c_str(), &st), 0);
            morta.substituirLista("N " + std::to_string(st.st_ino) + " " + conjuntos::nomeNaLista(nome) + "lista completa\n");
        } else {
            morta.listar(nome, false, alvo);
            morta.fecharLista();
        }
        if (c.donoDaLista >= 0) {
            ASSERT_EQ(::chown(morta.arquivo().c_str(), c.donoDaLista, c.donoDaLista), 0);
        }
        fs::permissions(ensaio, c.modoDaPasta);

        const apoio::Execucao r = executar(ensaio);
        ASSERT_EQ(r.status, rt::EXIT_COMPLETED) << r.erro;
        const std::string erro = textoDoArquivo(ensaio / "dados.txt.Err");
        if (!c.recusada) {
            EXPECT_FALSE(fs::exists(alvo));
            EXPECT_EQ(ocultos(ensaio), std::set<std::string>{});
            EXPECT_EQ(erro, "");
            continue;
        }
        EXPECT_EQ(textoDoArquivo(alvo), "de outra pessoa\n");
        EXPECT_EQ(ocultos(ensaio), std::set<std::string>{morta.arquivo().filename()});
        EXPECT_EQ(vezes(erro, avisoDeLista(morta.arquivo().filename())), 1u) << erro;
        EXPECT_EQ(conteudos(ensaio).size(), kSaidas.size());
    }
}

// ---- a later run's set -----------------------------------------------------------

// A run X puts its five outputs in place over a complete earlier set while
// a run Y lives (X's own file locked by the test), and is killed after
// `renomeadas` of its ten renames (each output's earlier version aside, then
// its new file on the name; an odd count stops between an output's two).
// Y then completes over X's names and puts its whole set in place; X is
// dead when the next run, one that stops at a data error, starts. Y's set
// stands byte for byte, and none of X's earlier versions is put back over
// it; no hidden file stays.
TEST(ConjuntoDeUmaExecucaoMorta, ALaterRunsSetStandsOverTheDeadRunsEarlierVersions) {
    for (int renomeadas = 1; renomeadas <= 10; ++renomeadas) {
        SCOPED_TRACE(std::to_string(renomeadas) + " renames done");
        PastaTemporaria pasta;
        prepararEnsaio(pasta.caminho());
        ASSERT_EQ(executar(pasta.caminho()).status, rt::EXIT_COMPLETED);
        auto x = std::make_unique<conjuntos::OutraExecucao>(pasta.caminho(), "00000000000000c1", true);
        for (const std::string& n : kSaidas) {
            x->gravarProvisoria(n, "X " + n + "\n");
            x->listar(n, true, x->provisoria(n));
        }
        x->fecharLista();
        for (int k = 0; k < renomeadas; ++k) {
            const std::string& n = kSaidas[static_cast<std::size_t>(k / 2)];
            if (k % 2 == 0) {
                fs::rename(pasta / n, x->anterior(n));
            } else {
                fs::rename(x->provisoria(n), pasta / n);
            }
        }
        prepararEnsaio(pasta.caminho(), 10.0);
        ASSERT_EQ(executar(pasta.caminho()).status, rt::EXIT_COMPLETED);
        const std::map<std::string, std::string> deY = conteudos(pasta.caminho());
        ASSERT_EQ(deY.size(), kSaidas.size());
        x.reset();  // X is dead now

        prepararEnsaio(pasta.caminho(), 1.0, 40);
        EXPECT_EQ(executar(pasta.caminho()).status, rt::EXIT_ERROR);
        EXPECT_EQ(conteudos(pasta.caminho()), deY);
        EXPECT_EQ(ocultos(pasta.caminho()), std::set<std::string>{});
    }
}

// ---- identities ------------------------------------------------------------------

// A first run (no earlier outputs) killed after its report, genotypic values
// and heterogeneity file are on their names; the user removes the report and
// writes a file of their own there, and the file system hands it the freed
// inode. The list recorded the dead run's report by its device, inode,
// size, modification time and birth time: the user's file shares the inode
// and, case by case, more of them (the same size; the same modification
// time set by hand too). The next run stops at a data error and leaves the
// user's file, naming it once; the dead run's other new outputs go. Only a
// file that agrees in all of them is the dead run's and goes.
TEST(ConjuntoDeUmaExecucaoMorta, AFileAtADeadRunsNameGoesOnlyWhenItsIdentityIsProven) {
    const struct {
        const char* nome;
        bool mesmoTamanho, mesmaModificacao, mesmoNascimento;
        bool fica;
    } casos[] = {
        {"the inode alone", false, false, false, true},
        {"the inode and the size", true, false, false, true},
        {"the inode, size and modification time", true, true, false, true},
        {"everything", true, true, true, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        PastaTemporaria pasta;
        prepararEnsaio(pasta.caminho(), 1.0, 40);
        conjuntos::OutraExecucao morta(pasta.caminho(), "00000000000000b7", false);
        const std::string relatorio = "dados_V01.Res";
        const std::string daMorta = "relatório da execução morta\n";
        // The dead run's report as it was listed, and the user's file.
        const fs::path nova = morta.gravarProvisoria(relatorio, daMorta);
        const std::string registrada = conjuntos::identidade(nova);
        std::istringstream campos(registrada);
        std::string dispositivo, inode, tamanho, modificacao, nascimento;
        campos >> dispositivo >> inode >> tamanho >> modificacao >> nascimento;
        // Without birth times, a file that agrees in the rest is not told apart.
        if (nascimento == "-" && c.mesmaModificacao && !c.mesmoNascimento) continue;
        fs::remove(nova);
        const fs::path doUsuario = pasta / relatorio;
        apoio::escreverArquivo(doUsuario, c.mesmoTamanho ? std::string(daMorta.size() - 1, 'u') + "\n" : "meu\n");
        if (c.mesmaModificacao) {
            const auto parte = [](const std::string& t, bool segundos) {
                return std::stoll(segundos ? t.substr(0, t.find('.')) : t.substr(t.find('.') + 1));
            };
            const struct timespec tempos[2] = {{0, UTIME_OMIT}, {parte(modificacao, true), parte(modificacao, false)}};
            ASSERT_EQ(::utimensat(AT_FDCWD, doUsuario.c_str(), tempos, 0), 0);
        }
        std::istringstream agora(conjuntos::identidade(doUsuario));
        std::string d2, inodeDoUsuario, t2, m2, nascimentoDoUsuario;
        agora >> d2 >> inodeDoUsuario >> t2 >> m2 >> nascimentoDoUsuario;
        const std::string identidadeListada = dispositivo + " " + inodeDoUsuario + " " + tamanho + " " + modificacao + " " +
                                              (c.mesmoNascimento ? nascimentoDoUsuario : nascimento);
        morta.listarLinha("N " + identidadeListada + " " + conjuntos::nomeNaLista(relatorio));
        for (const char* outra : {"dados_V01.Fam", "dados_V01.Het"}) {
            morta.gravarProvisoria(outra, std::string("morta ") + outra + "\n");
            morta.listar(outra, false, morta.provisoria(outra));
            fs::rename(morta.provisoria(outra), pasta / outra);
        }
        morta.fecharLista();

        const apoio::Execucao r = executar(pasta.caminho());
        EXPECT_EQ(r.status, rt::EXIT_ERROR);
        const std::string erro = textoDoArquivo(pasta / "dados.txt.Err");
        EXPECT_TRUE(erro.find("Erro no arquivo dados.txt, linha 40") != std::string::npos) << erro;
        EXPECT_FALSE(fs::exists(pasta / "dados_V01.Fam"));
        EXPECT_FALSE(fs::exists(pasta / "dados_V01.Het"));
        EXPECT_EQ(ocultos(pasta.caminho()), std::set<std::string>{});
        const std::string aviso = "Aviso: " + relatorio + " fica como está";
        if (c.fica) {
            EXPECT_EQ(textoDoArquivo(doUsuario), c.mesmoTamanho ? std::string(daMorta.size() - 1, 'u') + "\n" : "meu\n");
            EXPECT_EQ(vezes(erro, aviso), 1u) << erro;
        } else {
            EXPECT_FALSE(fs::exists(doUsuario));
            EXPECT_EQ(vezes(erro, aviso), 0u) << erro;
        }
    }
}

// ---- a set across two folders --------------------------------------------------------

// The trial's folder `ensaio` and `outra` beside it, the genotypic-value
// file's name a link into `outra` (familias.txt), and a complete run's set.
void conjuntoEmDuasPastas(const fs::path& ensaio, const fs::path& outra) {
    fs::create_directories(ensaio);
    fs::create_directories(outra);
    fs::create_symlink("../outra/familias.txt", ensaio / "dados_V01.Fam");
    prepararEnsaio(ensaio);
    ASSERT_EQ(executar(ensaio).status, rt::EXIT_COMPLETED);
}

// The genotypic-value file's name a link into another folder (outra/),
// where that output is written and put in place beside the file the link
// points to; the rest of the set and the error file are written in the
// trial's folder. A complete run leaves the earlier set; a second run on
// data ten times larger is killed at its `k`-th flush to the disk (the
// temporary files, each folder's list and the folders, the lists' last
// line) or at its `k`-th rename (the set's ten, then the error file's),
// for every k the run reaches; the next run stops at a data error. Whatever
// the kill point, the five outputs (the genotypic values read through the
// link) are all the earlier set's or all the killed run's, the link is
// still the link, and neither folder keeps a hidden file.
TEST(ConjuntoEmDuasPastas, AKillAtAnyFlushOrRenameLeavesOneRunsWholeSetInBothFolders) {
    if (!temStrace()) GTEST_SKIP() << "strace is not installed";
    for (const std::string chamada : {"fsync", "rename"}) {
        int k = 1;
        for (;; ++k) {
            SCOPED_TRACE("killed at " + chamada + " " + std::to_string(k));
            PastaTemporaria raiz;
            const fs::path ensaio = raiz / "ensaio", outra = raiz / "outra";
            ASSERT_NO_FATAL_FAILURE(conjuntoEmDuasPastas(ensaio, outra));
            const std::map<std::string, std::string> anteriores = conteudos(ensaio);
            ASSERT_EQ(anteriores.size(), kSaidas.size());
            ASSERT_TRUE(fs::exists(outra / "familias.txt"));

            prepararEnsaio(ensaio, 10.0);
            const apoio::Execucao morta = executar(ensaio, sobStrace("-o /dev/null -e trace=" + chamada + " -e inject=" +
                                                                     chamada + ":signal=KILL:when=" + std::to_string(k)));
            if (!morto(morta)) {
                ASSERT_EQ(morta.status, rt::EXIT_COMPLETED) << morta.erro;
                break;  // a run has fewer such calls
            }
            prepararEnsaio(ensaio, 1.0, 40);
            EXPECT_EQ(executar(ensaio).status, rt::EXIT_ERROR);

            const std::map<std::string, std::string> depois = conteudos(ensaio);
            EXPECT_EQ(depois.size(), kSaidas.size());
            std::size_t iguais = 0;
            for (const auto& [n, bytes] : depois) iguais += anteriores.at(n) == bytes ? 1 : 0;
            EXPECT_TRUE(iguais == 0 || iguais == kSaidas.size()) << iguais << " of the earlier outputs beside the killed run's";
            EXPECT_TRUE(fs::is_symlink(ensaio / "dados_V01.Fam"));
            EXPECT_EQ(fs::read_symlink(ensaio / "dados_V01.Fam"), "../outra/familias.txt");
            EXPECT_EQ(ocultos(ensaio), std::set<std::string>{});
            EXPECT_EQ(ocultos(outra), std::set<std::string>{});
        }
        // Every output flushed and renamed, and the lists too.
        EXPECT_GT(k, 11) << chamada;
    }
}

// The same set killed after its genotypic values' earlier version was
// moved aside in outra/, which the user then makes read-only (mode 555): the
// next run, as root too, leaves both folders' files as they are, naming the
// set once, and the one after it, the folder writable again, clears the set
// whole.
TEST(ConjuntoEmDuasPastas, AFolderOfTheSetMadeReadOnlyKeepsTheWholeSetAsItWas) {
    if (!temStrace()) GTEST_SKIP() << "strace is not installed";
    PastaTemporaria raiz;
    const fs::path ensaio = raiz / "ensaio", outra = raiz / "outra";
    ASSERT_NO_FATAL_FAILURE(conjuntoEmDuasPastas(ensaio, outra));
    prepararEnsaio(ensaio, 10.0);
    // The set's renames in the order the run makes them: the genotypic
    // values' earlier version moved aside is the first rename in outra/.
    const fs::path rastro = raiz.caminho().string() + ".strace";
    ASSERT_EQ(executar(ensaio, sobStrace("-qq -e trace=rename -o '" + rastro.string() + "'")).status, rt::EXIT_COMPLETED);
    int k = 0, emOutra = 0;
    for (const std::string& linha : apoio::linhasDoArquivo(rastro)) {
        ++k;
        if (linha.find("/outra/familias.txt\", ") != std::string::npos && emOutra == 0) emOutra = k;
    }
    fs::remove(rastro);
    ASSERT_GT(emOutra, 0);
    prepararEnsaio(ensaio);
    ASSERT_EQ(executar(ensaio).status, rt::EXIT_COMPLETED);
    const std::map<std::string, std::string> antesDaMorta = conteudos(ensaio);
    prepararEnsaio(ensaio, 10.0);
    const apoio::Execucao morta =
        executar(ensaio, sobStrace("-o /dev/null -e trace=rename -e inject=rename:signal=KILL:when=" + std::to_string(emOutra + 1)));
    ASSERT_TRUE(morto(morta)) << morta.status;
    const std::set<std::string> ocultosEnsaio = ocultos(ensaio), ocultosOutra = ocultos(outra);
    ASSERT_EQ(ocultosOutra.size(), 3u);  // its list, the earlier version moved aside, the new file
    const std::map<std::string, std::string> aoMorrer = conteudos(ensaio);

    fs::permissions(outra, fs::perms(0555));
    prepararEnsaio(ensaio, 1.0, 40);
    const apoio::Execucao r = executar(ensaio);
    fs::permissions(outra, fs::perms(0755));
    EXPECT_EQ(r.status, rt::EXIT_ERROR);
    EXPECT_EQ(conteudos(ensaio), aoMorrer);
    EXPECT_EQ(ocultos(ensaio), ocultosEnsaio);
    EXPECT_EQ(ocultos(outra), ocultosOutra);
    const std::string erro = textoDoArquivo(ensaio / "dados.txt.Err");
    EXPECT_EQ(vezes(erro, "a pasta está protegida contra gravação"), 1u) << erro;

    EXPECT_EQ(executar(ensaio).status, rt::EXIT_ERROR);
    EXPECT_EQ(conteudos(ensaio), antesDaMorta);
    EXPECT_EQ(ocultos(ensaio), std::set<std::string>{});
    EXPECT_EQ(ocultos(outra), std::set<std::string>{});
}

// The principal's list names another folder of its set (outra/, by its
// device and inode) whose path now holds something else: another folder
// made there once the first was moved away, or a file. That part may still
// stand where its folder went, so nothing of the set is touched: the next
// run completes, the list stays, and the error file names it once, saying
// what stands at that path.
TEST(ConjuntoEmDuasPastas, SomethingElseAtTheOtherFoldersPathKeepsTheSetAndIsNamed) {
    const struct {
        const char* nome;
        bool pasta;          // another folder at the path, else a file
        const char* motivo;  // what the notice says of it
    } casos[] = {
        {"another folder", true, "é agora outra pasta"},
        {"a file", false, "não pôde ser aberta: "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        PastaTemporaria raiz;
        const fs::path ensaio = raiz / "ensaio", outra = raiz / "outra";
        fs::create_directories(ensaio);
        fs::create_directories(outra);
        prepararEnsaio(ensaio);
        struct stat st {};
        ASSERT_EQ(::stat(outra.c_str(), &st), 0);
        const std::string caminho = fs::absolute(outra).lexically_normal().string();
        conjuntos::OutraExecucao morta(ensaio, "00000000000000e7", false);
        morta.substituirLista("Tavoram_W lista 2\nS " + std::to_string(st.st_dev) + " " + std::to_string(st.st_ino) +
                              " 00000000000000e8 " + conjuntos::nomeNaLista(caminho));
        fs::rename(outra, raiz / "outra.velha");
        if (c.pasta) {
            fs::create_directories(outra);
        } else {
            apoio::escreverArquivo(outra, "não é pasta\n");
        }

        const apoio::Execucao r = executar(ensaio);
        ASSERT_EQ(r.status, rt::EXIT_COMPLETED) << r.erro;
        const std::string erro = textoDoArquivo(ensaio / "dados.txt.Err");
        EXPECT_EQ(vezes(erro, avisoDeLista(morta.arquivo().filename()) + "a pasta " + caminho +
                                  ", de outra parte do mesmo conjunto, " + c.motivo),
                  1u)
            << erro;
        EXPECT_EQ(ocultos(ensaio), std::set<std::string>{morta.arquivo().filename()});
    }
}

// ---- what is not a regular file --------------------------------------------------

// A symbolic link (to a file elsewhere) or a FIFO laid at one of the names
// the run control opens or acts on in a dead run's files: its list, the
// private name of its list, a temporary file its list names, and the hidden
// earlier version of an output of its set cut short. The next run completes
// without waiting on the FIFO, leaves the thing as it was (and the file the
// link points to), and names it once in the error file.
TEST(ArquivosDaExecucao, ALinkOrAFifoAtARunControlsNameIsLeftAndNamedWithoutHanging) {
    const std::string id = "00000000000000f5";
    enum class Nome { Lista, Nova, Provisoria, Anterior };
    const struct {
        const char* nome;
        Nome onde;
    } lugares[] = {
        {"the list", Nome::Lista},
        {"the list's private name", Nome::Nova},
        {"a temporary file", Nome::Provisoria},
        {"an earlier version moved aside", Nome::Anterior},
    };
    for (const auto& l : lugares) {
        for (const bool fifo : {false, true}) {
            SCOPED_TRACE(std::string(l.nome) + (fifo ? ", a FIFO" : ", a link"));
            PastaTemporaria raiz;
            const fs::path ensaio = raiz / "ensaio";
            fs::create_directories(ensaio);
            prepararEnsaio(ensaio);
            const fs::path alheio = raiz / "alheio.txt";
            apoio::escreverArquivo(alheio, "alheio\n");
            fs::path lugar;
            std::unique_ptr<conjuntos::OutraExecucao> morta;
            if (l.onde == Nome::Lista || l.onde == Nome::Nova) {
                lugar = ensaio / (".Tavoram_W." + id + (l.onde == Nome::Lista ? ".run" : ".new"));
            } else {
                morta = std::make_unique<conjuntos::OutraExecucao>(ensaio, id, false);
                morta->gravarProvisoria("x.Res", "nova\n");
                if (l.onde == Nome::Anterior) {
                    apoio::escreverArquivo(morta->anterior("x.Res"), "antes\n");
                    morta->listar("x.Res", true, morta->provisoria("x.Res"), morta->anterior("x.Res"));
                    morta->fecharLista();
                }
                lugar = l.onde == Nome::Anterior ? morta->anterior("x.Res") : morta->provisoria("x.Res");
                fs::remove(lugar);
            }
            if (fifo) {
                ASSERT_EQ(::mkfifo(lugar.c_str(), 0644), 0);
            } else {
                fs::create_symlink(alheio, lugar);
            }

            const apoio::Execucao r = executar(ensaio, "timeout -s KILL 60");
            ASSERT_EQ(r.status, rt::EXIT_COMPLETED) << "the run hung or failed: " << r.erro;
            struct stat st {};
            ASSERT_EQ(::lstat(lugar.c_str(), &st), 0);
            EXPECT_TRUE(fifo ? S_ISFIFO(st.st_mode) : S_ISLNK(st.st_mode));
            if (!fifo) {
                EXPECT_EQ(fs::read_symlink(lugar), alheio);
            }
            EXPECT_EQ(textoDoArquivo(alheio), "alheio\n");
            const std::string erro = textoDoArquivo(ensaio / "dados.txt.Err");
            EXPECT_EQ(vezes(erro, "Aviso: " + lugar.filename().string()), 1u) << erro;
        }
    }
}

// Files under the names of dead runs' temporary files and hidden earlier
// versions that no list accounts for: a temporary file of a run that left
// no list, the hidden files of two such runs (the folder listed once for
// each), and a temporary file a dead run's list leaves out beside one it
// names. The next run completes; nothing proves those files a run's, so
// each stays with its bytes and is named once in the error file, while the
// temporary file the list names goes with its list.
TEST(ArquivosDaExecucao, AFileUnderARunsNameThatNoListAccountsForStaysAndIsNamed) {
    const struct {
        const char* nome;
        std::vector<std::string> orfaos;  // hidden names laid with no list citing them
        bool comLista;                    // run d1 left a list naming .x.Res.<d1>.tmp
    } casos[] = {
        {"a temporary file of a run without a list", {".x.Res.00000000000000d1.tmp"}, false},
        {"the hidden files of two runs without a list",
         {".x.Res.00000000000000d1.ant", ".y.Fam.00000000000000d2.tmp"}, false},
        {"a temporary file the dead run's list leaves out", {".y.Fam.00000000000000d1.tmp"}, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        PastaTemporaria pasta;
        prepararEnsaio(pasta.caminho());
        std::unique_ptr<conjuntos::OutraExecucao> morta;
        if (c.comLista) {
            morta = std::make_unique<conjuntos::OutraExecucao>(pasta.caminho(), "00000000000000d1", false);
            morta->gravarProvisoria("x.Res", "listada\n");
        }
        for (const std::string& o : c.orfaos) apoio::escreverArquivo(pasta / o, "sem registro " + o + "\n");

        const apoio::Execucao r = executar(pasta.caminho());
        ASSERT_EQ(r.status, rt::EXIT_COMPLETED) << r.erro;
        const std::string erro = textoDoArquivo(pasta / "dados.txt.Err");
        for (const std::string& o : c.orfaos) {
            EXPECT_EQ(textoDoArquivo(pasta / o), "sem registro " + o + "\n");
            EXPECT_EQ(vezes(erro, "Aviso: " + o +
                                      " fica como está: tem o nome de um arquivo provisório, mas nenhum registro "
                                      "de execução o cita"),
                      1u)
                << erro;
        }
        EXPECT_EQ(ocultos(pasta.caminho()), std::set<std::string>(c.orfaos.begin(), c.orfaos.end()));
        EXPECT_EQ(conteudos(pasta.caminho()).size(), kSaidas.size());
    }
}

// The engine run under strace, every open of a file recorded: each of the
// run's temporary files (".<name>.<id>.tmp") is opened once, by the call
// that creates it exclusively, and written and flushed through that
// descriptor, so that nothing another user puts at its name meanwhile (a
// link to a file of theirs, or of root's) is ever opened by the run.
TEST(ArquivosDaExecucao, EachTemporaryFileIsOpenedOnlyByItsExclusiveCreate) {
    if (!temStrace()) GTEST_SKIP() << "strace is not installed";
    PastaTemporaria pasta;
    prepararEnsaio(pasta.caminho());
    const fs::path rastro = pasta.caminho().string() + ".strace";
    const apoio::Execucao r = executar(pasta.caminho(), sobStrace("-qq -e trace=open,openat,creat -o '" + rastro.string() + "'"));
    ASSERT_EQ(r.status, rt::EXIT_COMPLETED) << r.erro;
    const std::string texto = textoDoArquivo(rastro);
    fs::remove(rastro);
    std::map<std::string, std::vector<std::string>> aberturas;
    const std::regex provisoria("\"(?:[^\"]*/)?(\\.[^\"/]+\\.[0-9a-f]{16}\\.tmp)\", ([A-Z_|]+)");
    for (auto m = std::sregex_iterator(texto.begin(), texto.end(), provisoria); m != std::sregex_iterator(); ++m)
        aberturas[(*m)[1]].push_back((*m)[2]);
    // The error file, the five outputs.
    EXPECT_EQ(aberturas.size(), kSaidas.size() + 1) << texto;
    for (const auto& [nome, modos] : aberturas) {
        ASSERT_EQ(modos.size(), 1u) << nome;
        EXPECT_NE(modos[0].find("O_CREAT"), std::string::npos) << nome;
        EXPECT_NE(modos[0].find("O_EXCL"), std::string::npos) << nome;
    }
}

}  // namespace
