#pragma once
// Report of model 75: genotypes in augmented blocks at several locations,
// one plant per plot, the check a random genotype like the others;
// stability and adaptability of their genotypic values.
namespace SOLUCAO75 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control on the report file and
// again by the heterogeneous-variance run on its own file (given-mode lines).
void RESOLVER75(int unit);

}  // namespace SOLUCAO75
