#pragma once
// Report of model 17: inbred lines or hybrids in a lattice, one record
// (the plot mean) per plot.
namespace SOLUCAO17 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control on the report file and
// again by the heterogeneous-variance run on its own file (given-mode lines).
void RESOLVER17(int unit);

}  // namespace SOLUCAO17
