#pragma once
// Report of model 181: interpopulation factorial of lines with a
// genotype-by-environment term, in random (incomplete) blocks.
#include "relatorio/Fatorial.h"

namespace SOLUCAO181 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Leaves h2g in H2GDADO (REML) and the within-plot
// weight in H2DADO (fatorial::pesoDentroParcela), which its next call in
// given mode prints as h2. Called by the run control on the report file and
// again by the heterogeneous-variance run on its own file; the report does
// not read MODOBLUPHET.
void RESOLVER181(int unit);

// The report of models 181 and 197, which differ only in the factors of the
// male, female and specific components in the heritabilities.
void relatorio(int unit, const fatorial::Fatores& k);

}  // namespace SOLUCAO181
