#pragma once
// Genetic units: families, genotypes, clones, lines, and the parents of
// crosses and of the pedigree. Count NFAMILIAS, capacity MAXFAMILIAS
// (CONSTANTES).
#include <string_view>

#include "dados/Tabelas.h"
#include "runtime/Codigo.h"
#include "runtime/Vetor.h"

namespace FAMILIAS {

inline rt::Vetor<rt::Codigo> FAMILIACODIGO;  // code of unit f, f = 1..MAXFAMILIAS
inline rt::Vetor<int> FAMILIAINDIVIDUOS;     // records of the unit (reports reuse it as a counter)
inline rt::Vetor<int> FAMILIAFATOR4;         // factor-4 level (population, provenance) of the unit
inline rt::Vetor<int> FAMILIAPARCELA;        // a plot recorded for the unit
inline rt::Vetor<int> FAMILIAPROXIMO;        // next unit of the descending ranking of the .Fam file, 0 = end
inline rt::Matriz<int> FAMILIALOCAL;         // (f, l): the unit's cell number within location l, 0 = absent
inline tabelas::IndiceChaves<rt::Codigo> indice;  // lookup beside FAMILIACODIGO

// Every array at MAXFAMILIAS (FAMILIALOCAL MAXFAMILIAS by MAXLOCAIS).
void FAMILIAALOCAR();
// Lowest f in 1..NFAMILIAS whose code equals `codigo`, or -1.
int FAMILIAID(std::string_view codigo);
// NFAMILIAS + 1; stops with "Número de Famílias maior que " when full.
void FAMILIAADICIONAR(std::string_view codigo);

void reset();
}  // namespace FAMILIAS
