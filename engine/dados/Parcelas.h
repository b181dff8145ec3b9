#pragma once
// Plots. Count NPARCELAS, capacity MAXPARCELAS (CONSTANTES).
#include <string_view>

#include "dados/Tabelas.h"
#include "runtime/Codigo.h"
#include "runtime/Vetor.h"

namespace PARCELAS {

inline rt::Vetor<rt::Codigo> PARCELACODIGO;  // code of plot p, p = 1..MAXPARCELAS
inline rt::Vetor<int> PARCELAPAI;            // FAMILIAS index of the plot's father, 0 = none
inline rt::Vetor<int> PARCELAFAMILIA;        // FAMILIAS index of the plot's genetic unit
inline rt::Vetor<int> PARCELAINDIVIDUOS;     // records of the plot
inline tabelas::IndiceChaves<rt::Codigo> indice;

void PARCELAALOCAR();
int PARCELAID(std::string_view codigo);
// Stores the code and the two links; "Número de Parcelas maior que " when full.
void PARCELAADICIONAR(std::string_view codigo, int pai, int familia);

void reset();
}  // namespace PARCELAS
