#pragma once
// Model 113, spatial autocorrelation: from a file of (row, column, value)
// records of a field grid, the mean and variance of the values and the lag-1
// autocovariance, autocorrelation, its standard error and the Durbin-Watson
// statistic between neighbouring columns and between neighbouring rows.
#include <string>

namespace SOLUCAO113 {

// Reads the grid file named ARQNOME (a header line, then row, column and
// value per record, in non-decreasing order of row) in one pass keeping two
// rows, writes the report to `unit` and closes it. A record out of row order
// stops the run with "Arquivo nao esta ordenado" in the error file; a row
// below 1 or a column outside 1 to 20000 stops it naming the line.
void RESOLVER113(int unit, const std::string& ARQNOME);

}  // namespace SOLUCAO113
