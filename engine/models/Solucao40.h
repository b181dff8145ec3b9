#pragma once
// Report of model 40: diallel, controlled-pollination progenies of related
// parents (their relationship from the pedigree file) in randomised complete
// blocks, several plants per plot.
namespace SOLUCAO40 {

// As SOLUCAO33::RESOLVER33: the same sections from the same state.
void RESOLVER40(int unit, double FATOREFEITO);

}  // namespace SOLUCAO40
