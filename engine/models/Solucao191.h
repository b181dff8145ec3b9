#pragma once
// Report of model 191: F1 populations evaluated beside their parents.
namespace SOLUCAO191 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control only (no second report).
void RESOLVER191(int unit);

}  // namespace SOLUCAO191
