#pragma once
// Report of model 2: unrelated clones in randomised complete blocks, several
// plants per plot, one location.
namespace SOLUCAO02 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control on the report file and
// again by the heterogeneous-variance run on its own file (given-mode lines).
void RESOLVER02(int unit);

}  // namespace SOLUCAO02
