#pragma once
// Report of model 195: selection over four genetic entities g1-g4 (with
// repeated measures).
namespace SOLUCAO195 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it; b1 to b4 are the index weights of g1 to g4
// (records 18 to 21). Called by the run control only (no second report).
void RESOLVER195(int unit, double b1, double b2, double b3, double b4);

}  // namespace SOLUCAO195
