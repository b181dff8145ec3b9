#pragma once
// Report of model 152: genotypes at several locations in a lattice or in
// augmented blocks with a random check, one plant per plot measured
// repeatedly; stability, adaptability and productivity of their genotypic
// values.
namespace SOLUCAO152 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called once, by the run control on the report
// file (the model has no heterogeneous-variance run).
void RESOLVER152(int unit);

}  // namespace SOLUCAO152
