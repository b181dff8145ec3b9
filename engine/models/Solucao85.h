#pragma once
// Report of model 85: the reduced animal model for males over one
// generation with repeated records, every animal measured several times.
namespace SOLUCAO85 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. FATOREFEITO is q, the coefficient of the sire's
// effect in each record (0.5). Called by the run control on the report file
// and again, the same way, by the heterogeneous-variance run on its own
// file. The proportion h2 the solution left is given back as it was.
void RESOLVER85(int unit, double FATOREFEITO);

}  // namespace SOLUCAO85
