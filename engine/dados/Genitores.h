#pragma once
// Pedigree members: one entry per distinct individual of the pedigree file.
// Count NGENITORES, capacity MAXGENITORES (CONSTANTES). The table has no
// append operation: the pedigree reader stores each new member at slot
// NGENITORES + 1 and raises the count.
#include <string_view>

#include "dados/Tabelas.h"
#include "runtime/Codigo.h"
#include "runtime/Vetor.h"

namespace GENITORES {

inline rt::Vetor<rt::Codigo> GENITORCODIGO;  // code of member m, m = 1..MAXGENITORES
inline rt::Vetor<int> GENITORPAI;            // FAMILIAS index of the member's father, 0 = unknown
inline rt::Vetor<int> GENITORFAMILIA;        // FAMILIAS index of the member's mother, 0 = unknown
inline tabelas::IndiceChaves<rt::Codigo> indice;

void GENITORALOCAR();                       // every array at MAXGENITORES
int GENITORID(std::string_view codigo);      // lowest m in 1..NGENITORES, or -1

void reset();
}  // namespace GENITORES
