/*
 * Prints diallel results for trials at several locations by configuring the single-location frame
 * and adding tables of its own. The crosses and the layout built here are handed to the shared
 * section 2 routine, which does the ranking and printing. One cell lookup serves both the
 * per-plant sum of parent interactions and the parent-by-location tables, so they agree on which
 * cells exist. Everything is read from global solution tables, which must be filled beforehand.
 * The location tables come last because they end by closing the report's channel.
 */
#include "relatorio/DialeloLocais.h"

#include <cmath>
#include <utility>

#include "Constantes.h"
#include "dados/Dados.h"
#include "dados/Familias.h"
#include "dados/Individuos.h"
#include "dados/Locais.h"
#include "dados/Parcelas.h"
#include "relatorio/Relatorio.h"
#include "runtime/Formato.h"

namespace dialeloLocais {

dialelo::Cruzamentos cruzamentos() {
    dialelo::Cruzamentos c = dialelo::cruzamentosFator4();
    c.contagem = nullptr;
    return c;
}

dialelo::Disposicao disposicao(const Cabecalhos& cabecalhos) {
    // The headings are string views, not copies, so the text behind `cabecalhos` must outlive the
    // returned layout.
    return {.codigo = "A",
            .cabecalhoCruzamentos = "  Ordem Cruzam.        ",
            .cabecalhoCEC = cabecalhos.cec,
            .cabecalhoIndividuos = cabecalhos.individuos,
            .cabecalhoGenitores = cabecalhos.genitores,
            .cabecalhoSobreposicao = cabecalhos.sobreposicao,
            .capacidadeAposCEC = true,
            .avisarGenitorAusente = true};
}

int celula(int f, int l) {
    // Index 0 leaves before FAMILIALOCAL is read with it.
    if (f < 1 || l < 1) return 0;
    const int k = FAMILIAS::FAMILIALOCAL(f, l);
    // The stored number counts within the location: with an offset of 12 and a stored 3 the cell
    // is 15. A result of 0 means no cell, so callers test it before reading T.
    return k > 0 ? LOCAIS::LOCALFAMILIAINI(l) + k : 0;
}

double somaCelulas(int i) {
    const int l = INDIVIDUOS::INDIVIDUOLOCALFAM(i);
    double t = 0.0;
    // A parent that is both mother and father is visited twice: a cell of 0.3 then adds 0.6.
    for (int f : {INDIVIDUOS::INDIVIDUOFAMILIA(i), INDIVIDUOS::INDIVIDUOPAI(i)})
        if (const int k = celula(f, l); k > 0) t = t + DADOS::T(k);
    return t;
}

void secao2(int unit, const dialelo::Cruzamentos& c, const dialelo::ValorIndividual& a, dialelo::Desvio d,
            const Cabecalhos& cabecalhos) {
    dialelo::secao2(unit, c, a, dialelo::dominancia(std::move(d)), disposicao(cabecalhos));
}

namespace {

// A section's title and its column heading, each after three empty lines.
void titulos(int unit, std::string_view titulo, std::string_view cabecalho) {
    rt::write(unit, "(/,/,/,A)", {titulo});
    rt::write(unit, "(/,/,/,4A)", {cabecalho});
}

// The rows of one parent-by-location section: every parent with a cell at
// every location, each with valor(f, cell).
template <class Valor>
void genitoresPorLocal(int unit, std::string_view titulo, std::string_view cabecalho, Valor valor) {
    titulos(unit, titulo, cabecalho);
    bool naoFinito = false;
    for (int l = 1; l <= CONSTANTES::NLOCAIS; ++l)
        for (int f = 1; f <= CONSTANTES::NFAMILIAS; ++f) {
            const int k = celula(f, l);
            if (k < 1) continue;
            const double v = valor(f, k);
            // The flag accumulates over all rows, so the value still prints and the warning comes
            // once, after the table.
            naoFinito = naoFinito || !std::isfinite(v);
            rt::write(unit, "(2(A,TR1),F10.4,TR1)", {LOCAIS::LOCALCODIGO(l), FAMILIAS::FAMILIACODIGO(f), v});
        }
    if (naoFinito) RELATORIO::avisoNaoFinito(titulo);
}

}  // namespace

void IMPRIMIRLOCAIS(int unit, std::string_view cabecalho1) {
    genitoresPorLocal(unit, "Interacao Genitor com Local ( Aditivo )", cabecalho1,
                      [](int, int k) { return DADOS::T(k); });

    constexpr std::string_view dominancia = "Interacao CEC com Local ( Dominancia )";
    titulos(unit, dominancia, "CEC-Local       Dominancia");
    bool naoFinito = false;
    // Unlike the parent tables, no level is skipped here.
    for (int p = 1; p <= CONSTANTES::NPARCELAS; ++p) {
        naoFinito = naoFinito || !std::isfinite(DADOS::C(p));
        rt::write(unit, "(A,TR1,F10.4,TR1)", {PARCELAS::PARCELACODIGO(p), DADOS::C(p)});
    }
    if (naoFinito) RELATORIO::avisoNaoFinito(dominancia);

    // Same cells and rows as the first table, with the parent's main effect added: T = 0.25 and A
    // = 1.5 print 1.75.
    genitoresPorLocal(unit, "Valor Genetico Aditivo por Local", "Local           Genitor          VGAditivo",
                      [](int f, int k) { return DADOS::T(k) + DADOS::A(f); });

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace dialeloLocais
