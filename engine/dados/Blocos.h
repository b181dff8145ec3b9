#pragma once
// Blocks (replicates), the fixed effect of the equations. Count NBLOCOS,
// capacity MAXBLOCOS (CONSTANTES).
#include <string_view>

#include "dados/Tabelas.h"
#include "runtime/Codigo.h"
#include "runtime/Vetor.h"

namespace BLOCOS {

inline rt::Vetor<rt::Codigo> BLOCOCODIGO;  // code of block b, b = 1..MAXBLOCOS
inline rt::Vetor<int> BLOCOINDIVIDUOS;     // records of the block
inline rt::Vetor<int> BLOCOPARCELA;        // a plot recorded for the block
inline rt::Vetor<int> BLOCOLOCAL;          // location of the block (multi-location readers)
inline tabelas::IndiceChaves<rt::Codigo> indice;

void BLOCOALOCAR();
int BLOCOID(std::string_view codigo);
void BLOCOADICIONAR(std::string_view codigo);  // "Número de Blocos maior que " when full

void reset();
}  // namespace BLOCOS
