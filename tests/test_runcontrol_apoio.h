#pragma once
// Shared helpers of the run-control tests: a parameter file that can be
// changed record by record, a scratch folder, and a run of the engine.
#include <sys/wait.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace runcontrol {

namespace fs = std::filesystem;

// A valid 26-record parameter file for model 149 on "dados.txt"; tests
// change single records.
struct ArquivoParametros {
    std::array<std::string, 26> registros{
        "dados.txt",  // 1: data file
        "149",        // 2: model
        "N",          // 3: zeros are not data
        "R",          // 4: REML
        "  3",        // 5: trait columns
        "  1",        // 6: analysed trait
        "0.4",        // 7: h2
        "0.1",        // 8: c2
        "0",          // 9
        "0",          // 10
        "0",          // 11
        "0",          // 12
        "0",          // 13: selfing rate
        "0",          // 14
        "0",          // 15
        "D  1.00E-0005",  // 16: criterion and tolerance as the front end writes them
        "0",          // 17
        "0",          // 18
        "0",          // 19
        "0",          // 20
        "0",          // 21
        " ",          // 22: no pedigree
        "N",          // 23: no heterogeneous-variance run
        "0.5",        // 24: acceleration
        "0",          // 25
        "0",          // 26
    };
    int nRegistros = 26;
    std::string fimLinha = "\n";

    std::string& operator[](int registro) { return registros.at(static_cast<std::size_t>(registro - 1)); }

    void gravar(const fs::path& caminho) const {
        std::ofstream f(caminho, std::ios::binary);
        for (int i = 0; i < nRegistros; ++i) f << registros[static_cast<std::size_t>(i)] << fimLinha;
    }
};

// A fresh folder under the system's temporary directory, removed at the end.
class PastaTemporaria {
public:
    PastaTemporaria() {
        std::string modelo = (fs::temp_directory_path() / "tavoram_rc_XXXXXX").string();
        std::vector<char> nome(modelo.begin(), modelo.end());
        nome.push_back('\0');
        caminho_ = fs::path(mkdtemp(nome.data()));
    }
    ~PastaTemporaria() {
        std::error_code ec;
        fs::remove_all(caminho_, ec);
    }
    PastaTemporaria(const PastaTemporaria&) = delete;
    PastaTemporaria& operator=(const PastaTemporaria&) = delete;
    const fs::path& caminho() const { return caminho_; }
    fs::path operator/(const std::string& nome) const { return caminho_ / nome; }

    // Every file below the folder, as paths relative to it.
    std::set<std::string> arquivos() const {
        std::set<std::string> r;
        for (const auto& e : fs::recursive_directory_iterator(caminho_)) {
            if (e.is_regular_file()) r.insert(fs::relative(e.path(), caminho_).string());
        }
        return r;
    }

private:
    fs::path caminho_;
};

inline std::string lerTexto(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

inline std::vector<std::string> lerLinhas(const fs::path& p) {
    std::vector<std::string> linhas;
    std::ifstream f(p, std::ios::binary);
    std::string linha;
    while (std::getline(f, linha)) linhas.push_back(linha);
    return linhas;
}

struct Execucao {
    int status = -1;
    std::string saida, erro;  // standard output and standard error
};

// Runs the engine in `pasta` with the given argument (none when empty);
// standard output and error go to files outside the folder.
inline Execucao executarMotor(const fs::path& pasta, const std::string& argumento = "") {
    fs::path saida = pasta.parent_path() / (pasta.filename().string() + ".stdout");
    fs::path erro = pasta.parent_path() / (pasta.filename().string() + ".stderr");
    std::string comando = "cd '" + pasta.string() + "' && '" + std::string(TAVORAM_ENGINE_EXE) + "'";
    if (!argumento.empty()) comando += " '" + argumento + "'";
    comando += " </dev/null >'" + saida.string() + "' 2>'" + erro.string() + "'";
    int bruto = std::system(comando.c_str());
    Execucao r;
    r.status = WIFEXITED(bruto) ? WEXITSTATUS(bruto) : -1;
    r.saida = lerTexto(saida);
    r.erro = lerTexto(erro);
    fs::remove(saida);
    fs::remove(erro);
    return r;
}

}  // namespace runcontrol
