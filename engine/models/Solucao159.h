#pragma once
// Report of model 159: half-sib progenies in randomised blocks with several
// pairs of each family within a block, after thinning (the W block is the
// family-by-block cell).
namespace SOLUCAO159 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. FATOREFEITO is q, the coefficient of the common
// parent's additive value in each progeny record (0.5).
void RESOLVER159(int unit, double FATOREFEITO);

}  // namespace SOLUCAO159
