#pragma once
// Report of model 46: diallel, controlled-pollination progenies of related
// parents in a lattice, one plant per plot, several locations.
namespace SOLUCAO46 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. FATOREFEITO is q (0.5). Called by the run
// control on the report file and again by the heterogeneous-variance run
// on its own file.
void RESOLVER46(int unit, double FATOREFEITO);

}  // namespace SOLUCAO46
