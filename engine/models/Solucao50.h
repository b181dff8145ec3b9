#pragma once
// Report of model 50: related clones in randomised blocks, several plants per plot,
// several locations.
namespace SOLUCAO50 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control on the report file and
// again by the heterogeneous-variance run on its own file.
void RESOLVER50(int unit);

}  // namespace SOLUCAO50
