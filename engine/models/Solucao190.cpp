// Model 190: model 199 with parents that are inbred lines, F = 1 whatever
// record 25 holds: Va and Vint(a) print half their components, Ve the whole
// residual, and Vf is summed 0.5·Va first and 0.5·Vint(a) last.
#include "models/Solucao190.h"

#include "models/Solucao199.h"

namespace SOLUCAO190 {

void RESOLVER190(int unit) { SOLUCAO199::relatorio(unit, 1.0, SOLUCAO199::SomaVf::Linhagens); }

}  // namespace SOLUCAO190
