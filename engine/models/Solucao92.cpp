// Model 92: y = B(b) + a(f) + d(f) + C(p) + Q(k) + e, augmented blocks at
// one location, each plant measured repeatedly (every measure a record),
// blocks fixed, each clone's additive value a (variance Va, by the additive
// relationship of the pedigree) and dominance value d (variance Vd, by the
// dominance relationship), blocks C (variance Vbloc) and the permanent
// effects Q of the plants, read from the factor-4 column (variance Vperm).
// Prints the numbers of model 49 with its own factor-4 labels, and adds the
// repeatability r and the share rgloc of the genotypic variance in the
// variance common to the measures of one plant.
#include "models/Solucao92.h"

#include "relatorio/ClonesAparentados.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO92 {

void RESOLVER92(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARDOM;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    const double VF = VARA + VARC + VARDOM + VARQ + VARRESIDUAL;
    const double H2G = (VARA + VARDOM) / VF;
    const double R = (VARA + VARDOM + VARQ) / VF;

    // Section 1: variance components and genetic parameters, or the given
    // proportions.
    clonesAparentados::secao1(unit, {{"   Va          = ", VARA},
                                     {"   Vd          = ", VARDOM},
                                     {"   Vbloc       = ", VARC},
                                     {"   Vperm       = ", VARQ},
                                     {"   Ve          = ", VARRESIDUAL},
                                     {"   Vf          = ", VF},
                                     {"   h2a         = ", VARA / VF},
                                     {"   h2g         = ", H2G, clonesAparentados::erroH2G(H2G)},
                                     {"   r           = ", R},
                                     {"   c2d         = ", VARDOM / VF},
                                     {"   c2bloc      = ", VARC / VF},
                                     {"   c2perm      = ", VARQ / VF},
                                     {"   rgloc       = ", (VARA + VARDOM) / (VARA + VARDOM + VARQ)},
                                     {"   Média geral = ", SOLUCAO::MEDIAGERAL}});

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: the clones ranked by g = a + d.
    clonesAparentados::selecaoClones(unit);

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO92
