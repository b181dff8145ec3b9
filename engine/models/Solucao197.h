#pragma once
// Report of model 197: interpopulation factorial of parents with inbreeding
// coefficients between 0 and 1 (Fm of the males, record 26; Ff of the
// females, record 25), with a genotype-by-environment term.
namespace SOLUCAO197 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it: model 181's report with the factors of the
// parents' inbreeding. Leaves h2g in H2GDADO (REML) and the within-plot
// weight in H2DADO. Called by the run control only (no second report).
void RESOLVER197(int unit);

}  // namespace SOLUCAO197
