#pragma once
// Report of model 34: diallel, controlled-pollination progenies of unrelated
// parents in randomised blocks, one plant per plot, several locations. Model
// 41 (related parents) prints the same report with two headings of its own.
#include "relatorio/DialeloLocais.h"

namespace SOLUCAO34 {

// Appends the report to the channel `unit` (open for writing) under the
// headings `cabecalhos`, and closes it. FATOREFEITO is q, the coefficient
// of each parent's additive value (and of its cell at the location) in a
// plant's record (0.5).
void relatorio(int unit, double FATOREFEITO, const dialeloLocais::Cabecalhos& cabecalhos);

// Called by the run control on the report file and again by the
// heterogeneous-variance run on its own file.
void RESOLVER34(int unit, double FATOREFEITO);

}  // namespace SOLUCAO34
