#pragma once
// Report of model 128: unrelated clones in randomised blocks, several plants per
// plot, several locations, with a covariate.
namespace SOLUCAO128 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control on the report file and
// again by the heterogeneous-variance run on its own file (given-mode lines).
void RESOLVER128(int unit);

}  // namespace SOLUCAO128
