#pragma once
// Report of model 20: unrelated clones in randomised blocks, one
// plant per plot.
namespace SOLUCAO20 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control on the report file and
// again by the heterogeneous-variance run on its own file (given-mode lines).
void RESOLVER20(int unit);

}  // namespace SOLUCAO20
