// Model 5: y = B(b) + q·A(f) + C(p) + Q(k) + e, blocks fixed, the common
// parents' additive values A (variance Va), plots C (variance Vparc), the
// populations Q the families come from (variance Vproc, factor-4 column),
// and a residual within plots that holds 0.75·Va and the environmental
// variance Ve. The population's effect comes off a record's deviation and
// is added back whole to the values of its plants and parents, so a plant
// or a parent is ranked with its population's merit.
#include "models/Solucao05.h"

#include <cmath>

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Arvores.h"
#include "relatorio/MeiosIrmaos.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO05 {

void RESOLVER05(int unit, double FATOREFEITO) {
    using SOLUCAO::MEDIAGERAL;
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    const double VE = VARRESIDUAL - 0.75 * VARA;
    const double VF = VARA + VARC + VE + VARQ;
    const double H2A = VARA / VF;
    const double H2A_DP = RELATORIO::erroPadrao(32.0, H2A);

    // Section 1: variance components and genetic parameters, or the given
    // proportions (c2 of the plots, c21 of the populations).
    meiosIrmaos::secao1(unit,
                        {{"   Va          = ", VARA},
                         {"   Vparc       = ", VARC},
                         {"   Vproc       = ", VARQ},
                         {"   Ve          = ", VE},
                         {"   Vf          = ", VF},
                         {"   h2a         = ", H2A, H2A_DP},
                         {"   c2parc      = ", VARC / VF},
                         {"   c2proc      = ", VARQ / VF},
                         {"   CVgi%       = ", 100.0 * std::sqrt(VARA) / MEDIAGERAL},
                         {"   CVgp%       = ", 100.0 * std::sqrt(0.25 * VARA) / MEDIAGERAL},
                         {"   CVe%        = ", 100.0 * std::sqrt(VARC + VARRESIDUAL / ARVORES::ARVOREMAXIMA) / MEDIAGERAL},
                         {"   Média geral = ", MEDIAGERAL}},
                        {{"   c2          = ", PARAMETROS::C2DADO}, {"   c21         = ", PARAMETROS::C21DADO}});

    // Capacity check on the console: the parents' slots, then the
    // populations' after them.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit, CONSTANTES::NFATOR4);

    // Section 2: the populations ranked by Q under the section heading; then
    // a = q·A(f) + H2DADO·(y - (((q·A(f) + B(b)) + C(p)) + Q(k))) + Q(k) of
    // every plant ranked; the tables of individuals, parents (Q(k) + A(f))
    // and both together.
    meiosIrmaos::secao2Procedencias(unit, FATOREFEITO, {.C = true, .Q = true});

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO05
