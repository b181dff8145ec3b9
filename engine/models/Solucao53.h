#pragma once
// Report of model 53: genotypes in lattices at several locations, several
// plants per plot; stability and adaptability of their genotypic values.
namespace SOLUCAO53 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control on the report file and
// again by the heterogeneous-variance run on its own file.
void RESOLVER53(int unit);

}  // namespace SOLUCAO53
