#pragma once
// Report of model 166: the individual model on the complete relationship matrix with one
// further random factor.
namespace SOLUCAO166 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called once, by the run control.
void RESOLVER166(int unit);

}  // namespace SOLUCAO166
