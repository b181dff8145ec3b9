#pragma once
// Report of model 57: unrelated clones in rows and columns, several
// plants per plot.
namespace SOLUCAO57 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control on the report file and
// again by the heterogeneous-variance run on its own file (given-mode lines).
void RESOLVER57(int unit);

}  // namespace SOLUCAO57
