#pragma once
// Report of model 125: the generic model with one fixed and 5 random effects.
namespace SOLUCAO125 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it; the heterogeneous-variance run calls it again on
// its own file, and it writes the whole section then too.
void RESOLVER125(int unit);

}  // namespace SOLUCAO125
