#pragma once
// Report of models 170 to 175: selection among and within the families of
// one inbred generation (170 full-sib families, S0; 171 to 175 the
// families of S1 to S5), every plant measured several times.
namespace SOLUCAO_170_A_175 {

// Appends the models' sections to the report channel `unit` (open for
// writing) and closes it. FATOREFEITO is q, the coefficient of the family
// effect in each record's value (1.0); COEFMODELO is the generation's
// within-family additive variance as a multiple of the family variance Va
// (the only difference between the six models). Leaves in H2DADO the weight
// w of a plant's permanent effect in its records' values.
void RESOLVER_170_A_175(int unit, double FATOREFEITO, double COEFMODELO);

}  // namespace SOLUCAO_170_A_175
