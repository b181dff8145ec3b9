#pragma once
// Model 101, selection index: ranks the genotypes of a trial on several
// traits at once, from the genotypic values that earlier single-trait runs
// on the same data file left in its genotypic-value files.
#include <string>

namespace SOLUCAO101 {

// Reads the genotypic-value files of ARQNOME's traits, asks on the console
// what the index type needs (direction and weight per trait for the additive
// index, direction per trait for the rank-mean index), writes the table of
// values, the trait statistics and the genotypes ranked by their index with
// the gains to `unit`, and closes it. The index type is record 3 of the
// parameter file (PARAMETROS::TIPOINDICE): 'A' additive, 'M' multiplicative,
// 'R' rank mean; any other letter stops the run with a message.
void RESOLVER101(int unit, const std::string& ARQNOME);

}  // namespace SOLUCAO101
