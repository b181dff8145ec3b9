#pragma once
// Report of model 144: related clones in a lattice, one plant per plot,
// several locations, with a covariate.
namespace SOLUCAO144 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control on the report file and
// again by the heterogeneous-variance run on its own file.
void RESOLVER144(int unit);

}  // namespace SOLUCAO144
