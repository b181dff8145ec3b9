#pragma once
// Report of model 63: the basic repeatability model, individuals measured
// repeatedly.
namespace SOLUCAO63 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control on the report file and
// again by the heterogeneous-variance run on its own file (given-mode lines).
void RESOLVER63(int unit);

}  // namespace SOLUCAO63
