#pragma once
// Report of model 47: related clones in randomised blocks, several plants per plot.
#include "relatorio/ClonesAparentados.h"

namespace SOLUCAO47 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control on the report file and
// again by the heterogeneous-variance run on its own file.
void RESOLVER47(int unit);

// The report of models 47 and 48, which differ only in the W-block labels.
void relatorio(int unit, const clonesAparentados::RotulosW& w);

}  // namespace SOLUCAO47
