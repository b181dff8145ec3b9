#pragma once
// Report of model 200: diallel with a repeated measure in blocks, one
// observation per plot; the location column holds the measurement occasion.
namespace SOLUCAO200 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. FATOREFEITO is q (0.5). Called by the run
// control only: the model has no heterogeneous-variance run.
void RESOLVER200(int unit, double FATOREFEITO);

}  // namespace SOLUCAO200
