#pragma once
// Report of model 182: a clonal test of clones drawn from full-sib families.
namespace SOLUCAO182 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. FATOREFEITO (1 here) scales nothing the report
// prints. Called by the run control on the report file and again by the
// heterogeneous-variance run on its own file, where section 1 takes the
// given-proportion lines (METODOANALISE "B") with the proportions the first
// run left.
void RESOLVER182(int unit, double FATOREFEITO);

}  // namespace SOLUCAO182
