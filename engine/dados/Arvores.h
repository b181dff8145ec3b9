#pragma once
// Distinct tree (plant) numbers, the one table keyed by an integer. Count
// NARVORES, capacity MAXINDIVIDUOS (CONSTANTES).
#include "dados/Tabelas.h"
#include "runtime/Vetor.h"

namespace ARVORES {

inline rt::Vetor<int> ARVORECODIGO;  // tree number of entry t, t = 1..MAXINDIVIDUOS
inline double ARVOREMAXIMA = 0.0;    // largest tree number of the kept records (plants per plot), 0 when none above 0
inline tabelas::IndiceChaves<int> indice;

void ARVOREALOCAR();
int ARVOREID(int arvore);           // lowest t in 1..NARVORES, or -1
void ARVOREADICIONAR(int arvore);   // "Número de Arvores maior que " (capacity MAXINDIVIDUOS) when full

void reset();
}  // namespace ARVORES
