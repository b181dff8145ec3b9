#pragma once
// What the inbred-generation selection reports (models 170 to 179) share
// beyond the report frame: the weight of a record's within-family deviation
// in its value a, a ratio of components (or of given proportions) times the
// generation coefficient COEFMODELO, the within-family additive variance of
// the generation as a multiple of the family variance.
//
// A zero divisor (a permanent-plant component Vperm of 0, a residual of 0,
// given proportions with nothing left for the residual) would make every
// record's value, and so every ranking, NaN or infinite. The weight is then
// 0, so the records are valued by their family effect alone, and one warning
// line says so in the error file (and on the console); the run goes on.
#include <string>
#include <string_view>

namespace geracoes {

// numerador / divisor, or 0 with the warning (naming `divisorNome`) when the
// divisor is 0.
double pesoDosRegistros(double numerador, double divisor, std::string_view divisorNome);

// The warning's line for the divisor named `divisorNome`.
std::string avisoPesoNulo(std::string_view divisorNome);

}  // namespace geracoes
