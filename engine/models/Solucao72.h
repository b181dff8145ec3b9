#pragma once
// Report of model 72: genotypes in lattices at several locations, several plants
// per plot, repeated measures.
#include "relatorio/GenotiposRepetidos.h"

namespace SOLUCAO72 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control on the report file and
// again by the heterogeneous-variance run on its own file (given-mode lines).
void RESOLVER72(int unit);

// The model's row of the repeated-measures report, which model 130 takes
// with its covariate.
const genotiposRepetidos::Modelo& modelo();

}  // namespace SOLUCAO72
