#pragma once
// Report of model 33: diallel, controlled-pollination progenies of unrelated
// parents in randomised complete blocks, several plants per plot.
namespace SOLUCAO33 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. FATOREFEITO is q, the coefficient of each parent's
// additive value in a plant's record (0.5). Called by the run control on the
// report file and again by the heterogeneous-variance run on its own file.
void RESOLVER33(int unit, double FATOREFEITO);

}  // namespace SOLUCAO33
