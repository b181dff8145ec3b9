#pragma once
// Report of model 167: the individual model on the complete relationship matrix with two
// further random factors.
namespace SOLUCAO167 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called once, by the run control.
void RESOLVER167(int unit);

}  // namespace SOLUCAO167
