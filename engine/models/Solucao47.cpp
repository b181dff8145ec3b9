// Model 47: y = B(b) + a(f) + d(f) + C(p) + e, blocks fixed, each clone's
// additive value a (variance Va, by the additive relationship of the
// pedigree) and dominance value d (variance Vd, by the dominance
// relationship), plots C (variance Vparc).
// Model 48 prints this report with its own W-block labels.
#include "models/Solucao47.h"

#include "relatorio/ClonesAparentados.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO47 {

void relatorio(int unit, const clonesAparentados::RotulosW& w) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARDOM;
    using SOLUCAO::VARRESIDUAL;
    const double VF = VARA + VARC + VARDOM + VARRESIDUAL;
    const double H2G = (VARA + VARDOM) / VF;

    // Section 1: variance components and genetic parameters, or the given
    // proportions.
    clonesAparentados::secao1(unit, {{"   Va          = ", VARA},
                                     {"   Vd          = ", VARDOM},
                                     {w.componente, VARC},
                                     {"   Ve          = ", VARRESIDUAL},
                                     {"   Vf          = ", VF},
                                     {"   h2a         = ", VARA / VF},
                                     {"   h2g         = ", H2G, clonesAparentados::erroH2G(H2G)},
                                     {"   c2d         = ", VARDOM / VF},
                                     {w.razao, VARC / VF},
                                     {"   Média geral = ", SOLUCAO::MEDIAGERAL}});

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: the clones ranked by g = a + d.
    clonesAparentados::selecaoClones(unit);

    RELATORIO::RELATORIOFECHAR(unit);
}

void RESOLVER47(int unit) { relatorio(unit, {"   Vparc       = ", "   c2parc      = "}); }

}  // namespace SOLUCAO47
