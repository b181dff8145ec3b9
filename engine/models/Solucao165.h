#pragma once
// Report of model 165: the individual model on the complete relationship matrix.
namespace SOLUCAO165 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called once, by the run control.
void RESOLVER165(int unit);

}  // namespace SOLUCAO165
