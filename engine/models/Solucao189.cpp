// Model 189: model 198 with parents that are inbred lines, F = 1 whatever
// record 25 holds: Va prints 0.5·VARA, Ve the whole residual, h2g weighs the
// crosses' variance by 1.
#include "models/Solucao189.h"

#include "models/Solucao198.h"

namespace SOLUCAO189 {

void RESOLVER189(int unit) { SOLUCAO198::relatorio(unit, 1.0); }

}  // namespace SOLUCAO189
