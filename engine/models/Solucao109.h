#pragma once
// Report of model 109: S1 progenies of several mixed-mating populations in randomised blocks,
// several plants per plot.
namespace SOLUCAO109 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. FATOREFEITO is q, the coefficient of the family
// effect in each record (1). Called by the run control on the report file
// and again, with the same body in its given-proportion form, by the
// heterogeneous-variance run on its own file.
void RESOLVER109(int unit, double FATOREFEITO);

// The same report with the factor k of the progenies' kind: the S1 factor
// here, the open-pollinated factor in model 112, whose lines are these.
void relatorio(int unit, double FATOREFEITO, double k);

}  // namespace SOLUCAO109
