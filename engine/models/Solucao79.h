#pragma once
// Report of model 79: genotypes in randomised blocks, several plants per
// plot, one location, measured at several harvests; stability and
// adaptability of their genotypic values over the harvests.
namespace SOLUCAO79 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control on the report file and
// again by the heterogeneous-variance run on its own file (given-mode lines).
void RESOLVER79(int unit);

}  // namespace SOLUCAO79
