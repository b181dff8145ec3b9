#pragma once
// Report of model 193: progenies of several populations measured
// repeatedly.
namespace SOLUCAO193 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control only (no second report).
void RESOLVER193(int unit);

}  // namespace SOLUCAO193
