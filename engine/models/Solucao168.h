#pragma once
// Report of model 168: the individual model on the complete relationship matrix with three
// further random factors.
namespace SOLUCAO168 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called once, by the run control.
void RESOLVER168(int unit);

}  // namespace SOLUCAO168
