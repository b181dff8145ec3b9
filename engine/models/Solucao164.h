#pragma once
// Report of model 164: disease resistance, parents evaluated through their
// clonal records and their seed progeny, one plant per plot.
namespace SOLUCAO164 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called once, by the run control.
void RESOLVER164(int unit);

}  // namespace SOLUCAO164
