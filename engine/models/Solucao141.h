#pragma once
// Report of model 141: related clones in randomised blocks, several plants per
// plot, with a covariate.
#include "relatorio/ClonesAparentados.h"

namespace SOLUCAO141 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control on the report file and
// again by the heterogeneous-variance run on its own file.
void RESOLVER141(int unit);

using RotulosW = clonesAparentados::RotulosW;
// The report of models 141 and 143, which differ only in these labels.
void relatorio(int unit, const RotulosW& w);

}  // namespace SOLUCAO141
