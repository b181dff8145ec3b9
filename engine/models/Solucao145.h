#pragma once
// Report of model 145: full-sib progenies in randomised blocks, several
// plants per plot, one location, with a covariate.
namespace SOLUCAO145 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. FATOREFEITO is q, the coefficient of the progeny
// solution in each plant's value (1). Called by the run control on the
// report file and again by the heterogeneous-variance run on its own file
// (MODOBLUPHET = 1: no section-1 heading nor lines). Leaves the parent
// weight in H2DADO.
void RESOLVER145(int unit, double FATOREFEITO);

}  // namespace SOLUCAO145
