#pragma once
// Report of model 92: related clones in augmented blocks, one plant per plot, one
// location, each plant measured repeatedly.
namespace SOLUCAO92 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control on the report file and
// again by the heterogeneous-variance run on its own file.
void RESOLVER92(int unit);

}  // namespace SOLUCAO92
