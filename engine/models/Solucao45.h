#pragma once
// Report of model 45: diallel, controlled-pollination progenies of related
// parents (their relationship from the pedigree file) in a lattice, several
// plants per plot.
namespace SOLUCAO45 {

// As SOLUCAO38::RESOLVER38: the same sections from the same state.
void RESOLVER45(int unit, double FATOREFEITO);

}  // namespace SOLUCAO45
