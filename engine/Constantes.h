#pragma once
// Run-wide unit numbers, counts and capacities (no procedures).
//
// Counts start at 0 and are set by the readers and the sizing step;
// capacities are set by the sizing step. Every fatal input or capacity
// message is written to UNIDADEERRO. A count goes back to 0 only through
// zerarContagens, so that a search for it finds every step that starts a
// count again.
#include "runtime/Vetor.h"

namespace CONSTANTES {

inline int UNIDADEERRO = 86;      // unit of the message file <data file>.Err
inline constexpr int ARQREL = 96;  // unit of the report file (TAVORAM::ARQREL)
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

// The counts above as bits of a set, for zerarContagens.
namespace contagem {
inline constexpr unsigned individuos = 1u << 0;  // NINDIVIDUOS
inline constexpr unsigned familias = 1u << 1;    // NFAMILIAS
inline constexpr unsigned genitores = 1u << 2;   // NGENITORES
inline constexpr unsigned blocos = 1u << 3;      // NBLOCOS
inline constexpr unsigned parcelas = 1u << 4;    // NPARCELAS
inline constexpr unsigned arvores = 1u << 5;     // NARVORES
inline constexpr unsigned locais = 1u << 6;      // NLOCAIS
inline constexpr unsigned fator4 = 1u << 7;      // NFATOR4
inline constexpr unsigned fator5 = 1u << 8;      // NFATOR5
inline constexpr unsigned fator6 = 1u << 9;      // NFATOR6
inline constexpr unsigned fator7 = 1u << 10;     // NFATOR7
inline constexpr unsigned celulas = 1u << 11;    // NCELULASLOCALFAMILIA
// The records and the levels every pass of a reader registers anew.
inline constexpr unsigned registros = individuos | familias | blocos | parcelas | fator4 | fator5 | fator6;
inline constexpr unsigned todas = (1u << 12) - 1;
}  // namespace contagem
// Sets the counts of the set `quais` (contagem::...) back to 0.
void zerarContagens(unsigned quais);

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
