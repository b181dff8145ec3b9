#pragma once
// Report of model 147: full-sib progenies in randomised complete blocks at
// one location, several plants per plot.
namespace SOLUCAO147 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. FATOREFEITO is q, the coefficient of the family
// effect in each plant's value (1). Called by the run control on the report
// file and again by the heterogeneous-variance run on its own file
// (MODOBLUPHET = 1: section 1 is the mean line alone).
void RESOLVER147(int unit, double FATOREFEITO);

}  // namespace SOLUCAO147
