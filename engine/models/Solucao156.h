#pragma once
// Report of model 156: fixed treatments in a completely randomised design,
// several plants per plot, with the analysis of variance rebuilt from the components.
namespace SOLUCAO156 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control on the report file.
void RESOLVER156(int unit);

}  // namespace SOLUCAO156
