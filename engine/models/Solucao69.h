#pragma once
// Report of model 69: genotypes in blocks, one plant per plot, several
// locations, repeated measures.
namespace SOLUCAO69 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control on the report file and
// again by the heterogeneous-variance run on its own file (given-mode lines).
void RESOLVER69(int unit);

}  // namespace SOLUCAO69
