#pragma once
// Report of model 24: a test of populations or provenances in randomised blocks, several
// plants per plot.
namespace SOLUCAO24 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. FATOREFEITO is q, the coefficient of the
// provenance effect in each record (1). Called by the run control on the
// report file and again by the heterogeneous-variance run on its own file,
// where section 1 is left out (MODOBLUPHET = 1).
void RESOLVER24(int unit, double FATOREFEITO);

}  // namespace SOLUCAO24
