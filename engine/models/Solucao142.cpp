// Model 142: y = B(b) + beta·x + a(f) + d(f) + C(p) + Q(k) + e over several
// locations, model 50 with a covariate x fitted as it was read: blocks
// fixed, each clone's additive value a (variance Va, by the additive
// relationship of the pedigree) and dominance value d (variance Vd, by the
// dominance relationship), plots C (variance Vparc) and the clone-by-location
// cells Q read from the factor-4 column (variance Vint). Its means are taken
// at the mean covariate (Covariavel.h).
// Model 144 prints this report with the labels of its incomplete blocks.
#include "models/Solucao142.h"

#include "relatorio/ClonesAparentados.h"
#include "solucao/Solucao.h"

namespace SOLUCAO142 {

void relatorio(int unit, const SOLUCAO141::RotulosW& w) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARDOM;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    const double VF = VARA + VARC + VARDOM + VARQ + VARRESIDUAL;
    const double H2G = (VARA + VARDOM) / VF;

    // The related-clone report with the covariate (section 1's lines, then
    // the frame's covariate lines, capacity check, clones and close).
    clonesAparentados::relatorioCovariavel(unit, {{"   Va          = ", VARA},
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
                                                  {"   rgloc       = ", (VARA + VARDOM) / (VARA + VARDOM + VARQ)}});
}

void RESOLVER142(int unit) { relatorio(unit, {"   Vparc       = ", "   c2parc      = "}); }

}  // namespace SOLUCAO142
