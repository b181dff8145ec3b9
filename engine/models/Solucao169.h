#pragma once
// Report of model 169: clones within families on the complete relationship matrix.
namespace SOLUCAO169 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called once, by the run control.
void RESOLVER169(int unit);

}  // namespace SOLUCAO169
