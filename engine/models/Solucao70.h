#pragma once
// Report of model 70: genotypes in a lattice at one location, one plant per plot,
// repeated measures.
namespace SOLUCAO70 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control on the report file and
// again by the heterogeneous-variance run on its own file (given-mode lines).
void RESOLVER70(int unit);

}  // namespace SOLUCAO70
