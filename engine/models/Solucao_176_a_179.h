#pragma once
// Report of models 176 to 179: selection among and within the progenies of
// one inbred generation, S2 to S5, one measure per plant.
namespace SOLUCAO_176_A_179 {

// Appends the models' sections to the report channel `unit` (open for
// writing) and leaves it open: the run control's close at the end of the
// run ends the report, and these models write no genotypic-value file.
// FATOREFEITO is q, the coefficient of the progeny effect in each plant's
// value (1.0); COEFMODELO the generation's within-progeny additive variance
// as a multiple of the progeny variance Vg (the only difference between the
// four models). Leaves in H2DADO the weight h2ad of a plant's deviation from
// its fitted effects.
void RESOLVER_176_A_179(int unit, double FATOREFEITO, double COEFMODELO);

}  // namespace SOLUCAO_176_A_179
