#pragma once
// Report of model 196: interpopulation factorial of parents with inbreeding
// coefficients between 0 and 1 (Fm of the males, record 26; Ff of the
// females, record 25), randomised blocks, one observation per plot.
namespace SOLUCAO196 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. With estimated components it leaves
// Va = 2 Vgm/(1 + Fm) + 2 Vgf/(1 + Ff) in VARA, which the genotypic-value
// file written after the report then uses. Called by the run control only
// (no second report).
void RESOLVER196(int unit);

}  // namespace SOLUCAO196
