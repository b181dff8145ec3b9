#pragma once
// Report of model 43: diallel, controlled-pollination progenies of related
// parents (their relationship from the pedigree file) in randomised complete
// blocks, one plant per plot.
namespace SOLUCAO43 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. FATOREFEITO is q, the coefficient of each parent's
// additive value in a plant's additive value (0.5). Called by the run
// control on the report file and again by the heterogeneous-variance run on
// its own file.
void RESOLVER43(int unit, double FATOREFEITO);

}  // namespace SOLUCAO43
