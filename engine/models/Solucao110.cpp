// Model 110: y = B(b) + q·A(f) + C(p) + e, blocks fixed, the open-pollinated
// progenies' effects A (variance Vg among progenies), plots C (Vparc) and
// the residual Ve within plots. The parents' population reproduces by a
// mixed mating system with selfing rate s.
// The report of model 107 with the open-pollinated factor
// k = 4 / ((1 + s)(1 + s)) in place of the S1 factor; the two agree at s = 1.
#include "models/Solucao110.h"

#include "models/Solucao107.h"
#include "relatorio/Linhagens.h"

namespace SOLUCAO110 {

void RESOLVER110(int unit, double FATOREFEITO) {
    SOLUCAO107::relatorio(unit, FATOREFEITO, linhagens::fatorPolinizacaoAberta());
}

}  // namespace SOLUCAO110
