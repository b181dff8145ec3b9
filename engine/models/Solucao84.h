#pragma once
// Report of model 84: the reduced animal model for males over one
// generation, one record per animal, its sire the genetic unit.
namespace SOLUCAO84 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. FATOREFEITO is q, the coefficient of the sire's
// effect in each animal's record (0.5). Called by the run control on the
// report file and again, the same way, by the heterogeneous-variance run on
// its own file. The proportion h2 the solution left is given back as it was.
void RESOLVER84(int unit, double FATOREFEITO);

}  // namespace SOLUCAO84
