#pragma once
// Levels of factor 6. Count NFATOR6, capacity MAXFATOR6 (CONSTANTES).
#include <string_view>

#include "dados/Tabelas.h"
#include "runtime/Codigo.h"
#include "runtime/Vetor.h"

namespace FATORES6 {

inline rt::Vetor<rt::Codigo> FATOR6CODIGO;  // code of level u, u = 1..MAXFATOR6
inline rt::Vetor<int> FATOR6FAMILIA;        // FAMILIAS index of the level's genetic unit
inline rt::Vetor<int> FATOR6INDIVIDUOS;     // records of the level
inline tabelas::IndiceChaves<rt::Codigo> indice;

void FATOR6ALOCAR();
int FATOR6ID(std::string_view codigo);
void FATOR6ADICIONAR(std::string_view codigo, int familia);  // "Número de Fator6 maior que " when full

void reset();
}  // namespace FATORES6
