// The dense inverse INVERSA of a small symmetric matrix, by exchange on
// its pivots in place (Fatoracao.cpp has the map). Takes only its
// threshold from FatoracaoInterno.h; it does not touch the store.
#include "solucao/FatoracaoInterno.h"

namespace FATORACAO {
using namespace interno;

void INVERSA(int& ORDEM, double* MAT, int& ERRO) {
    const long n = ORDEM;
    if (n <= 0) return;
    auto at = [MAT, n](long j, long m) -> double& { return MAT[(m - 1) * n + (j - 1)]; };
    for (long k = 1; k <= n; ++k) {
        if (at(k, k) < PIVOMINIMOINVERSA) {  // a pivot that is not a number passes
            ERRO = 12;
            return;
        }
        at(k, k) = -1.0 / at(k, k);
        const double pivo = at(k, k);
        // Column k scaled by the new diagonal, then every other element
        // reduced by (its row's column-k element) x (its column's row-k
        // element); row k itself is still the old one while this runs.
        for (long j = 1; j <= n; ++j)
            if (j != k) at(j, k) = pivo * at(j, k);
        for (long m = 1; m <= n; ++m) {
            if (m == k) continue;
            const double akm = at(k, m);
            double* col = &at(1, m);
            const double* colk = &at(1, k);
            for (long j = 1; j <= n; ++j)
                if (j != k) col[j - 1] = col[j - 1] + colk[j - 1] * akm;
        }
        for (long j = 1; j <= n; ++j)
            if (j != k) at(k, j) = at(j, k);
    }
    for (long q = 0; q < n * n; ++q) MAT[q] = -MAT[q];
}

}  // namespace FATORACAO
