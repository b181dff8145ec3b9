#pragma once
// Report of model 160: diallel of mixed full-sib and half-sib progenies of
// unrelated parents, one plant per plot, several locations. Model 161
// (related parents) prints the same report under the usual headings.
#include "relatorio/DialeloLocais.h"

namespace SOLUCAO160 {

// Appends the report to the channel `unit` (open for writing) under the
// headings `cabecalhos`, and closes it. FATOREFEITO is q, the coefficient
// of each parent's additive value (and of its cell at the location) in a
// plant's record (0.5). Called once, by the run control: these models have
// no heterogeneous-variance run.
void relatorio(int unit, double FATOREFEITO, const dialeloLocais::Cabecalhos& cabecalhos);

// A half-sib record: its parent 1 (the third data column) is the first
// parent of the data file, the common code of the half-sib progenies'
// fathers. Every other record, one whose parent 1 is "0" included, is of a
// full-sib progeny.
bool meioIrmao(int i);

void RESOLVER160(int unit, double FATOREFEITO);

}  // namespace SOLUCAO160
