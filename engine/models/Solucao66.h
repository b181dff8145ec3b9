#pragma once
// Report of model 66: genotypes in a lattice, several plants per plot,
// one location, repeated measures.
namespace SOLUCAO66 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control on the report file and
// again by the heterogeneous-variance run on its own file (given-mode lines).
void RESOLVER66(int unit);

}  // namespace SOLUCAO66
