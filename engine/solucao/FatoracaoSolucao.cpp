// RESOLV and DETERM on the factor FATORA leaves (Fatoracao.cpp has the map):
// the solve by runs of columns on the compact arrays, the solve over the
// Y-side lists when there are none, and the determinant from the reciprocal
// pivots. Takes the factor's structure from FatoracaoInterno.h (built by
// FatoracaoNumerica.cpp); FatoracaoInversa.cpp takes both solves' pieces.
#include "solucao/FatoracaoInterno.h"

namespace FATORACAO {
using namespace interno;

namespace interno {

// RESOLV over the Y-side lists, for a factor that FATORA did not leave in
// the compact arrays.
void resolverPelasListas(int n) {
    for (int J = 1; J <= n; ++J) {
        const int K = YSEQP(J);
        if (YSOLUCAO(K) == 0.0) continue;
        const double CFG = YSOLUCAO(K);
        YSOLUCAO(K) = CFG * YDIAGONAL(K);
        for (int L = YPCOL(K); L != 0; L = YPROX(L)) YSOLUCAO(YFILA(L)) = YSOLUCAO(YFILA(L)) + CFG * YFORA(L);
    }
    for (int J = n; J >= 1; --J) {
        const int K = YSEQP(J);
        double SUMG = YSOLUCAO(K);
        for (int L = YPCOL(K); L != 0; L = YPROX(L)) SUMG = SUMG + YSOLUCAO(YFILA(L)) * YFORA(L);
        YSOLUCAO(K) = SUMG;
    }
}

// The runs of the structure: consecutive steps whose columns have the same
// count of cells. The order puts equations of one kind side by side (every
// plot, then every family, then the blocks), so a model has a few runs and
// a column's count is known before its cells are read: the solve and the
// inverse on the pattern take each run with code made for its count, and no
// column pays for reading its bounds and choosing its road. Found once per
// structure.
const std::vector<Estrutura::Trecho>& trechosDaEstrutura() {
    auto& e = estrutura;
    if (e.trechosGeracao == e.geracao) return e.trechos;
    const int n = e.ordem;
    const int* ini = e.estIni.data();
    e.trechos.clear();
    for (int J = 1; J <= n;) {
        const int m = ini[J + 1] - ini[J];
        int fim = J;
        while (fim < n && ini[fim + 2] - ini[fim + 1] == m) ++fim;
        e.trechos.push_back({J, fim, m, ini[J]});
        J = fim + 1;
    }
    e.trechosGeracao = e.geracao;
    return e.trechos;
}

}  // namespace interno

namespace {

// RESOLV's passes over one run of M cells per column (M < 0: the run's own
// count m), the cells of the run's first column from `f` and `v` (rows as
// equations, values), x, dg and seq 1-based through [i - 1] as in RESOLV.
// The operations of the plain loop over every column, in its order.
template <int M>
[[gnu::always_inline]] inline void avancarTrecho(int primeiro, int ultimo, int m, const int* f, const double* v,
                                                 double* x, const double* dg, const int* seq) {
    const int c = M < 0 ? m : M;
    for (int J = primeiro; J <= ultimo; ++J, f += c, v += c) {
        const int K = seq[J - 1];
        if (x[K - 1] == 0.0) continue;
        const double CFG = x[K - 1];
        x[K - 1] = CFG * dg[K - 1];
#pragma GCC unroll 4
        for (int L = 0; L < c; ++L) x[f[L] - 1] = x[f[L] - 1] + CFG * v[L];
    }
}

// Short columns: plots in blocks, where a run of plots sends its values,
// one after another, to the same block or the same family. Each addition
// must wait for the one before it; through memory it waits for the store
// and the reload as well. So each row's sum is kept from one column to the
// next while the row repeats at its place in the column (still stored
// every time, so that memory always holds it): the same additions, in the
// same order, on the same operands. A value kept for a row is taken only
// while nothing else has written that row since: the pivot K of a column
// may be a row of the column before, but the column's own rows are later
// than K; and a column's rows are distinct, so the stores made for the
// rows before one are other rows'.
template <int M>
[[gnu::always_inline]] inline void avancarTrechoCurto(int primeiro, int ultimo, const int* f, const double* v,
                                                      double* x, const double* dg, const int* seq) {
    int h[M];     // rows of the last column taken, 0 = none
    double xh[M];  // their values, as stored
#pragma GCC unroll 4
    for (int L = 0; L < M; ++L) {
        h[L] = 0;
        xh[L] = 0.0;
    }
    for (int J = primeiro; J <= ultimo; ++J, f += M, v += M) {
        const int K = seq[J - 1];
        if (x[K - 1] == 0.0) continue;
        const double CFG = x[K - 1];
        x[K - 1] = CFG * dg[K - 1];
#pragma GCC unroll 4
        for (int L = 0; L < M; ++L) {
            const int r = f[L];
            double a;
            if (r != h[L]) a = x[r - 1];
            else a = xh[L];
            xh[L] = a + CFG * v[L];
            x[r - 1] = xh[L];
            h[L] = r;
        }
    }
}

template <int M>
[[gnu::always_inline]] inline void voltarTrecho(int primeiro, int ultimo, int m, const int* f, const double* v,
                                                double* x, const int* seq) {
    const int c = M < 0 ? m : M;
    f += static_cast<long>(ultimo - primeiro) * c;
    v += static_cast<long>(ultimo - primeiro) * c;
    for (int J = ultimo; J >= primeiro; --J, f -= c, v -= c) {
        const int K = seq[J - 1];
        double SUMG = x[K - 1];
#pragma GCC unroll 4
        for (int L = 0; L < c; ++L) SUMG = SUMG + x[f[L] - 1] * v[L];
        x[K - 1] = SUMG;
    }
}

}  // namespace

void RESOLV() {
    const int n = NEQUACOES;
    if (n <= 0) return;
    if (!fatorValido || estrutura.ordem != n) {
        resolverPelasListas(n);
        return;
    }
    // Plain pointers over the 1-based arrays: element i is at [i - 1].
    double* x = YSOLUCAO.data();
    const double* dg = YDIAGONAL.data();
    const int* seq = YSEQP.data();
    const int* fila = fatorFila.data();
    const double* val = fatorValor.data();
    // The runs of columns (trechosDaEstrutura), each column as in the plain
    // passes:
    //   forward, J = 1..n:  z = D^-1 L^-1 b, each value sent to the
    //     equations after it (none when it is 0: a zero is left as it is);
    //   backward, J = n..1: x = L'^-1 z, gathered in increasing equation
    //     order.
    // FatoracaoResolv.RunsOfColumnsOfEveryCountSolveAsTheListWalk in
    // tests/test_fatoracao.cpp checks the bits on columns of every count.
    const auto& trechos = trechosDaEstrutura();
    for (const auto& t : trechos) {
        const int* f = fila + t.inicio;
        const double* v = val + t.inicio;
        switch (t.m) {
            case 0: avancarTrecho<0>(t.primeiro, t.ultimo, 0, f, v, x, dg, seq); break;
            case 1: avancarTrechoCurto<1>(t.primeiro, t.ultimo, f, v, x, dg, seq); break;
            case 2: avancarTrechoCurto<2>(t.primeiro, t.ultimo, f, v, x, dg, seq); break;
            case 3: avancarTrechoCurto<3>(t.primeiro, t.ultimo, f, v, x, dg, seq); break;
            case 4: avancarTrechoCurto<4>(t.primeiro, t.ultimo, f, v, x, dg, seq); break;
            default: avancarTrecho<-1>(t.primeiro, t.ultimo, t.m, f, v, x, dg, seq); break;
        }
    }
    for (auto t = trechos.rbegin(); t != trechos.rend(); ++t) {
        const int* f = fila + t->inicio;
        const double* v = val + t->inicio;
        switch (t->m) {
            case 0: break;  // x(K) stays
            case 1: voltarTrecho<1>(t->primeiro, t->ultimo, 1, f, v, x, seq); break;
            case 2: voltarTrecho<2>(t->primeiro, t->ultimo, 2, f, v, x, seq); break;
            case 3: voltarTrecho<3>(t->primeiro, t->ultimo, 3, f, v, x, seq); break;
            case 4: voltarTrecho<4>(t->primeiro, t->ultimo, 4, f, v, x, seq); break;
            default: voltarTrecho<-1>(t->primeiro, t->ultimo, t->m, f, v, x, seq); break;
        }
    }
}

void DETERM(double& DETERMINANTE, double& LOGDETERMINANTE) {
    // Many pivots repeat bit for bit (every plot with the same count of
    // records, every unit of a balanced trial): the logarithm of each is
    // taken once and looked up after, the same value log gives. Equations
    // of one kind stand side by side, so most pivots are the one before
    // them, whose logarithm is at hand without the look-up. The sums run in
    // locals: the callers' references would otherwise be stored and
    // reloaded around every call of log.
    struct Lembrado {
        std::uint64_t bits = 0;  // +0 is never a pivot counted here
        double log = 0.0;
    };
    Lembrado lembrados[64];
    // The last pivot counted: a positive one from the start, so that a pivot
    // with its bits is one to count.
    const double um = 1.0;
    std::uint64_t bitsUm;
    std::memcpy(&bitsUm, &um, sizeof bitsUm);
    Lembrado ultimo{bitsUm, std::log(um)};
    double produto = 1.0, soma = 0.0;
    const double* d = YDIAGONAL.data();  // equation I at [I - 1]
    for (int I = 0; I < NEQUACOES; ++I) {
        const double r = d[I];
        std::uint64_t b;
        std::memcpy(&b, &r, sizeof b);
        if (b != ultimo.bits) {
            if (!(r > 0.0)) continue;  // negative pivots and values that are not numbers are left out
            Lembrado& l = lembrados[(b * 0x9E3779B97F4A7C15ULL) >> 58];
            if (l.bits != b) l = {b, std::log(r)};
            ultimo = l;
        }
        produto = produto * r;
        soma = soma - ultimo.log;
    }
    // The product ran over the reciprocals: invert it, 0 meaning it underflowed.
    DETERMINANTE = produto == 0.0 ? DETERMINANTEZERO : 1.0 / produto;
    LOGDETERMINANTE = soma;
}

}  // namespace FATORACAO
