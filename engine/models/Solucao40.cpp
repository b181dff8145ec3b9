// Model 40: model 33 with related parents. The pedigree enters the genetic
// block through the parents' relationship inverse, which changes only the
// values of A and Va; the report is model 33's, line for line.
#include "models/Solucao40.h"

#include "models/Solucao33.h"

namespace SOLUCAO40 {

void RESOLVER40(int unit, double FATOREFEITO) { SOLUCAO33::RESOLVER33(unit, FATOREFEITO); }

}  // namespace SOLUCAO40
