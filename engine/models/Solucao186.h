#pragma once
// Report of model 186: model 180 with the plot column read as the family's
// population; the families are selected by the multi-generation index and
// again with their population's effect added (SIPPPG).
#include "relatorio/IndiceGeracoes.h"

namespace SOLUCAO186 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control only. Data whose
// generations cannot form the index end the run after the report is closed
// (relatorio/IndiceGeracoes.h).
void RESOLVER186(int unit);

// The determinant of the index system, shared with model 180.
using indiceGeracoes::DETERMIN;

}  // namespace SOLUCAO186
