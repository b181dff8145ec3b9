#pragma once
// Report of model 11: unrelated clones in a lattice, one plant per plot,
// several locations.
namespace SOLUCAO11 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control on the report file and
// again by the heterogeneous-variance run on its own file (given-mode lines).
void RESOLVER11(int unit);

}  // namespace SOLUCAO11
