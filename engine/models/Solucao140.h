#pragma once
// Report of model 140: interpopulation factorial in randomised blocks,
// one plant per plot, one location, with a covariate.
namespace SOLUCAO140 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it: the components and ratios (or the given
// proportions), the covariate lines, then the males, females, crosses (by
// specific combining ability and by genotypic value) and individuals ranked.
// Called by the run control on the report file and again, with the same
// body in its given-proportion form, by the heterogeneous-variance run on
// its own file.
void RESOLVER140(int unit);

}  // namespace SOLUCAO140
