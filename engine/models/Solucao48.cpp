// Model 48: y = B(b) + a(f) + d(f) + C(p) + e, blocks fixed, each clone's
// additive value a (variance Va, by the additive relationship of the
// pedigree) and dominance value d (variance Vd, by the dominance
// relationship), incomplete blocks C (variance Vbloc).
// The report of model 47 with its own W-block labels.
#include "models/Solucao48.h"

#include "models/Solucao47.h"

namespace SOLUCAO48 {

void RESOLVER48(int unit) { SOLUCAO47::relatorio(unit, {"   Vbloc       = ", "   c2bloc      = "}); }

}  // namespace SOLUCAO48
