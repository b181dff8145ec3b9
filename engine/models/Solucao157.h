#pragma once
// Report of model 157: fixed treatments in a completely randomised design,
// one plant per plot, with the analysis of variance rebuilt from the components.
namespace SOLUCAO157 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control on the report file.
void RESOLVER157(int unit);

}  // namespace SOLUCAO157
