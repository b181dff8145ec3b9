// The engine's layers. From the top: the run control (Tavoram_W, main and
// the heterogeneous-variance run BlupHet), the catalogue of models
// (Despacho), the models' reports (models/), the report frames
// (relatorio/), the second-stage tools (ferramentas/), the solution
// (solucao/), the data (dados/), the parameters and the run-wide constants
// (Parametros, Constantes), the runtime (runtime/). A source includes headers
// of its own layer and of the layers below it, never of a layer above: what a
// lower layer needs of a higher one it receives as an argument or finds in
// the run-wide values below it. The check reads the quoted includes of every
// source under engine/, as the compiler finds them: beside the source first,
// then from engine/.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "Apoio.h"

namespace {

namespace fs = std::filesystem;

// Top to bottom. A folder of engine/ is one layer; each file at the top of
// engine/ is named in the layer it belongs to.
struct Camada {
    const char* nome;
    std::vector<std::string> pastas;    // folders of engine/ ("models")
    std::vector<std::string> arquivos;  // files at the top of engine/, by name without extension
};
const std::vector<Camada>& camadas() {
    static const std::vector<Camada> lista = {
        {"run control", {}, {"Tavoram_W", "main", "BlupHet"}},
        {"catalogue", {}, {"Despacho"}},
        {"models", {"models"}, {}},
        {"frames", {"relatorio"}, {}},
        {"tools", {"ferramentas"}, {}},
        {"solution", {"solucao"}, {}},
        {"data", {"dados"}, {}},
        {"parameters", {}, {"Parametros", "Constantes"}},
        {"runtime", {"runtime"}, {}},
    };
    return lista;
}

// The layer of a file (its path relative to engine/), 0 at the top; nothing
// for a folder, or a file at the top of engine/, that no layer names.
std::optional<std::size_t> camadaDe(const fs::path& relativo) {
    const auto& lista = camadas();
    auto parte = relativo.begin();
    if (std::next(parte) == relativo.end()) {  // a file at the top of engine/
        const std::string nome = relativo.stem().string();
        for (std::size_t k = 0; k < lista.size(); ++k)
            for (const std::string& a : lista[k].arquivos)
                if (a == nome) return k;
        return std::nullopt;
    }
    for (std::size_t k = 0; k < lista.size(); ++k)
        for (const std::string& p : lista[k].pastas)
            if (p == parte->string()) return k;
    return std::nullopt;
}

bool fonte(const fs::path& p) {
    const std::string e = p.extension().string();
    return e == ".h" || e == ".hpp" || e == ".cpp" || e == ".cc" || e == ".inc";
}

// Every include of a source under `raiz` that runs up the layers, one line
// each; and every source that no layer holds, and every quoted
// include that names no file of the tree (it cannot be placed, so it cannot
// be checked).
std::vector<std::string> violacoes(const fs::path& raiz) {
    static const std::regex inclusao(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<std::string> achadas;
    std::vector<fs::path> fontes;
    for (const auto& e : fs::recursive_directory_iterator(raiz))
        if (e.is_regular_file() && fonte(e.path())) fontes.push_back(e.path());
    std::sort(fontes.begin(), fontes.end());
    const auto& lista = camadas();
    for (const fs::path& arquivo : fontes) {
        const fs::path relativo = arquivo.lexically_relative(raiz);
        const std::optional<std::size_t> camada = camadaDe(relativo);
        if (!camada) {
            achadas.push_back(relativo.generic_string() +
                              (std::next(relativo.begin()) == relativo.end() ? ": no layer names this file"
                                                                              : ": its folder is in no layer"));
            continue;
        }
        std::ifstream entrada(arquivo);
        std::string linha;
        for (int n = 1; std::getline(entrada, linha); ++n) {
            std::smatch m;
            if (!std::regex_search(linha, m, inclusao)) continue;
            const std::string incluido = m[1].str();
            const std::string onde = relativo.generic_string() + ":" + std::to_string(n);
            fs::path alvo = (arquivo.parent_path() / incluido).lexically_normal();
            if (!fs::exists(alvo)) alvo = (raiz / incluido).lexically_normal();
            if (!fs::exists(alvo)) {
                achadas.push_back(onde + ": \"" + incluido + "\" is no file of the engine");
                continue;
            }
            const std::optional<std::size_t> destino = camadaDe(alvo.lexically_relative(raiz));
            if (!destino) {
                achadas.push_back(onde + ": \"" + incluido + "\" lies in no layer");
            } else if (*destino < *camada) {
                achadas.push_back(onde + " (" + lista[*camada].nome + ") includes \"" + incluido + "\" (" +
                                  lista[*destino].nome + ")");
            }
        }
    }
    return achadas;
}

std::string juntar(const std::vector<std::string>& linhas) {
    std::string texto;
    for (const std::string& l : linhas) texto += "\n  " + l;
    return texto;
}

// A small tree of every kind of include the check must tell apart.
TEST(Camadas, TellsIncludesThatRunUpFromThoseThatRunDown) {
    apoio::PastaTemporaria pasta;
    const fs::path raiz = pasta.caminho();
    for (const char* p : {"runtime", "dados", "ferramentas", "relatorio", "models", "extra"})
        fs::create_directories(raiz / p);
    auto escrever = [&](const std::string& nome, const std::string& texto) { apoio::escreverArquivo(raiz / nome, texto); };
    escrever("runtime/Vetor.h", "#pragma once\n");
    escrever("Constantes.h", "#pragma once\n#include \"runtime/Vetor.h\"\n");
    escrever("Parametros.h", "#include \"Constantes.h\"\n#include \"Despacho.h\"\n");
    escrever("Despacho.h", "#include \"Parametros.h\"\n#include \"models/M.h\"\n#include \"Tavoram_W.h\"\n");
    escrever("Tavoram_W.h", "#include \"Despacho.h\"\n#include \"Constantes.h\"\n");
    escrever("main.cpp", "#include \"Tavoram_W.h\"\n");
    escrever("Solto.h", "#pragma once\n");
    escrever("dados/Dados.h", "#include \"Parametros.h\"\n");
    escrever("dados/Dados.cpp", "#include \"Dados.h\"\n  #  include \"Despacho.h\"\n#include <vector>\n");
    escrever("ferramentas/F.cpp", "// #include \"relatorio/R.h\" (a comment)\n#include \"relatorio/R.h\"\n");
    escrever("relatorio/R.h", "#include \"ferramentas/F.h\"\n#include \"dados/Dados.h\"\n");
    escrever("ferramentas/F.h", "#include \"Falta.h\"\n");
    escrever("models/M.h", "#include \"relatorio/R.h\"\n#include \"extra/X.h\"\n");
    escrever("extra/X.h", "#pragma once\n");
    // By hand: the parameters and the data reach the catalogue, the catalogue
    // reaches the run control (both files at the top of engine/), a tool
    // reaches a frame, and what cannot be placed is named (a file at the top
    // that no layer names among them). Not named: the includes that run down
    // (the run control's of the catalogue, a frame's of a tool) or stay in
    // their layer, found beside the source or from the top, and the one in a
    // comment.
    EXPECT_EQ(violacoes(raiz),
              (std::vector<std::string>{
                  "Despacho.h:3 (catalogue) includes \"Tavoram_W.h\" (run control)",
                  "Parametros.h:2 (parameters) includes \"Despacho.h\" (catalogue)",
                  "Solto.h: no layer names this file",
                  "dados/Dados.cpp:2 (data) includes \"Despacho.h\" (catalogue)",
                  "extra/X.h: its folder is in no layer",
                  "ferramentas/F.cpp:2 (tools) includes \"relatorio/R.h\" (frames)",
                  "ferramentas/F.h:1: \"Falta.h\" is no file of the engine",
                  "models/M.h:2: \"extra/X.h\" lies in no layer",
              }));
}

// The engine itself: every include runs down the layers.
TEST(Camadas, NoIncludeRunsUpTheLayers) {
    const std::vector<std::string> achadas = violacoes(fs::path(TAVORAM_SOURCE_DIR) / "engine");
    EXPECT_TRUE(achadas.empty()) << "includes that run up the layers (move the code to its layer, or hand the lower "
                                    "layer what it needs as an argument):"
                                 << juntar(achadas);
}

}  // namespace
