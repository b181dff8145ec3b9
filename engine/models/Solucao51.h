#pragma once
// Report of model 51: genotypes in randomised complete blocks at several
// locations, several plants per plot; stability and adaptability of their
// genotypic values.
namespace SOLUCAO51 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control on the report file and
// again by the heterogeneous-variance run on its own file.
void RESOLVER51(int unit);

}  // namespace SOLUCAO51
