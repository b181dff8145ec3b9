#pragma once
// Report of model 91: interpopulation factorial in lattices at several
// locations, one plant per plot.
namespace SOLUCAO91 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it: the five components and their shares of the
// phenotypic variance, then the males ranked by their additive effect.
// Called by the run control on the report file and again, with the same
// body in its given-proportion form, by the heterogeneous-variance run.
void RESOLVER91(int unit);

}  // namespace SOLUCAO91
