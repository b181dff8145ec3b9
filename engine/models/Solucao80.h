#pragma once
// Report of model 80: half-sib progenies in a completely randomised trial
// with several plants per plot.
namespace SOLUCAO80 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. FATOREFEITO is q, the coefficient of the common
// parent's additive value in each progeny record (0.5).
void RESOLVER80(int unit, double FATOREFEITO);

}  // namespace SOLUCAO80
