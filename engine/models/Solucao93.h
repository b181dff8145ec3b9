#pragma once
// Report of model 93: half-sib progenies in randomised complete blocks, one
// location, several plants of a family per plot, with the analysis of
// variance rebuilt from the REML components.
namespace SOLUCAO93 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. FATOREFEITO is q, the coefficient of the mother's
// additive value in each progeny record (0.5). Called by the run control on
// the report file and again by the heterogeneous-variance run on its own
// file; both calls write the whole section (the second through the given
// proportions) and neither changes a parameter value.
void RESOLVER93(int unit, double FATOREFEITO);

}  // namespace SOLUCAO93
