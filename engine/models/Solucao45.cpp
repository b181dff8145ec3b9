// Model 45: model 38 with related parents. The pedigree enters the genetic
// block through the parents' relationship inverse, which changes only the
// values of A and Va; the report is model 38's, line for line.
#include "models/Solucao45.h"

#include "models/Solucao38.h"

namespace SOLUCAO45 {

void RESOLVER45(int unit, double FATOREFEITO) { SOLUCAO38::RESOLVER38(unit, FATOREFEITO); }

}  // namespace SOLUCAO45
