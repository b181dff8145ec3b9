#pragma once
// Report of model 127: unrelated clones in randomised blocks, several
// plants per plot, with a covariate.
namespace SOLUCAO127 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control on the report file and
// again by the heterogeneous-variance run on its own file (given-mode lines).
void RESOLVER127(int unit);

}  // namespace SOLUCAO127
