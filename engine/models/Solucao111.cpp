// Model 111: y = B(b) + q·A(f) + e, blocks fixed, the open-pollinated
// progenies' effects A (variance Vg among progenies) and the residual Ve of
// the plant, one plant per plot: no plot term. The parents' population
// reproduces by a mixed mating system with selfing rate s.
// The report of model 108 with the open-pollinated factor
// k = 4 / ((1 + s)(1 + s)) in place of the S1 factor; the two agree at s = 1.
#include "models/Solucao111.h"

#include "models/Solucao108.h"
#include "relatorio/Linhagens.h"

namespace SOLUCAO111 {

void RESOLVER111(int unit, double FATOREFEITO) {
    SOLUCAO108::relatorio(unit, FATOREFEITO, linhagens::fatorPolinizacaoAberta());
}

}  // namespace SOLUCAO111
