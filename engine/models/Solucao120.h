#pragma once
// Report of model 120: random genotypes observed once per plot, with two
// fixed classifications of the records (the block column and the plot
// column, both fixed).
namespace SOLUCAO120 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control on the report file and
// again by the heterogeneous-variance run on its own file, where the same
// section is written through the given-proportion branch.
void RESOLVER120(int unit);

}  // namespace SOLUCAO120
