// Model 144: y = B(b) + beta·x + a(f) + d(f) + C(p) + Q(k) + e over several
// locations, model 32 with a covariate x: blocks fixed, each clone's additive
// value a (variance Va) and dominance value d (variance Vd) by the
// relationships of the pedigree, the incomplete blocks of the lattice C
// (variance Vbloc) and the clone-by-location cells Q (variance Vint).
// The report of model 142 with the labels of the incomplete blocks.
#include "models/Solucao144.h"

#include "models/Solucao142.h"

namespace SOLUCAO144 {

void RESOLVER144(int unit) { SOLUCAO142::relatorio(unit, {"   Vbloc       = ", "   c2bloc      = "}); }

}  // namespace SOLUCAO144
