#pragma once
// Run-wide unit numbers, counts and capacities (no procedures).
//
// Counts start at 0 and are set by the readers and the sizing step;
// capacities are set by the sizing step. Every fatal input or capacity
// message is written to UNIDADEERRO.
#include "runtime/Vetor.h"

namespace CONSTANTES {

inline int UNIDADEERRO = 86;      // unit of the message file <data file>.Err
inline int MODOBLUPHET = 0;       // 1 while reports run for the heterogeneous-variance run
inline int NITERACOESTOTAL = 0;   // iterations of the REML driver (set by the solution)

// Counts of the entity tables.
inline int NINDIVIDUOS = 0;       // kept records
inline int NFAMILIAS = 0;         // genetic units
inline int NGENITORES = 0;        // pedigree members
inline int NBLOCOS = 0;           // blocks
inline int NPARCELAS = 0;         // plots
inline int NARVORES = 0;          // distinct tree numbers
inline int NLOCAIS = 0;           // locations
inline int NFATOR4 = 0;           // levels of factor 4
inline int NFATOR5 = 0;           // levels of factor 5
inline int NFATOR6 = 0;           // levels of factor 6
inline int NFATOR7 = 0;           // 1 when the records carry a covariate
inline int NCELULASLOCALFAMILIA = 0;  // genetic-unit-by-location cells

// Capacities, set by the sizing step.
inline int MAXINDIVIDUOS = 0;
inline int MAXFAMILIAS = 0;
inline int MAXGENITORES = 0;
inline int MAXBLOCOS = 0;
inline int MAXPARCELAS = 0;
inline int MAXLOCAIS = 0;
inline int MAXFATOR4 = 0;
inline int MAXFATOR5 = 0;
inline int MAXFATOR6 = 0;
inline int MAXCELULASLOCALFAMILIA = 0;  // genetic-unit-by-location cells (multi-location readers)
inline int MAXEQUACOES = 0;       // equations of the sparse store
inline int MAXNAOZEROS = 0;       // off-diagonal cells of the sparse store

void reset();  // back to the state at process start
}  // namespace CONSTANTES
