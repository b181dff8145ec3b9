#pragma once
// Levels of factor 5. Count NFATOR5, capacity MAXFATOR5 (CONSTANTES).
#include <string_view>

#include "dados/Tabelas.h"
#include "runtime/Codigo.h"
#include "runtime/Vetor.h"

namespace FATORES5 {

inline rt::Vetor<rt::Codigo> FATOR5CODIGO;  // code of level p, p = 1..MAXFATOR5
inline rt::Vetor<int> FATOR5FAMILIA;        // FAMILIAS index of the level's genetic unit
inline rt::Vetor<int> FATOR5INDIVIDUOS;     // records of the level
inline tabelas::IndiceChaves<rt::Codigo> indice;

void FATOR5ALOCAR();
int FATOR5ID(std::string_view codigo);
void FATOR5ADICIONAR(std::string_view codigo, int familia);  // "Número de Fator5 maior que " when full

void reset();
}  // namespace FATORES5
