#pragma once
// What the files of the solution module share, and no one else reads: one
// unit-vector solve of the factorised system, which the traces of the REML
// update (Solucao.cpp) and the inversion of a relationship matrix
// (SolucaoRelacao.cpp) both make. Inline, as it was beside its one caller
// before the relationship inverses had a file of their own.
#include "solucao/Fatoracao.h"

namespace SOLUCAO::interno {

// Clears YSOLUCAO(1..NEQUACOES), sets element e to 1 and solves: YSOLUCAO
// then holds column e of the inverse of the factorised matrix.
inline void solucaoUnitaria(int e) {
    const int n = FATORACAO::NEQUACOES;
    for (int i = 1; i <= n; ++i) FATORACAO::YSOLUCAO(i) = 0.0;
    FATORACAO::YSOLUCAO(e) = 1.0;
    FATORACAO::RESOLV();
}

}  // namespace SOLUCAO::interno
