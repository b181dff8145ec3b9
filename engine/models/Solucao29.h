#pragma once
// Report of model 29: unrelated clones in randomised blocks, plot
// means, repeated measures.
namespace SOLUCAO29 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control on the report file and
// again by the heterogeneous-variance run on its own file (given-mode lines).
void RESOLVER29(int unit);

}  // namespace SOLUCAO29
