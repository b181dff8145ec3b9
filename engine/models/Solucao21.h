#pragma once
// Report of model 21: inbred lines or hybrids in randomised blocks,
// one record (the plot mean) per plot.
namespace SOLUCAO21 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control on the report file and
// again by the heterogeneous-variance run on its own file (given-mode lines).
void RESOLVER21(int unit);

}  // namespace SOLUCAO21
