#pragma once
// Report of model 67: half-sib progenies in a lattice, several plants per
// plot, one site, every plant measured several times.
namespace SOLUCAO67 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. FATOREFEITO is q, the coefficient of the family
// effect in each record's value (0.5). Called by the run control on the report
// file and again by the heterogeneous-variance run on its own file
// (MODOBLUPHET = 1), where section 1 writes no line.
void RESOLVER67(int unit, double FATOREFEITO);

}  // namespace SOLUCAO67
