#pragma once
// Report of model 12: unrelated clones in a lattice, several plants per
// plot, several locations.
namespace SOLUCAO12 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control on the report file and
// again by the heterogeneous-variance run on its own file (given-mode lines).
void RESOLVER12(int unit);

}  // namespace SOLUCAO12
