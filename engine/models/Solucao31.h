#pragma once
// Report of model 31: related clones in randomised blocks, one plant per plot, several
// locations.
namespace SOLUCAO31 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control on the report file and
// again by the heterogeneous-variance run on its own file.
void RESOLVER31(int unit);

}  // namespace SOLUCAO31
