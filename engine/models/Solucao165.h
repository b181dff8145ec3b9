#pragma once
// Report of model 165: the individual model on the complete relationship matrix.
// The module's other part, the inverse of that matrix that models 165 to 169,
// 183 and 184 share (MATRIZA1COMPLETAMONTAR), is solucao/ParentescoCompleto.h.
namespace SOLUCAO165 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. Called once, by the run control.
void RESOLVER165(int unit);

}  // namespace SOLUCAO165
