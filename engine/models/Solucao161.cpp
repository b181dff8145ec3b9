// Model 161: model 160 with related parents. The pedigree enters the
// genetic block through the parents' relationship inverse, which changes
// only the values of A and Va; it appends ancestors after the data's parents,
// so the first parent of the data file, and with it the half-sib records,
// stay the same. The report is model 160's under the usual headings.
#include "models/Solucao161.h"

#include "models/Solucao160.h"

namespace SOLUCAO161 {

void RESOLVER161(int unit, double FATOREFEITO) { SOLUCAO160::relatorio(unit, FATOREFEITO, {}); }

}  // namespace SOLUCAO161
