#pragma once
// Report of model 35: diallel, controlled-pollination progenies of unrelated
// parents in a lattice, one plant per plot. Model 42 (related parents)
// prints the same report: its routine is this one (Solucao42.h).
namespace SOLUCAO35 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. FATOREFEITO is q, the coefficient of each parent's
// additive value in a plant's additive value (0.5). Called by the run
// control on the report file and again by the heterogeneous-variance run on
// its own file.
void RESOLVER35(int unit, double FATOREFEITO);

}  // namespace SOLUCAO35
