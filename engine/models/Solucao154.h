#pragma once
// Report of model 154: half-sib progenies in randomised blocks, several
// plants per plot, several populations, every plant measured several times.
namespace SOLUCAO154 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. FATOREFEITO is q, the coefficient of the family
// effect in each record's value (0.5). Called once, by the run control.
void RESOLVER154(int unit, double FATOREFEITO);

}  // namespace SOLUCAO154
