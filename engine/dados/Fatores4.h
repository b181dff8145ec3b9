#pragma once
// Levels of factor 4 (incomplete block, population, cross, ... as the model
// reads it). Count NFATOR4, capacity MAXFATOR4 (CONSTANTES).
#include <string_view>

#include "dados/Tabelas.h"
#include "runtime/Codigo.h"
#include "runtime/Vetor.h"

namespace FATORES4 {

inline rt::Vetor<rt::Codigo> FATOR4CODIGO;  // code of level q, q = 1..MAXFATOR4
inline rt::Vetor<int> FATOR4PAI;            // FAMILIAS index of the level's father, 0 = none
inline rt::Vetor<int> FATOR4FAMILIA;        // FAMILIAS index of the level's genetic unit
inline rt::Vetor<int> FATOR4PARCELA;        // PARCELAS index of the level's plot
inline rt::Vetor<int> FATOR4FATOR5;         // FATORES5 index of the level's factor-5 level
inline rt::Vetor<int> FATOR4INDIVIDUOS;     // records of the level (reports reuse it as a counter)
inline rt::Vetor<int> FATOR4LOCAL;          // location of the level (multi-location readers)
inline tabelas::IndiceChaves<rt::Codigo> indice;

void FATOR4ALOCAR();
int FATOR4ID(std::string_view codigo);
// "Número de Fator4 maior que " when full.
void FATOR4ADICIONAR(std::string_view codigo, int pai, int familia, int parcela, int fator5);

void reset();
}  // namespace FATORES4
