// Model 81: y = B + g(j) + C(p) + e in a completely randomised trial, the
// clones' genotypic effects g (variance Vg), plots C (Vparc) and the residual
// within plots (Ve); several plants per plot.
#include "models/Solucao81.h"

#include <cmath>

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Arvores.h"
#include "relatorio/Genotipos.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO81 {

namespace {
constexpr genotipos::Tabela TABELA{"Seleção de Clones", "  Ordem   Clone", "          g       u + g     Ganho Nova Média", 7};
}  // namespace

void RESOLVER81(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    const double n = ARVORES::ARVOREMAXIMA;  // plants per plot
    const double VF = VARA + VARC + VARRESIDUAL;
    const double H2G = VARA / VF;
    const double H2G_DP = RELATORIO::erroPadrao(8.0, H2G);

    // Section 1: variance components and genetic parameters, or the given
    // proportions.
    genotipos::secao1(unit,
                      {{"   Vg          = ", VARA},
                       {"   Vparc       = ", VARC},
                       {"   Ve          = ", VARRESIDUAL},
                       {"   Vf          = ", VF},
                       {"   h2g         = ", H2G, H2G_DP},
                       {"   h2aj        = ", VARA / (VARA + VARRESIDUAL)},
                       {"   c2parc      = ", VARC / VF},
                       {"   CVgi%       = ", 100.0 * std::sqrt(VARA) / m},
                       {"   CVe%        = ", 100.0 * std::sqrt(VARRESIDUAL / n + VARC) / m},
                       {"   Média geral = ", m}},
                      {{"   h2          = ", PARAMETROS::H2DADO},
                       {"   c2          = ", PARAMETROS::C2DADO},
                       {"   Média geral = ", m}});

    // Capacity check: on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: the clones ranked by g.
    genotipos::secao2(unit, TABELA);

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO81
