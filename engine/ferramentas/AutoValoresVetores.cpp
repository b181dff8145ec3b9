#include "ferramentas/AutoValoresVetores.h"

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <vector>

#include "Parametros.h"
#include "runtime/Codigo.h"
#include "runtime/Formato.h"
#include "runtime/Parada.h"
#include "runtime/Unidades.h"

namespace {

using Dsyev = void (*)(const char* jobz, const char* uplo, const int* n, double* a, const int* lda, double* w,
                       double* work, const int* lwork, int* info, std::size_t jobzTamanho, std::size_t uploTamanho);

// LAPACK's symmetric eigensolver, loaded on first use. Only the principal
// components and the analyses built on them need it, and loading LAPACK
// with its BLAS and Fortran run-time costs every run of the engine a few
// milliseconds of start-up (as much as reading a trial of thousands of
// records), so the engine is not linked against it. The library's name is
// the one the build found (TAVORAM_LAPACK_SONAME), looked up on the
// system's library path like any linked library.
Dsyev dsyev() {
    static Dsyev f = [] {
        void* biblioteca = dlopen(TAVORAM_LAPACK_SONAME, RTLD_NOW | RTLD_LOCAL);
        void* simbolo = biblioteca != nullptr ? dlsym(biblioteca, "dsyev_") : nullptr;
        if (simbolo == nullptr) {
            const char* motivo = dlerror();
            rt::stop(std::string("Erro: a biblioteca de álgebra linear ") + TAVORAM_LAPACK_SONAME +
                         " não pôde ser carregada (" + (motivo != nullptr ? motivo : "dsyev_ ausente") + ")",
                     6);
        }
        return reinterpret_cast<Dsyev>(simbolo);
    }();
    return f;
}

// One value group of the eigen file: (20F15.7).
void grupoEscrever(const double* valores, int n, long passo) {
    std::vector<rt::Item> itens;
    itens.reserve(static_cast<std::size_t>(n));
    for (int j = 0; j < n; ++j) itens.emplace_back(valores[j * passo]);
    rt::write(ARQAUTOVALORES, "(20F15.7)", itens);
}

// The sign rule: the first element of largest magnitude (to one part in
// 10^8) is made positive.
void sinalFixar(double* v, int n, long passo) {
    double maior = 0.0;
    for (int j = 0; j < n; ++j) maior = std::fmax(maior, std::fabs(v[j * passo]));
    for (int j = 0; j < n; ++j) {
        if (std::fabs(v[j * passo]) < maior * (1.0 - 1.0e-8)) continue;
        if (v[j * passo] < 0.0)
            for (int i = 0; i < n; ++i) v[i * passo] = -v[i * passo];
        return;
    }
}

}  // namespace

void AUTOVALORESVETORES(int MAXDIM, int NDIM, const double* MATRIZ, double* AUTOVALORES, double* AUTOVETORES,
                        const std::string& NOMEARQ) {
    if (NDIM < 1 || NDIM > MAXDIM) throw std::invalid_argument("AUTOVALORESVETORES: ordem fora de 1 a MAXDIM");
    const long m = MAXDIM;
    const int n = NDIM;

    // 1-2. The eigen file, created anew.
    const std::string ARQ = std::string(rt::semBrancosFinais(NOMEARQ)) + "_Autov.Dad";
    PARAMETROS::conferirSaida(ARQ);
    rt::openUnitOrStop(ARQAUTOVALORES, ARQ, rt::Abertura::Replace);

    // 3. The results start at 0.
    for (long i = 0; i < m; ++i) AUTOVALORES[i] = 0.0;
    for (long i = 0; i < m * m; ++i) AUTOVETORES[i] = 0.0;

    // 4-5. The order, the matrix row by row, and the solver's working copy.
    rt::write(ARQAUTOVALORES, "(I4)", {n});
    std::vector<double> A(static_cast<std::size_t>(m) * static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) grupoEscrever(MATRIZ + i, n, m);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) A[static_cast<std::size_t>(j * m + i)] = MATRIZ[j * m + i];

    // 6. All eigenvalues (ascending) and eigenvectors (columns of A).
    std::vector<double> AV_R(static_cast<std::size_t>(n));
    int lda = MAXDIM, info = 0, lwork = -1;
    double tamanho = 0.0;
    const Dsyev dsyev_ = dsyev();
    dsyev_("V", "U", &n, A.data(), &lda, AV_R.data(), &tamanho, &lwork, &info, 1, 1);
    lwork = std::max(3 * n - 1, static_cast<int>(tamanho));
    std::vector<double> trabalho(static_cast<std::size_t>(lwork));
    dsyev_("V", "U", &n, A.data(), &lda, AV_R.data(), trabalho.data(), &lwork, &info, 1, 1);

    // 7. Largest first; the solver's column becomes a row, with its sign fixed.
    for (int i = 1; i <= n; ++i) {
        AUTOVALORES[i - 1] = AV_R[static_cast<std::size_t>(n - i)];
        for (int j = 1; j <= n; ++j)
            AUTOVETORES[(j - 1) * m + (i - 1)] = A[static_cast<std::size_t>((n - i) * m + (j - 1))];
        sinalFixar(AUTOVETORES + (i - 1), n, m);
    }

    // 8-10. Eigenvalues, eigenvectors, and the file closed.
    rt::write(ARQAUTOVALORES, "(/,/,A)", {"Autovalores"});
    grupoEscrever(AUTOVALORES, n, 1);
    rt::write(ARQAUTOVALORES, "(/,/,A)", {"Autovetores"});
    for (int k = 0; k < n; ++k) grupoEscrever(AUTOVETORES + k, n, m);
    rt::closeUnit(ARQAUTOVALORES);
}
