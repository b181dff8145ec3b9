#include "ferramentas/InverteMatrizNaoSmetrica.h"

#include <cmath>

namespace {
constexpr double PIVOMINIMO = static_cast<double>(1.0E-30f);  // 1.0000000031710769E-30
}

void INVERTEMATRIZNAOSMETRICA(int LD, int N, double* A, int& ERRO) {
    const long ld = LD, n = N;
    auto a = [A, ld](long r, long c) -> double& { return A[(c - 1) * ld + (r - 1)]; };
    for (long I = 1; I <= n; ++I) {
        // 1. Pivot test (a pivot that is not a number passes: the comparison is unordered).
        if (std::fabs(a(I, I)) < PIVOMINIMO) {
            ERRO = 12;
            return;
        }
        // 2. The new diagonal value.
        a(I, I) = -1.0 / a(I, I);
        const double d = a(I, I);
        // 3a. Column I scaled by -1/pivot.
        for (long J = 1; J <= n; ++J)
            if (J != I) a(J, I) = a(J, I) * d;
        // 3b. A(J,K) := A(J,I) x A(I,K) + A(J,K) off row and column I, with
        // the scaled column and the row not yet scaled. Each element is one
        // such update, so the loops run column by column.
        for (long K = 1; K <= n; ++K) {
            if (K == I) continue;
            const double aik = a(I, K);
            double* colK = &a(1, K);
            const double* colI = &a(1, I);
            for (long J = 1; J <= n; ++J)
                if (J != I) colK[J - 1] = colI[J - 1] * aik + colK[J - 1];
        }
        // 4. Row I scaled, after every other row has used it.
        for (long J = 1; J <= n; ++J)
            if (J != I) a(I, J) = a(I, J) * d;
    }
    for (long c = 1; c <= n; ++c)
        for (long r = 1; r <= n; ++r) a(r, c) = -a(r, c);
}
