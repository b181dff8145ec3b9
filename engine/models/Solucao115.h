#pragma once
// Report of model 115: genotypes in blocks at several locations over
// several years, with the genotype-by-year and genotype-by-location terms
// and without their triple interaction; stability, adaptability and
// productivity of their genotypic values.
namespace SOLUCAO115 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control on the report file and
// again by the heterogeneous-variance run on its own file (given-mode
// lines). With estimated components it leaves h2g in H2GDADO.
void RESOLVER115(int unit);

}  // namespace SOLUCAO115
