#pragma once
// Report of model 122: the generic model with one fixed and two random effects.
namespace SOLUCAO122 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control on the report file and
// again by the heterogeneous-variance run on its own file (given-mode lines).
void RESOLVER122(int unit);

}  // namespace SOLUCAO122
