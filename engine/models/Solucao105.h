#pragma once
// Model 105, general statistics of a table of numeric variables kept in a
// text file: the observed values, the basic statistics of each variable
// (mean, variance, coefficient of variation, extremes, skewness and kurtosis
// with their tests), the six association matrices among the variables and
// the repeatability of the structural analysis (the mean correlation).
#include <string>

namespace SOLUCAO105 {

// Reads the table named ARQNOME (a header line, then one row per non-blank
// line: the first fields skipped, then the variables, in free format), asks
// on the console how many variables and from which column, writes the
// report to `unit` and closes it. Zero values are data only when record 3
// of the parameter file is "S".
void RESOLVER105(int unit, const std::string& ARQNOME);

}  // namespace SOLUCAO105
