#pragma once
// Report of model 94: unrelated clones in randomised complete blocks, several
// plants per plot, with the analysis of variance rebuilt from the components.
namespace SOLUCAO94 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control on the report file and
// again by the heterogeneous-variance run on its own file (given-mode lines).
void RESOLVER94(int unit);

}  // namespace SOLUCAO94
