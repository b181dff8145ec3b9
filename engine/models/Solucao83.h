#pragma once
// Report of model 83: unrelated clones in a completely randomised
// trial, one plant per plot.
namespace SOLUCAO83 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control on the report file and
// again by the heterogeneous-variance run on its own file (given-mode lines).
void RESOLVER83(int unit);

}  // namespace SOLUCAO83
