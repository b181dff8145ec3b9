#pragma once
// What the population-genetics reports share (several populations and one
// population): the selfing and outcrossing rates at the equilibrium that Fis
// implies and the effective sizes of section 2, and the ranked table of
// allele frequencies of section 3. Each model keeps its own variance
// components, proportions and fixation indices in its own file.
#include <string_view>

namespace geneticaPopulacoes {

// The last four lines of section 2, label in 10 characters and value in
// F15.6:
//   S   = 2 Fis / (1 + Fis), the selfing rate, and t = 1 - S;
//   Nef = 1 / (2 ((0.5 - Teta) / n + Teta)) = n / (1 + 2 Teta (n - 1)), the
//         effective size of one progeny of n = ARVOREMAXIMA individuals;
//   Net = Nef times the number of progenies sampled.
void reproducao(int unit, double FIS, double TETA, int progenies);

// Section 3: the capacity check of the report frame, then `titulo` and the
// table of the family entries (populations or progenies) ranked by their
// effect A, descending, each printed with its frequency p = MEDIAGERAL + A
// under `cabecalho` followed by "          p"; then the channel is closed.
void frequencias(int unit, std::string_view titulo, std::string_view cabecalho);

}  // namespace geneticaPopulacoes
