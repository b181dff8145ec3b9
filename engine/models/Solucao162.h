#pragma once
// Report of model 162: lattice, cloned progeny test of controlled crosses
// among unrelated parents, several plants per plot.
namespace SOLUCAO162 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. FATOREFEITO is q, the coefficient of each parent's
// effect in a plant's value (0.5). Called once, by the run control, on the
// report file.
void RESOLVER162(int unit, double FATOREFEITO);

}  // namespace SOLUCAO162
