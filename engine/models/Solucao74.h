#pragma once
// Report of model 74: genotypes in augmented blocks at one location, one
// plant per plot, the check a random genotype like the others.
namespace SOLUCAO74 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control on the report file and
// again by the heterogeneous-variance run on its own file (given-mode lines).
void RESOLVER74(int unit);

}  // namespace SOLUCAO74
