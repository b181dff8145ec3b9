#pragma once
// Report of model 129: unrelated clones in a lattice, several plants per
// plot, several locations, with a covariate.
namespace SOLUCAO129 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control on the report file and
// again by the heterogeneous-variance run on its own file (given-mode lines).
void RESOLVER129(int unit);

}  // namespace SOLUCAO129
