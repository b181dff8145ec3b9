// What the run control settles about its outputs before the analysis and
// after a stop with results: every output a run will write is checked before
// the fit (an output named like an input, a folder that takes no file, an
// earlier output the user protected); the second run's files and another
// data file's main outputs beside them never go over each other; and a run
// that ends after valid results (exit 2) leaves no earlier run's version of
// an output it did not reach beside its own.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/Parada.h"
#include "runtime/SaidasProvisorias.h"
#include "runtime/Unidades.h"
#include "runtime/StatusSaida.h"
#include "test_runcontrol_apoio.h"

namespace {

namespace fs = apoio::fs;
using apoio::Execucao;
using apoio::executarMotor;
using apoio::PastaTemporaria;
using apoio::textoDoArquivo;
using runcontrol::ArquivoParametros;

bool contem(const std::string& texto, const std::string& trecho) { return texto.find(trecho) != std::string::npos; }

// Every regular file of the folder (links followed) but the run's error
// file, with its bytes.
std::map<std::string, std::string> arquivos(const PastaTemporaria& pasta, const std::string& erro = "ensaio.txt.Err") {
    std::map<std::string, std::string> r;
    for (const auto& e : fs::recursive_directory_iterator(pasta.caminho())) {
        const std::string nome = fs::relative(e.path(), pasta.caminho()).string();
        if (e.is_regular_file() && nome != erro) r[nome] = textoDoArquivo(e.path());
    }
    return r;
}

// The console lines of REML iterations: the iteration number, then the
// change it made in E24.16.
int linhasDeIteracao(const std::string& console) {
    static const std::regex iteracao(R"(^ *[0-9]+ +-?0\.[0-9]{16}E[-+][0-9]{2}$)");
    std::istringstream in(console);
    int n = 0;
    for (std::string l; std::getline(in, l);) n += std::regex_match(l, iteracao) ? 1 : 0;
    return n;
}

// A parameter file for trait 1 of 1 of `modelo` on ensaio.txt, with the
// proportions the trials start from (c21 0.2), the phenotypic variance 1
// that given proportions take, and record 23 `het`.
ArquivoParametros parametros(int modelo, char metodo, bool het) {
    ArquivoParametros p;
    p[1] = "ensaio.txt";
    p[2] = std::to_string(modelo);
    p[4] = std::string(1, metodo);
    p[5] = "  1";
    p[6] = "  1";
    p[7] = "0.30";
    p[8] = "0.05";
    p[9] = "0.20";
    p[17] = "1.0";
    p[23] = het ? "S" : "N";
    return p;
}

// ---- the trials -------------------------------------------------------------

// Model 1: 5 half-sib families in 4 blocks, one plot of each family per
// block, 3 plants per plot.
std::string ensaioModelo1(double deslocamento = 0.0) {
    std::string d = "ind fam bloco parcela arvore altura\n";
    int n = 0;
    for (int b = 1; b <= 4; ++b)
        for (int f = 1; f <= 5; ++f)
            for (int a = 1; a <= 3; ++a) {
                ++n;
                const double y = 10.0 + deslocamento + 0.4 * std::sin(f * 1.7) + 0.2 * b +
                                 0.3 * std::sin((b * 131 + f * 17) * 2.3) + std::sin((b * 131 + f * 17 + a * 7) * 3.1);
                d += "I" + std::to_string(n) + " F" + std::to_string(f) + " B" + std::to_string(b) + " P" +
                     std::to_string(b) + "_" + std::to_string(f) + " " + std::to_string(a) + " " +
                     std::to_string(y) + "\n";
            }
    return d;
}

// Model 85: 4 sires, 2 levels of the fixed effect, in each an animal of
// each sire measured twice.
std::string ensaioModelo85() {
    const double y[4][2][2] = {{{13, 8}, {16, 15}}, {{15, 11}, {12, 13}}, {{10, 14}, {14, 15}}, {{8, 12}, {11, 8}}};
    std::string d = "Animal Pai Efeito Grupo Numero Peso\n";
    int n = 0;
    for (int f = 1; f <= 4; ++f)
        for (int b = 1; b <= 2; ++b)
            for (int k = 1; k <= 2; ++k)
                d += "I" + std::to_string(++n) + " M" + std::to_string(f) + " B" + std::to_string(b) + " G" +
                     std::to_string(f) + std::to_string(b) + " " + std::to_string(k) + " " +
                     std::to_string(y[f - 1][b - 1][k - 1]) + "\n";
    return d;
}

// Model 8: 4 half-sib families in 3 blocks, one plot of each family per
// block, 2 plants per plot each measured twice.
std::string ensaioModelo8() {
    std::string d = "Ind Fam Bloco Parcela Planta Arvore Y\n";
    int n = 0;
    for (int b = 1; b <= 3; ++b)
        for (int f = 1; f <= 4; ++f)
            for (int p = 1; p <= 2; ++p)
                for (int m = 1; m <= 2; ++m) {
                    ++n;
                    const double v = 10 + 0.5 * std::sin(f * 1.7) + 0.3 * b + 0.4 * std::sin((b * 31 + f * 7 + p * 3) * 2.3) +
                                     0.3 * std::sin(n * 3.1);
                    const std::string parcela = "B" + std::to_string(b) + "_" + std::to_string(f);
                    d += "R" + std::to_string(n) + " F" + std::to_string(f) + " B" + std::to_string(b) + " P" + parcela +
                         " " + parcela + "_" + std::to_string(p) + " " + std::to_string(p) + " " + std::to_string(v) +
                         "\n";
                }
    return d;
}

// A pedigree of the 20 clones U00..U19 of `ensaioClones` from six founders.
std::string pedigreeClones() {
    std::string p = "Ind Pai Mae\nF0 0 0\nF1 0 0\nF2 0 0\nF3 0 0\nF4 0 0\nF5 0 0\n";
    for (int u = 0; u < 20; ++u)
        p += std::string("U") + (u < 10 ? "0" : "") + std::to_string(u) + " F" + std::to_string(u % 6) + " F" +
             std::to_string((u * 5 + 1) % 6) + "\n";
    return p;
}

// Model 30: the 20 related clones, one plant of each in each of 3 blocks.
std::string ensaioClones() {
    std::string d = "Ind Unid Bloco Arvore Y\n";
    int k = 0;
    for (int b = 1; b <= 3; ++b)
        for (int u = 0; u < 20; ++u) {
            ++k;
            const double y = 10 + std::sin(u * 1.9) + 0.3 * b + 0.6 * std::sin(k * 2.7 + u);
            d += "I" + std::to_string(k) + " U" + (u < 10 ? "0" : "") + std::to_string(u) + " B" + std::to_string(b) +
                 " 1 " + std::to_string(y) + "\n";
        }
    return d;
}

// The outputs of a complete run of a REML-path model with a genotypic-value
// file and record 23 "S", by the naming rule: report, likelihood, effect,
// heterogeneity and genotypic-value files, and the second run's three.
const std::set<std::string> kSaidasCompletas = {
    "ensaio_V01.Res",     "ensaio_V01.Dev",     "ensaio_V01.Efe", "ensaio_V01.Het", "ensaio_V01.Fam",
    "ensaio_Het_V01.Dev", "ensaio_Het_V01.Efe", "ensaio_Het_V01.Fam",
};

std::set<std::string> nomes(const std::map<std::string, std::string>& arquivos) {
    std::set<std::string> r;
    for (const auto& [nome, bytes] : arquivos) r.insert(nome);
    return r;
}

std::set<std::string> unir(std::set<std::string> a, const std::set<std::string>& b) {
    a.insert(b.begin(), b.end());
    return a;
}

const std::set<std::string> kEntradas = {"Tavoram.dad", "ensaio.txt"};

// ---- a stop with results after a complete run -------------------------------

// The permanent effect's weight 0.75 h2/c21 is not finite with c21 = 0 given:
// models 85 and 8 stop with their report's first section, after the REML
// path wrote the likelihood, effect and heterogeneity files; the
// genotypic-value file and the second run's files are not reached. An
// earlier complete run of the same model and trait left all of them, and
// those the stop did not reach go, each named in the error file: what is
// left is this run's set. With record 23 "N" the stopped run would never
// write the second run's files, and their earlier versions stay.
TEST(SaidasAntesDoAjuste, AStopWithResultsLeavesNoEarlierOutputItDidNotReach) {
    struct Caso {
        const char* nome;
        int modelo;
        std::string dados;
        bool het;                              // record 23 of the stopped run
        std::set<std::string> deixadas;        // the stopped run's own outputs, left as it wrote them
        std::set<std::string> anterioresFicam; // earlier outputs no run of these parameters writes
    };
    const std::set<std::string> relatorioEReml = {"ensaio_V01.Res", "ensaio_V01.Dev", "ensaio_V01.Efe",
                                                  "ensaio_V01.Het"};
    const std::set<std::string> segunda = {"ensaio_Het_V01.Dev", "ensaio_Het_V01.Efe", "ensaio_Het_V01.Fam"};
    const std::vector<Caso> casos = {
        {"85", 85, ensaioModelo85(), true, relatorioEReml, {}},
        {"8", 8, ensaioModelo8(), true, relatorioEReml, {}},
        {"85, the stopped run without its second run", 85, ensaioModelo85(), false, relatorioEReml, segunda},
    };
    const std::string pesoNaoFinito = "O peso do efeito permanente nos valores dos registros";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        PastaTemporaria pasta;
        pasta.escrever("ensaio.txt", c.dados);
        parametros(c.modelo, 'B', true).gravar(pasta / "Tavoram.dad");
        const Execucao completa = executarMotor(pasta.caminho(), "Tavoram.dad");
        ASSERT_EQ(completa.status, rt::EXIT_COMPLETED) << completa.erro;
        const std::map<std::string, std::string> antes = arquivos(pasta);
        ASSERT_EQ(nomes(antes), unir(kEntradas, kSaidasCompletas));

        ArquivoParametros p = parametros(c.modelo, 'B', c.het);
        p[9] = "0.0";
        p.gravar(pasta / "Tavoram.dad");
        const Execucao r = executarMotor(pasta.caminho(), "Tavoram.dad");
        ASSERT_EQ(r.status, rt::EXIT_INCOMPLETE) << r.erro;
        ASSERT_TRUE(contem(r.erro, pesoNaoFinito)) << r.erro;

        std::map<std::string, std::string> depois = arquivos(pasta);
        EXPECT_EQ(nomes(depois), unir(unir(kEntradas, c.deixadas), c.anterioresFicam));
        EXPECT_TRUE(contem(depois["ensaio_V01.Res"], pesoNaoFinito)) << "the report is this run's";
        for (const std::string& nome : c.anterioresFicam) EXPECT_EQ(depois[nome], antes.at(nome)) << nome;

        // One line for each earlier output removed, none for the others.
        const std::string erro = textoDoArquivo(pasta / "ensaio.txt.Err");
        for (const std::string& nome : kSaidasCompletas) {
            const bool apagado = c.deixadas.count(nome) == 0 && c.anterioresFicam.count(nome) == 0;
            EXPECT_EQ(contem(erro, "Apagado o arquivo " + nome + " de uma execução anterior"), apagado) << nome;
        }
    }
}

