/*
 * Writes the two sections of a genotype report. Section 1 prints one of two line lists according
 * to METODOANALISE; section 2 loads the genotypes into the slots above NINDIVIDUOS, ranks them
 * through the report frame's shared list and prints them with the mean added. Between the two, a
 * model may overwrite H2DADO in place. Neither section closes the channel, which is left to the
 * caller.
 */
#include "relatorio/Genotipos.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Dados.h"
#include "dados/Familias.h"
#include "dados/Individuos.h"
#include "runtime/Formato.h"
#include "runtime/Parada.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace genotipos {

// ---- section 1 ---------------------------------------------------------------

void linhasEscrever(int unit, std::initializer_list<RELATORIO::Linha> linhas) {
    for (const RELATORIO::Linha& l : linhas) {
        if (l.erro)
            RELATORIO::RAZAOESCREVER(unit, l.rotulo, l.valor, *l.erro);
        else
            RELATORIO::VALORESCREVER(unit, l.rotulo, l.valor);
        // A ratio line is checked on both its numbers, so a finite ratio with a non-finite error
        // still gets its warning, and a line with both bad gets just one.
        if (!std::isfinite(l.valor) || (l.erro && !std::isfinite(*l.erro))) RELATORIO::avisoNaoFinito(l.rotulo);
    }
}

void secao1(int unit, std::initializer_list<RELATORIO::Linha> estimativas,
            std::initializer_list<RELATORIO::Linha> dadas) {
    RELATORIO::SECAO1TITULO(unit);
    genotipos::linhasEscrever(unit, PARAMETROS::METODOANALISE == 'R' ? estimativas : dadas);
}

// Call this after the lines that print H2DADO, and once per run: in the given mode the result
// replaces its own input, so a second call would start from the rewritten value. With h = 0.4 and
// one proportion 0.1, the denominator is 1 - 0.1 - 0.1 = 0.8 and H2DADO becomes 0.3 / 0.8 = 0.375.
void h2dadoReescrever(std::initializer_list<double> subtraidas) {
    if (PARAMETROS::METODOANALISE == 'R') {
        PARAMETROS::H2DADO = 0.75 * SOLUCAO::VARA / SOLUCAO::VARRESIDUAL;
        return;
    }
    const double h = PARAMETROS::H2DADO;
    double denominador = 1.0 - 0.25 * h;
    for (double c : subtraidas) denominador = denominador - c;
    PARAMETROS::H2DADO = 0.75 * h / denominador;
}

// ---- section 2 ---------------------------------------------------------------

namespace {
// A genotype row: Ordem, the code's first 7 or 8 characters, then g, u + g,
// Ganho and Nova Média (the layout has room for more values; a row ends
// after its last one).
constexpr std::string_view LINHA7 = "(I7,TR1,A7,TR1,5(F10.4,TR1))";
constexpr std::string_view LINHA8 = "(I7,TR1,A8,TR1,5(F10.4,TR1))";
}  // namespace

void secao2(int unit, const Tabela& tabela) { secao2(unit, tabela, SOLUCAO::MEDIAGERAL); }

void secao2(int unit, const Tabela& tabela, double media) {
    using CONSTANTES::NFAMILIAS;
    using CONSTANTES::NINDIVIDUOS;
    RELATORIO::SECAO2TITULO(unit);

    // Genotype j in slot NINDIVIDUOS + j, ranked by A(j).
    RELATORIO::listaLimpar(NINDIVIDUOS + NFAMILIAS);
    std::vector<int> slots;
    // A negative count converted to size_t would ask for an enormous reservation, hence the floor
    // at 0; the loop below then runs zero times.
    slots.reserve(static_cast<std::size_t>(std::max(NFAMILIAS, 0)));
    for (int j = 1; j <= NFAMILIAS; ++j) {
        const int s = NINDIVIDUOS + j;
        INDIVIDUOS::INDIVIDUOCODIGO(s) = FAMILIAS::FAMILIACODIGO(j);
        INDIVIDUOS::INDIVIDUOFAMILIA(s) = j;
        INDIVIDUOS::INDIVIDUOVALOR(s) = DADOS::A(j);
        slots.push_back(s);
    }
    RELATORIO::inserirOrdenados(slots);

    RELATORIO::TABELATITULO(unit, tabela.titulo, 2, {tabela.cabecalhoCodigo, tabela.cabecalhoValores});
    // Any width other than 8 prints 7 characters.
    const std::string_view linha = tabela.larguraCodigo == 8 ? LINHA8 : LINHA7;
    bool naoFinito = false;
    for (RELATORIO::Caminhada w(false); w.proxima();) {
        const double g = w.valor();
        const double ganho = w.ganho();
        rt::write(unit, linha,
                  {w.N, FAMILIAS::FAMILIACODIGO(INDIVIDUOS::INDIVIDUOFAMILIA(w.I)), g, g + media, ganho,
                   ganho + media});
        // Testing the sums covers g, ganho and the mean together, since a non-finite term leaves
        // its sum non-finite. The flag gathers all rows so that the table gives one warning.
        naoFinito = naoFinito || !std::isfinite(g + media) || !std::isfinite(ganho + media);
    }
    if (naoFinito) RELATORIO::avisoNaoFinito(tabela.titulo);
}

}  // namespace genotipos
