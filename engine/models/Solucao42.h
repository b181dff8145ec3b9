#pragma once
// Report of model 42: diallel, controlled-pollination progenies of related
// parents (their relationship from the pedigree file) in a lattice, one plant
// per plot. The pedigree changes only the solution (A and Va); the report is
// model 35's, statement for statement, so the name is bound to its routine.
#include "models/Solucao35.h"

namespace SOLUCAO42 {

inline constexpr void (*RESOLVER42)(int unit, double FATOREFEITO) = SOLUCAO35::RESOLVER35;

}  // namespace SOLUCAO42
