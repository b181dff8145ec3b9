#pragma once
// Report of model 26: inbred lines or hybrids in a lattice, plot
// means, several locations.
namespace SOLUCAO26 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control on the report file and
// again by the heterogeneous-variance run on its own file (given-mode lines).
void RESOLVER26(int unit);

}  // namespace SOLUCAO26
