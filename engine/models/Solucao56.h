#pragma once
// Report of model 56: half-sib progenies at one site in a row-column
// layout, several plants per plot.
namespace SOLUCAO56 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. FATOREFEITO is q, the coefficient of the common
// parent's additive value in each progeny record (0.5). Called by the run
// control on the report file and again by the heterogeneous-variance run on
// its own file, where section 1 takes the given-proportion branch.
void RESOLVER56(int unit, double FATOREFEITO);

}  // namespace SOLUCAO56
