#pragma once
// Model 106, selection under inbreeding: re-selects the individuals of a
// half-sib individual-selection table (rows copied from a report's
// "Seleção de Indivíduos" table), either a fixed number of the best within
// every progeny or the best overall with at most a given number per
// progeny, and prints for every selected list the running gain, the new
// mean and the effective population size Ne.
#include <string>

#include "runtime/Vetor.h"

namespace SOLUCAO106 {

// The table's values, one element per row i = 1..NINDIVIDUOS (allocated with
// MAXINDIVIDUOS elements by RESOLVER106).
inline rt::Vetor<double> VALOR_F;   // column f
inline rt::Vetor<double> VALOR_A;   // column a, the value every ranking uses
inline rt::Vetor<double> VALOR_UA;  // column u+a

// The breeder's answers.
inline char TIPOSELECAO106 = ' ';  // 'D': within progenies; any other: restricted
inline int NPROGENIE106 = 0;       // selected per progeny ('D'), or the most per progeny
inline int NTOTAL106 = 0;          // total selected (restricted only)

// Reads the table named ARQNOME into the run-wide tables (blocks, families,
// the record arrays) and the arrays above, asks the console which selection
// to make, sets MEDIAGERAL to u+a - a of row 1, writes the selection with
// RESOLVER106D or RESOLVER106R and closes `unit`.
void RESOLVER106(int unit, const std::string& ARQNOME);
// The best NPROGENIE106 of every progeny, progeny after progeny.
void RESOLVER106D(int unit);
// The first NPROGENIE106 rows of each progeny admitted, the best NTOTAL106
// of them listed.
void RESOLVER106R(int unit);

void reset();  // back to the state at process start

}  // namespace SOLUCAO106
