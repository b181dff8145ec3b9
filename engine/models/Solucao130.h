#pragma once
// Report of model 130: genotypes in lattices at several locations, several plants
// per plot, repeated measures, with a covariate.
namespace SOLUCAO130 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control on the report file and
// again by the heterogeneous-variance run on its own file (given-mode lines).
void RESOLVER130(int unit);

}  // namespace SOLUCAO130
