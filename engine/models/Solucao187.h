#pragma once
// Report of model 187: F2 (or F3) populations evaluated beside their parents.
namespace SOLUCAO187 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control only (no second report).
void RESOLVER187(int unit);

}  // namespace SOLUCAO187
