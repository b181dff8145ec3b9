// Model 112: y = B(b) + q·A(f) + C(p) + Q(r) + e, blocks fixed, the
// open-pollinated progenies' effects A (variance Vg among progenies), plots
// C (Vparc), the populations Q (Vproc) and the residual Ve within plots. The
// parents' populations reproduce by a mixed mating system with selfing rate s.
// The report of model 109 with the open-pollinated factor
// k = 4 / ((1 + s)(1 + s)) in place of the S1 factor; the two agree at s = 1.
#include "models/Solucao112.h"

#include "models/Solucao109.h"
#include "relatorio/Linhagens.h"

namespace SOLUCAO112 {

void RESOLVER112(int unit, double FATOREFEITO) {
    SOLUCAO109::relatorio(unit, FATOREFEITO, linhagens::fatorPolinizacaoAberta());
}

}  // namespace SOLUCAO112
