#pragma once
// Report of model 82: half-sib progenies in a completely randomised trial
// with one plant per plot.
namespace SOLUCAO82 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. FATOREFEITO is q, the coefficient of the common
// parent's additive value in each progeny record (0.5).
void RESOLVER82(int unit, double FATOREFEITO);

}  // namespace SOLUCAO82
