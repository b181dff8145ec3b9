#pragma once
// The helpers every engine test shares (one of each; an area's own fixtures
// build on these):
//   PastaTemporaria   a fresh folder of the test's own, removed when it goes;
//   textoDoArquivo    a file's bytes; linhasDoArquivo: its lines, line ends cut;
//   escreverArquivo   bytes written to a file as given;
//   reiniciarTudo     every module back to its start-of-process state;
//   TesteLimpo        a fixture that does so before and after each test;
//   executarMotor     the engine executable run in a folder, its answers given:
//                     exit status and console;
//   acharLinha, acharRotulo, linhaDoRotulo, valorDoRotulo, linhasDaTabela
//                     report lines found by their text or by their label (the
//                     text before the value), never by their position, so that
//                     a frame that gains a line breaks no test of another line;
//   campos            the blank-separated fields of a table row;
//   paradaDeVinculo   a tie's stop, judged by what it names rather than by its
//                     wording: the line and the quoted codes.
// A test checks a line by its position only where the position is the point
// (the order of a report's sections, a frame's own layout).
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <map>
#include <string>
#include <vector>

#include "Tavoram_W.h"
#include "runtime/Unidades.h"

namespace apoio {

namespace fs = std::filesystem;

// The error-file line of every report's warning that a value under `onde` (a
// line's name, "h2a", or a table's title) is not a finite number.
inline std::string avisoNaoFinito(std::string_view onde) {
    return "Aviso: valor que não é um número finito em \"" + std::string(onde) + "\"";
}

// Writes `bytes`, exactly as given, to the file `p` (replacing it).
inline void escreverArquivo(const fs::path& p, const std::string& bytes) {
    std::ofstream f(p, std::ios::binary);
    f << bytes;
}

// ---- temporary folder ----------------------------------------------------------

// A fresh folder under the system's temporary directory, named after the
// running test (and made unique, so two runs at once never share it),
// removed with everything in it when the object goes.
class PastaTemporaria {
public:
    PastaTemporaria() {
        std::string nome = "tavoram_";
        if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
            nome += std::string(info->test_suite_name()) + "_" + info->name() + "_";
        for (char& c : nome)
            if (c == '/') c = '_';
        if (nome.size() > 120) nome.resize(120);
        std::string modelo = (fs::temp_directory_path() / (nome + "XXXXXX")).string();
        if (mkdtemp(modelo.data()) == nullptr) ADD_FAILURE() << "no temporary folder " << modelo;
        caminho_ = modelo;
    }
    ~PastaTemporaria() {
        std::error_code ec;
        fs::remove_all(caminho_, ec);
    }
    PastaTemporaria(const PastaTemporaria&) = delete;
    PastaTemporaria& operator=(const PastaTemporaria&) = delete;

    const fs::path& caminho() const { return caminho_; }
    fs::path operator/(const std::string& nome) const { return caminho_ / nome; }

    // Writes `bytes`, exactly as given, to a file of the folder; its path.
    fs::path escrever(const std::string& nome, const std::string& bytes) const {
        const fs::path p = caminho_ / nome;
        escreverArquivo(p, bytes);
        return p;
    }

