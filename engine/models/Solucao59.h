#pragma once
// Report of model 59: F3 or S1 families (lines) in randomised blocks, several plants per plot.
namespace SOLUCAO59 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. FATOREFEITO is q, the coefficient of the family
// effect in each record (1). Called by the run control on the report file
// and again, with the same body in its given-proportion form, by the
// heterogeneous-variance run on its own file.
void RESOLVER59(int unit, double FATOREFEITO);

}  // namespace SOLUCAO59
