#pragma once
// Report of model 5: half-sib progenies of several populations (provenances)
// in randomised blocks, several plants of a family per plot.
namespace SOLUCAO05 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. FATOREFEITO is q, the coefficient of the common
// parent's additive value in each progeny record (0.5). Called by the run
// control on the report file and again by the heterogeneous-variance run
// on its own file (MODOBLUPHET = 1: no section 1, no d and g).
void RESOLVER05(int unit, double FATOREFEITO);

}  // namespace SOLUCAO05
