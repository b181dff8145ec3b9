#pragma once
// Report of model 123: the generic model with one fixed and 3 random effects.
namespace SOLUCAO123 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it; the heterogeneous-variance run calls it again on
// its own file, and it writes the whole section then too.
void RESOLVER123(int unit);

}  // namespace SOLUCAO123
