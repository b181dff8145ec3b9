#pragma once
// Report of model 185: host plants tested against pathogen isolates in
// randomised blocks, with the plant-by-pathogen interaction.
namespace SOLUCAO185 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called once, by the run control on the report
// file; the model has no heterogeneous-variance run.
void RESOLVER185(int unit);

}  // namespace SOLUCAO185
