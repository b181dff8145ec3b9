#pragma once
// Report of model 68: genotypes in augmented blocks with fixed checks,
// one plant per plot, one location, repeated measures.
namespace SOLUCAO68 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control on the report file and
// again by the heterogeneous-variance run on its own file (given-mode lines).
void RESOLVER68(int unit);

}  // namespace SOLUCAO68
