// Model 141: y = B(b) + beta·x + a(f) + d(f) + C(p) + e, model 47 with a
// covariate x fitted as it was read: blocks fixed, each clone's additive
// value a (variance Va, by the additive relationship of the pedigree) and
// dominance value d (variance Vd, by the dominance relationship), plots C
// (variance Vparc). Its means are taken at the mean covariate (Covariavel.h).
// Model 143 prints this report with the labels of its incomplete blocks.
#include "models/Solucao141.h"

#include "relatorio/ClonesAparentados.h"
#include "solucao/Solucao.h"

namespace SOLUCAO141 {

void relatorio(int unit, const RotulosW& w) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARDOM;
    using SOLUCAO::VARRESIDUAL;
    const double VF = VARA + VARC + VARDOM + VARRESIDUAL;
    const double H2G = (VARA + VARDOM) / VF;

    // The related-clone report with the covariate (section 1's lines, then
    // the frame's covariate lines, capacity check, clones and close).
    clonesAparentados::relatorioCovariavel(unit, {{"   Va          = ", VARA},
                                                  {"   Vd          = ", VARDOM},
                                                  {w.componente, VARC},
                                                  {"   Ve          = ", VARRESIDUAL},
                                                  {"   Vf          = ", VF},
                                                  {"   h2a         = ", VARA / VF},
                                                  {"   h2g         = ", H2G, clonesAparentados::erroH2G(H2G)},
                                                  {"   c2d         = ", VARDOM / VF},
                                                  {w.razao, VARC / VF}});
}

void RESOLVER141(int unit) { relatorio(unit, {"   Vparc       = ", "   c2parc      = "}); }

}  // namespace SOLUCAO141
