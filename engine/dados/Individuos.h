#pragma once
// The record table: one slot per kept record, 1..NINDIVIDUOS in the order
// the reader stored them; the slots above NINDIVIDUOS (up to MAXINDIVIDUOS)
// are working room where the reports rank units, blocks and levels.
#include "runtime/Codigo.h"
#include "runtime/Vetor.h"

namespace INDIVIDUOS {

inline rt::Vetor<rt::Codigo> INDIVIDUOCODIGO;  // the record's individual code
inline rt::Vetor<double> INDIVIDUODIAMETRO;    // analysed value y as read
inline rt::Vetor<double> INDIVIDUOVALOR;       // working value (solution and reports)
inline rt::Vetor<double> INDIVIDUODEV;         // residual after the final solution
inline rt::Vetor<double> INDIVIDUOFATOR7;      // covariate (covariate readers only)
inline rt::Vetor<int> INDIVIDUOBLOCO;          // BLOCOS index
inline rt::Vetor<int> INDIVIDUOFAMILIA;        // FAMILIAS index of the genetic unit, 0 = none
inline rt::Vetor<int> INDIVIDUOPAI;            // FAMILIAS index of the second unit (father), 0 = none
inline rt::Vetor<int> INDIVIDUOPARCELA;        // PARCELAS index
inline rt::Vetor<int> INDIVIDUOFATOR4;         // FATORES4 index, 0 = none
inline rt::Vetor<int> INDIVIDUOFATOR5;         // FATORES5 index, 0 = none
inline rt::Vetor<int> INDIVIDUOFATOR6;         // FATORES6 index, 0 = none
inline rt::Vetor<int> INDIVIDUOLOCAL;          // LOCAIS index (multi-location readers)
inline rt::Vetor<int> INDIVIDUOLOCALFAM;       // location whose unit-by-location cell the record loads, 0 = none
inline rt::Vetor<int> INDIVIDUOARVORE;         // tree number as read
inline rt::Vetor<int> INDIVIDUOPROXIMO;        // next slot of a report's ranked list, 0 = end
inline int INDIVIDUOPRIMEIRO = 0;             // first slot (largest value) of that list, 0 = empty

void INDIVIDUOALOCAR();  // every array at MAXINDIVIDUOS

void reset();
}  // namespace INDIVIDUOS
