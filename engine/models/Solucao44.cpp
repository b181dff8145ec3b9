// Model 44: model 37 with related parents. The pedigree enters the genetic
// block through the parents' relationship inverse, which changes only the
// values of A and Va; the report is model 37's, line for line.
#include "models/Solucao44.h"

#include "models/Solucao37.h"

namespace SOLUCAO44 {

void RESOLVER44(int unit, double FATOREFEITO) {
    SOLUCAO37::RESOLVER37(unit, FATOREFEITO);
}

}  // namespace SOLUCAO44
