#pragma once
// Report of model 04: half-sib progenies in randomised blocks with several
// plants per plot, at several locations (plots and family-by-location cells).
namespace SOLUCAO04 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. FATOREFEITO is q, the coefficient of the common
// parent's additive value in each progeny record (0.5).
void RESOLVER04(int unit, double FATOREFEITO);

}  // namespace SOLUCAO04
