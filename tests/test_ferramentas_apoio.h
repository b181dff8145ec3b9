#pragma once
// Helpers of the second-stage tools' tests, on top of the shared ones of
// Apoio.h: the parameter file of a tool, its run with the answers to its
// questions, genotypic-value files written by hand, and the numbers of a
// report's rows and matrices.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "Apoio.h"
#include "test_runcontrol_apoio.h"

namespace ferramentasTeste {

namespace fs = std::filesystem;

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
inline apoio::Execucao executar(const fs::path& pasta, const std::string& respostas = "") {
    return apoio::executarMotor(pasta, "Tavoram.dad", respostas);
}

// A tool's run in a fresh folder: its input file `arquivo` holding
// `conteudo`, record 3 `registro3`, the answers piped; the report
// <base>.Res and the error file read back.
struct Resultado {
    apoio::Execucao execucao;
    std::vector<std::string> relatorio;
    std::string erros;
};
inline Resultado rodarFerramenta(int modelo, const std::string& arquivo, const std::string& conteudo,
                                 const std::string& respostas = "", const std::string& registro3 = "N") {
    apoio::PastaTemporaria pasta;
    pasta.escrever(arquivo, conteudo);
    parametros(pasta.caminho(), modelo, arquivo, registro3);
    Resultado r;
    r.execucao = executar(pasta.caminho(), respostas);
    r.relatorio = apoio::linhasDoArquivo(pasta / (arquivo.substr(0, arquivo.find('.')) + ".Res"));
    r.erros = apoio::textoDoArquivo(pasta / (arquivo + ".Err"));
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

// A square matrix printed under `titulo`: each row a 10-character label and
// one 10-character cell per column.
inline std::vector<std::vector<double>> matriz(const std::vector<std::string>& linhas, const std::string& titulo) {
    std::vector<std::vector<double>> m;
    for (const std::string& l : apoio::linhasDaTabela(linhas, titulo)) m.push_back(campos(l, 10));
    return m;
}

}  // namespace ferramentasTeste
