#pragma once
// Report of model 52: genotypes in lattices at several locations, one plant
// per plot; stability and adaptability of their genotypic values.
namespace SOLUCAO52 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control on the report file and
// again by the heterogeneous-variance run on its own file.
void RESOLVER52(int unit);

}  // namespace SOLUCAO52
