#pragma once
// Report of model 25: inbred lines or hybrids in randomised blocks,
// plot means, several locations.
namespace SOLUCAO25 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control on the report file and
// again by the heterogeneous-variance run on its own file (given-mode lines).
void RESOLVER25(int unit);

}  // namespace SOLUCAO25
