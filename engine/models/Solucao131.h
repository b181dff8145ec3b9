#pragma once
// Report of model 131: half-sib progenies with a covariate in randomised
// complete blocks, several plants of a family per plot.
namespace SOLUCAO131 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. FATOREFEITO is q, the coefficient of the common
// parent's additive value in each progeny record (0.5). Called by the run
// control on the report file and again by the heterogeneous-variance run
// on its own file (MODOBLUPHET = 1).
void RESOLVER131(int unit, double FATOREFEITO);

}  // namespace SOLUCAO131
