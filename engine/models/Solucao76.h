#pragma once
// Report of model 76: genotypes in augmented blocks at one location, one
// plant per plot, the checks fixed levels of the block column.
namespace SOLUCAO76 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control on the report file and
// again by the heterogeneous-variance run on its own file (given-mode lines).
void RESOLVER76(int unit);

}  // namespace SOLUCAO76
