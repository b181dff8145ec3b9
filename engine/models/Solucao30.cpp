// Model 30: y = B(b) + a(f) + d(f) + e, blocks fixed, each clone's additive
// value a (variance Va, covariances by the additive relationship of the
// pedigree) and dominance value d (variance Vd, by the dominance
// relationship), one plant per plot.
// Shares its section 1 with model 164 (clonesAparentados::parametrosUmaPlanta),
// which keeps its h2g to itself.
#include "models/Solucao30.h"

#include "Parametros.h"
#include "relatorio/ClonesAparentados.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO30 {

void RESOLVER30(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARDOM;
    using SOLUCAO::VARRESIDUAL;
    const clonesAparentados::ParametrosUmaPlanta p = clonesAparentados::parametrosUmaPlanta();
    // h2g estimated is kept as the run's h2g.
    if (clonesAparentados::estimada()) PARAMETROS::H2GDADO = p.H2G;
    const double H2G = PARAMETROS::H2GDADO;

    // Section 1: variance components and genetic parameters, or the given
    // proportions.
    clonesAparentados::secao1(unit, {{"   Va          = ", VARA},
                                     {"   Vd          = ", VARDOM},
                                     {"   Ve          = ", VARRESIDUAL},
                                     {"   Vf          = ", p.VF},
                                     {"   h2a         = ", VARA / p.VF},
                                     {"   c2d         = ", VARDOM / p.VF},
                                     {"   h2g         = ", H2G, clonesAparentados::erroH2G(H2G)},
                                     {"   h2mc        = ", p.H2MP},
                                     {"   Acclon      = ", p.ACPROG},
                                     {"   Média geral = ", SOLUCAO::MEDIAGERAL}});

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: the clones ranked by g = a + d.
    clonesAparentados::selecaoClones(unit);

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO30
