#pragma once
// Report of model 139: interpopulation factorial in randomised blocks,
// several plants per plot, one location, with a covariate.
namespace SOLUCAO139 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it: the components and ratios (or the given
// proportions), the covariate lines, then the males, females, crosses (by
// specific combining ability and by genotypic value) and individuals ranked.
// Called by the run control on the report file and again, with the same
// body in its given-proportion form, by the heterogeneous-variance run on
// its own file.
void RESOLVER139(int unit);

}  // namespace SOLUCAO139
