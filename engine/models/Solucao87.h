#pragma once
// Report of model 87: interpopulation factorial in randomised blocks, one
// plant per plot, one location.
namespace SOLUCAO87 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control on the report file and
// again by the heterogeneous-variance run on its own file; the report does
// not read MODOBLUPHET.
void RESOLVER87(int unit);

}  // namespace SOLUCAO87
