#pragma once
// Report of model 81: unrelated clones in a completely randomised
// trial, several plants per plot.
namespace SOLUCAO81 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control on the report file and
// again by the heterogeneous-variance run on its own file (given-mode lines).
void RESOLVER81(int unit);

}  // namespace SOLUCAO81
