// The dense blocked kernels (Fatoracao.cpp has the map): the BLAS they run
// on, loaded when a factor first has a dense trailing block, and the L D L'
// of that block. FatoracaoNumerica.cpp gathers the block, calls
// fatorarBlocoDenso and writes its columns out; FatoracaoInversa.cpp forms
// its part of the inverse on the pattern with the same library.
#include "solucao/FatoracaoInterno.h"

#include <dlfcn.h>

namespace FATORACAO::interno {

namespace {

// The library's CBLAS entry points, 64-bit indices (the interface of the
// build loaded; the enumerations are CBLAS's own values).
using Dgemm = void (*)(int, int, int, long, long, long, double, const double*, long, const double*, long, double,
                       double*, long);
using Dsymm = void (*)(int, int, int, long, long, double, const double*, long, const double*, long, double,
                       double*, long);
using Dtrsm = void (*)(int, int, int, int, int, long, long, double, const double*, long, double*, long);

struct Biblioteca {
    Dgemm dgemm = nullptr;
    Dsymm dsymm = nullptr;
    Dtrsm dtrsm = nullptr;
};

// Loaded once per process; null pointers when it cannot be (the blocks
// then go column by column). RTLD_LOCAL: its symbols stay its own, so the
// eigensolver's LAPACK, loaded the same way, never binds to them.
const Biblioteca& biblioteca() {
    static const Biblioteca b = [] {
        Biblioteca r;
#ifdef TAVORAM_BLAS_BIBLIOTECA
        const char* caminho = TAVORAM_BLAS_BIBLIOTECA;
        if (caminho[0] == '\0') return r;
        void* h = dlopen(caminho, RTLD_NOW | RTLD_LOCAL);
        if (h == nullptr) return r;
        // The serial build has one thread; should another build stand at the
        // path, it is held to one, so no sum is ever split among threads.
        if (auto fios = reinterpret_cast<void (*)(int)>(dlsym(h, "openblas_set_num_threads"))) fios(1);
        auto gemm = reinterpret_cast<Dgemm>(dlsym(h, "cblas_dgemm"));
        auto symm = reinterpret_cast<Dsymm>(dlsym(h, "cblas_dsymm"));
        auto trsm = reinterpret_cast<Dtrsm>(dlsym(h, "cblas_dtrsm"));
        if (gemm != nullptr && symm != nullptr && trsm != nullptr) r = {gemm, symm, trsm};
#endif
        return r;
    }();
    return b;
}

constexpr int COLUNAS = 102, TRANSPOSTA = 112, NORMAL = 111;
constexpr int ESQUERDA = 141, DIREITA = 142, INFERIOR = 122, UNITARIA = 132;

}  // namespace

bool blasDisponivel() { return biblioteca().dgemm != nullptr; }

void blasGemm(bool transA, bool transB, long m, long n, long k, double alfa, const double* A, long lda,
              const double* B, long ldb, double beta, double* C, long ldc) {
    if (m <= 0 || n <= 0) return;
    biblioteca().dgemm(COLUNAS, transA ? TRANSPOSTA : NORMAL, transB ? TRANSPOSTA : NORMAL, m, n, k, alfa, A, lda,
                       B, ldb, beta, C, ldc);
}

void blasProdutoInferior(long m, long k, double alfa, const double* A, long lda, const double* B, long ldb,
                         double beta, double* C, long ldc) {
    constexpr long FAIXA = 64;  // the strip's upper corner, computed and left, is FAIXA^2 / 2 of it
    for (long j0 = 0; j0 < m; j0 += FAIXA)
        blasGemm(false, true, m - j0, std::min(FAIXA, m - j0), k, alfa, A + j0, lda, B + j0, ldb, beta,
                 C + j0 + j0 * ldc, ldc);
}

void blasSymmInferiorEsquerda(long m, long n, const double* A, long lda, const double* B, long ldb, double* C,
                              long ldc) {
    if (m <= 0 || n <= 0) return;
    biblioteca().dsymm(COLUNAS, ESQUERDA, INFERIOR, m, n, 1.0, A, lda, B, ldb, 0.0, C, ldc);
}

void blasTrsmDireitaInferiorUnitaria(long m, long n, const double* A, long lda, double* B, long ldb) {
    if (m <= 0 || n <= 0) return;
    biblioteca().dtrsm(COLUNAS, DIREITA, INFERIOR, NORMAL, UNITARIA, m, n, 1.0, A, lda, B, ldb);
}

// ---- the L D L' of a dense block ---------------------------------------------
// B: the block's square, column-major (B(i, j) at B[i + j nb]), its lower
// part the coefficients reduced by the columns before it. Column j is
// eliminated with the column road's expressions,
//     g(j) = 1 / d(j),   CFG(r) = x(r) g(j),
//     a(s,r) <- a(s,r) - x(s) CFG(r)  (s >= r, the diagonal at s = r),
// but the terms of a panel of columns reach the columns after it together,
// as one product of the BLAS (which may add them in another order and fuse
// its multiply-adds): the values agree with the column road's to rounding.
// On return the lower part holds the reduced values x, g[j] the stored
// reciprocal pivots. A pivot the column road would warn or replace, or
// one so near a threshold that the rounding could decide on which side it
// falls, makes it return false at once: the caller then takes the column
// road for the whole block, from the values it had before, so every
// warning and substitute is that road's.
namespace {

constexpr int PAINELDENSO = 64;   // columns whose terms reach the rest as one product
constexpr int FOLHADENSA = 8;     // columns eliminated one by one within a panel
// How far from each threshold a pivot must be for the dense road to take
// it: the roads' pivots differ in the last bits, far less than this.
constexpr double MARGEM = 1.0E3;

struct BlocoDenso {
    int nb;
    double* B;
    double* M;  // CFG of the panel's columns: M(i, j - p0) at M[i + (j - p0) nb]
    const char* fixa;          // by column of the block (null: none fixed)
    const double* diagonal0;   // by column: the diagonal on entry of its equation
    double* g;                 // by column
    double& b(int i, int j) const { return B[i + static_cast<long>(j) * nb]; }
    double& m(int i, int jj) const { return M[i + static_cast<long>(jj) * nb]; }
};

bool pivoComum(const BlocoDenso& k, int j, double d) {
    const double DIAGMI = std::fabs(d);
    if (!(DIAGMI >= MARGEM * QUASEZERO && MARGEM * DIAGMI < MUITOGRANDE)) return false;
    if (k.fixa != nullptr && k.fixa[j] && !(DIAGMI >= MARGEM * DEPENDENCIAFIXA * std::fabs(k.diagonal0[j])))
        return false;
    return true;
}

// Columns j0..j1-1 of the panel from p0, rows from j0 on, the panel's
// columns before j0 already applied.
bool painel(const BlocoDenso& k, int j0, int j1, int p0) {
    const int nb = k.nb;
    if (j1 - j0 <= FOLHADENSA) {
        for (int j = j0; j < j1; ++j) {
            const double d = k.b(j, j);
            if (!pivoComum(k, j, d)) return false;
            const double DG = 1.0 / d;
            k.g[j] = DG;
            const double* x = &k.b(0, j);
            double* cfg = &k.m(0, j - p0);
            for (int i = j + 1; i < nb; ++i) cfg[i] = x[i] * DG;
            for (int r = j + 1; r < j1; ++r) subtrairSeguidas(&k.b(r, r), x + r, nb - r, cfg[r]);
        }
        return true;
    }
    const int h = j0 + ((j1 - j0) / 2 + FOLHADENSA - 1) / FOLHADENSA * FOLHADENSA;
    if (!painel(k, j0, h, p0)) return false;
    blasGemm(false, true, nb - h, j1 - h, h - j0, -1.0, &k.b(h, j0), nb, &k.m(h, j0 - p0), nb, 1.0, &k.b(h, h), nb);
    return painel(k, h, j1, p0);
}

}  // namespace

long celulasDeTrabalhoDenso(int nb) { return static_cast<long>(nb) * PAINELDENSO; }

bool fatorarBlocoDenso(int nb, double* B, double* M, const char* fixa, const double* diagonal0, double* g) {
    const BlocoDenso k{nb, B, M, fixa, diagonal0, g};
    for (int p0 = 0; p0 < nb; p0 += PAINELDENSO) {
        const int p1 = std::min(nb, p0 + PAINELDENSO);
        if (!painel(k, p0, p1, p0)) return false;
        blasProdutoInferior(nb - p1, p1 - p0, -1.0, &k.b(p1, p0), nb, &k.m(p1, 0), nb, 1.0, &k.b(p1, p1), nb);
    }
    return true;
}

}  // namespace FATORACAO::interno
