#pragma once
// Report of model 99: fixed treatments in randomised complete blocks, one
// plant per plot, with the analysis of variance rebuilt from the components.
namespace SOLUCAO99 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control on the report file and
// again by the heterogeneous-variance run on its own file (given-mode lines).
void RESOLVER99(int unit);

}  // namespace SOLUCAO99
