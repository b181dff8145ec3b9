#pragma once
// Report of model 142: related clones in randomised blocks, several plants per
// plot, several locations, with a covariate.
#include "models/Solucao141.h"

namespace SOLUCAO142 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control on the report file and
// again by the heterogeneous-variance run on its own file.
void RESOLVER142(int unit);

// The report of models 142 and 144, which differ only in the labels of the
// W-block component and its share: plots in 142, incomplete blocks in 144.
void relatorio(int unit, const SOLUCAO141::RotulosW& w);

}  // namespace SOLUCAO142
