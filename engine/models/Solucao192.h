#pragma once
// Report of model 192: factorial crosses of lines, the crosses and the
// parent lines themselves grown in one trial.
namespace SOLUCAO192 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control only (no second report).
void RESOLVER192(int unit);

}  // namespace SOLUCAO192
