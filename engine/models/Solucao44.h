#pragma once
// Report of model 44: diallel, controlled-pollination progenies of related
// parents in randomised complete blocks, several plants per plot, several
// locations.
namespace SOLUCAO44 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. FATOREFEITO is q (0.5). Called by the run
// control on the report file and again by the heterogeneous-variance run
// on its own file.
void RESOLVER44(int unit, double FATOREFEITO);

}  // namespace SOLUCAO44
