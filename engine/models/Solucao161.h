#pragma once
// Report of model 161: diallel of mixed full-sib and half-sib progenies of
// related parents, one plant per plot, several locations.
namespace SOLUCAO161 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. FATOREFEITO is q (0.5). Called once, by the run
// control: the model has no heterogeneous-variance run.
void RESOLVER161(int unit, double FATOREFEITO);

}  // namespace SOLUCAO161
