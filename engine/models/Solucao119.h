#pragma once
// Report of model 119: unrelated clones in randomised blocks, one plant per plot,
// with a covariate.
namespace SOLUCAO119 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control on the report file and
// again by the heterogeneous-variance run on its own file (given-mode lines).
void RESOLVER119(int unit);

}  // namespace SOLUCAO119
