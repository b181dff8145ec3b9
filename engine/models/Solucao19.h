#pragma once
// Report of model 19: half-sib progenies in randomised blocks with one plant
// per plot.
namespace SOLUCAO19 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. FATOREFEITO is q, the coefficient of the common
// parent's additive value in each progeny record (0.5).
void RESOLVER19(int unit, double FATOREFEITO);

}  // namespace SOLUCAO19
