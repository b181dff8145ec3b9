#pragma once
// Report of model 198: diallel among parents with an inbreeding coefficient
// F between 0 and 1 (parameter record 25) in randomised blocks, one
// observation per plot. Model 189 (a diallel among inbred lines) is this
// report with F = 1 (Solucao189.cpp).
namespace SOLUCAO198 {

// Appends the report to the channel `unit` (open for writing) for parents
// of inbreeding coefficient F, and closes it.
void relatorio(int unit, double F);

// Called by the run control on the report file, with F from record 25.
void RESOLVER198(int unit);

}  // namespace SOLUCAO198
