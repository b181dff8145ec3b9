// Model 184: the individual model on the complete relationship matrix,
// whose output is the relationship matrix of the pedigree and its inverse.
#include "models/Solucao184.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "Constantes.h"
#include "runtime/Formato.h"
#include "runtime/Parada.h"
#include "runtime/Unidades.h"
#include "solucao/Fatoracao.h"
#include "solucao/Solucao.h"

namespace SOLUCAO184 {

namespace {

constexpr int CANALMATRIZ = 9731;

// <base without trailing blanks><sufixo>, held in 255 characters.
std::string ARQUIV(const std::string& base, const char* sufixo) {
    std::string nome = base.substr(0, base.find_last_not_of(' ') + 1) + sufixo;
    if (nome.size() > 255) nome.resize(255);
    return nome;
}

// One file: two empty lines and the title, then line i = i and column i of
// the n x n matrix `m` (stored by columns).
void matrizEscrever(const std::string& nome, const char* titulo, int n, const std::vector<double>& m) {
    rt::openUnitOrStop(CANALMATRIZ, nome, rt::Abertura::Replace);
    rt::write(CANALMATRIZ, "(/,/,A)", {titulo});
    std::vector<rt::Item> itens;
    itens.reserve(static_cast<std::size_t>(n) + 1);
    for (int i = 1; i <= n; ++i) {
        itens.clear();
        itens.push_back(i);
        const std::size_t coluna = static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(n);
        for (int j = 0; j < n; ++j) itens.push_back(m[coluna + static_cast<std::size_t>(j)]);
        rt::write(CANALMATRIZ, "(I8,100000(TR1,E15.9))", itens);
    }
    rt::closeUnit(CANALMATRIZ);
}

}  // namespace

std::array<std::string, 2> arquivosMatrizes(const std::string& ARQMATRIZNOME) {
    return {ARQUIV(ARQMATRIZNOME, "_Matriz_A1.Txt"), ARQUIV(ARQMATRIZNOME, "_Matriz_A.Txt")};
}

void RESOLVER184(const std::string& ARQMATRIZNOME) {
    int n = CONSTANTES::NFAMILIAS;
    const std::size_t un = static_cast<std::size_t>(n > 0 ? n : 0);

    // The leading n x n block of A1, dense, by columns with leading
    // dimension n: the inversion works on this block only.
    std::vector<double> matriz(un * un, 0.0);
    for (int i = 1; i <= n; ++i)
        for (const SOLUCAO::MatrizRelacao::Elemento& e : SOLUCAO::A1.linha(i))
            if (e.coluna <= n)
                matriz[static_cast<std::size_t>(e.coluna - 1) * un + static_cast<std::size_t>(i - 1)] = e.valor;
    matrizEscrever(arquivosMatrizes(ARQMATRIZNOME)[0], "Matriz A1", n, matriz);

    // A1 is written and holds whether or not it can be inverted: a failed
    // inversion keeps its file and ends the run without the file of A. The
    // report, which otherwise ends with the run summary, says why too.
    int status = 0;
    if (n > 0) FATORACAO::INVERSA(n, matriz.data(), status);
    if (status == 12) {
        const char* const mensagem =
            "Matriz A1 não inversível: pivô menor que 1.0E-20; o arquivo da Matriz A não foi gravado";
        if (rt::unitIsOpen(CONSTANTES::ARQREL)) rt::write(CONSTANTES::ARQREL, "(/,/,/,A)", {mensagem});
        rt::stopWithResults(mensagem, CONSTANTES::UNIDADEERRO);
    }

    // A1 holds A from here on.
    std::vector<std::vector<SOLUCAO::MatrizRelacao::Elemento>> linhas(un);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) {
            const double v = matriz[static_cast<std::size_t>(j - 1) * un + static_cast<std::size_t>(i - 1)];
            if (v != 0.0) linhas[static_cast<std::size_t>(i - 1)].push_back({j, v});
        }
    SOLUCAO::A1.substituirBloco(n, std::move(linhas));

    matrizEscrever(arquivosMatrizes(ARQMATRIZNOME)[1], "Matriz A", n, matriz);
}

}  // namespace SOLUCAO184
