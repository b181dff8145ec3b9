#pragma once
// Report of model 194: simultaneous selection by the parents, the F1 and the
// F2 of factorial crosses.
namespace SOLUCAO194 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it; b1, b2 and b3 are the index weights of the
// parents' mean, the F1 and the F2 (records 18 to 20). Called by the run
// control only (no second report).
void RESOLVER194(int unit, double b1, double b2, double b3);

}  // namespace SOLUCAO194
