#pragma once
// Report of model 100: interpopulation factorial in randomised blocks,
// several plants per plot, one location, each plant measured repeatedly.
namespace SOLUCAO100 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Leaves h2g in H2GDADO (REML) and the within-plot
// weight in H2DADO (fatorial::pesoDentroParcela), which its next call in
// given mode prints as h2. Called by the run control on the report file and
// again by the heterogeneous-variance run on its own file; the report does
// not read MODOBLUPHET.
void RESOLVER100(int unit);

}  // namespace SOLUCAO100
