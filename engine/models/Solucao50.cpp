// Model 50: y = B(b) + a(f) + d(f) + C(p) + Q(k) + e over several locations,
// blocks fixed, each clone's additive value a (variance Va, by the additive
// relationship of the pedigree) and dominance value d (variance Vd, by the
// dominance relationship), plots C (variance Vparc) and the
// clone-by-location cells Q read from the factor-4 column (variance Vint).
// The report of model 32 with its own W-block labels.
#include "models/Solucao50.h"

#include "models/Solucao32.h"

namespace SOLUCAO50 {

void RESOLVER50(int unit) { SOLUCAO32::relatorio(unit, {"   Vparc       = ", "   c2parc      = "}); }

}  // namespace SOLUCAO50
