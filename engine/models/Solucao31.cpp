// Model 31: y = B(b) + a(f) + d(f) + C(p) + e over several locations,
// blocks fixed, each clone's additive value a (variance Va, by the additive
// relationship of the pedigree) and dominance value d (variance Vd, by the
// dominance relationship), the clone-by-location cells C read from the plot
// column (variance Vint), one plant per plot.
#include "models/Solucao31.h"

#include "Parametros.h"
#include "relatorio/ClonesAparentados.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO31 {

void RESOLVER31(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARDOM;
    using SOLUCAO::VARRESIDUAL;
    const double VF = VARA + VARC + VARDOM + VARRESIDUAL;
    // h2g estimated is kept as the run's h2g.
    if (clonesAparentados::estimada()) PARAMETROS::H2GDADO = (VARA + VARDOM) / VF;
    const double H2G = PARAMETROS::H2GDADO;

    // Section 1: variance components and genetic parameters, or the given
    // proportions.
    clonesAparentados::secao1(unit, {{"   Va          = ", VARA},
                                     {"   Vd          = ", VARDOM},
                                     {"   Vint        = ", VARC},
                                     {"   Ve          = ", VARRESIDUAL},
                                     {"   Vf          = ", VF},
                                     {"   h2a         = ", VARA / VF},
                                     {"   h2g         = ", H2G, clonesAparentados::erroH2G(H2G)},
                                     {"   c2d         = ", VARDOM / VF},
                                     {"   c2int       = ", VARC / VF},
                                     {"   rgloc       = ", (VARA + VARDOM) / (VARA + VARDOM + VARC)},
                                     {"   Média geral = ", SOLUCAO::MEDIAGERAL}});

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: the clones ranked by g = a + d.
    clonesAparentados::selecaoClones(unit);

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO31
