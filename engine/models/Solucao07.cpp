// Model 7: y = B(r) + g(j) + C(p) + Q(k) + e, replicates fixed, the clones'
// genotypic effects g (variance Vg), plots C (Vparc), incomplete blocks Q
// (Vbloc) and the residual within plots (Ve); a lattice, several plants per
// plot.
#include "models/Solucao07.h"

#include <cmath>

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Arvores.h"
#include "relatorio/Genotipos.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO07 {

namespace {
constexpr genotipos::Tabela TABELA{"Seleção de Clones", "  Ordem   Clone", "          g      u + g     Ganho Nova Média", 7};
}  // namespace

void RESOLVER07(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    const double b = static_cast<double>(CONSTANTES::NBLOCOS);
    const double n = ARVORES::ARVOREMAXIMA;  // plants per plot
    const double VF = VARA + VARC + VARQ + VARRESIDUAL;
    const double H2G = VARA / VF;
    const double H2G_DP = RELATORIO::erroPadrao(8.0, H2G);
    const double H2MC = VARA / (VARC / b + VARA + VARRESIDUAL / (n * b));  // the incomplete blocks left out

    // Section 1: variance components and genetic parameters, or the given
    // proportions.
    genotipos::secao1(unit,
                      {{"   Vg          = ", VARA},
                       {"   Vparc       = ", VARC},
                       {"   Vbloc       = ", VARQ},
                       {"   Ve          = ", VARRESIDUAL},
                       {"   Vf          = ", VF},
                       {"   h2g         = ", H2G, H2G_DP},
                       {"   c2parc      = ", VARC / VF},
                       {"   c2bloc      = ", VARQ / VF},
                       {"   CVgi%       = ", 100.0 * std::sqrt(VARA) / m},
                       {"   CVe%        = ", 100.0 * std::sqrt(VARRESIDUAL / n + VARC) / m},
                       {"   h2mc        = ", H2MC},
                       {"   acclon      = ", std::sqrt(H2MC)},
                       {"   Média geral = ", m}},
                      {{"   h2          = ", PARAMETROS::H2DADO},
                       {"   c2          = ", PARAMETROS::C2DADO},
                       {"   c21         = ", PARAMETROS::C21DADO},
                       {"   Média geral = ", m}});

    // Capacity check: on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: the clones ranked by g.
    genotipos::secao2(unit, TABELA);

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO07
