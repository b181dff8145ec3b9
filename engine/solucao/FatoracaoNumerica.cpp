// Phases 3 to 5 of FATORA (Fatoracao.cpp has the map): the structure of the
// factor from phase 2's order, the numeric L D L' with its kernels on its
// two roads, and the factor written into the compact arrays and the Y-side
// lists. Takes the work state from FatoracaoInterno.h (the order from
// FatoracaoOrdem.cpp, the values on entry from phase 1 or from
// FatoracaoReuso.cpp), cells from FatoracaoLoja.cpp, and writes the pivot
// warnings through Fatoracao.cpp's escreverAviso.
#include "solucao/FatoracaoInterno.h"

namespace FATORACAO {
using namespace interno;

namespace {

// Equation e is one of the fixed effects' listed in EQUACOESFIXAS.
bool equacaoFixa(int e) {
    for (const Intervalo& r : EQUACOESFIXAS)
        if (e >= r.primeira && e <= r.ultima) return true;
    return false;
}

// Where each input entry lands among the factor's entries (see
// destinoEntrada): a merge of the input column, rows in increasing equation
// number, with the factor's column in the same order, which holds every row
// of the input column eliminated after it.
void mapearEntradas(int n) {
    const int nz = static_cast<int>(estrutura.estEq.size());
    estrutura.destinoEntrada.resize(entrada.colFila.size());
    for (int e = 1; e <= n; ++e) {
        const int J = estrutura.pos[e];
        int t = estrutura.estIni[J];
        const int tFim = estrutura.estIni[J + 1];
        for (int q = entrada.colIni[e]; q < entrada.colIni[e + 1]; ++q) {
            const int r = entrada.colFila[q];
            if (estrutura.pos[r] < J) {
                estrutura.destinoEntrada[q] = nz;
                continue;
            }
            while (t < tFim && fatorFila(t + 1) != r) ++t;
            if (t == tFim) rt::stop(LISTAQUEBRADA, CONSTANTES::UNIDADEERRO);
            estrutura.destinoEntrada[q] = estrutura.ordemEq[t];
        }
    }
}

}  // namespace

namespace interno {

// ---- phase 3: structure of the factor -----------------------------------
// The columns of the factor, in pivot order and in equation order, for every
// step the earlier columns that reach it, and where each input entry goes.
[[gnu::noinline]] void estruturar(int n) {
    ++estrutura.geracao;
    const std::size_t nz = estrutura.estEq.size();
    // Steps reaching each position, in increasing step order.
    estrutura.alcIni.assign(static_cast<std::size_t>(n) + 2, 0);
    for (int e : estrutura.estEq) ++estrutura.alcIni[estrutura.pos[e] + 1];
    for (int r = 1; r <= n; ++r) estrutura.alcIni[r + 1] += estrutura.alcIni[r];
    estrutura.alcPasso.resize(nz);
    estrutura.alcEntrada.resize(nz);
    std::vector<int>& proxAlc = estrutura.proxAlcance;
    proxAlc.assign(estrutura.alcIni.begin(), estrutura.alcIni.end());
    for (int J = 1; J <= n; ++J)
        for (int q = estrutura.estIni[J]; q < estrutura.estIni[J + 1]; ++q)
            estrutura.alcPasso[proxAlc[estrutura.pos[estrutura.estEq[q]]]++] = J;
    // Columns in pivot order with rows as positions, increasing.
    estrutura.linhaPos.resize(nz);
    estrutura.preenche.assign(estrutura.estIni.begin(), estrutura.estIni.end());
    for (int r = 1; r <= n; ++r)
        for (int a = estrutura.alcIni[r]; a < estrutura.alcIni[r + 1]; ++a) {
            const int q = estrutura.preenche[estrutura.alcPasso[a]]++;
            estrutura.linhaPos[q] = r;
            estrutura.alcEntrada[a] = q;
        }
    // Columns with rows as equations, increasing: the factor's lists.
    garantir(fatorInicio, static_cast<long>(n) + 1);
    garantir(fatorFila, static_cast<long>(nz));
    garantir(fatorValor, static_cast<long>(nz));
    garantir(fatorPosicao, n);
    estrutura.ordemEq.resize(nz);
    estrutura.preenche.assign(estrutura.estIni.begin(), estrutura.estIni.end());
    for (int e = 1; e <= n; ++e) {
        const int r = estrutura.pos[e];
        for (int a = estrutura.alcIni[r]; a < estrutura.alcIni[r + 1]; ++a) {
            const int q = estrutura.preenche[estrutura.alcPasso[a]]++;
            fatorFila(q + 1) = e;
            estrutura.ordemEq[q] = estrutura.alcEntrada[a];
        }
    }
    for (int J = 1; J <= n + 1; ++J) fatorInicio(J) = estrutura.estIni[J] + 1;
    for (int e = 1; e <= n; ++e) fatorPosicao(e) = estrutura.pos[e];
    estrutura.filaPasso.resize(nz);
    for (std::size_t q = 0; q < nz; ++q) estrutura.filaPasso[q] = estrutura.pos[fatorFila(static_cast<long>(q) + 1)];
    estrutura.pai.assign(static_cast<std::size_t>(n) + 2, 0);
    for (int J = 1; J <= n; ++J)
        estrutura.pai[J] = estrutura.estIni[J + 1] > estrutura.estIni[J] ? estrutura.linhaPos[estrutura.estIni[J]] : 0;
    mapearEntradas(n);
}

void valoresDeEntrada() {
    const std::size_t nz = estrutura.estEq.size();
    numerico.a.assign(nz + 1, 0.0);
    for (std::size_t q = 0; q < entrada.colValor.size(); ++q)
        numerico.a[estrutura.destinoEntrada[q]] = entrada.colValor[q];
}

}  // namespace interno

namespace {

// ---- phase 4: numeric factorisation -------------------------------------
// L D L' of the matrix on entry, column by column in pivot order; every
// coefficient receives the terms of the earlier columns in pivot order, with
// the expressions of Fatoracao.cpp's head comment:
//     d(r)   <- d(r)   - x(r) * (x(r) * g(K))      r a row of column K
//     a(s,r) <- a(s,r) - x(s) * (x(r) * g(K))      r before s, rows of column K
// where x are column K's reduced values (its coefficients less the terms of
// the columns before it) and g(K) its stored reciprocal pivot.
//
// The arrays of this phase, for a system of order n whose factor has nz
// entries below the diagonal. Steps K = 1..n are the pivot order (equation
// seq[K]); the entries are numbered 0..nz-1 column by column in pivot order,
// column K's being ini[K] .. ini[K+1]-1, their rows (steps) linha[q] after K
// and increasing. Equations e are 1..n.
//   a0[q]        in    A's coefficient of entry q, 0 for fill; nz + 1 (the
//                      last a spare slot for what the lists hold above the
//                      diagonal)
//   diagonal[e]  in    A's diagonal of equation e; 1..n
//   u[q]         work  entry q's value as its terms come in; at the end, the
//                      reduced value x of every entry of a column that
//                      received terms (a leaf's are its values on entry); nz
//   dd[e]        work  equation e's diagonal less the terms so far, its pivot
//                      when its column's turn comes; 1..n
//   g[K]         out   stored reciprocal pivot of step K; 1..n
//   v[q]         out   minus the multiplier, -(x(q) g(K)), in pivot order (the
//                      solve and the inverse on the pattern read it); nz
//   fv[t]        out   the same by entry of the equation-ordered columns
//                      (fatorValor, its entry t + 1 at [t]); nz
//   ydiag[e - 1] out   g of equation e's step (YDIAGONAL)
// A column K is a leaf when no earlier column holds it: it receives no
// term, and its values and pivot are those on entry.
//
// Two roads give each coefficient the same terms in the same order, so the
// same bits (the bit-for-bit tests of tests/test_fatoracao.cpp run both):
//  - by destinations (right-looking, the usual road): as soon as column K is
//    done, each of its terms is subtracted from the coefficient it goes to,
//    found once per structure (`destinos`). Taken while the pairs of entries
//    within the columns, one term each, are at most PARESPORENTRADA (8) per
//    entry: every trial whose fill is small (progeny, clonal, diallel).
//  - by scatter (left-looking): column K gathers, in pivot order, the terms
//    of the earlier columns that hold it into a dense work column w by step.
//    Taken where the pairs are more (the complete relationship matrix, whose
//    fill makes them hundreds per entry): their destinations would be the
//    larger part of the memory. Kept for that memory, not for speed.
// The road by destinations is the second road, kept for its speed: the
// whole model-1 run on the trial of 28,000 records (bench row
// AnaliseModelo01/500/10; 5,310 equations, 4,800 plots whose columns are
// leaves of 2 entries) retires about a sixth more instructions with every
// column by scatter (callgrind), and bench row FatoracaoCaminhos
// (bench/bench_fatoracao.cpp) times the two on one system. On that road,
// columns of up to COLUNACURTA entries are done by code of their own length
// (colunaCurta), the rest by colunaLonga: every column by colunaLonga, the
// run retires about a seventh more. Leaves of such a length go two at a
// time, one in each lane of a vector (parDeFolhas): without it the run
// retires about 6% more. The counts are in docs/performance.md ("One road
// per operation"). A build without vector code (TAVORAM_VETORIAL off)
// takes colunaCurta for each leaf.

// What phase 4 needs of a structure, found once for it (see Numerico).
void prepararDestinos(int n, long pares);
void prepararEspalhamento(int n);
void prepararNumerico(int n) {
    auto& nu = numerico;
    nu.geracao = estrutura.geracao;
    const std::size_t nz = estrutura.estEq.size();
    const int* ini = estrutura.estIni.data();
    const int* linha = estrutura.linhaPos.data();
    nu.passo.resize(static_cast<std::size_t>(n) + 2);
    for (int K = 1; K <= n + 1; ++K) nu.passo[K] = {K <= n ? estrutura.seq[K] : 0, ini[K]};
    nu.saida.resize(nz);
    for (std::size_t q = 0; q < nz; ++q) nu.saida[q].linhaEq = estrutura.seq[linha[q]];
    for (std::size_t t = 0; t < nz; ++t) nu.saida[estrutura.ordemEq[t]].destino = static_cast<int>(t);
    long pares = 0;
    for (int J = 1; J <= n; ++J) {
        const long c = ini[J + 1] - ini[J];
        pares += c * (c - 1) / 2;
    }
    nu.porDestinos = pares <= PARESPORENTRADA * static_cast<long>(nz);
    // The dense trailing block: the steps from which every column holds
    // every later step (its count of entries says so, its rows being later
    // steps, each once).
    int S = n;
    while (S > 1 && ini[S] - ini[S - 1] == n - S + 1) --S;
    nu.blocoDenso = n >= 2 ? S : 0;
    // Only the road taken keeps its tables.
    if (nu.porDestinos) {
        std::vector<int>().swap(nu.atIni);
        std::vector<Atualizacao>().swap(nu.atualiza);
        std::vector<double>().swap(nu.m);
        prepararDestinos(n, pares);
    } else {
        std::vector<int>().swap(nu.destinos);
        prepararEspalhamento(n);
    }
}

// The destinations of the terms of each entry q (entries in pivot order):
// for the rows after q in its column, their entries in the column of q's
// row, which holds every one of them. Listed entry by entry; in a column
// longer than COLUNACURTA, two or more consecutive entries t, t+1, ...
// stand as the one code -1 - t.
void prepararDestinos(int n, long pares) {
    auto& nu = numerico;
    const std::size_t nz = estrutura.estEq.size();
    const int* ini = estrutura.estIni.data();
    const int* linha = estrutura.linhaPos.data();
    // Where the destinations of each entry start in the full list.
    std::vector<long> inicio(nz + 1);
    long s = 0;
    for (int J = 1; J <= n; ++J)
        for (int q = ini[J]; q < ini[J + 1]; ++q) {
            inicio[static_cast<std::size_t>(q)] = s;
            s += ini[J + 1] - q - 1;
        }
    inicio[nz] = s;
    std::vector<int> alvo(static_cast<std::size_t>(pares));
    // Column T's entries by row, -1 elsewhere; then the entries updated by
    // each earlier column that holds T with rows after it.
    std::vector<int> entradaDaLinha(static_cast<std::size_t>(n) + 1, -1);
    for (int T = 1; T <= n; ++T) {
        for (int q = ini[T]; q < ini[T + 1]; ++q) entradaDaLinha[linha[q]] = q;
        for (int a = estrutura.alcIni[T]; a < estrutura.alcIni[T + 1]; ++a) {
            const int qT = estrutura.alcEntrada[a], fimJ = ini[estrutura.alcPasso[a] + 1];
            int* t = alvo.data() + inicio[static_cast<std::size_t>(qT)];
            for (int j = qT + 1; j < fimJ; ++j) {
                const int e = entradaDaLinha[linha[j]];
                if (e < 0) rt::stop(LISTAQUEBRADA, CONSTANTES::UNIDADEERRO);
                *t++ = e;
            }
        }
        for (int q = ini[T]; q < ini[T + 1]; ++q) entradaDaLinha[linha[q]] = -1;
    }
    nu.destinos.clear();
    for (int J = 1; J <= n; ++J)
        for (int q = ini[J]; q < ini[J + 1]; ++q) {
            const int* t = alvo.data() + inicio[static_cast<std::size_t>(q)];
            const long c = inicio[static_cast<std::size_t>(q) + 1] - inicio[static_cast<std::size_t>(q)];
            bool seguidas = ini[J + 1] - ini[J] > COLUNACURTA && c >= 2;
            for (long k = 1; seguidas && k < c; ++k) seguidas = t[k] == t[0] + k;
            if (seguidas)
                nu.destinos.push_back(-1 - t[0]);
            else
                nu.destinos.insert(nu.destinos.end(), t, t + c);
        }
    nu.trechos.clear();
    for (int K = 1; K <= n; ++K) {
        const int L = ini[K + 1] - ini[K];
        const int comprimento = L >= 1 && L <= COLUNACURTA ? L : 0;
        const bool folha = comprimento > 0 && estrutura.alcIni[K] == estrutura.alcIni[K + 1];
        // The dense trailing block starts a run of its own (it may go by blocks).
        if (!nu.trechos.empty() && nu.trechos.back().comprimento == comprimento && nu.trechos.back().folhas == folha &&
            K != nu.blocoDenso)
            nu.trechos.back().fim = K + 1;
        else
            nu.trechos.push_back({K, K + 1, comprimento, folha});
    }
}

// For each column, the updates beyond its diagonal, in pivot order (those
// that reach only the diagonal are subtracted by the earlier column).
void prepararEspalhamento(int n) {
    auto& nu = numerico;
    const int* ini = estrutura.estIni.data();
    const int* linha = estrutura.linhaPos.data();
    nu.atIni.assign(static_cast<std::size_t>(n) + 2, 0);
    nu.atualiza.clear();
    for (int K = 1; K <= n; ++K) {
        nu.atIni[K] = static_cast<int>(nu.atualiza.size());
        for (int a = estrutura.alcIni[K]; a < estrutura.alcIni[K + 1]; ++a) {
            const int qK = estrutura.alcEntrada[a], fim = ini[estrutura.alcPasso[a] + 1];
            if (qK + 1 == fim) continue;  // K is the last row of that column
            // Rows increase along a column: consecutive when they span their count.
            const bool seguidas = fim - qK > 2 && linha[fim - 1] - linha[qK + 1] == fim - qK - 2;
            nu.atualiza.push_back({qK, seguidas ? -fim : fim});
        }
    }
    nu.atIni[n + 1] = static_cast<int>(nu.atualiza.size());
}

// Whether the equation of each step is fixed, for the factorisation at hand;
// null when none is.
const char* fixasPorPasso(int n) {
    if (EQUACOESFIXAS.empty()) return nullptr;
    auto& nu = numerico;
    const auto igual = [](const Intervalo& x, const Intervalo& y) {
        return x.primeira == y.primeira && x.ultima == y.ultima;
    };
    if (nu.geracaoFixas != estrutura.geracao ||
        !std::equal(nu.fixasDe.begin(), nu.fixasDe.end(), EQUACOESFIXAS.begin(), EQUACOESFIXAS.end(), igual)) {
        nu.geracaoFixas = estrutura.geracao;
        nu.fixasDe = EQUACOESFIXAS;
        nu.fixa.assign(static_cast<std::size_t>(n) + 1, 0);
        for (int K = 1; K <= n; ++K) nu.fixa[K] = equacaoFixa(estrutura.seq[K]) ? 1 : 0;
    }
    return nu.fixa.data();
}

// The stored reciprocal of the pivot d of step K (equation eq), with the
// warnings: a very large pivot or one that is not a number is warned; a
// pivot near zero (for a fixed equation, also below its share of the
// diagonal) is warned and replaced.
[[gnu::noinline]] double pivoEspecial(int K, int eq, double d, bool fixa, bool comCelulas) {
    // The pivot's magnitude is only compared with the two thresholds,
    // which |d| does exactly as sqrt(d * d) does (the square root of a
    // square that neither overflows nor underflows is |d| itself, and
    // where it does, both forms fall on the same side of each threshold).
    const double DIAGMI = std::fabs(d);
    if (!(DIAGMI < MUITOGRANDE)) escreverAviso(Aviso::PivoGrande, K, d);
    if (DIAGMI < QUASEZERO || (fixa && DIAGMI < DEPENDENCIAFIXA * std::fabs(entrada.diagonal[eq]))) {
        if (comCelulas || fixa) escreverAviso(Aviso::PivoNulo, K, d);
        // A fixed equation that depends on those before it drops out (its
        // solution 0, its pivot out of the determinant): what is left is a
        // generalised inverse, so the estimable functions, the random
        // effects and their traces are exact. The substitute would instead
        // spread rounding noise times 1.0E15 through every one of them.
        return fixa ? 0.0 : MUITOGRANDE;
    }
    return 1.0 / d;
}

// ---- the kernels of phase 4 ----------------------------------------------
// Each names the arrays it reads and writes as the list above does; the
// pointers passed never overlap (restrict), which spares a reload at every
// store.

// Kernel `pivo`: step K's stored reciprocal pivot from d, the reduced
// diagonal of its equation eq, into g[K] and ydiag[eq - 1]; returned.
// fixas: by step, whether the equation is fixed (null: none is); comCelulas:
// the column has entries (a near-zero pivot of a column without any is
// replaced without a warning). The usual case, a magnitude between the two
// thresholds (for a fixed equation, also not below its share of the
// diagonal), in line; the others by pivoEspecial.
[[gnu::always_inline]] inline double pivo(int K, int eq, double d, bool comCelulas, const char* __restrict fixas,
                                          const double* __restrict diagonal, double* __restrict g,
                                          double* __restrict ydiag) {
    const double DIAGMI = std::fabs(d);
    const bool fixa = fixas != nullptr && fixas[K] != 0;
    double DG;
    if (DIAGMI >= QUASEZERO && DIAGMI < MUITOGRANDE && !(fixa && DIAGMI < DEPENDENCIAFIXA * std::fabs(diagonal[eq])))
        DG = 1.0 / d;
    else
        DG = pivoEspecial(K, eq, d, fixa, comCelulas);
    g[K] = DG;
    ydiag[eq - 1] = DG;
    return DG;
}

// Kernel `concluirEntrada`: entry q of the column being done, its reduced
// value x and its multiplier CFG = x g(K) at hand: v[q] and fv at the
// entry's place in the equation-ordered column (saida[q].destino) receive
// -CFG, and the diagonal of the entry's row (equation saida[q].linhaEq) its
// term, dd <- dd - x CFG.
[[gnu::always_inline]] inline void concluirEntrada(int q, double x, double CFG, const Saida* __restrict saida,
                                                   double* __restrict v, double* __restrict fv,
                                                   double* __restrict dd) {
    const double y = 0.0 - CFG;
    v[q] = y;
    fv[saida[q].destino] = y;
    const int e = saida[q].linhaEq;
    dd[e] = dd[e] - x * CFG;
}

// Kernel `colunaCurta<L>` (road by destinations): column K of L entries
// (1 <= L <= COLUNACURTA) from entry q, its values read from x0 and its
// pivot from d0[eq] (a leaf's from a0 and diagonal, as they came in;
// another's from u and dd). t: the destinations in u of its terms,
// L (L - 1) / 2 of them, the pairs (r, s) of its entries r < s in the order
// r, then s. Its L values are read before any is used.
template <int L>
[[gnu::always_inline]] inline void colunaCurta(int K, int eq, int q, const double* __restrict x0, double d0,
                                               const int* __restrict t, const char* __restrict fixas,
                                               const double* __restrict diagonal, const Saida* __restrict saida,
                                               double* __restrict u, double* __restrict v, double* __restrict fv,
                                               double* __restrict dd, double* __restrict g,
                                               double* __restrict ydiag) {
    const double DG = pivo(K, eq, d0, true, fixas, diagonal, g, ydiag);
    double x[L];
#pragma GCC unroll 4
    for (int i = 0; i < L; ++i) x[i] = x0[q + i];
#pragma GCC unroll 4
    for (int i = 0; i < L; ++i) {
        const double CFG = x[i] * DG;
        concluirEntrada(q + i, x[i], CFG, saida, v, fv, dd);
#pragma GCC unroll 4
        for (int s = i + 1; s < L; ++s) {
            const int k = t[i * (2 * L - i - 1) / 2 + s - i - 1];
            u[k] = u[k] - x[s] * CFG;
        }
    }
}

#if TAVORAM_SSE2
// Kernel `parDeFolhas<L>` (road by destinations, vector): the leaves K and
// K + 1, L entries each from entry q (K + 1's from q + L), side by side, one
// in each lane, their values from a0 and pivots from diagonal; t: K's
// L (L - 1) / 2 destinations, then K + 1's, as colunaCurta reads them. Only
// where neither pivot needs a warning and no equation is fixed; else false,
// and nothing written. Each lane rounds as the scalar instructions do, so
// the bits are colunaCurta's. No leaf holds another (it would receive its
// terms), so only their terms must go in order, K's first.
template <int L>
[[gnu::always_inline]] inline bool parDeFolhas(int K, int q, const int* __restrict t, const Passo* __restrict passo,
                                               const double* __restrict a0, const double* __restrict diagonal,
                                               const Saida* __restrict saida, double* __restrict u,
                                               double* __restrict v, double* __restrict fv, double* __restrict dd,
                                               double* __restrict g, double* __restrict ydiag) {
    const int eq0 = passo[K].eq, eq1 = passo[K + 1].eq;
    const __m128d d = _mm_loadh_pd(_mm_load_sd(diagonal + eq0), diagonal + eq1);
    const __m128d DIAGMI = _mm_and_pd(d, _mm_castsi128_pd(_mm_set1_epi64x(0x7fffffffffffffffLL)));
    const __m128d bons =
        _mm_and_pd(_mm_cmpge_pd(DIAGMI, _mm_set1_pd(QUASEZERO)), _mm_cmplt_pd(DIAGMI, _mm_set1_pd(MUITOGRANDE)));
    if (_mm_movemask_pd(bons) != 3) return false;
    const __m128d DG = _mm_div_pd(_mm_set1_pd(1.0), d);
    _mm_storeu_pd(g + K, DG);
    _mm_store_sd(ydiag + eq0 - 1, DG);
    _mm_storeh_pd(ydiag + eq1 - 1, DG);
    constexpr int P = L * (L - 1) / 2;
    __m128d x[L], termo[L], par[P > 0 ? P : 1];
#pragma GCC unroll 4
    for (int i = 0; i < L; ++i) x[i] = _mm_loadh_pd(_mm_load_sd(a0 + q + i), a0 + q + L + i);
#pragma GCC unroll 4
    for (int i = 0, k = 0; i < L; ++i) {
        const __m128d CFG = _mm_mul_pd(x[i], DG);
        const __m128d y = _mm_sub_pd(_mm_setzero_pd(), CFG);
        _mm_store_sd(v + q + i, y);
        _mm_storeh_pd(v + q + L + i, y);
        _mm_store_sd(fv + saida[q + i].destino, y);
        _mm_storeh_pd(fv + saida[q + L + i].destino, y);
        termo[i] = _mm_mul_pd(x[i], CFG);
#pragma GCC unroll 4
        for (int s = i + 1; s < L; ++s) par[k++] = _mm_mul_pd(x[s], CFG);
    }
    // The terms of lane `lado`: d(r) - x(r) (x(r) g), a(s,r) - x(s) (x(r) g).
    const auto aplicar = [&](int lado, const int* __restrict tl, auto lane) {
#pragma GCC unroll 4
        for (int i = 0; i < L; ++i) {
            double* e = dd + saida[q + lado * L + i].linhaEq;
            _mm_store_sd(e, _mm_sub_sd(_mm_load_sd(e), lane(termo[i])));
        }
#pragma GCC unroll 6
        for (int k = 0; k < P; ++k) {
            double* e = u + tl[k];
            _mm_store_sd(e, _mm_sub_sd(_mm_load_sd(e), lane(par[k])));
        }
    };
    aplicar(0, t, [](__m128d a) { return a; });
    aplicar(1, t + P, [](__m128d a) { return _mm_unpackhi_pd(a, a); });
    return true;
}
#endif

// Kernel `colunaLonga` (road by destinations): column K, entries inicio ..
// fim-1 of any count, its values in u and its pivot in dd. t: the
// destinations in u of its terms, entry by entry, those of entry r for its
// rows s after it in order; a code -1 - k stands for consecutive
// destinations k, k + 1, ... of every row after r (subtrairSeguidas).
// Returns the destinations after the column's.
[[gnu::always_inline]] inline const int* colunaLonga(int K, int eq, int inicio, int fim, const int* __restrict t,
                                                     const char* __restrict fixas, const double* __restrict diagonal,
                                                     const Saida* __restrict saida, double* __restrict u,
                                                     double* __restrict v, double* __restrict fv,
                                                     double* __restrict dd, double* __restrict g,
                                                     double* __restrict ydiag) {
    const double DG = pivo(K, eq, dd[eq], fim > inicio, fixas, diagonal, g, ydiag);
    if (fim == inicio) return t;
    int q = inicio;
    for (; q + 1 < fim; ++q) {
        const double x = u[q];
        const double CFG = x * DG;
        concluirEntrada(q, x, CFG, saida, v, fv, dd);
        const int c = *t;
        if (c < 0) {
            subtrairSeguidas(u + (-1 - c), u + q + 1, fim - q - 1, CFG);
            ++t;
        } else {
            for (int s = q + 1; s < fim; ++s) {
                const int k = *t++;
                u[k] = u[k] - u[s] * CFG;
            }
        }
    }
    const double x = u[q];
    concluirEntrada(q, x, x * DG, saida, v, fv, dd);
    return t;
}

// ---- the terms the columns before the dense block bring to it ----------------
// (FatoracaoInterno.h, GruposDoBloco, says which go how.) A group's cost
// in multiply-adds of a large product: at its own rows, its product's
// nu^2 nc / 2 at 1 + PRODUTOESTREITO / nc each (a product of few columns
// runs slower) and the scatter of its nu^2 / 2 terms into the block at
// ESPALHAMENTO each; in the group of every place, nb^2 nc / 2; a lone
// column of s rows there, its s^2 / 2 terms by the walk at ESPALHAMENTO
// each.
constexpr int GRUPOMINIMO = 16;
constexpr int GRUPOMAXIMO = 256;  // columns of a group at its own rows
constexpr double PRODUTOESTREITO = 6.0;
constexpr double ESPALHAMENTO = 16.0;

}  // namespace

namespace interno {

const GruposDoBloco& gruposDoBloco(int n, int S) {
    GruposDoBloco& gr = gruposBloco;
    if (gr.geracao == estrutura.geracao && gr.S == S) return gr;
    gr.geracao = estrutura.geracao;
    gr.S = S;
    const int nb = n - S + 1;
    const int* ini = estrutura.estIni.data();
    const int* linha = estrutura.linhaPos.data();
    const int* pai = estrutura.pai.data();
    // Each column's first entry in the block; the groups as they form, from
    // the last column before the block back (a parent before its children).
    std::vector<int> primeira(static_cast<std::size_t>(S), 0), grupoDe(static_cast<std::size_t>(S), -1);
    std::vector<std::vector<int>> formados;
    for (int J = S - 1; J >= 1; --J) {
        primeira[J] = static_cast<int>(std::lower_bound(linha + ini[J], linha + ini[J + 1], S) - linha);
        const int s = ini[J + 1] - primeira[J];
        if (s < GRUPOMINIMO) continue;
        const int P = pai[J];
        if (P > 0 && P < S && grupoDe[P] >= 0) {
            std::vector<int>& g = formados[static_cast<std::size_t>(grupoDe[P])];
            const int cabeca = ini[g[0] + 1] - primeira[g[0]];
            if (2 * s >= cabeca && static_cast<int>(g.size()) < GRUPOMAXIMO) {
                g.push_back(J);
                grupoDe[J] = grupoDe[P];
                continue;
            }
        }
        grupoDe[J] = static_cast<int>(formados.size());
        formados.push_back({J});
    }
    // Each group at its own rows, or in the group of every place, or (a lone
    // column) by its walk.
    const double quadrado = static_cast<double>(nb) * nb;
    std::vector<int> completos;
    std::vector<char> solta(static_cast<std::size_t>(S), 0);
    std::vector<std::size_t> proprios;
    for (std::size_t k = 0; k < formados.size(); ++k) {
        const double nc = static_cast<double>(formados[k].size());
        const double nu = ini[formados[k][0] + 1] - primeira[formados[k][0]];
        const double proprio = nc >= 2 ? nu * nu * (nc + PRODUTOESTREITO + ESPALHAMENTO) : nu * nu * ESPALHAMENTO;
        if (quadrado * nc < proprio)
            completos.insert(completos.end(), formados[k].begin(), formados[k].end());
        else if (nc >= 2)
            proprios.push_back(k);
        else
            solta[formados[k][0]] = 1;
    }
    gr.colIni.assign(1, 0);
    gr.colunas.clear();
    gr.primeira.clear();
    gr.linhaIni.assign(1, 0);
    gr.linhas.clear();
    gr.lugarIni.assign(1, 0);
    gr.lugar.clear();
    gr.yIni.assign(1, 0);
    gr.grupo.assign(static_cast<std::size_t>(S), -1);
    gr.naLista.assign(static_cast<std::size_t>(S), -1);
    std::vector<int> marca(static_cast<std::size_t>(nb), -1);
    const auto guardar = [&](const std::vector<int>& membros, bool completo) {
        const int k = gr.grupos();
        const int cabeca = membros[0];
        if (completo) {
            gr.completo = k;
            for (int i = 0; i < nb; ++i) marca[static_cast<std::size_t>(i)] = i;
        } else {
            for (int q = primeira[cabeca]; q < ini[cabeca + 1]; ++q) {
                marca[static_cast<std::size_t>(linha[q] - S)] = static_cast<int>(gr.linhas.size()) - gr.linhaIni[k];
                gr.linhas.push_back(linha[q] - S);
            }
        }
        gr.linhaIni.push_back(static_cast<int>(gr.linhas.size()));
        for (int J : membros) {
            gr.grupo[J] = k;
            gr.naLista[J] = static_cast<int>(gr.colunas.size());
            gr.colunas.push_back(J);
            gr.primeira.push_back(primeira[J]);
            for (int q = primeira[J]; q < ini[J + 1]; ++q) gr.lugar.push_back(marca[static_cast<std::size_t>(linha[q] - S)]);
            gr.lugarIni.push_back(static_cast<int>(gr.lugar.size()));
        }
        gr.colIni.push_back(static_cast<int>(gr.colunas.size()));
        gr.yIni.push_back(gr.yIni.back() + static_cast<long>(gr.linhasDoGrupo(k, nb)) * static_cast<long>(membros.size()));
        std::fill(marca.begin(), marca.end(), -1);
    };
    gr.completo = -1;
    for (std::size_t k : proprios) guardar(formados[k], false);
    if (!completos.empty()) guardar(completos, true);
    gr.primeiraNoBloco.assign(primeira.begin(), primeira.end());
    gr.soltas.clear();
    gr.primeiraSolta.clear();
    for (int J = 1; J < S; ++J)
        if (gr.grupo[J] < 0 && primeira[J] < ini[J + 1]) {
            gr.soltas.push_back(J);
            gr.primeiraSolta.push_back(primeira[J]);
        }
    return gr;
}

}  // namespace interno

namespace {

// The terms of the columns before the block subtracted from its square B
// (order nb, its lower part; step S + i at place i): the columns in no group
// each by its walk, a(r, s) <- a(r, s) - x(r) (x(s) g) for its rows r >= s
// there, in pivot order; then each group's product W M' (W its values x at
// the group's rows, 0 where a column lacks one, M the multipliers x g),
// whose lower part is subtracted at the group's rows, or straight from the
// square for the group of every place.
void termosAntesDoBloco(const GruposDoBloco& gr, const double* __restrict u, const double* __restrict m,
                        double* __restrict B, int nb) {
    const int S = gr.S;
    const int* ini = estrutura.estIni.data();
    const int* linha = estrutura.linhaPos.data();
    for (std::size_t t = 0; t < gr.soltas.size(); ++t) {
        const int q0 = gr.primeiraSolta[t], q1 = ini[gr.soltas[t] + 1];
        for (int a = q0; a < q1; ++a) {
            const double CFG = m[a];  // x(s) g
            double* coluna = B + static_cast<long>(linha[a] - S) * nb;
            for (int b = a; b < q1; ++b) coluna[linha[b] - S] = coluna[linha[b] - S] - u[b] * CFG;
        }
    }
    auto& pa = inversaPadrao;
    for (int k = 0; k < gr.grupos(); ++k) {
        const int c0 = gr.colIni[k], nc = gr.colIni[k + 1] - c0;
        const int nu = gr.linhasDoGrupo(k, nb);
        const std::size_t tam = static_cast<std::size_t>(nu) * static_cast<std::size_t>(nc);
        tamanhoMinimo(pa.vGrupo, 2 * tam);
        double* W = pa.vGrupo.data();
        double* M = W + tam;
        std::fill(W, W + 2 * tam, 0.0);
        for (int j = 0; j < nc; ++j) {
            const int q0 = gr.primeira[c0 + j];
            const int* lugar = gr.lugar.data() + gr.lugarIni[c0 + j];
            const int mb = gr.lugarIni[c0 + j + 1] - gr.lugarIni[c0 + j];
            double* w = W + static_cast<long>(j) * nu;
            double* mm = M + static_cast<long>(j) * nu;
            for (int i = 0; i < mb; ++i) {
                w[lugar[i]] = u[q0 + i];
                mm[lugar[i]] = m[q0 + i];
            }
        }
        if (k == gr.completo) {
            blasProdutoInferior(nb, nc, -1.0, W, nb, M, nb, 1.0, B, nb);
            continue;
        }
        tamanhoMinimo(pa.zGrupo, static_cast<std::size_t>(nu) * static_cast<std::size_t>(nu));
        double* C = pa.zGrupo.data();
        blasProdutoInferior(nu, nc, 1.0, W, nu, M, nu, 0.0, C, nu);
        const int* U = gr.linhas.data() + gr.linhaIni[k];
        for (int j = 0; j < nu; ++j) {
            double* col = B + static_cast<long>(U[j]) * nb;
            const double* cj = C + static_cast<long>(j) * nu;
            for (int i = j; i < nu; ++i) col[U[i]] = col[U[i]] - cj[i];
        }
    }
}

// The dense trailing block, steps S..n, by blocks (fatorarBlocoDenso), in
// place of its columns one by one: its square is gathered from what the
// columns before it left (the diagonals in dd, each column's values by
// `reunir(c, nb, column c of the square)`, its rows after the diagonal),
// factorised, and written out as a column would write itself. The square is
// the inverse's square of the same block, which the inverse forms anew, so
// the dense road costs no memory of its own beyond a panel's multipliers.
// False, and nothing written, when a pivot is not one it may take: the
// columns then go one by one from the same values.
template <class Reunir, class Depois>
bool blocoDensoPorBlocos(int S, const char* __restrict fixas, Reunir&& reunir, Depois&& depois) {
    auto& nu = numerico;
    const int n = static_cast<int>(nu.passo.size()) - 2;
    const int nb = n - S + 1;
    const long nb2 = static_cast<long>(nb) * nb;
    tamanhoMinimo(inversaPadrao.quadro, static_cast<std::size_t>(nb2));
    tamanhoMinimo(nu.multiplicadoresDensos, static_cast<std::size_t>(celulasDeTrabalhoDenso(nb)));
    tamanhoMinimo(nu.colunasDensas, static_cast<std::size_t>(2 * nb));
    tamanhoMinimo(nu.fixaDensa, static_cast<std::size_t>(nb));
    double* B = inversaPadrao.quadro.data();
    double* diagonal0 = nu.colunasDensas.data();
    double* gD = diagonal0 + nb;
    char* fixa = nu.fixaDensa.data();
    const int* seq = estrutura.seq.data();
    const double* diagonal = entrada.diagonal.data();
    for (int c = 0; c < nb; ++c) {
        const int eq = seq[S + c];
        double* coluna = B + static_cast<long>(c) * nb;
        reunir(c, nb, coluna);
        diagonal0[c] = diagonal[eq];
        fixa[c] = fixas != nullptr ? fixas[S + c] : 0;
    }
    depois(B, nb);
    if (!fatorarBlocoDenso(nb, B, nu.multiplicadoresDensos.data(), fixas != nullptr ? fixa : nullptr, diagonal0, gD))
        return false;
    const Passo* passo = nu.passo.data();
    const Saida* saida = nu.saida.data();
    double* g = nu.g.data();
    double* v = nu.v.data();
    double* fv = fatorValor.data();
    double* ydiag = YDIAGONAL.data();
    for (int c = 0; c < nb; ++c) {
        const int K = S + c, eq = passo[K].eq;
        const double DG = gD[c];
        g[K] = DG;
        ydiag[eq - 1] = DG;
        const double* x = B + static_cast<long>(c) * nb + c + 1;
        const int q0 = passo[K].inicio;
        for (int i = 0; i < nb - c - 1; ++i) {
            const int q = q0 + i;
            const double CFG = x[i] * DG;
            const double y = 0.0 - CFG;
            v[q] = y;
            fv[saida[q].destino] = y;
        }
    }
    nu.porBlocos = S;
    return true;
}

// The road by destinations over every column, run by run of columns with
// the same count of entries (trechos). The columns that receive terms start
// as they came in (u from a0, dd from diagonal); a leaf is read from there.
[[gnu::noinline]] void fatorarPorDestinos(const char* __restrict fixas, int denso) {
    const Passo* __restrict passo = numerico.passo.data();
    const Saida* __restrict saida = numerico.saida.data();
    const int* __restrict t = numerico.destinos.data();
    const double* __restrict a0 = numerico.a.data();
    const double* __restrict diagonal = entrada.diagonal.data();
    double* __restrict u = numerico.u.data();
    double* __restrict v = numerico.v.data();
    double* __restrict fv = fatorValor.data();  // entry q + 1 of the 1-based table at [q]
    double* __restrict dd = numerico.d.data();
    double* __restrict g = numerico.g.data();
    double* __restrict ydiag = YDIAGONAL.data();  // equation e at [e - 1]
    for (const Trecho& r : numerico.trechos) {
        if (r.folhas) continue;
        for (int K = r.primeiro; K < r.fim; ++K) dd[passo[K].eq] = diagonal[passo[K].eq];
        std::copy(a0 + passo[r.primeiro].inicio, a0 + passo[r.fim].inicio, u + passo[r.primeiro].inicio);
    }
    // A run of columns of L entries each, the destinations of its terms from
    // t on; leaves two at a time where they can be (parDeFolhas).
    const auto curtas = [=]<int L>(const Trecho& r, const int* __restrict& t) {
        constexpr int P = L * (L - 1) / 2;
        const double* x0 = r.folhas ? a0 : u;
        const double* d0 = r.folhas ? diagonal : dd;
        int K = r.primeiro, q = passo[K].inicio;
#if TAVORAM_SSE2
        if (r.folhas && fixas == nullptr)
            for (; K + 1 < r.fim; K += 2, q += 2 * L, t += 2 * P)
                if (!parDeFolhas<L>(K, q, t, passo, a0, diagonal, saida, u, v, fv, dd, g, ydiag)) {
                    colunaCurta<L>(K, passo[K].eq, q, a0, diagonal[passo[K].eq], t, fixas, diagonal, saida, u, v, fv,
                                   dd, g, ydiag);
                    colunaCurta<L>(K + 1, passo[K + 1].eq, q + L, a0, diagonal[passo[K + 1].eq], t + P, fixas,
                                   diagonal, saida, u, v, fv, dd, g, ydiag);
                }
#endif
        for (; K < r.fim; ++K, q += L, t += P)
            colunaCurta<L>(K, passo[K].eq, q, x0, d0[passo[K].eq], t, fixas, diagonal, saida, u, v, fv, dd, g, ydiag);
    };
    const auto trecho = [&](const Trecho& r) {
        switch (r.comprimento) {
        case 1: curtas.template operator()<1>(r, t); break;
        case 2: curtas.template operator()<2>(r, t); break;
        case 3: curtas.template operator()<3>(r, t); break;
        case 4: curtas.template operator()<4>(r, t); break;
        default:
            for (int K = r.primeiro; K < r.fim; ++K)
                t = colunaLonga(K, passo[K].eq, passo[K].inicio, passo[K + 1].inicio, t, fixas, diagonal, saida, u,
                                v, fv, dd, g, ydiag);
        }
    };
    const std::size_t nt = numerico.trechos.size();
    std::size_t i = 0;
    for (; i < nt && !(denso > 0 && numerico.trechos[i].primeiro >= denso); ++i) trecho(numerico.trechos[i]);
    // The dense block from the values the columns before it left in u and
    // dd; should it not go by blocks, on by columns from the same values.
    if (i < nt) {
        const auto reunir = [=](int c, int nb, double* coluna) {
            coluna[c] = dd[passo[denso + c].eq];
            const double* x = u + passo[denso + c].inicio;
            std::copy(x, x + (nb - c - 1), coluna + c + 1);
        };
        if (blocoDensoPorBlocos(denso, fixas, reunir, [](double*, int) {})) return;
        for (; i < nt; ++i) trecho(numerico.trechos[i]);
    }
}

// Kernel `reunirTermos` (road by scatter): column K's reduced values into
// w by step (w[linha[q]] for its entries q = inicio .. fim-1): its values
// on entry, then the terms of the earlier columns that hold it with rows
// after it, atualiza[b0 .. b1-1] in pivot order. Each update names K's
// entry qK in column J and J's end fimJ: w(r) <- w(r) - u(r) * m(qK) for
// J's rows r after K (entries qK+1 .. fimJ-1), m(qK) = x(K) g(J) the
// multiplier column J kept for K; fimJ negated when those rows are
// consecutive steps. Reads a0, u, m and linha; w holds, at the rows of
// column K, every row an earlier column updates. With ADIANTAR (the
// columns of a factor that ends in a dense block, too large for the
// caches: at 50,000 pedigree members the factorisation from 44 to 41 ms,
// medians of 16 alternated in one process) the multiplier, values and rows
// of the earlier columns are asked for ADIANTE updates ahead, the requests
// running on into the updates of the columns after K (bLimite: the end of
// the list of every column's updates). Asked only within its own, a
// column's first ADIANTE updates were asked for by none: at 50,000 members
// these columns took 12.6 ms an iteration that way and take 9.0 now (the
// lattice 1.0 and 0.75; sampled over whole runs alternated on one pinned
// core, docs/performance.md). The bench row that shows it:
// `RazaoPedigree/membros:50000`, numerica_ms (33.1 ms
// with the requests asked within each column alone, 29.3 ms so). Elsewhere
// the requests are instructions for nothing (model 37: 3% more in a whole
// run).
constexpr int ADIANTE = 16;
template <bool ADIANTAR>
[[gnu::always_inline]] inline void reunirTermos(int inicio, int fim, int b0, int b1, int bLimite,
                                                const Atualizacao* __restrict atualiza,
                                                const int* __restrict linha, const double* __restrict a0,
                                                const double* __restrict u, const double* __restrict m,
                                                double* __restrict w) {
    for (int q = inicio; q < fim; ++q) w[linha[q]] = a0[q];
    for (int b = b0; b < b1; ++b) {
        if (ADIANTAR && b + ADIANTE < bLimite) {
            const int qA = atualiza[b + ADIANTE].entrada;
            __builtin_prefetch(m + qA);
            __builtin_prefetch(u + qA + 1);
            __builtin_prefetch(linha + qA + 1);
        }
        const int qK = atualiza[b].entrada, fimJ = atualiza[b].fim;
        const double CFG = m[qK];  // multiplier of K: x(K) g of column J
        if (fimJ > 0) {
            for (int q = qK + 1; q < fimJ; ++q) w[linha[q]] = w[linha[q]] - u[q] * CFG;  // a(r,K) - x(r) (x(K) g)
        } else {
            subtrairSeguidas(w + linha[qK + 1], u + qK + 1, -fimJ - qK - 1, CFG);
        }
    }
}

// Kernel `concluirColuna` (road by scatter): column K done, its reduced
// values x(q) at hand for its entries q = inicio .. fim-1 and DG its stored
// reciprocal pivot: u[q] <- x(q), m[q] <- x(q) DG, and concluirEntrada; the
// entries from comBloco on (rows in a dense block that takes the terms of
// its diagonals itself) leave the diagonals of their rows as they are.
template <class Valor>
[[gnu::always_inline]] inline void concluirColuna(int inicio, int comBloco, int fim, double DG, Valor&& x,
                                                  const Saida* __restrict saida, double* __restrict u,
                                                  double* __restrict m, double* __restrict v,
                                                  double* __restrict fv, double* __restrict dd) {
    int q = inicio;
    for (; q < comBloco; ++q) {
        const double vr = x(q);
        u[q] = vr;
        const double CFG = vr * DG;  // x(r) g
        m[q] = CFG;
        concluirEntrada(q, vr, CFG, saida, v, fv, dd);
    }
    for (; q < fim; ++q) {
        const double vr = x(q);
        u[q] = vr;
        const double CFG = vr * DG;
        m[q] = CFG;
        const double y = 0.0 - CFG;
        v[q] = y;
        fv[saida[q].destino] = y;
    }
}

// The road by scatter over every column. Its extra arrays: w, the work
// column by step (1..n); m[q], the multiplier x(q) g(K) of entry q (nz);
// atualiza[atIni[K] .. atIni[K+1]-1], the updates column K receives beyond
// its diagonal (the diagonal's terms go to dd as each column is done). dd
// starts as diagonal (fatorarNumerico).
[[gnu::noinline]] void fatorarPorEspalhamento(int n, const char* __restrict fixas, int denso) {
    const int* __restrict ini = estrutura.estIni.data();
    const int* __restrict linha = estrutura.linhaPos.data();
    const int* __restrict seq = estrutura.seq.data();
    const Saida* __restrict saida = numerico.saida.data();
    const int* __restrict atIni = numerico.atIni.data();
    const Atualizacao* __restrict atualiza = numerico.atualiza.data();
    const double* __restrict diagonal = entrada.diagonal.data();
    const double* __restrict a0 = numerico.a.data();
    double* __restrict u = numerico.u.data();
    double* __restrict m = numerico.m.data();
    double* __restrict w = numerico.w.data();
    double* __restrict g = numerico.g.data();
    double* __restrict v = numerico.v.data();
    double* __restrict dd = numerico.d.data();
    double* __restrict ydiag = YDIAGONAL.data();  // equation e at [e - 1]
    double* __restrict fv = fatorValor.data();    // entry q + 1 of the 1-based table at [q]
    // Before a dense block, a column's entries in it leave the diagonals of
    // their rows to the block's square (termosAntesDoBloco).
    const GruposDoBloco* gr = denso > 0 ? &gruposDoBloco(n, denso) : nullptr;
    const int bLimite = atIni[n + 1];
    const auto coluna = [&](int K) {
        const int eq = seq[K];
        const int inicio = ini[K], fim = ini[K + 1];
        const int comBloco = gr != nullptr && K < denso ? gr->primeiraNoBloco[K] : fim;
        const int b0 = atIni[K], b1 = atIni[K + 1];
        if (b0 == b1) {  // no earlier column updates it beyond its diagonal: as it came in
            const double DG = pivo(K, eq, dd[eq], fim > inicio, fixas, diagonal, g, ydiag);
            concluirColuna(inicio, comBloco, fim, DG, [a0](int q) { return a0[q]; }, saida, u, m, v, fv, dd);
        } else {
            if (gr != nullptr)
                reunirTermos<true>(inicio, fim, b0, b1, bLimite, atualiza, linha, a0, u, m, w);
            else
                reunirTermos<false>(inicio, fim, b0, b1, bLimite, atualiza, linha, a0, u, m, w);
            const double DG = pivo(K, eq, dd[eq], fim > inicio, fixas, diagonal, g, ydiag);
            concluirColuna(inicio, comBloco, fim, DG, [w, linha](int q) { return w[linha[q]]; }, saida, u, m, v,
                           fv, dd);
        }
    };
    const int ate = denso > 0 ? denso - 1 : n;
    for (int K = 1; K <= ate; ++K) coluna(K);
    if (ate == n) return;
    // The dense block: its square starts from the values of its columns on
    // entry, and takes the terms of the columns before it as
    // termosAntesDoBloco brings them; should it not go by blocks, on by
    // columns, each gathering its terms as above, each diagonal first
    // taking the terms of the columns before the block one by one, in
    // pivot order, as those columns would have brought them.
    const auto reunir = [=](int c, int, double* col) {
        const int K = denso + c;
        col[c] = diagonal[seq[K]];
        std::copy(a0 + ini[K], a0 + ini[K + 1], col + c + 1);
    };
    const auto depois = [gr, u, m](double* B, int nb) { termosAntesDoBloco(*gr, u, m, B, nb); };
    if (blocoDensoPorBlocos(denso, fixas, reunir, depois)) return;
    for (int K = denso; K <= n; ++K) {
        double d = diagonal[seq[K]];
        for (int a = estrutura.alcIni[K]; a < estrutura.alcIni[K + 1] && estrutura.alcPasso[a] < denso; ++a) {
            const int q = estrutura.alcEntrada[a];
            d = d - u[q] * m[q];
        }
        dd[seq[K]] = d;
    }
    for (int K = denso; K <= n; ++K) coluna(K);
}

}  // namespace

namespace interno {

[[gnu::noinline]] void fatorarNumerico(int n) {
    if (numerico.geracao != estrutura.geracao) prepararNumerico(n);
    // Every element these tables hold is written before it is read (g, v
    // and fatorValor column by column; by scatter u and m column by column
    // too, and w at the rows of the column being computed, which hold every
    // row an earlier column updates), so they are only sized, not cleared.
    const std::size_t nz = estrutura.estEq.size();
    tamanhoMinimo(numerico.u, nz);
    tamanhoMinimo(numerico.g, static_cast<std::size_t>(n) + 1);
    tamanhoMinimo(numerico.v, nz);
    tamanhoMinimo(numerico.d, static_cast<std::size_t>(n) + 1);
    const char* fixas = fixasPorPasso(n);
    const int S = numerico.blocoDenso;
    numerico.porBlocos = 0;
    const int denso = S > 0 && ORDEMDENSA > 0 && n - S + 1 >= ORDEMDENSA && blasDisponivel() ? S : 0;
    if (numerico.porDestinos) {
        fatorarPorDestinos(fixas, denso);
    } else {
        tamanhoMinimo(numerico.m, nz);
        tamanhoMinimo(numerico.w, static_cast<std::size_t>(n) + 2);
        std::copy(entrada.diagonal.begin(), entrada.diagonal.begin() + n + 1, numerico.d.begin());
        fatorarPorEspalhamento(n, fixas, denso);
    }
}

// ---- phase 5: the factor into the Y-side lists ---------------------------
// The factor takes the cells the lists held on entry, then cells from the
// head of the free list (the pool grows if it must); cells left over go back
// to the head of the free list with value 0.
[[gnu::noinline]] void gravarFator(int n) {
    int* seqp = YSEQP.data();
    for (int J = 1; J <= n; ++J) seqp[J - 1] = estrutura.seq[J];
    fatorCelulas = static_cast<long>(estrutura.estEq.size());
    estrutura.ordem = n;
    if (LISTASADIADAS) {
        adiamento.pendente = true;
        return;
    }
    escreverListas(n);
}

void escreverListas(int n) {
    // Cell of each entry of the factor, in the order of the columns: the
    // cells of the lists on entry, then as many as still wanted from the head
    // of the free list, taken before anything is written since taking one
    // can grow the pool.
    const std::size_t nz = estrutura.estEq.size();
    std::vector<int>& celula = entrada.celulas;
    const std::size_t naEntrada = celula.size();
    for (std::size_t k = naEntrada; k < nz; ++k) celula.push_back(tomarCelulaY());
    // Plain pointers over the 1-based arrays: element i is at [i - 1].
    int* fila = YFILA.data();
    int* prox = YPROX.data();
    double* fora = YFORA.data();
    int* pcol = YPCOL.data();
    int* noel = YNOEL.data();
    const int* ini = fatorInicio.data();
    const int* ffila = fatorFila.data();
    const double* fval = fatorValor.data();
    const int* cel = celula.data();  // cell of factor entry q at cel[q - 1]
    for (int J = 1; J <= n; ++J) {
        const int p = estrutura.seq[J];
        const int a = ini[J - 1], b = ini[J];
        noel[p - 1] = b - a;
        pcol[p - 1] = a < b ? cel[a - 1] : 0;
        for (int q = a; q < b; ++q) {
            const int c = cel[q - 1];
            fila[c - 1] = ffila[q - 1];
            fora[c - 1] = fval[q - 1];
            prox[c - 1] = q + 1 < b ? cel[q] : 0;
        }
    }
    // Cells left over go back to the head of the free list, with value 0.
    for (std::size_t k = nz; k < naEntrada; ++k) {
        const int c = cel[k];
        fora[c - 1] = 0.0;
        prox[c - 1] = YLIVRE;
        YLIVRE = c;
    }
    celula.resize(naEntrada);
    adiamento.pendente = false;
    adiamento.yComoA = false;  // the lists hold the factor now
}

}  // namespace interno

}  // namespace FATORACAO
