// Model 143: y = B(b) + beta·x + a(f) + d(f) + C(p) + e, model 48 with a
// covariate x: blocks fixed, each clone's additive value a (variance Va) and
// dominance value d (variance Vd) by the relationships of the pedigree, the
// incomplete blocks of the lattice C (variance Vbloc).
// The report of model 141 with the labels of the incomplete blocks.
#include "models/Solucao143.h"

#include "models/Solucao141.h"

namespace SOLUCAO143 {

void RESOLVER143(int unit) { SOLUCAO141::relatorio(unit, {"   Vbloc       = ", "   c2bloc      = "}); }

}  // namespace SOLUCAO143
