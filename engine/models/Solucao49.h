#pragma once
// Report of model 49: related clones in a lattice, several plants per plot.
namespace SOLUCAO49 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control on the report file and
// again by the heterogeneous-variance run on its own file.
void RESOLVER49(int unit);

}  // namespace SOLUCAO49
