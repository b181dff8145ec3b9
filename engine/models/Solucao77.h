#pragma once
// Report of model 77: genotypes in augmented blocks at several locations,
// one plant per plot, the checks fixed levels bound to their location;
// stability and adaptability of their genotypic values.
namespace SOLUCAO77 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control on the report file and
// again by the heterogeneous-variance run on its own file (given-mode lines).
void RESOLVER77(int unit);

}  // namespace SOLUCAO77