    // Every file below the folder, as paths relative to it.
    std::set<std::string> arquivos() const {
        std::set<std::string> r;
        for (const auto& e : fs::recursive_directory_iterator(caminho_))
            if (e.is_regular_file()) r.insert(fs::relative(e.path(), caminho_).string());
        return r;
    }

private:
    fs::path caminho_;
};

// ---- line reader -----------------------------------------------------------------

// A file's bytes as they stand ("" when it cannot be read).
inline std::string textoDoArquivo(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// A file's lines, each without its line feed (a carriage return stays).
inline std::vector<std::string> linhasDoArquivo(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::vector<std::string> linhas;
    for (std::string l; std::getline(f, l);) linhas.push_back(l);
    return linhas;
}

// ---- reset-everything ------------------------------------------------------------

// Every module the engine keeps for a run back to its start-of-process state,
// file units closed.
inline void reiniciarTudo() { TAVORAM::resetTudo(); }

// A test that starts and ends on a fresh process's state, console included
// (the test's own console streams are gone by the time it ends).
class TesteLimpo : public ::testing::Test {
protected:
    void SetUp() override { reiniciarTudo(); }
    void TearDown() override {
        rt::setConsole(nullptr, nullptr);
        reiniciarTudo();
    }
};

// ---- the stop of a tie ------------------------------------------------------------

// Whether `mensagem` is the stop of a tie broken on line `linha` of a data
// file: it names that line ("linha N:") and quotes the level's code and every
// owner code given ("F01r1", "B1F03", ...), in whatever words and order the
// message puts them.
inline ::testing::AssertionResult paradaDeVinculo(const std::string& mensagem, long linha, const std::string& codigo,
                                                  const std::vector<std::string>& donos = {}) {
    if (mensagem.find("linha " + std::to_string(linha) + ":") == std::string::npos)
        return ::testing::AssertionFailure() << "no \"linha " << linha << ":\" in: " << mensagem;
    std::vector<std::string> codigos{codigo};
    codigos.insert(codigos.end(), donos.begin(), donos.end());
    for (const std::string& c : codigos)
        if (mensagem.find("\"" + c + "\"") == std::string::npos)
            return ::testing::AssertionFailure() << "no \"" << c << "\" quoted in: " << mensagem;
    return ::testing::AssertionSuccess();
}

// ---- running the engine ----------------------------------------------------------

struct Execucao {
    int status = -1;
    std::string saida, erro;  // standard output and standard error
};

// Runs the engine executable in `pasta` with the given argument (none when
// empty) and `entrada` as its whole standard input (the answers to its
// questions; none by default); standard input, output and error are files
// beside the folder, so the folder holds only what the engine wrote.
// `antes`: a program that runs the engine's command line (strace, timeout).
inline Execucao executarMotor(const fs::path& pasta, const std::string& argumento = "",
                              const std::string& entrada = "", const std::string& antes = "") {
    const fs::path base = pasta.parent_path() / pasta.filename();
    const fs::path stdinArq = base.string() + ".stdin", saida = base.string() + ".stdout",
                   erro = base.string() + ".stderr";
    escreverArquivo(stdinArq, entrada);
    std::string comando = "cd '" + pasta.string() + "' && " + (antes.empty() ? "" : antes + " ") + "'" +
                          std::string(TAVORAM_ENGINE_EXE) + "'";
    if (!argumento.empty()) comando += " '" + argumento + "'";
    comando += " <'" + stdinArq.string() + "' >'" + saida.string() + "' 2>'" + erro.string() + "'";
    const int bruto = std::system(comando.c_str());
    Execucao r;
    r.status = WIFEXITED(bruto) ? WEXITSTATUS(bruto) : -1;
    r.saida = textoDoArquivo(saida);
    r.erro = textoDoArquivo(erro);
    for (const fs::path& p : {stdinArq, saida, erro}) fs::remove(p);
    return r;
}

// ---- report lines by their text or label -------------------------------------------

// Index of the first line from `desde` on equal to `texto`; -1 when none.
inline int acharLinha(const std::vector<std::string>& linhas, const std::string& texto, int desde = 0) {
    for (int k = desde < 0 ? 0 : desde; k < static_cast<int>(linhas.size()); ++k)
        if (linhas[k] == texto) return k;
    return -1;
}

// Index of the first line from `desde` on that begins with `rotulo`; -1 when none.
inline int acharRotulo(const std::vector<std::string>& linhas, const std::string& rotulo, int desde = 0) {
    for (int k = desde < 0 ? 0 : desde; k < static_cast<int>(linhas.size()); ++k)
        if (linhas[k].compare(0, rotulo.size(), rotulo) == 0) return k;
    return -1;
}

// The first line from `desde` on that begins with `rotulo`; when none, a
// failure of the test and "".
inline std::string linhaDoRotulo(const std::vector<std::string>& linhas, const std::string& rotulo, int desde = 0) {
    const int k = acharRotulo(linhas, rotulo, desde);
    if (k < 0) {
        ADD_FAILURE() << "no line labelled \"" << rotulo << "\"";
        return "";
    }
    return linhas[k];
}

// The number written after the label on the first line from `desde` on that
// begins with it (blanks before it skipped, anything after it ignored); NaN
// when no line has the label or no number follows it.
inline double valorDoRotulo(const std::vector<std::string>& linhas, const std::string& rotulo, int desde = 0) {
    const int k = acharRotulo(linhas, rotulo, desde);
    if (k < 0) return std::nan("");
    try {
        return std::stod(linhas[k].substr(rotulo.size()));
    } catch (const std::exception&) {
        return std::nan("");
    }
}

// The rows of a report table: after the first line from `desde` on that
// begins with the table's title, the blank lines (empty or all blanks), its
// column heading and the blank lines after it are passed over; the rows run
// to the next blank line. None when no line begins with the title.
inline std::vector<std::string> linhasDaTabela(const std::vector<std::string>& linhas, const std::string& titulo,
                                               int desde = 0) {
    auto emBranco = [](const std::string& l) { return l.find_first_not_of(' ') == std::string::npos; };
    std::vector<std::string> r;
    int k = acharRotulo(linhas, titulo, desde);
    if (k < 0) return r;
    const int n = static_cast<int>(linhas.size());
    for (++k; k < n && emBranco(linhas[k]); ++k) {
    }
    for (++k; k < n && emBranco(linhas[k]); ++k) {
    }
    for (; k < n && !emBranco(linhas[k]); ++k) r.push_back(linhas[k]);
    return r;
}

// The fields of a line: its runs of characters between blanks.
inline std::vector<std::string> campos(const std::string& linha) {
    std::istringstream in(linha);
    std::vector<std::string> c;
    for (std::string s; in >> s;) c.push_back(s);
    return c;
}

// Expected effective size of the rows ranked so far, from their counts per
// family: Ne = 4 N / (k + 3 + s2/k), k the mean and s2 the variance (n - 1
// divisor) of the counts of the families represented.
inline double tamanhoEfetivo(const std::map<std::string, int>& porFamilia) {
    double N = 0;
    for (const auto& par : porFamilia) N += par.second;
    const double M = static_cast<double>(porFamilia.size()), k = N / M;
    double s2 = 0;
    for (const auto& par : porFamilia) s2 += (par.second - k) * (par.second - k);
    return M == 1 ? 4 * N / (k + 3) : 4 * N / (k + 3 + s2 / (M - 1) / k);
}

}  // namespace apoio
