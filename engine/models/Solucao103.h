#pragma once
// Model 103, principal components of the genotypic values ("Componentes
// principais genéticos : divergência genética"): the genotype-by-variable
// table with its statistics, the covariance and correlation matrices, the
// standardised values, the eigen-analysis of the correlation matrix, the
// share of each component, the scores, the loadings and the repeatability
// of the analysis.
#include <string>

namespace SOLUCAO103 {

// Builds the table from the genotypic-value files of ARQNOME's traits, or,
// when there is none, from the data file ARQNOME itself (the number of
// variables, then a code and the values of each genotype, free format, no
// header line) with the correlation matrix read from <base>_Cor.Txt; writes
// sections 1 to 8 and the repeatability to `unit` and closes it. Side
// files: <base>_Disp.CSV (the scores on the first three components) and
// <ARQNOME>_Autov.Dad (the eigen-decomposition).
void RESOLVER103(int unit, const std::string& ARQNOME);

}  // namespace SOLUCAO103
