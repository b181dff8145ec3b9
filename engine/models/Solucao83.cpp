// Model 83: y = B + g(j) + e in a completely randomised trial, the clones'
// genotypic effects g (variance Vg) and the residual (Ve); one plant per
// plot. Model 20's lines without those that count blocks or plants.
#include "models/Solucao83.h"

#include <cmath>

#include "Constantes.h"
#include "Parametros.h"
#include "relatorio/Genotipos.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO83 {

namespace {
constexpr genotipos::Tabela TABELA{"Seleção de Clones", "  Ordem   Clone", "          g      u + g      Ganho Nova Média", 7};
}  // namespace

void RESOLVER83(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    const double VF = VARA + VARRESIDUAL;
    const double H2G = VARA / VF;
    const double H2G_DP = RELATORIO::erroPadrao(8.0, H2G);

    // Section 1: variance components and genetic parameters, or the given
    // proportion; then H2DADO rewritten for the next call.
    genotipos::secao1(unit,
                      {{"   Vg          = ", VARA},
                       {"   Ve          = ", VARRESIDUAL},
                       {"   Vf          = ", VF},
                       {"   h2g         = ", H2G, H2G_DP},
                       {"   CVgi%       = ", 100.0 * std::sqrt(VARA) / m},
                       {"   CVe%        = ", 100.0 * std::sqrt(VARRESIDUAL) / m},
                       {"   Média geral = ", m}},
                      {{"   h2          = ", PARAMETROS::H2DADO}, {"   Média geral = ", m}});
    genotipos::h2dadoReescrever({});

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: the clones ranked by g.
    genotipos::secao2(unit, TABELA);

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO83
