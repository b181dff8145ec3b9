#pragma once
// Report of model 28: hybrids in randomised blocks, plot means, repeated
// measures.
namespace SOLUCAO28 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control on the report file and
// again by the heterogeneous-variance run on its own file (given-mode lines).
void RESOLVER28(int unit);

}  // namespace SOLUCAO28
