#pragma once
// Report of model 158: half-sib progenies in randomised blocks with several
// pairs of each family within a block (pairs and family-by-block cells).
namespace SOLUCAO158 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. FATOREFEITO is q, the coefficient of the common
// parent's additive value in each progeny record (0.5).
void RESOLVER158(int unit, double FATOREFEITO);

}  // namespace SOLUCAO158
