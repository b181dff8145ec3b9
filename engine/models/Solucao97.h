#pragma once
// Report of model 97: fixed treatments in randomised blocks, several plants
// per plot, with the analysis of variance rebuilt from the REML components.
namespace SOLUCAO97 {

// Appends the model's section to the report channel `unit` (open for
// writing) and closes it; the heterogeneous-variance run calls it again on
// its own file, and it writes the whole section then too.
void RESOLVER97(int unit);

}  // namespace SOLUCAO97
