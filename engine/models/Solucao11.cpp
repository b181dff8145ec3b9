// Model 11: y = B(b) + g(j) + C(p) + Q(k) + e, replicates fixed (those of
// every location), the clones' genotypic effects g (variance Vg), incomplete
// blocks C in the plot column (Vbloc), clone-by-location cells Q (Vint) and the
// residual (Ve); a lattice, one plant per plot, several locations.
#include "models/Solucao11.h"

#include <cmath>

#include "Constantes.h"
#include "Parametros.h"
#include "relatorio/Genotipos.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO11 {

namespace {
constexpr genotipos::Tabela TABELA{"Seleção de Clones", "  Ordem   Clone", "          g      u + g     Ganho Nova Média", 7};
}  // namespace

void RESOLVER11(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    const double b = static_cast<double>(CONSTANTES::NBLOCOS);
    const double L = static_cast<double>(CONSTANTES::NFATOR4) / static_cast<double>(CONSTANTES::NFAMILIAS);  // locations per clone
    const double VF = VARA + VARC + VARQ + VARRESIDUAL;
    const double H2G = VARA / VF;
    const double H2G_DP = RELATORIO::erroPadrao(8.0, H2G);
    const double H2MP = VARA / (VARA + VARQ / L + VARRESIDUAL / b);  // the incomplete blocks left out
    const double ACPROG = std::sqrt(H2MP);

    // Section 1: variance components and genetic parameters, or the given
    // proportions.
    genotipos::secao1(unit,
                      {{"   Vg          = ", VARA},
                       {"   Vbloc       = ", VARC},
                       {"   Vint        = ", VARQ},
                       {"   Ve          = ", VARRESIDUAL},
                       {"   Vf          = ", VF},
                       {"   h2g         = ", H2G, H2G_DP},
                       {"   c2bloc      = ", VARC / VF},
                       {"   c2int       = ", VARQ / VF},
                       {"   h2mc        = ", H2MP},
                       {"   Acclon      = ", ACPROG},
                       {"   rgloc       = ", VARA / (VARA + VARQ)},
                       {"   CVgi%       = ", 100.0 * std::sqrt(VARA) / m},
                       {"   CVe%        = ", 100.0 * std::sqrt(VARRESIDUAL) / m},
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

}  // namespace SOLUCAO11
