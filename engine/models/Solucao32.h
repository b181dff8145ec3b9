#pragma once
// Report of model 32: related clones in a lattice, one plant per plot, several locations.
#include "relatorio/ClonesAparentados.h"

namespace SOLUCAO32 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control on the report file and
// again by the heterogeneous-variance run on its own file.
void RESOLVER32(int unit);

// The report of models 32 and 50, which differ only in the W-block labels.
void relatorio(int unit, const clonesAparentados::RotulosW& w);

}  // namespace SOLUCAO32
