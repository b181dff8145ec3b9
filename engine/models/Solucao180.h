#pragma once
// Report of model 180: families evaluated in up to four selfing generations
// (S1 to S4, the location column), ranked over and within the generations
// and selected by the multi-generation index.
#include "relatorio/IndiceGeracoes.h"

namespace SOLUCAO180 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control on the report file and
// again by the heterogeneous-variance run on its own file (given-mode lines).
// Data whose generations cannot form the index end the run after the report
// is closed (relatorio/IndiceGeracoes.h).
void RESOLVER180(int unit);

// The determinant of the index system, shared with model 186.
using indiceGeracoes::DETERMIN;

}  // namespace SOLUCAO180
