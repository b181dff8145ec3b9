// Model 130: y = B(r) + beta·x + g(j) + C(p) + Q(i) + P(c) + U(k) + e, model 72
// with a covariate x fitted as it was read (replicates fixed, the genotypes'
// effects g with variance Vg, plots C with Vparc, the permanent effect Q of
// each measured plant with Vperm, genotype-by-location cells P with Vint, the
// lattices' incomplete blocks U with Vbloc, the residual Ve). Model 72's row
// of the repeated-measures report (GenotiposRepetidos.h), its means taken at
// the mean covariate (Covariavel.h).
#include "models/Solucao130.h"

#include "models/Solucao72.h"
#include "relatorio/GenotiposRepetidos.h"

namespace SOLUCAO130 {

void RESOLVER130(int unit) {
    genotiposRepetidos::Modelo modelo = SOLUCAO72::modelo();
    modelo.covariavel = true;
    genotiposRepetidos::relatorio(unit, modelo);
}

}  // namespace SOLUCAO130
