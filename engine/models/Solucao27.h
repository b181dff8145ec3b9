#pragma once
// Report of model 27: hybrids in randomised blocks, several plants per plot,
// repeated measures.
namespace SOLUCAO27 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control on the report file and
// again by the heterogeneous-variance run on its own file (given-mode lines).
void RESOLVER27(int unit);

}  // namespace SOLUCAO27
