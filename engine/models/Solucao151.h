#pragma once
// Report of model 151: genotypes in blocks at several locations, one plant
// per plot measured repeatedly; stability, adaptability and productivity of
// their genotypic values.
namespace SOLUCAO151 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called once, by the run control on the report
// file (the model has no heterogeneous-variance run).
void RESOLVER151(int unit);

}  // namespace SOLUCAO151
