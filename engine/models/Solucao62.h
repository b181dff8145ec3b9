#pragma once
// Report of model 62: half-sib progenies in randomised blocks, several
// plants per plot, measured at several harvests; stability and adaptability
// of the progenies' genotypic values over the harvests, and the selection
// of individual plants.
namespace SOLUCAO62 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control on the report file and
// again by the heterogeneous-variance run on its own file (given-mode lines).
void RESOLVER62(int unit);

}  // namespace SOLUCAO62
