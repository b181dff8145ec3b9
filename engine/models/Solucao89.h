#pragma once
// Report of model 89: interpopulation factorial in randomised blocks,
// several plants per plot, several locations.
namespace SOLUCAO89 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Leaves in H2DADO the within-plot weight 0.75 Va/Ve
// (from the components, or from the given proportions), which its next call
// in given mode prints. Called by the run control on the report file and
// again by the heterogeneous-variance run on its own file; the report does
// not read MODOBLUPHET.
void RESOLVER89(int unit);

}  // namespace SOLUCAO89
