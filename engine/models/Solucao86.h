#pragma once
// Report of model 86: the reduced animal model for males over one
// generation with a common-environment effect or the dam within the sire
// (the group of the plot column).
namespace SOLUCAO86 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. FATOREFEITO is q, the coefficient of the sire's
// effect in each animal's record (0.5). Called by the run control on the
// report file and again, the same way, by the heterogeneous-variance run on
// its own file. The proportion h2 the solution left is given back as it was.
void RESOLVER86(int unit, double FATOREFEITO);

}  // namespace SOLUCAO86
