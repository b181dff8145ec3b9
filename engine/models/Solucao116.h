#pragma once
// Report of model 116: genotypes in a full factorial of repeated measures,
// observations of individuals, several plants per plot.
namespace SOLUCAO116 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control on the report file and
// again by the heterogeneous-variance run on its own file (given-mode lines).
void RESOLVER116(int unit);

}  // namespace SOLUCAO116
