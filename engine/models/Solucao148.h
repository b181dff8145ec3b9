#pragma once
// Report of model 148: full-sib progenies in randomised complete blocks,
// several plants per plot, several sites analysed together.
namespace SOLUCAO148 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. FATOREFEITO is q, the coefficient of the family
// solution in each plant's value (1). Called by the run control on the
// report file and again by the heterogeneous-variance run on its own file
// (MODOBLUPHET = 1: no section-1 heading nor lines).
void RESOLVER148(int unit, double FATOREFEITO);

}  // namespace SOLUCAO148
