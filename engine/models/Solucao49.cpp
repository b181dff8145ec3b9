// Model 49: y = B(b) + a(f) + d(f) + C(p) + Q(k) + e, a lattice, blocks
// fixed, each clone's additive value a (variance Va, by the additive
// relationship of the pedigree) and dominance value d (variance Vd, by the
// dominance relationship), incomplete blocks C (variance Vbloc) and plots Q
// read from the factor-4 column (variance Vparc), several plants per plot.
// Model 92 prints the same numbers with its own factor-4 labels, and adds
// r and rgloc.
#include "models/Solucao49.h"

#include "relatorio/ClonesAparentados.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO49 {

void RESOLVER49(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARDOM;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    const double VF = VARA + VARC + VARDOM + VARQ + VARRESIDUAL;
    const double H2G = (VARA + VARDOM) / VF;

    // Section 1: variance components and genetic parameters, or the given
    // proportions.
    clonesAparentados::secao1(unit, {{"   Va          = ", VARA},
                                     {"   Vd          = ", VARDOM},
                                     {"   Vbloc       = ", VARC},
                                     {"   Vparc       = ", VARQ},
                                     {"   Ve          = ", VARRESIDUAL},
                                     {"   Vf          = ", VF},
                                     {"   h2a         = ", VARA / VF},
                                     {"   h2g         = ", H2G, clonesAparentados::erroH2G(H2G)},
                                     {"   c2d         = ", VARDOM / VF},
                                     {"   c2bloc      = ", VARC / VF},
                                     {"   c2parc      = ", VARQ / VF},
                                     {"   Média geral = ", SOLUCAO::MEDIAGERAL}});

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: the clones ranked by g = a + d.
    clonesAparentados::selecaoClones(unit);

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO49