// An earlier output the stop did not reach, at a name that is a symbolic
// link: the run made no link, so the link and the file it leads to (another
// folder's notes, another data file's output) both stay as they were, and
// the error file names the link and that file, saying neither is this
// run's. The earlier outputs at plain names go as before.
TEST(SaidasAntesDoAjuste, AStopWithResultsRemovesNothingThroughALink) {
    struct Caso {
        const char* nome;
        std::string link;  // at ensaio_V01.Fam: what the link holds
        std::string alvo;  // the file it leads to, in the folder
        bool elo;          // the link leads to "elo", a link to outro/notas.txt
    };
    PastaTemporaria pasta;
    const std::vector<Caso> casos = {
        {"to another folder's notes, by its absolute path", (pasta / "outro/notas.txt").string(), "outro/notas.txt", false},
        {"to another data file's output beside it", "outro_V01.Fam", "outro_V01.Fam", false},
        {"through a second link", "elo", "outro/notas.txt", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const auto& e : fs::directory_iterator(pasta.caminho())) fs::remove_all(e.path());
        fs::create_directory(pasta / "outro");
        pasta.escrever("outro/notas.txt", "notas de campo\n");
        pasta.escrever("outro_V01.Fam", "F1 12.5\n");
        pasta.escrever("ensaio.txt", ensaioModelo85());
        parametros(85, 'B', true).gravar(pasta / "Tavoram.dad");
        const Execucao completa = executarMotor(pasta.caminho(), "Tavoram.dad");
        ASSERT_EQ(completa.status, rt::EXIT_COMPLETED) << completa.erro;
        fs::remove(pasta / "ensaio_V01.Fam");
        fs::create_symlink(c.link, pasta / "ensaio_V01.Fam");
        if (c.elo) fs::create_symlink("outro/notas.txt", pasta / "elo");
        const std::map<std::string, std::string> antes = arquivos(pasta);
        const std::string alvo = fs::canonical(pasta / c.alvo).string();

        ArquivoParametros p = parametros(85, 'B', true);
        p[9] = "0.0";
        p.gravar(pasta / "Tavoram.dad");
        const Execucao r = executarMotor(pasta.caminho(), "Tavoram.dad");
        ASSERT_EQ(r.status, rt::EXIT_INCOMPLETE) << r.erro;

        ASSERT_TRUE(fs::is_symlink(pasta / "ensaio_V01.Fam"));
        EXPECT_EQ(fs::read_symlink(pasta / "ensaio_V01.Fam").string(), c.link);
        EXPECT_EQ(textoDoArquivo(pasta / c.alvo), antes.at(c.alvo));
        EXPECT_EQ(textoDoArquivo(pasta / "ensaio_V01.Fam"), antes.at(c.alvo));
        const std::map<std::string, std::string> depois = arquivos(pasta);
        for (const char* nome : {"ensaio_Het_V01.Dev", "ensaio_Het_V01.Efe", "ensaio_Het_V01.Fam"})
            EXPECT_EQ(depois.count(nome), 0u) << nome;

        const std::vector<std::string> linhas = apoio::linhasDoArquivo(pasta / "ensaio.txt.Err");
        int nomeiam = 0;
        for (const std::string& l : linhas) {
            EXPECT_FALSE(contem(l, "Apagado o arquivo ensaio_V01.Fam ")) << l;
            if (contem(l, "ensaio_V01.Fam") && contem(l, "link simbólico para " + alvo)) ++nomeiam;
        }
        EXPECT_EQ(nomeiam, 1) << textoDoArquivo(pasta / "ensaio.txt.Err");
        for (const char* nome : {"ensaio_Het_V01.Dev", "ensaio_Het_V01.Efe", "ensaio_Het_V01.Fam"})
            EXPECT_TRUE(contem(textoDoArquivo(pasta / "ensaio.txt.Err"),
                               std::string("Apagado o arquivo ") + nome + " de uma execução anterior"))
                << nome;
    }
}

