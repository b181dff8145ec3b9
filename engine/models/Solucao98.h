#pragma once
// Report of model 98: interpopulation factorial of lines in randomised
// blocks, one plant per plot, one location.
namespace SOLUCAO98 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called by the run control on the report file and
// again by the heterogeneous-variance run on its own file; the report does
// not read MODOBLUPHET and writes no parameter value.
void RESOLVER98(int unit);

}  // namespace SOLUCAO98
