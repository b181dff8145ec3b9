#pragma once
// Sizing of the run-wide tables and the one-dimensional tables of the
// mixed-model equations (right-hand sides, diagonal counts, covariate sums,
// solution vectors).
//
// DADOS::ALOCAR turns the counts of the data into the capacities of every
// entity table, allocates them and the tables below, and sets the counts back
// to 0 so that a reader's filling pass registers every level again.
// DADOS::ALOCARLOCAISFAMILIAS sets the capacities of the sparse equation
// store and sizes the tables of the genetic-unit-by-location cells; the store
// itself belongs to the solution (FATORACAO::FATORACAOALOCAR, which the run
// control calls next). Both run once per run.
//
// The two-dimensional count tables of the assembly and the relationship
// inverses A1 and D1 are held by their own modules in forms that never take
// the square of the number of genetic units unless a dense matrix is needed.
// The helpers the entity tables are built from (key lookup, provisional
// lists, the full-table stop) are in Tabelas.h, below the tables.
#include "runtime/Codigo.h"
#include "runtime/Vetor.h"

namespace DADOS {

// ---- diagonal counts (records per level), single precision --------------
inline rt::Vetor<rt::RealSimples> XX;  // block b, b = 1..MAXBLOCOS
inline rt::Vetor<rt::RealSimples> WW;  // plot, 1..MAXPARCELAS
inline rt::Vetor<rt::RealSimples> QQ;  // factor-4 level, 1..MAXFATOR4
inline rt::Vetor<rt::RealSimples> PP;  // factor-5 level, 1..MAXFATOR5
inline rt::Vetor<rt::RealSimples> UU;  // factor-6 level, 1..MAXFATOR6

// ---- covariate sums per level, single precision -------------------------
inline rt::Vetor<rt::RealSimples> XV;  // per block, 1..MAXBLOCOS
inline rt::Vetor<rt::RealSimples> WV;  // per plot, 1..MAXPARCELAS
inline rt::Vetor<rt::RealSimples> ZV;  // per genetic unit, 1..MAXFAMILIAS
inline rt::Vetor<rt::RealSimples> QV;  // per factor-4 level, 1..MAXFATOR4
inline rt::Vetor<rt::RealSimples> PV;  // per factor-5 level, 1..MAXFATOR5
inline rt::Vetor<rt::RealSimples> UV;  // per factor-6 level, 1..MAXFATOR6
inline rt::Vetor<rt::RealSimples> TV;  // per cell, 1..MAXCELULASLOCALFAMILIA
inline rt::RealSimples VV = 0.0f;        // covariate diagonal: sum of the squared covariates

// Single-precision copy of each record's analysed value, 1..MAXINDIVIDUOS.
inline rt::Vetor<rt::RealSimples> Y;

// ---- right-hand sides, double precision ---------------------------------
inline rt::Vetor<double> XY;     // block equations, 1..MAXBLOCOS
inline rt::Vetor<double> WY;     // plot equations, 1..MAXPARCELAS
inline rt::Vetor<double> ZY;     // genetic units as a record's first unit, 1..MAXFAMILIAS
inline rt::Vetor<double> ZYPAI;  // genetic units as a record's second unit (father), 1..MAXFAMILIAS
inline rt::Vetor<double> QY;     // factor 4, 1..MAXFATOR4
inline rt::Vetor<double> PY;     // factor 5, 1..MAXFATOR5
inline rt::Vetor<double> UY;     // factor 6, 1..MAXFATOR6
inline rt::Vetor<double> TY;     // cells (first unit), 1..MAXCELULASLOCALFAMILIA
inline rt::Vetor<double> TYPAI;  // cells (second unit), 1..MAXCELULASLOCALFAMILIA
inline double VY = 0.0;          // covariate equation: sum of observation times covariate

// ---- solution vectors, double precision ---------------------------------
inline rt::Vetor<double> B;  // block effects, 1..MAXBLOCOS
inline rt::Vetor<double> C;  // plot effects, 1..MAXPARCELAS
inline rt::Vetor<double> A;  // genetic (additive) effects, 1..MAXFAMILIAS
inline rt::Vetor<double> D;  // dominance effects, 1..MAXFAMILIAS
inline rt::Vetor<double> Q;  // factor-4 effects, 1..MAXFATOR4
inline rt::Vetor<double> P;  // factor-5 effects, 1..MAXFATOR5
inline rt::Vetor<double> U;  // factor-6 effects, 1..MAXFATOR6
inline rt::Vetor<double> T;  // cell effects, 1..MAXCELULASLOCALFAMILIA

inline rt::Vetor<double> AAUX;  // work vector of the variance-component updates, 1..MAXFAMILIAS

// Capacities from the counts, every entity table and the tables above
// allocated, the nine counts set to 0. NARVORES and the capacities of the
// equation store and of the cells are left alone.
void ALOCAR();
// MAXEQUACOES and MAXNAOZEROS from the capacities, then the cell tables.
// The sparse store is allocated by its own module with these capacities.
void ALOCARLOCAISFAMILIAS();
// Registers as genetic units of the reader's provisional list every parent
// other than "0" and then every individual of the pedigree file (the list is
// widened first so that they always fit), and sets NGENITORES to the room
// the member table needs: the file's entries plus the units without a line
// of their own (base members of the pedigree step). Does nothing when no
// pedigree file is named or the named file is absent.
void PEDIGREEPREALOCAR();

void reset();  // back to the state at process start
// Every module of the data model back to its start-of-process state: the
// entity tables, the tables above and the readers (the counts and
// capacities of CONSTANTES are the run control's).
void resetTodos();

}  // namespace DADOS
