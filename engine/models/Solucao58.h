#pragma once
// Report of model 58: unrelated clones in rows and columns, one plant
// per plot.
namespace SOLUCAO58 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control on the report file and
// again by the heterogeneous-variance run on its own file (given-mode lines).
void RESOLVER58(int unit);

}  // namespace SOLUCAO58
