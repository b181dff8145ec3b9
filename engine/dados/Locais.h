#pragma once
// Locations. Count NLOCAIS, capacity MAXLOCAIS (CONSTANTES).
#include <string_view>

#include "dados/Tabelas.h"
#include "runtime/Codigo.h"
#include "runtime/Vetor.h"

namespace LOCAIS {

inline rt::Vetor<rt::Codigo> LOCALCODIGO;  // code of location l, l = 1..MAXLOCAIS
inline rt::Vetor<int> LOCALINDIVIDUOS;     // records of the location
inline rt::Vetor<int> LOCALFAMILIAS;       // genetic units present in the location (its cells)
inline rt::Vetor<int> LOCALFAMILIAINI;     // offset of the location's cells
inline tabelas::IndiceChaves<rt::Codigo> indice;

void LOCALALOCAR();
int LOCALID(std::string_view codigo);
void LOCALADICIONAR(std::string_view codigo);  // "Número de Locais maior que " when full
// LOCALINDIVIDUOS(l) + 1; l must lie in 1..NLOCAIS.
void LOCALADICIONARINDIVIDUO(int l);

void reset();
}  // namespace LOCAIS
