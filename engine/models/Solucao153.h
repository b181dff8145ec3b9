#pragma once
// Report of model 153: genotypes at several locations in a lattice or in
// augmented blocks with fixed checks, one plant per plot measured
// repeatedly; stability, adaptability and productivity of their genotypic
// values.
namespace SOLUCAO153 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called once, by the run control on the report
// file (the model has no heterogeneous-variance run). Leaves in MEDIAGERAL
// the mean section 2 works on, the solution of the first record's fixed
// level, for the genotypic-value file written after it.
void RESOLVER153(int unit);

}  // namespace SOLUCAO153
