#pragma once
// Helpers of the second-stage tools' tests: an engine run whose console is
// fed from a text of answers, the parameter file of a tool, and the report's
// lines and numbers found by their labels and titles.
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "test_runcontrol_apoio.h"

namespace ferramentasTeste {

namespace fs = std::filesystem;

inline void gravar(const fs::path& caminho, const std::string& texto) {
    std::ofstream f(caminho, std::ios::binary);
    f << texto;
}

// Tavoram.dad in `pasta` for model `modelo` on the data file `dados`, with
// record 3 (zeros as data, or the index type of the selection index).
inline void parametros(const fs::path& pasta, int modelo, const std::string& dados, const std::string& registro3 = "N") {
    runcontrol::ArquivoParametros par;
    par[1] = dados;
    par[2] = std::to_string(modelo);
    par[3] = registro3;
    par.gravar(pasta / "Tavoram.dad");
}

// Runs the engine in `pasta` on Tavoram.dad with `respostas` as its whole
// standard input.
inline runcontrol::Execucao executar(const fs::path& pasta, const std::string& respostas = "") {
    const fs::path entrada = pasta.parent_path() / (pasta.filename().string() + ".stdin");
    const fs::path saida = pasta.parent_path() / (pasta.filename().string() + ".stdout");
    const fs::path erro = pasta.parent_path() / (pasta.filename().string() + ".stderr");
    gravar(entrada, respostas);
    const std::string comando = "cd '" + pasta.string() + "' && '" + std::string(TAVORAM_ENGINE_EXE) +
                                "' Tavoram.dad <'" + entrada.string() + "' >'" + saida.string() + "' 2>'" +
                                erro.string() + "'";
    const int bruto = std::system(comando.c_str());
    runcontrol::Execucao r;
    r.status = WIFEXITED(bruto) ? WEXITSTATUS(bruto) : -1;
    r.saida = runcontrol::lerTexto(saida);
    r.erro = runcontrol::lerTexto(erro);
    fs::remove(entrada);
    fs::remove(saida);
    fs::remove(erro);
    return r;
}

// A tool's run in a fresh folder: its input file `arquivo` holding
// `conteudo`, record 3 `registro3`, the answers piped; the report
// <base>.Res and the error file read back.
struct Resultado {
    runcontrol::Execucao execucao;
    std::vector<std::string> relatorio;
    std::string erros;
};
inline Resultado rodarFerramenta(int modelo, const std::string& arquivo, const std::string& conteudo,
                                 const std::string& respostas = "", const std::string& registro3 = "N") {
    runcontrol::PastaTemporaria pasta;
    gravar(pasta / arquivo, conteudo);
    parametros(pasta.caminho(), modelo, arquivo, registro3);
    Resultado r;
    r.execucao = executar(pasta.caminho(), respostas);
    r.relatorio = runcontrol::lerLinhas(pasta / (arquivo.substr(0, arquivo.find('.')) + ".Res"));
    r.erros = runcontrol::lerTexto(pasta / (arquivo + ".Err"));
    return r;
}

// A genotypic-value file as the run control writes it: the value lines
// (A,TR1,F10.4), code in 15 columns, then two lines holding one blank and
// the head of a ranking table (never read back).
inline std::string arquivoFam(const std::vector<std::pair<std::string, double>>& linhas) {
    std::string t;
    char b[64];
    for (const auto& [codigo, valor] : linhas) {
        std::snprintf(b, sizeof b, "%-15s %10.4f\n", codigo.c_str(), valor);
        t += b;
    }
    return t + " \n \n  Ordem Genotipo         VG  Acuracia    LIIC      LSIC Med Fenot \n";
}
inline std::string arquivoFam(const std::vector<std::string>& codigos, const std::vector<double>& valores) {
    std::vector<std::pair<std::string, double>> linhas;
    for (std::size_t g = 0; g < codigos.size(); ++g) linhas.push_back({codigos[g], valores.at(g)});
    return arquivoFam(linhas);
}

// Index of the first line from `desde` that begins with `inicio`, -1 when none.
inline int acharLinha(const std::vector<std::string>& linhas, const std::string& inicio, int desde = 0) {
    for (int k = desde < 0 ? 0 : desde; k < static_cast<int>(linhas.size()); ++k)
        if (linhas[static_cast<std::size_t>(k)].rfind(inicio, 0) == 0) return k;
    return -1;
}

// The fields of `largura` characters after the first `pular` characters of
// a line, read as numbers (NaN, Infinity and a field of asterisks, taken as
// NaN, included); trailing blanks end the fields.
inline std::vector<double> campos(const std::string& linha, int pular, int largura = 10) {
    std::vector<double> r;
    const std::size_t fim = linha.find_last_not_of(' ');
    if (fim == std::string::npos) return r;
    for (std::size_t k = static_cast<std::size_t>(pular); k <= fim; k += static_cast<std::size_t>(largura)) {
        const std::string campo = linha.substr(k, static_cast<std::size_t>(largura));
        r.push_back(campo.find('*') != std::string::npos ? std::nan("") : std::stod(campo));
    }
    return r;
}

// The value after the label of a value line, NaN when no line has it.
inline double valorApos(const std::vector<std::string>& linhas, const std::string& rotulo, int largura = 15) {
    const int k = acharLinha(linhas, rotulo);
    if (k < 0) return std::nan("");
    return std::stod(linhas[static_cast<std::size_t>(k)].substr(rotulo.size(), static_cast<std::size_t>(largura)));
}

// The rows of the table under a title: the non-empty lines after the
// title's column heading (empty lines around the heading passed over), up
// to the next empty line.
inline std::vector<std::string> linhasDaTabela(const std::vector<std::string>& linhas, const std::string& titulo,
                                               int desde = 0) {
    std::vector<std::string> r;
    int k = acharLinha(linhas, titulo, desde);
    if (k < 0) return r;
    const int n = static_cast<int>(linhas.size());
    for (++k; k < n && linhas[static_cast<std::size_t>(k)].find_first_not_of(' ') == std::string::npos; ++k) {
    }
    for (++k; k < n && linhas[static_cast<std::size_t>(k)].find_first_not_of(' ') == std::string::npos; ++k) {
    }
    for (; k < n && linhas[static_cast<std::size_t>(k)].find_first_not_of(' ') != std::string::npos; ++k)
        r.push_back(linhas[static_cast<std::size_t>(k)]);
    return r;
}

// A square matrix printed under `titulo`: each row a 10-character label and
// one 10-character cell per column.
inline std::vector<std::vector<double>> matriz(const std::vector<std::string>& linhas, const std::string& titulo) {
    std::vector<std::vector<double>> m;
    for (const std::string& l : linhasDaTabela(linhas, titulo)) m.push_back(campos(l, 10));
    return m;
}

}  // namespace ferramentasTeste
