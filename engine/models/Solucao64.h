#pragma once
// Report of model 64: genotypes in blocks at several locations, several plants
// per plot, repeated measures.
namespace SOLUCAO64 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control on the report file and
// again by the heterogeneous-variance run on its own file (given-mode lines).
void RESOLVER64(int unit);

}  // namespace SOLUCAO64
