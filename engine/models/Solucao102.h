#pragma once
// Model 102, genetic covariances and correlations: how the traits of one
// data file go together genetically, from the genotypic values that earlier
// single-trait runs left in its genotypic-value files.
#include <string>

namespace SOLUCAO102 {

// Reads the genotypic-value files of ARQNOME's traits and writes to `unit`
// the genetic covariance matrix of the traits over the genotypes and the
// five matrices derived from it (correlation, interaction variance, mean
// specificity, communality, interaction/covariance), then closes it.
void RESOLVER102(int unit, const std::string& ARQNOME);

}  // namespace SOLUCAO102
