// Model 32: y = B(b) + a(f) + d(f) + C(p) + Q(k) + e over several locations,
// blocks fixed, each clone's additive value a (variance Va, by the additive
// relationship of the pedigree) and dominance value d (variance Vd, by the
// dominance relationship), incomplete blocks C (variance Vbloc) and the
// clone-by-location cells Q read from the factor-4 column (variance Vint).
// Model 50 prints this report with its own W-block labels.
#include "models/Solucao32.h"

#include "relatorio/ClonesAparentados.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO32 {

void relatorio(int unit, const clonesAparentados::RotulosW& w) {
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
                                     {w.componente, VARC},
                                     {"   Vint        = ", VARQ},
                                     {"   Ve          = ", VARRESIDUAL},
                                     {"   Vf          = ", VF},
                                     {"   h2a         = ", VARA / VF},
                                     {"   h2g         = ", H2G, clonesAparentados::erroH2G(H2G)},
                                     {"   c2d         = ", VARDOM / VF},
                                     {w.razao, VARC / VF},
                                     {"   c2int       = ", VARQ / VF},
                                     {"   rgloc       = ", (VARA + VARDOM) / (VARA + VARDOM + VARQ)},
                                     {"   Média geral = ", SOLUCAO::MEDIAGERAL}});

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: the clones ranked by g = a + d.
    clonesAparentados::selecaoClones(unit);

    RELATORIO::RELATORIOFECHAR(unit);
}

void RESOLVER32(int unit) { relatorio(unit, {"   Vbloc       = ", "   c2bloc      = "}); }

}  // namespace SOLUCAO32