// The same on the units: an earlier output that goes is put in place with
// the others, all or none. When a rename fails (the place where b.Fam's
// earlier version would wait is taken) it is back on its name with the
// other earlier outputs; otherwise it is gone and nothing of its own is
// left. A name that holds nothing, or the file of one of the run's own
// outputs under another name, has nothing to remove.
TEST(SaidasAntesDoAjuste, AnEarlierOutputThatGoesGoesWithTheRenamesAllOrNone) {
    for (const bool renomeFalha : {false, true}) {
        SCOPED_TRACE(renomeFalha ? "a rename fails" : "every rename done");
        PastaTemporaria pasta;
        for (const char* nome : {"a.Res", "b.Fam", "d.Fam"}) pasta.escrever(nome, std::string("antes ") + nome + "\n");
        fs::create_hard_link(pasta / "a.Res", pasta / "e.Fam");
        rt::iniciarSaidasProvisorias();
        int unidade = 41;
        for (const char* nome : {"a.Res", "b.Fam"}) {
            rt::openUnitOrStop(unidade, (pasta / nome).string(), rt::Abertura::Replace);
            rt::writeRecord(unidade, std::string("nova ") + nome);
            rt::closeUnit(unidade++);
        }
        EXPECT_FALSE(rt::removerAoConfirmar((pasta / "a.Res").string()));
        EXPECT_FALSE(rt::removerAoConfirmar((pasta / "e.Fam").string()));
        EXPECT_FALSE(rt::removerAoConfirmar((pasta / "c.Dev").string()));
        EXPECT_TRUE(rt::removerAoConfirmar((pasta / "d.Fam").string()));
        // Beside b.Fam's temporary file, ".b.Fam.<the run's id>.tmp".
        std::string id;
        for (const fs::directory_entry& e : fs::directory_iterator(pasta.caminho())) {
            const std::string nome = e.path().filename();
            if (nome.starts_with(".b.Fam.") && nome.ends_with(".tmp")) id = nome.substr(7, nome.size() - 11);
        }
        const fs::path lugar = pasta / (".b.Fam." + id + ".ant");
        if (renomeFalha) fs::create_directories(lugar / "x");
        std::string mensagem;
        try {
            rt::confirmarSaidas(0);
        } catch (const rt::RunStop& s) {
            mensagem = s.message;
        }
        rt::descartarSaidas();
        EXPECT_EQ(contem(mensagem, "Erro ao gravar o arquivo " + (pasta / "b.Fam").string()), renomeFalha) << mensagem;
        std::map<std::string, std::string> esperados = {{"e.Fam", "antes a.Res\n"}};
        if (renomeFalha) {
            for (const char* nome : {"a.Res", "b.Fam", "d.Fam"}) esperados[nome] = std::string("antes ") + nome + "\n";
            fs::remove_all(lugar);
        } else {
            esperados["a.Res"] = "nova a.Res\n";
            esperados["b.Fam"] = "nova b.Fam\n";
        }
        EXPECT_EQ(arquivos(pasta), esperados);
    }
}

