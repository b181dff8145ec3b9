#pragma once
// Report of model 55: genotypes in randomised blocks, one plant per plot,
// measured at several harvests; stability and adaptability of their
// genotypic values over the harvests, and the efficiency of measuring.
namespace SOLUCAO55 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control on the report file and
// again by the heterogeneous-variance run on its own file (given-mode lines).
void RESOLVER55(int unit);

}  // namespace SOLUCAO55
