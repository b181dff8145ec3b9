#pragma once
// Report of model 96: unrelated clones in randomised blocks, one plant per
// plot, with the analysis of variance rebuilt from the REML components.
namespace SOLUCAO96 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it; the heterogeneous-variance run calls it again on
// its own file, and it writes the whole section then too.
void RESOLVER96(int unit);

}  // namespace SOLUCAO96
