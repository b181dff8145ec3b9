#pragma once
// Report of model 90: interpopulation factorial in a lattice, one plant per
// plot, one location.
namespace SOLUCAO90 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control on the report file and
// again by the heterogeneous-variance run on its own file; the report does
// not read MODOBLUPHET.
void RESOLVER90(int unit);

}  // namespace SOLUCAO90
