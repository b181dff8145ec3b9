#pragma once
// Report of model 78: genotypes in a lattice, one plant per plot, one
// location, measured at several harvests; stability and adaptability of
// their genotypic values over the harvests.
namespace SOLUCAO78 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control on the report file and
// again by the heterogeneous-variance run on its own file (given-mode lines).
void RESOLVER78(int unit);

}  // namespace SOLUCAO78
