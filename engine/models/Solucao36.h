#pragma once
// Report of model 36: diallel, controlled-pollination progenies of unrelated
// parents in randomised complete blocks, one plant per plot (the plot column
// names the cross).
namespace SOLUCAO36 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. FATOREFEITO is q (0.5). Called by the run control
// on the report file and again by the heterogeneous-variance run.
void RESOLVER36(int unit, double FATOREFEITO);

}  // namespace SOLUCAO36