// ---- the checks before the fit ------------------------------------------------

// The flag of an immutable file or folder, set or cleared; false when this
// file system or this user cannot set it.
bool imutavel(const fs::path& p, bool ligar) {
    const int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK);
    int atributos = 0;
    bool feito = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &atributos) == 0;
    atributos = ligar ? (atributos | FS_IMMUTABLE_FL) : (atributos & ~FS_IMMUTABLE_FL);
    feito = feito && ::ioctl(fd, FS_IOC_SETFLAGS, &atributos) == 0;
    if (fd >= 0) ::close(fd);
    return feito;
}

// A run whose outputs cannot all be put in place, or one of which would go
// over an input, stops before its data are fitted: no iteration on the
// console (the same run without the fault shows them), exit 1, the message
// in the error file, and every file of the folder byte for byte as it was.
// The faults: a pedigree file named like the run's genotypic-value file; an
// earlier genotypic-value file the user made read-only; a folder at the
// second run's genotypic-value file's name; that file a link into a folder
// that takes no file (read-only for a user, immutable for root).
TEST(SaidasAntesDoAjuste, AnOutputThatCannotBeWrittenStopsTheRunBeforeTheFit) {
    struct Caso {
        const char* nome;
        std::function<void(const PastaTemporaria&)> preparar;  // inputs of a run that completes
        // Between the complete run and the one that must stop; false when
        // this machine cannot set the case up (the case is skipped).
        std::function<bool(const PastaTemporaria&)> estragar;
        std::string mensagem;  // in the error file and on standard error
        std::function<void(const PastaTemporaria&)> desfazer = [](const PastaTemporaria&) {};
    };
    const auto modelo1 = [](const PastaTemporaria& p) {
        p.escrever("ensaio.txt", ensaioModelo1());
        parametros(1, 'R', true).gravar(p / "Tavoram.dad");
    };
    const std::vector<Caso> casos = {
        {"a pedigree named like the genotypic-value file",
         [](const PastaTemporaria& p) {
             p.escrever("ensaio.txt", ensaioClones());
             p.escrever("ped.txt", pedigreeClones());
             ArquivoParametros par = parametros(30, 'R', false);
             par[14] = "0.6";  // h2g above h2: a positive dominance ratio
             par[22] = "ped.txt";
             par.gravar(p / "Tavoram.dad");
         },
         [](const PastaTemporaria& p) {
             fs::rename(p / "ped.txt", p / "ensaio_V01.Fam");
             ArquivoParametros par = parametros(30, 'R', false);
             par[14] = "0.6";
             par[22] = "ensaio_V01.Fam";
             par.gravar(p / "Tavoram.dad");
             return true;
         },
         rt::mensagemSaidaSobreEntrada("ensaio_V01.Fam", "ensaio_V01.Fam")},
        {"an earlier genotypic-value file made read-only", modelo1,
         [](const PastaTemporaria& p) {
             fs::permissions(p / "ensaio_V01.Fam", fs::perms::owner_read | fs::perms::group_read);
             return true;
         },
         "Erro ao gravar o arquivo ensaio_V01.Fam: o arquivo anterior está protegido contra gravação"},
        {"a folder at the second run's genotypic-value file's name", modelo1,
         [](const PastaTemporaria& p) {
             fs::remove(p / "ensaio_Het_V01.Fam");
             fs::create_directory(p / "ensaio_Het_V01.Fam");
             return true;
         },
         "Erro ao abrir o arquivo ensaio_Het_V01.Fam"},
        {"the second run's genotypic-value file in a folder that takes no file", modelo1,
         [](const PastaTemporaria& p) {
             fs::create_directory(p / "arquivo");
             fs::rename(p / "ensaio_Het_V01.Fam", p / "arquivo" / "ensaio_Het_V01.Fam");
             fs::create_symlink("arquivo/ensaio_Het_V01.Fam", p / "ensaio_Het_V01.Fam");
             if (::geteuid() == 0) return imutavel(p / "arquivo", true);
             fs::permissions(p / "arquivo", fs::perms::owner_read | fs::perms::owner_exec);
             return true;
         },
         "Erro ao gravar o arquivo ensaio_Het_V01.Fam: a pasta não permite gravar",
         [](const PastaTemporaria& p) {
             imutavel(p / "arquivo", false);
             fs::permissions(p / "arquivo", fs::perms::owner_all);
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        PastaTemporaria pasta;
        // Undone whatever the case ends in, so that the folder can go.
        struct Desfazer {
            const Caso& c;
            const PastaTemporaria& p;
            ~Desfazer() { c.desfazer(p); }
        } desfazer{c, pasta};
        c.preparar(pasta);
        const Execucao completa = executarMotor(pasta.caminho(), "Tavoram.dad");
        ASSERT_EQ(completa.status, rt::EXIT_COMPLETED) << completa.erro;
        ASSERT_GT(linhasDeIteracao(completa.saida), 0);
        if (!c.estragar(pasta)) continue;
        const std::map<std::string, std::string> antes = arquivos(pasta);
        const Execucao r = executarMotor(pasta.caminho(), "Tavoram.dad");
        EXPECT_EQ(r.status, rt::EXIT_ERROR);
        EXPECT_TRUE(contem(r.erro, c.mensagem)) << r.erro;
        EXPECT_TRUE(contem(textoDoArquivo(pasta / "ensaio.txt.Err"), c.mensagem));
        EXPECT_EQ(linhasDeIteracao(r.saida), 0) << r.saida;
        EXPECT_EQ(arquivos(pasta), antes);
    }
}

// ---- the second run's names and another data file's outputs -----------------

// The second run of ensaio.txt writes ensaio_Het_V01.Dev, .Efe and .Fam,
// which are the main outputs of any data file whose base is ensaio_Het:
// ensaio_Het with any one extension (the naming rule cuts off the last one)
// or none. So neither run may go while the other data file stands beside
// its own: the second run of ensaio.txt beside ensaio_Het.txt, and the main
// run of ensaio_Het.txt beside ensaio.txt (ensaio.csv, ensaio), whose second
// run's files it would replace. Such a run stops before anything is
// written, naming both files (exit 1, no iteration, every file byte for
// byte). A name of another base (ensaio_Het.2025.txt, ensaio.2025.txt), a
// folder, a data file alone, a run without its second run and a model
// whose outputs bear none of those names complete, writing their own
// outputs and leaving every other file as it was.
TEST(SaidasAntesDoAjuste, TheSecondRunsNamesAndAnotherDataFilesOutputsAreKeptApart) {
    struct AoLado {
        const char* nome;
        bool pasta = false;      // a folder, not a file
        bool analisado = false;  // a trial of its own, analysed with model 1 first
        bool het = false;        // ... with its second run
    };
    struct Caso {
        const char* nome;
        std::vector<AoLado> aoLado;      // laid beside the data file, in this order
        const char* dados;               // the data file run
        int modelo;
        bool het;                        // record 23 of the run
        std::set<std::string> gravadas;  // a run that completes: its outputs, the error file aside
        std::string mensagem = {};       // a run that stops: its message
    };
    const std::set<std::string> ensaioSemSegunda = {"ensaio_V01.Res", "ensaio_V01.Dev", "ensaio_V01.Efe",
                                                    "ensaio_V01.Het", "ensaio_V01.Fam"};
    const std::set<std::string> ensaioHet = {"ensaio_Het_V01.Res", "ensaio_Het_V01.Dev", "ensaio_Het_V01.Efe",
                                             "ensaio_Het_V01.Het", "ensaio_Het_V01.Fam"};
    auto segundaSobre = [](const std::string& outro) {
        return "As saídas da BLUP com variâncias heterogêneas de ensaio.txt (ensaio_Het_V01.Dev, ensaio_Het_V01.Efe, "
               "ensaio_Het_V01.Fam) têm os nomes das saídas do arquivo " + outro +
               ", na mesma pasta, e seriam gravadas sobre elas; renomeie um dos dois arquivos";
    };
    auto principalSobre = [](const std::string& dados, const std::string& outro) {
        return "As saídas de " + dados + " (ensaio_Het_V01.Dev, ensaio_Het_V01.Efe, ensaio_Het_V01.Fam) têm os nomes "
               "das saídas da BLUP com variâncias heterogêneas do arquivo " + outro +
               ", na mesma pasta, e seriam gravadas sobre elas; renomeie um dos dois arquivos";
    };
    const std::vector<Caso> casos = {
        // The second run of ensaio.txt beside another data file's outputs.
        {"second run: another trial's data file", {{"ensaio_Het.txt", false, true}}, "ensaio.txt", 1, true, {},
         segundaSobre("ensaio_Het.txt")},
        {"second run: another extension", {{"ensaio_Het.csv", false, true}}, "ensaio.txt", 1, true, {},
         segundaSobre("ensaio_Het.csv")},
        {"second run: no extension", {{"ensaio_Het", false, true}}, "ensaio.txt", 1, true, {},
         segundaSobre("ensaio_Het")},
        {"second run: another base", {{"ensaio_Het.2025.txt", false, true}}, "ensaio.txt", 1, true,
         kSaidasCompletas},
        {"second run: a folder", {{"ensaio_Het", true}}, "ensaio.txt", 1, true, kSaidasCompletas},
        {"second run: no other file", {}, "ensaio.txt", 1, true, kSaidasCompletas},
        {"second run: not asked for", {{"ensaio_Het.txt", false, true}}, "ensaio.txt", 1, false, ensaioSemSegunda},
        {"second run: a model whose second run writes no file", {{"ensaio_Het.txt", false, true}}, "ensaio.txt", 149,
         true, {"ensaio.Res"}},
        // The main run of ensaio_Het.txt over another data file's second run.
        {"main run: beside the data file whose second run wrote those names", {{"ensaio.txt", false, true, true}},
         "ensaio_Het.txt", 1, false, {}, principalSobre("ensaio_Het.txt", "ensaio.txt")},
        {"main run: another extension", {{"ensaio.csv", false, true, true}}, "ensaio_Het.txt", 1, false, {},
         principalSobre("ensaio_Het.txt", "ensaio.csv")},
        {"main run: a data file of no extension, not analysed yet", {{"ensaio"}}, "ensaio_Het.txt", 1, false, {},
         principalSobre("ensaio_Het.txt", "ensaio")},
        {"main run: its own data file has no extension", {{"ensaio.txt", false, true, true}}, "ensaio_Het", 1, false,
         {}, principalSobre("ensaio_Het", "ensaio.txt")},
        {"main run: with its own second run", {{"ensaio.txt", false, true, true}}, "ensaio_Het.txt", 1, true, {},
         principalSobre("ensaio_Het.txt", "ensaio.txt")},
        {"main run: a base that does not end in _Het", {{"ensaio.txt", false, true, true}}, "ensaio_Het.2025.txt", 1,
         false,
         {"ensaio_Het.2025_V01.Res", "ensaio_Het.2025_V01.Dev", "ensaio_Het.2025_V01.Efe", "ensaio_Het.2025_V01.Het",
          "ensaio_Het.2025_V01.Fam"}},
        {"main run: beside a data file of another base", {{"ensaio.2025.txt", false, true, true}}, "ensaio_Het.txt", 1,
         false, ensaioHet},
        {"main run: a folder named like the data file", {{"ensaio.txt", true}}, "ensaio_Het.txt", 1, false,
         ensaioHet},
        {"main run: alone", {}, "ensaio_Het.txt", 1, false, ensaioHet},
        {"main run: a model whose outputs bear none of those names", {{"ensaio.txt", false, true, true}},
         "ensaio_Het.txt", 149, false, {"ensaio_Het.Res"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        PastaTemporaria pasta;
        for (const AoLado& a : c.aoLado) {
            if (a.pasta) {
                fs::create_directory(pasta / a.nome);
                continue;
            }
            pasta.escrever(a.nome, ensaioModelo1(50.0));
            if (!a.analisado) continue;
            ArquivoParametros p = parametros(1, 'R', a.het);
            p[1] = a.nome;
            p.gravar(pasta / "Tavoram.dad");
            ASSERT_EQ(executarMotor(pasta.caminho(), "Tavoram.dad").status, rt::EXIT_COMPLETED);
        }
        pasta.escrever(c.dados, ensaioModelo1());
        ArquivoParametros p = parametros(c.modelo, 'R', c.het);
        p[1] = c.dados;
        p.gravar(pasta / "Tavoram.dad");
        const std::string erro = std::string(c.dados) + ".Err";
        const std::map<std::string, std::string> antes = arquivos(pasta, erro);
        const Execucao r = executarMotor(pasta.caminho(), "Tavoram.dad");
        if (!c.mensagem.empty()) {
            EXPECT_EQ(r.status, rt::EXIT_ERROR);
            EXPECT_TRUE(contem(r.erro, c.mensagem)) << r.erro;
            EXPECT_TRUE(contem(textoDoArquivo(pasta / erro), c.mensagem));
            EXPECT_EQ(linhasDeIteracao(r.saida), 0);
            EXPECT_EQ(arquivos(pasta, erro), antes);
            continue;
        }
        ASSERT_EQ(r.status, rt::EXIT_COMPLETED) << r.erro;
        std::map<std::string, std::string> depois = arquivos(pasta, erro);
        EXPECT_EQ(nomes(depois), unir(nomes(antes), c.gravadas));
        for (const std::string& nome : c.gravadas) depois.erase(nome);
        std::map<std::string, std::string> outros = antes;
        for (const std::string& nome : c.gravadas) outros.erase(nome);
        EXPECT_EQ(depois, outros);
    }
}

}  // namespace
