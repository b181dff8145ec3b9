#pragma once
// Report of model 188: populations and the families (progenies) of each,
// in one generation.
namespace SOLUCAO188 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. FATOREFEITO (1 here) scales nothing the report
// prints. Called by the run control only (no second report).
void RESOLVER188(int unit, double FATOREFEITO);

}  // namespace SOLUCAO188
