#pragma once
// Report of model 48: related clones in a lattice, one plant per plot.
namespace SOLUCAO48 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control on the report file and
// again by the heterogeneous-variance run on its own file.
void RESOLVER48(int unit);

}  // namespace SOLUCAO48
