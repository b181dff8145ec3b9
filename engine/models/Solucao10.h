#pragma once
// Report of model 10: half-sib progenies in lattices (complete replicates
// divided into incomplete blocks) at several locations, one plant per plot.
namespace SOLUCAO10 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. FATOREFEITO is q, the coefficient of the common
// parent's additive value in each progeny record (0.5). Called by the run
// control on the report file and again by the heterogeneous-variance run
// on its own file (MODOBLUPHET = 1: no section 1, no d and g).
void RESOLVER10(int unit, double FATOREFEITO);

}  // namespace SOLUCAO10
