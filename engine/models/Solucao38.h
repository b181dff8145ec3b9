#pragma once
// Report of model 38: diallel, controlled-pollination progenies of unrelated
// parents in a lattice, several plants per plot.
namespace SOLUCAO38 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. FATOREFEITO is q (0.5). Called by the run control
// on the report file and again by the heterogeneous-variance run.
void RESOLVER38(int unit, double FATOREFEITO);

}  // namespace SOLUCAO38
