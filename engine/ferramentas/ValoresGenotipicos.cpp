#include "ferramentas/ValoresGenotipicos.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <unordered_map>

#include "Constantes.h"
#include "dados/EntradaDados.h"
#include "dados/Familias.h"
#include "Parametros.h"
#include "runtime/Formato.h"
#include "runtime/Leitura.h"
#include "runtime/SaidasProvisorias.h"
#include "runtime/Unidades.h"

namespace valoresGenotipicos {

std::string nomeArquivo(const std::string& ARQNOME, int nn) {
    return rt::format("(A,A,I2.2,A)", {PARAMETROS::nomeBase(ARQNOME), "_V", nn, ".Fam"});
}

std::vector<LinhaGenotipo> lerArquivo(const std::string& nome) {
    std::vector<LinhaGenotipo> linhas;
    ENTRADADADOS::arquivoAbrir(nome, ARQRES);
    std::string registro;
    while (rt::readRecord(ARQRES, registro)) {
        const rt::Codigo codigo = rt::codigo(rt::fieldAt(registro, 1, rt::CODIGOTAMANHO));
        if (codigo == rt::codigoBranco()) break;  // the blank line before the ranking table
        const long linha = rt::lineNumber(ARQRES);
        const std::string campo = rt::fieldAt(registro, 17, 10);
        const std::optional<double> valor = rt::readF(campo, 4);
        if (!valor || !std::isfinite(*valor)) {
            rt::closeUnit(ARQRES);
            ENTRADADADOS::erroEntrada(nome, linha, "valor genotípico ilegível (colunas 17 a 26: \"" + campo + "\")");
        }
        linhas.push_back({codigo, *valor, linha});
    }
    rt::closeUnit(ARQRES);
    return linhas;
}

namespace {
// A trait of the trial whose file is missing (its run failed, was never made
// or its file was removed), whatever its position: before, between or after
// the traits found, up to the trial's number of traits. The analysis goes
// on with the traits whose files exist, and the report and the error file
// name the missing file, so an analysis is never built on fewer traits
// unseen.
void faltantesAvisar(const std::string& ARQNOME, const std::vector<int>& VARIAVEL, int variaveis) {
    if (VARIAVEL.empty()) return;
    std::string presentes;
    for (int nn : VARIAVEL) presentes += (presentes.empty() ? "" : ", ") + std::to_string(nn);
    const int ultima = std::max(VARIAVEL.back(), std::min(variaveis, MAXVARIAVEIS));
    bool primeira = true;
    for (int nn = 1; nn <= ultima; ++nn) {
        if (std::find(VARIAVEL.begin(), VARIAVEL.end(), nn) != VARIAVEL.end()) continue;
        const std::string linha = rt::format("(A,I0,A,A,A,A)", {"Aviso: variável ", nn, " sem arquivo de valores genotípicos (",
                                                               nomeArquivo(ARQNOME, nn),
                                                               " não encontrado); a análise usa as variáveis ", presentes});
        if (rt::unitIsOpen(CONSTANTES::UNIDADEERRO)) rt::write(CONSTANTES::UNIDADEERRO, "(A)", {linha});
        if (rt::unitIsOpen(CONSTANTES::ARQREL)) {
            if (primeira) rt::write(CONSTANTES::ARQREL, "(A)", {""});
            rt::write(CONSTANTES::ARQREL, "(A)", {linha});
        }
        primeira = false;
    }
}
}  // namespace

Tabela ler(const std::string& ARQNOME, int variaveis) {
    Tabela t;

    // Every file that exists, in ascending trait number, read whole.
    std::vector<std::vector<LinhaGenotipo>> lidos;
    for (int nn = 1; nn <= MAXVARIAVEIS; ++nn) {
        const std::string nome = nomeArquivo(ARQNOME, nn);
        std::error_code ec;
        if (!std::filesystem::exists(rt::caminhoDeLeitura(nome), ec)) continue;
        t.VARIAVEL.push_back(nn);
        t.arquivos.push_back(nome);
        lidos.push_back(lerArquivo(nome));
    }
    const std::size_t n = t.VARIAVEL.size();
    faltantesAvisar(ARQNOME, t.VARIAVEL, variaveis);

    // Every distinct code in order of first appearance, with its value in
    // each file (the later line of a code repeated in one file wins).
    std::vector<rt::Codigo> codigos;
    std::vector<std::vector<double>> valores;  // [code][variable]
    std::vector<std::vector<char>> presente;   // [code][variable]
    std::unordered_map<rt::Codigo, std::size_t> indice;
    for (std::size_t k = 0; k < n; ++k) {
        for (const LinhaGenotipo& l : lidos[k]) {
            auto [it, novo] = indice.try_emplace(l.codigo, codigos.size());
            if (novo) {
                codigos.push_back(l.codigo);
                valores.emplace_back(n, 0.0);
                presente.emplace_back(n, 0);
            }
            valores[it->second][k] = l.valor;
            presente[it->second][k] = 1;
        }
    }
    t.distintos = static_cast<int>(codigos.size());

    // A genotype missing from some file is left out of the whole table, and
    // the error file says from which files it is missing.
    const int erro = CONSTANTES::UNIDADEERRO;
    for (std::size_t g = 0; g < codigos.size(); ++g) {
        bool completo = true;
        for (std::size_t k = 0; k < n; ++k) {
            if (presente[g][k]) continue;
            completo = false;
            if (rt::unitIsOpen(erro))
                rt::write(erro, "(A,A,A,A,A)",
                          {"Genótipo ", rt::semBrancosFinais(codigos[g]), " ausente do arquivo ", t.arquivos[k],
                           ": deixado fora da análise"});
        }
        if (!completo) continue;
        t.codigos.push_back(codigos[g]);
        t.valores.insert(t.valores.end(), valores[g].begin(), valores[g].end());
    }
    return t;
}

void registrar(const Tabela& tabela) {
    CONSTANTES::zerarContagens(CONSTANTES::contagem::familias);
    for (const rt::Codigo& c : tabela.codigos) FAMILIAS::FAMILIAADICIONAR(c);
}

}  // namespace valoresGenotipicos
