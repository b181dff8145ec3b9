// The elements of the inverse of the factorised matrix (Fatoracao.cpp has
// the map): a column from a unit vector, and the inverse on the factor's
// pattern with its dense blocks. Takes the factor's structure and values
// from FatoracaoInterno.h (built by FatoracaoNumerica.cpp), and the runs of
// columns and the solve over the lists from FatoracaoSolucao.cpp.
#include "solucao/FatoracaoInterno.h"

#include <functional>

namespace FATORACAO {
using namespace interno;

// ---- elements of one column of the inverse ----------------------------------

// A unit vector at e reaches, in the forward pass, only the equations in e's
// column, theirs, and so on: the chain of each column's first later pivot
// (every later equation of a column lies on that chain). In the backward
// pass an element depends only on the chain from its own equation. Both
// passes below make RESOLV's operations, in RESOLV's order, on those steps.
namespace {

// RESOLV's forward pass for the unit vector of e, on the chain from e; the
// values are left in colunaInversa.zCaminho by step, the chain in
// colunaInversa.caminho.
void avancarUnitario(int e) {
    double* x = colunaInversa.zCaminho.data();
    const int* ini = estrutura.estIni.data();
    const int* filaPasso = estrutura.filaPasso.data();
    const int* pai = estrutura.pai.data();
    const int* seq = estrutura.seq.data();
    const double* val = fatorValor.data();
    const double* dg = YDIAGONAL.data();
    colunaInversa.caminho.clear();
    const int J0 = fatorPosicao(e);
    x[J0] = 1.0;
    for (int J = J0; J != 0; J = pai[J]) {
        colunaInversa.caminho.push_back(J);
        if (x[J] == 0.0) continue;
        const double CFG = x[J];
        x[J] = CFG * dg[seq[J] - 1];
        for (int q = ini[J]; q < ini[J + 1]; ++q) x[filaPasso[q]] = x[filaPasso[q]] + CFG * val[q];
    }
}

// RESOLV's backward step for the equation of step J.
inline void voltarPasso(int J) {
    double* x = colunaInversa.zCaminho.data();
    const int* filaPasso = estrutura.filaPasso.data();
    const double* val = fatorValor.data();
    double SUMG = x[J];
    for (int q = estrutura.estIni[J]; q < estrutura.estIni[J + 1]; ++q) SUMG = SUMG + x[filaPasso[q]] * val[q];
    x[J] = SUMG;
}

// Without a factor from FATORA: a whole unit-vector solve over the lists,
// YSOLUCAO kept as it was.
void elementosPorSolucaoInteira(int e, const int* equacoes, int quantas, double* valores) {
    const int n = NEQUACOES;
    std::vector<double> guardado(YSOLUCAO.data(), YSOLUCAO.data() + n);
    std::fill(YSOLUCAO.data(), YSOLUCAO.data() + n, 0.0);
    YSOLUCAO(e) = 1.0;
    resolverPelasListas(n);
    for (int i = 0; i < quantas; ++i) valores[i] = YSOLUCAO(equacoes[i]);
    std::copy(guardado.begin(), guardado.end(), YSOLUCAO.data());
}

bool fatorCompacto() {
    const int n = NEQUACOES;
    if (!fatorValido || estrutura.ordem != n) return false;
    const std::size_t n1 = static_cast<std::size_t>(n) + 1;
    if (colunaInversa.zCaminho.size() < n1) colunaInversa.zCaminho.assign(n1, 0.0);
    if (colunaInversa.naUniao.size() < n1) colunaInversa.naUniao.assign(n1, 0);
    return true;
}

}  // namespace

void elementosColunaInversa(int e, const int* equacoes, int quantas, double* valores) {
    if (quantas <= 0) return;
    if (!fatorCompacto()) {
        elementosPorSolucaoInteira(e, equacoes, quantas, valores);
        return;
    }
    avancarUnitario(e);
    // The chains from e and from every wanted equation, each step once.
    colunaInversa.uniao.clear();
    auto juntar = [](int J) {
        for (; J != 0 && !colunaInversa.naUniao[J]; J = estrutura.pai[J]) {
            colunaInversa.naUniao[J] = 1;
            colunaInversa.uniao.push_back(J);
        }
    };
    juntar(fatorPosicao(e));
    for (int i = 0; i < quantas; ++i) juntar(fatorPosicao(equacoes[i]));
    std::sort(colunaInversa.uniao.begin(), colunaInversa.uniao.end(), std::greater<int>{});
    for (int J : colunaInversa.uniao) voltarPasso(J);
    for (int i = 0; i < quantas; ++i) valores[i] = colunaInversa.zCaminho[fatorPosicao(equacoes[i])];
    for (int J : colunaInversa.uniao) {
        colunaInversa.zCaminho[J] = 0.0;
        colunaInversa.naUniao[J] = 0;
    }
    for (int J : colunaInversa.caminho) colunaInversa.zCaminho[J] = 0.0;
}

// ---- the inverse on the factor's pattern ------------------------------------

// With C = L D L' (L unit lower triangular in pivot order) and Z = C^-1,
// L' Z = D^-1 L^-1, whose upper part is 0 and whose diagonal is 1/D. For the
// column of step K, with rows t (later steps) and L(t,K) = -V(t), V the
// factor's stored values:
//     Z(j,K) = sum over t of V(t) Z(t,j)             for every row j of K
//     Z(K,K) = 1/D(K) + sum over t of V(t) Z(j=t,K)
// Every Z(t,j) named lies on the pattern of a later column: for two rows
// t < j of K's column, j is a row of t's column (the elimination joined
// them). So the columns are found from the last step back. For the rows
// a < b of K's column (t = row a), Z(row b, t) is read once from t's column
// and serves both sums: s(b) += Z V(a) and s(a) += Z V(b). The sums are
// formed in this order, the one that fixes every bit of the result:
//     s(b) = sum over a < b, increasing, of Z(row b, row a) V(a);
//     Z(row a, K) = s(a) + Z(row a, row a) V(a) + sum over b > a, increasing,
//                   of Z(row b, row a) V(b);
//     Z(K,K) = 1/D(K) + sum over a, increasing, of V(a) Z(row a, K).
//
// The work is then one multiply-add pair per pair of rows of a column, the
// count of the numeric factorisation, once each element Z(row b, row a) is
// found without a search. Two things make it so:
//  - where the elements are is a property of the structure, found once per
//    structure (posicoesDaInversa) and kept while the order is taken again:
//    for a structure whose pairs of rows are not many more than its entries
//    (8 per entry at most), the position of every element, one by one;
//    otherwise, for each entry (K, a), where row a + 1 of K is met in the
//    column of row a, from which a walk along that column meets the later
//    rows of K in turn (on the dense factors of the pedigree models the
//    walk seldom steps over a row K lacks), save in the blocks of nested
//    columns where the fill is dense, which are formed whole in a dense
//    square of their steps and rows (blocoDenso): there no element is
//    looked for at all, and the sums run on strips of sixteen rows, two a
//    lane, a panel of eight columns in turn on each strip; the square of
//    the last block is kept, and a column with most of its rows in that
//    block reads their elements from it by place (colunaMista), four a
//    pass. These two roads beside the search pay on the fill-heavy
//    systems: bench rows RazaoLaticeLme4/22 and /31 (model 6 on a lattice:
//    the inverse went from about 3.4 numeric factorisations to about 0.8,
//    the whole run from 3.5 s to 1.2 s on 22 x 22), RazaoPedigree
//    (model 165: 3.5 factorisations before them, 1.36 with them, 1.0 with
//    the panels, four rows a pass and the entries of the relationship's
//    elements found once per structure; its count is twice the
//    factorisation's) and RazaoQuadros (model 79's short runs of nested
//    columns, see BLOCOORDEM), docs/performance.md;
//  - the sums of rows a..a+G-1 are formed together (linhasDaColuna), so that
//    G chains of additions, each of which must keep its order, advance side
//    by side instead of one waiting for the last: each s(b) still receives
//    its terms in increasing a, each Z(row a, K) its terms in increasing b,
//    and s(a) is read once every a' < a has added to it (the rows within the
//    group first, among themselves, in that order).
// So the bits are those of forming the rows one at a time by searching each
// column: FatoracaoInversaSeletiva.KeepsTheBitsOfTheRecurrenceWrittenOutPlainly
// in tests/test_fatoracao.cpp proves it against that recurrence written out
// plainly, on structures that take either kind of position.
namespace {

// How row r is found in the column of one of the group's rows: `c` is the
// row's cursor. A walk from where the row's last element was.
struct Caminhada {
    static int achar(int& c, int r, const int* linha, const int*) {
        // Mostly the row is at the cursor or one or two cells on: those
        // steps are taken without a branch, the rare longer ones by the loop.
        c += linha[c] < r;
        c += linha[c] < r;
        while (linha[c] < r) ++c;
        return c;
    }
};
// The positions listed one by one, in the order the rows are met.
struct Exata {
    static int achar(int& c, int, const int*, const int* posicao) { return posicao[c++]; }
};

// One row b beyond the group, for the group's rows I...: each finds row r
// in its column, adds to s(b) (through sb) in increasing row and to its own
// sum. Expanded at compile time, so the group's state stays in registers.
template <class Achar, std::size_t... I>
[[gnu::always_inline]] inline void linhaDoGrupo(std::index_sequence<I...>, int r, double vb, double& sb, int* c,
                                                 double* sa, const double* vt, const int* linha, const int* posicao,
                                                 const double* zf) {
    (
        [&] {
            const double z = zf[Achar::achar(c[I], r, linha, posicao)];  // Z(r, row of group member I)
            sb += z * vt[I];
            sa[I] += z * vb;
        }(),
        ...);
}

// What every column's rows share while the column is formed.
struct ColunaDaInversa {
    int m;               // rows of the column
    const int* rK;       // the rows (steps), increasing
    const double* vK;    // the factor's values at them
    const int* cursor;   // each entry's first cursor (see posicoesDaInversa)
    const int* linha;    // rows of every column of the factor
    const int* posicao;  // the positions listed one by one, when they are
    double* zf;          // Z on the pattern, by entry
    double* zd;          // diagonal of Z, by step
    double* s;           // the sums s(.) of this column, by row
    int a0 = 0;          // the column's first entry
};

// Rows a..a+G-1 of the column. The pairs within the group are formed on
// values held in registers (the loops below are unrolled whole: the sums of
// the group's rows are read once and written once), each sum receiving its
// terms in the order the recurrence gives. Once the group is formed its
// rows' sums are final (the groups after it add only to rows after it):
// they go to the column's elements and into the diagonal Z(K,K), whose
// terms so come in increasing row, and the sums are left 0 for the next
// column.
template <class Achar, int G>
[[gnu::always_inline]] inline void linhasDaColuna(int a, const ColunaDaInversa& k, double& diagonal) {
    const int* rK = k.rK;
    const double* vK = k.vK;
    const int* linha = k.linha;
    const int* posicao = k.posicao;
    const double* zf = k.zf;
    const double* zd = k.zd;
    double* s = k.s;
    int c[G];
    double sa[G], vt[G], sg[G];
#pragma GCC unroll 4
    for (int i = 0; i < G; ++i) {
        vt[i] = vK[a + i];
        sg[i] = s[a + i];
        c[i] = k.cursor[a + i];
    }
#pragma GCC unroll 4
    for (int i = 0; i < G; ++i) {
        sa[i] = sg[i] + zd[rK[a + i]] * vt[i];
#pragma GCC unroll 4
        for (int b = i + 1; b < G; ++b) {
            const double z = zf[Achar::achar(c[i], rK[a + b], linha, posicao)];  // Z(rK[a + b], rK[a + i])
            sg[b] += z * vt[i];
            sa[i] += z * vt[b];
        }
    }
    for (int b = a + G; b < k.m; ++b) {
        double sb = s[b];
        linhaDoGrupo<Achar>(std::make_index_sequence<G>{}, rK[b], vK[b], sb, c, sa, vt, linha, posicao, zf);
        s[b] = sb;
    }
#pragma GCC unroll 4
    for (int i = 0; i < G; ++i) {
        k.zf[k.a0 + a + i] = sa[i];
        diagonal += vt[i] * sa[i];
        s[a + i] = 0.0;
    }
}

// The column's rows and its diagonal Z(K,K), from gK = 1/D(K).
template <class Achar>
double linhasDaColuna(const ColunaDaInversa& k, double gK) {
    constexpr int G = 4;  // rows whose sums advance together
    double diagonal = gK;
    int a = 0;
    for (; a + G <= k.m; a += G) linhasDaColuna<Achar, G>(a, k, diagonal);
    switch (k.m - a) {
        case 3: linhasDaColuna<Achar, 3>(a, k, diagonal); break;
        case 2: linhasDaColuna<Achar, 2>(a, k, diagonal); break;
        case 1: linhasDaColuna<Achar, 1>(a, k, diagonal); break;
        default: break;
    }
    return diagonal;
}

// A column of M = 0..4 rows (most columns of most models: a plot has its
// block, its unit and perhaps a location or two) formed with the operations
// linhasDaColuna<Achar> makes for it, in the same order, on values held in registers (the loops below are
// unrolled whole): the sums of the column start at +0.0 as they do there.
// The general road's per-row arrays, whose stores and reloads of
// neighbouring elements stall the processor, cost more than such a
// column's few flops.
// The column's rows rK and values vK are those of entries a0.. of the
// factor, `cursor` their cursors; the diagonal Z(K,K) is returned, from gK
// = 1/D(K).
template <class Achar, int M>
[[gnu::always_inline]] inline double colunaCurta(int a0, const int* rK, const double* vK, const int* cursor,
                                                 const int* linha, const int* posicao, double* zf, const double* zd,
                                                 double gK) {
    double vt[M > 0 ? M : 1], s[M > 0 ? M : 1];
#pragma GCC unroll 4
    for (int i = 0; i < M; ++i) {
        vt[i] = vK[i];
        s[i] = 0.0;
    }
#pragma GCC unroll 4
    for (int i = 0; i < M; ++i) {
        double sa = s[i] + zd[rK[i]] * vt[i];
        int c = cursor[i];
#pragma GCC unroll 4
        for (int b = i + 1; b < M; ++b) {
            const double z = zf[Achar::achar(c, rK[b], linha, posicao)];  // Z(rK[b], rK[i])
            s[b] += z * vt[i];
            sa += z * vt[b];
        }
        s[i] = sa;
    }
    double diagonal = gK;
#pragma GCC unroll 4
    for (int b = 0; b < M; ++b) {
        zf[a0 + b] = s[b];
        diagonal += vt[b] * s[b];
    }
    return diagonal;
}

// A run of columns of M = 0..4 rows each (see trechosDaEstrutura), from its
// last step back; each diagonal goes by step to zd and by equation to dgEq
// (1-based through [e - 1]). A function of its own, so that the registers
// are given to this loop alone.
template <class Achar, int M>
[[gnu::noinline]] void trechoCurto(const Estrutura::Trecho& t, const double* v, const double* g,
                                   const ColunaDaInversa& k, const int* seq, double* dgEq) {
    const int* linha = k.linha;
    const int* posicao = k.posicao;
    const int* inicio = inversaPadrao.inicio.data();
    double* zf = k.zf;
    double* zd = k.zd;
    int a0 = t.inicio + (t.ultimo - t.primeiro) * M;
    for (int K = t.ultimo; K >= t.primeiro; --K, a0 -= M) {
        const double diagonal =
            colunaCurta<Achar, M>(a0, linha + a0, v + a0, inicio + a0, linha, posicao, zf, zd, g[K]);
        zd[K] = diagonal;
        dgEq[seq[K] - 1] = diagonal;
    }
}

// ---- blocks of nested columns, taken whole ----
// Where the fill is dense (the incomplete blocks and replicates of a
// lattice once its families are eliminated, the dense corner of a
// pedigree's factor), consecutive steps k1..k2 have nested columns: the
// column of K < k2 holds K + 1 .. k2 and then the rows R of k2's column.
// Every element the recurrence reads for those columns then lies in the
// square of the steps k1..k2 and R, so the block is formed in a dense copy
// of that square (`bloco`, by columns): Z(R, R) gathered once from the
// columns of R, then each column K from k2 back, whose elements are written
// into the square's row and column of K as they are found. Column K's rows
// are the trailing part of the square after K, and
//     Z(row a, K) = sum over t, increasing, of Z(row a, row t) V(t),
// starting from +0 (the terms of the recurrence, in its order: those of
// t < a, the diagonal's, those of t > a), so the sums run over the rows a
// side by side, each receiving its terms in increasing t: sixteen rows a
// strip, two a lane, their sums held in registers. A panel of PAINEL
// columns is formed on each strip in turn, from the last column back (a
// column's first terms are the panel's later columns, just formed on the
// same strip), so the strip comes from memory once per panel, not once per
// column; the panel's own rows follow, and Z(R, R) takes the rows of R in
// the last block from that block's square by place (RazaoPedigree/20000:
// the blocks from 0.88 to 0.69 of the numeric factorisation's time). The
// count is that of the columns' pairs of rows, with neither search nor
// cursor. Blocks of at least
// BLOCOLARGURA steps and BLOCOORDEM rows and steps together take this road
// (below them the gathering costs more than it saves); the square holds at
// most BLOCOMAXIMO rows and steps (32 MB), larger blocks going by columns.
// 16 rather than 24 takes the runs of four nested columns and 18 rows of
// genotypes measured at three harvests (model 79): its inverse went from
// about 1.3 numeric factorisations to 1.05 on 27,000 records and from 1.7-1.9
// to 0.95-1.15 on 54,000 (bench row RazaoQuadros); 8 is slower again (its
// runs of four columns and six rows go faster by columns).
constexpr int BLOCOLARGURA = 2;
constexpr int BLOCOORDEM = 16;
constexpr int BLOCOMAXIMO = 2048;
// Columns of a block formed together on each strip of rows (see blocoDenso).
constexpr int PAINEL = 8;
// A column before the last block with at least MISTAMINIMA rows in it, and
// at least half its rows, goes by colunaMista (shorter ones, a family's
// blocks in a lattice, cost less by columns).
constexpr int MISTAMINIMA = 32;

// y(a) <- y(a) + z_j(a) v_j, j = 0 .. C-1 in turn, a = 0 .. m-1: each lane
// rounds as the scalar instructions do.
template <int C>
[[gnu::always_inline]] inline void somarColunas(double* __restrict y, const double* const* z, const double* v,
                                                int m) {
    int a = 0;
#if TAVORAM_SSE2
    __m128d vv[C];
#pragma GCC unroll 4
    for (int j = 0; j < C; ++j) vv[j] = _mm_set1_pd(v[j]);
    for (; a + 2 <= m; a += 2) {
        __m128d x = _mm_loadu_pd(y + a);
#pragma GCC unroll 4
        for (int j = 0; j < C; ++j) x = _mm_add_pd(x, _mm_mul_pd(_mm_loadu_pd(z[j] + a), vv[j]));
        _mm_storeu_pd(y + a, x);
    }
#endif
    for (; a < m; ++a) {
        double x = y[a];
#pragma GCC unroll 4
        for (int j = 0; j < C; ++j) x = x + z[j][a] * v[j];
        y[a] = x;
    }
}

// out[i] = the sum over t = 0..m-1, in turn, of z[i + t w] V[t], from +0,
// for the L rows i = 0..L-1 of a strip of the square (z at the strip's
// first row in the column of the first term): the rows side by side, two a
// lane, each receiving its terms in increasing t as a row alone would.
template <int L>
[[gnu::always_inline]] inline void somarFaixa(const double* z, long w, const double* V, int m, double* out) {
#if TAVORAM_SSE2
    if constexpr (L % 2 == 0) {
        __m128d s[L / 2];
#pragma GCC unroll 8
        for (int i = 0; i < L / 2; ++i) s[i] = _mm_setzero_pd();
        for (int t = 0; t < m; ++t, z += w) {
            const __m128d vt = _mm_set1_pd(V[t]);
#pragma GCC unroll 8
            for (int i = 0; i < L / 2; ++i) s[i] = _mm_add_pd(s[i], _mm_mul_pd(_mm_loadu_pd(z + 2 * i), vt));
        }
#pragma GCC unroll 8
        for (int i = 0; i < L / 2; ++i) _mm_storeu_pd(out + 2 * i, s[i]);
        return;
    }
#endif
    double s[L];
#pragma GCC unroll 16
    for (int i = 0; i < L; ++i) s[i] = 0.0;
    for (int t = 0; t < m; ++t, z += w) {
#pragma GCC unroll 16
        for (int i = 0; i < L; ++i) s[i] = s[i] + z[i] * V[t];
    }
#pragma GCC unroll 16
    for (int i = 0; i < L; ++i) out[i] = s[i];
}

// The square of the last block, Z(i, j) of its steps f1 + i and f1 + j at
// [i + j w]; null when there is none.
struct QuadroFinal {
    const double* z = nullptr;
    int f1 = 0;
    long w = 0;
};
QuadroFinal quadroFinal() {
    const auto& p = inversaPadrao;
    if (p.ultimoBloco == 0) return {};
    return {p.quadro.data(), p.ultimoBloco, static_cast<long>(estrutura.ordem) - p.ultimoBloco + 1};
}

// The columns of the factor's dense trailing block (a block of nested
// columns, see blocoDenso, that ends at the last step) by the BLAS, a
// panel of PAINELBLAS columns at a time from the last back, with the
// square's rows after the panel, Z2, formed (and Z(R, R) in place):
//  - the panel's rows after it: Z(a, k) = sum over t > k of Z(a, t) V(t, k)
//    is, for the panel P and with Vp its values at the rows after it and Vl
//    its values within it (strictly lower), Z(after, P) = Z2 Vp + Z(after,
//    P) Vl, so Z(after, P) (I - Vl) = Z2 Vp: one symmetric product (Z2 read
//    from its lower part) and one triangular solve;
//  - the panel's own rows: the sum over the rows after it, Z(after, P)' Vp
//    (one product), then, column from the last back, the terms within it;
//  - the diagonal, g(K) + sum over t of V(t) Z(t, K), in increasing t.
// The products add their terms in another order than the recurrence (and
// may fuse multiply-adds): the values agree with the columns' to rounding.
// Only the square's lower part is formed; the last block's square, which
// the columns before it read by place both ways, is then made whole.
constexpr int PAINELBLAS = 32;
void colunasDoBlocoPorBlas(int k1, int largura, long w, double* B, bool simetrizar, const double* v,
                           const double* g, double* zf, double* zd, const int* seq, double* dgEq) {
    const int* ini = estrutura.estIni.data();
    auto& pa = inversaPadrao;
    tamanhoMinimo(pa.faixa, static_cast<std::size_t>(w) * PAINELBLAS + 2 * PAINELBLAS * PAINELBLAS);
    double* Vp = pa.faixa.data();              // V(t, k) at Vp[t - a1 + (k - c0) m]
    double* U = Vp + w * PAINELBLAS;            // I - Vl: U(t, k) at U[t + k pw]
    double* H = U + PAINELBLAS * PAINELBLAS;    // Z(after, P)' Vp: H(b, k) at H[b + k pw]
    const auto z = [B, w](long i, long j) -> double& { return B[i + j * w]; };
    for (int c = largura - 1; c >= 0; c -= PAINELBLAS) {
        const int c0 = std::max(0, c - PAINELBLAS + 1), pw = c - c0 + 1;
        const long a1 = c + 1, m = w - a1;
        // column k of the square holds its rows k + 1 .. w - 1: V of entry ini[K] + (t - k - 1)
        for (int kk = 0; kk < pw; ++kk) {
            const int k = c0 + kk;
            const double* V = v + ini[k1 + k];
            std::copy(V + (a1 - k - 1), V + (w - k - 1), Vp + kk * m);
            for (int tt = 0; tt < pw; ++tt) U[tt + kk * pw] = tt > kk ? 0.0 - V[tt - kk - 1] : 0.0;
        }
        if (m > 0) {
            blasSymmInferiorEsquerda(m, pw, &z(a1, a1), w, Vp, m, &z(a1, c0), w);
            blasTrsmDireitaInferiorUnitaria(m, pw, U, pw, &z(a1, c0), w);
            blasGemm(true, false, pw, pw, m, 1.0, &z(a1, c0), w, Vp, m, 0.0, H, pw);
        } else {
            std::fill(H, H + pw * pw, 0.0);
        }
        for (int k = c; k >= c0; --k) {
            const int kk = k - c0, K = k1 + k;
            const double* V = v + ini[K];  // V(t, k) at V[t - k - 1]
            for (int b = k + 1; b <= c; ++b) {
                double x = H[(b - c0) + kk * pw];
                for (int t = k + 1; t <= c; ++t) x = x + (t >= b ? z(t, b) : z(b, t)) * V[t - k - 1];
                z(b, k) = x;
            }
            double diagonal = g[K];
            const double* y = &z(k + 1, k);
            const long mk = w - k - 1;
            for (long i = 0; i < mk; ++i) diagonal += V[i] * y[i];
            std::copy(y, y + mk, zf + ini[K]);
            z(k, k) = diagonal;
            zd[K] = diagonal;
            dgEq[seq[K] - 1] = diagonal;
        }
    }
    if (!simetrizar) return;
    constexpr long LADO = 32;  // the upper part from the lower, a tile at a time
    for (long j0 = 0; j0 < w; j0 += LADO)
        for (long i0 = j0; i0 < w; i0 += LADO)
            for (long j = j0; j < std::min(w, j0 + LADO); ++j)
                for (long i = std::max(i0, j + 1); i < std::min(w, i0 + LADO); ++i) z(j, i) = z(i, j);
}

// The block of steps k1..k2 (t.primeiro, t.ultimo), from the factor's
// values v by entry, the reciprocal pivots g by step; writes the elements
// by entry into zf, the diagonal by step into zd and by equation into dgEq.
// Z(R, R) comes from the last block's square when R lies in that block,
// else from the columns of R.
[[gnu::noinline]] void blocoDenso(const Estrutura::Trecho& t, const double* v, const double* g, double* zf,
                                  double* zd, const int* seq, double* dgEq) {
    const int* ini = estrutura.estIni.data();
    const int* linha = estrutura.linhaPos.data();
    const int k1 = t.primeiro, k2 = t.ultimo, largura = k2 - k1 + 1;
    const int r = ini[k2 + 1] - ini[k2];
    const int* R = linha + ini[k2];
    const long w = largura + r;
    const bool ultimo = k1 == inversaPadrao.ultimoBloco;
    auto& quadrado = ultimo ? inversaPadrao.quadro : inversaPadrao.bloco;
    tamanhoMinimo(quadrado, static_cast<std::size_t>(w * w));
    double* B = quadrado.data();  // Z(i, j) of the square's i-th and j-th steps at B[i + j w]
    // Z(R, R): the rows in the last block (from R[p] on) from its square, by
    // place, a column at a time; the others from the columns of R.
    const QuadroFinal F = quadroFinal();
    const int p = F.z != nullptr ? static_cast<int>(std::lower_bound(R, R + r, F.f1) - R) : r;
    for (int a = p; a < r; ++a) {
        const double* coluna = F.z + (R[a] - F.f1) * F.w;  // Z(f1 + i, R[a]) at [i]
        double* destino = B + largura + (largura + a) * w;
        for (int b = p; b < r; ++b) destino[b] = coluna[R[b] - F.f1];
    }
    for (int a = 0; a < p; ++a) {
        const long ia = largura + a;
        B[ia + ia * w] = zd[R[a]];
        int q = ini[R[a]];
        for (int b = a + 1; b < r; ++b) {
            while (linha[q] < R[b]) ++q;  // on the pattern: posicoesDaInversa checked it
            B[largura + b + ia * w] = B[ia + (largura + b) * w] = zf[q];
        }
    }
    // The factor's dense trailing block, when the factorisation took it by
    // blocks: its part of the inverse by blocks too (a block whose pivots
    // sent it by columns is formed by columns here as well).
    if (ultimo && k1 == numerico.porBlocos && r == 0) {
        colunasDoBlocoPorBlas(k1, largura, w, B, ultimo, v, g, zf, zd, seq, dgEq);
        return;
    }
    // The columns a panel of PAINEL at a time, from the last back: first the
    // rows after the panel, a strip of rows at a time, each column of the
    // panel in turn on the strip (the strip is read from the larger caches
    // once per panel, not once per column); then each column's rows within
    // the panel, its diagonal, and its copy into the square's row.
    for (int c = largura - 1; c >= 0; c -= PAINEL) {
        const int c0 = std::max(0, c - PAINEL + 1);
        const auto faixa = [&](auto linhas, int a) {
            constexpr int L = decltype(linhas)::value;
            for (int k = c; k >= c0; --k)
                somarFaixa<L>(B + a + (k + 1) * w, w, v + ini[k1 + k], static_cast<int>(w) - k - 1, B + a + k * w);
        };
        int a = c + 1;
        for (; a + 16 <= w; a += 16) faixa(std::integral_constant<int, 16>{}, a);
        for (; a + 8 <= w; a += 8) faixa(std::integral_constant<int, 8>{}, a);
        for (; a + 2 <= w; a += 2) faixa(std::integral_constant<int, 2>{}, a);
        for (; a < w; ++a) faixa(std::integral_constant<int, 1>{}, a);
        for (int k = c; k >= c0; --k) {
            const int K = k1 + k;
            const int m = static_cast<int>(w) - k - 1;
            const double* V = v + ini[K];
            const double* zc = B + (k + 1) * w;  // Z(., k + 1): the terms start there
            double* y = B + (k + 1) + k * w;      // Z(rows of K, K), in the square's column of K
            int b = k + 1;
            for (; b + 2 <= c + 1; b += 2) somarFaixa<2>(zc + b, w, V, m, B + b + k * w);
            for (; b <= c; ++b) somarFaixa<1>(zc + b, w, V, m, B + b + k * w);
            double diagonal = g[K];
            double* zK = zf + ini[K];
            for (int i = 0; i < m; ++i) {
                diagonal += V[i] * y[i];
                zK[i] = y[i];
                B[k + (k + 1 + i) * w] = y[i];
            }
            B[k + k * w] = diagonal;
            zd[K] = diagonal;
            dgEq[seq[K] - 1] = diagonal;
        }
    }
}

// A column K before the last block, most of whose rows r_0 < r_1 < ... lie
// in that block (the blocks of a lattice or a pedigree's members eliminated
// late, once the last block is dense): its sums are those of blocoDenso,
// Z(r_a, K) = sum over j, increasing, of Z(r_a, r_j) V(j) from +0, where
// the rows before the block (the first p) take their elements from the
// columns of those rows (a strip of m x p, gathered by one walk of each),
// and the rows in the block from the block's square, by their place in it.
// Where a column colunaMista forms finds the elements of its rows before
// the last block, once per structure: for each such row r_j whose column
// holds more than the rows of K after it, the cell of each of those rows
// r_b, b > j, in r_j's column (on the pattern: posicoesDaInversa checked
// it), from celulasMista[inicioMista[K]] on, in the order the column reads
// them. False when one is missing.
bool celulasDaMista(int K) {
    auto& pa = inversaPadrao;
    if (pa.inicioMista[K] >= 0) return true;
    const int* ini = estrutura.estIni.data();
    const int* linha = estrutura.linhaPos.data();
    const int a0 = ini[K], m = ini[K + 1] - a0;
    const int* rK = linha + a0;
    const int p = static_cast<int>(std::lower_bound(rK, rK + m, pa.ultimoBloco) - rK);
    pa.inicioMista[K] = static_cast<long>(pa.celulasMista.size());
    for (int j = 0; j < p; ++j) {
        int q = ini[rK[j]];
        const int fim = ini[rK[j] + 1];
        if (fim - q == m - j - 1) continue;
        for (int b = j + 1; b < m; ++b) {
            while (q < fim && linha[q] < rK[b]) ++q;
            if (q == fim || linha[q] != rK[b]) return false;
            pa.celulasMista.push_back(q);
        }
    }
    return true;
}

// With the groups of the dense trailing block (gr, when it went by blocks),
// a column of a group takes the terms of its rows in the block from the
// group's product (produtosDosGrupos).
void colunaMistaNoQuadro(int p, int m, const int* rK, const double* V, const QuadroFinal& F, double* y);
[[gnu::noinline]] void colunaMista(int K, const double* v, const double* g, double* zf, double* zd, const int* seq,
                                   double* dgEq, const GruposDoBloco* gr) {
    const int* ini = estrutura.estIni.data();
    const int* linha = estrutura.linhaPos.data();
    auto& pa = inversaPadrao;
    const QuadroFinal F = quadroFinal();
    const int a0 = ini[K], m = ini[K + 1] - a0;
    const int* rK = linha + a0;
    const double* V = v + a0;
    const int p = static_cast<int>(std::lower_bound(rK, rK + m, F.f1) - rK);
    tamanhoMinimo(pa.faixa, static_cast<std::size_t>(m) * static_cast<std::size_t>(p));
    tamanhoMinimo(pa.somas, static_cast<std::size_t>(m));
    tamanhoMinimo(pa.indices, static_cast<std::size_t>(m));
    const int* celula = pa.celulasMista.data() + pa.inicioMista[K];  // see celulasDaMista
    double* T = pa.faixa.data();  // Z(r_a, r_j), j < p, at T[a + j m]
    for (int j = 0; j < p; ++j) {
        double* Tj = T + static_cast<long>(j) * m;
        Tj[j] = zd[rK[j]];
        const int q = ini[rK[j]];
        if (ini[rK[j] + 1] - q == m - j - 1) {
            // That column's rows are the rows of K after it (they are among
            // them, as many): the elements in order.
            std::copy(zf + q, zf + q + (m - j - 1), Tj + j + 1);
        } else {
            for (int b = j + 1; b < m; ++b) Tj[b] = zf[*celula++];
        }
        for (int b = j + 1; b < p; ++b) T[j + static_cast<long>(b) * m] = Tj[b];
    }
    double* y = pa.somas.data();
    std::fill(y, y + m, 0.0);
    // The terms of the rows before the block, to every row.
    int j = 0;
    for (; j + 4 <= p; j += 4) {
        const double* z[4] = {T + static_cast<long>(j) * m, T + static_cast<long>(j + 1) * m,
                              T + static_cast<long>(j + 2) * m, T + static_cast<long>(j + 3) * m};
        somarColunas<4>(y, z, V + j, m);
    }
    for (; j < p; ++j) {
        const double* z[1] = {T + static_cast<long>(j) * m};
        somarColunas<1>(y, z, V + j, m);
    }
    // The terms of the rows in the block: to the rows before it from the
    // strip, to the rows in it from the square.
    // Four rows side by side, each adding its terms in increasing b.
    int a4 = 0;
    for (; a4 + 4 <= p; a4 += 4) {
        const int a = a4;
        const double* T0 = T + static_cast<long>(a) * m;
        const double *T1 = T0 + m, *T2 = T1 + m, *T3 = T2 + m;
        double x0 = y[a], x1 = y[a + 1], x2 = y[a + 2], x3 = y[a + 3];
        for (int b = p; b < m; ++b) {
            x0 = x0 + T0[b] * V[b];
            x1 = x1 + T1[b] * V[b];
            x2 = x2 + T2[b] * V[b];
            x3 = x3 + T3[b] * V[b];
        }
        y[a] = x0;
        y[a + 1] = x1;
        y[a + 2] = x2;
        y[a + 3] = x3;
    }
    for (int a = a4; a < p; ++a) {
        double x = y[a];
        const double* Ta = T + static_cast<long>(a) * m;
        for (int b = p; b < m; ++b) x = x + Ta[b] * V[b];
        y[a] = x;
    }
    if (gr != nullptr && gr->grupo[K] >= 0) {
        const int k = gr->grupo[K], c = gr->naLista[K];
        const long nu = gr->linhasDoGrupo(k, static_cast<int>(F.w));
        const double* yk = pa.y.data() + gr->yIni[k] + (c - gr->colIni[k]) * nu;
        const int* lg = gr->lugar.data() + gr->lugarIni[c];
        for (int a = p; a < m; ++a) y[a] = y[a] + yk[lg[a - p]];
    } else {
        colunaMistaNoQuadro(p, m, rK, V, F, y);
    }
    double diagonal = g[K];
    double* zK = zf + a0;
    for (int a = 0; a < m; ++a) {
        diagonal += V[a] * y[a];
        zK[a] = y[a];
    }
    zd[K] = diagonal;
    dgEq[seq[K] - 1] = diagonal;
}

// The terms of colunaMista's rows in the last block, from its square by
// place: y(a) += sum over b of Z(r_a, r_b) V(b), a, b = p .. m - 1.
void colunaMistaNoQuadro(int p, int m, const int* rK, const double* V, const QuadroFinal& F, double* y) {
    auto& pa = inversaPadrao;
    int* lugar = pa.indices.data();  // place of row r_a in the square
    for (int a = p; a < m; ++a) lugar[a] = rK[a] - F.f1;
    // Four rows b a pass over the rows a: each y(a) read and written once
    // for the four terms, which it adds in increasing b as one at a time.
    int b = p;
    for (; b + 4 <= m; b += 4) {
        const double* c0 = F.z + lugar[b] * F.w;  // Z(., r_b) by place
        const double* c1 = F.z + lugar[b + 1] * F.w;
        const double* c2 = F.z + lugar[b + 2] * F.w;
        const double* c3 = F.z + lugar[b + 3] * F.w;
        const double v0 = V[b], v1 = V[b + 1], v2 = V[b + 2], v3 = V[b + 3];
        int a = p;
#if TAVORAM_SSE2
        const __m128d w0 = _mm_set1_pd(v0), w1 = _mm_set1_pd(v1), w2 = _mm_set1_pd(v2), w3 = _mm_set1_pd(v3);
        for (; a + 2 <= m; a += 2) {
            const int l0 = lugar[a], l1 = lugar[a + 1];
            __m128d x = _mm_loadu_pd(y + a);
            x = _mm_add_pd(x, _mm_mul_pd(_mm_loadh_pd(_mm_load_sd(c0 + l0), c0 + l1), w0));
            x = _mm_add_pd(x, _mm_mul_pd(_mm_loadh_pd(_mm_load_sd(c1 + l0), c1 + l1), w1));
            x = _mm_add_pd(x, _mm_mul_pd(_mm_loadh_pd(_mm_load_sd(c2 + l0), c2 + l1), w2));
            x = _mm_add_pd(x, _mm_mul_pd(_mm_loadh_pd(_mm_load_sd(c3 + l0), c3 + l1), w3));
            _mm_storeu_pd(y + a, x);
        }
#endif
        for (; a < m; ++a) {
            const int l = lugar[a];
            double x = y[a];
            x = x + c0[l] * v0;
            x = x + c1[l] * v1;
            x = x + c2[l] * v2;
            x = x + c3[l] * v3;
            y[a] = x;
        }
    }
    for (; b < m; ++b) {
        const double* coluna = F.z + lugar[b] * F.w;  // Z(., r_b) by place
        const double vb = V[b];
        int a = p;
#if TAVORAM_SSE2
        const __m128d vv = _mm_set1_pd(vb);
        for (; a + 2 <= m; a += 2) {
            const __m128d z = _mm_loadh_pd(_mm_load_sd(coluna + lugar[a]), coluna + lugar[a + 1]);
            _mm_storeu_pd(y + a, _mm_add_pd(_mm_loadu_pd(y + a), _mm_mul_pd(z, vv)));
        }
#endif
        for (; a < m; ++a) y[a] = y[a] + coluna[lugar[a]] * vb;
    }
}

// ---- the groups of the dense trailing block ----
// The terms of the rows in the block of every column of a group
// (gruposDoBloco), from the block's square Z once it is formed: with Vg the
// group's values at its rows (0 where a column lacks one), Z(U, U) Vg at the
// group's rows U (Z(U, U) gathered from the square), or Z Vg for the group
// of every place (the square itself, nothing gathered): one product per
// group, into inversaPadrao.y. Every column takes them from there
// (colunaMista), in whatever order the columns of the groups come.
void produtosDosGrupos(const GruposDoBloco& gr, const double* v, const QuadroFinal& F) {
    auto& pa = inversaPadrao;
    const int nb = static_cast<int>(F.w);
    tamanhoMinimo(pa.y, static_cast<std::size_t>(gr.yIni.back()));
    for (int k = 0; k < gr.grupos(); ++k) {
        const int c0 = gr.colIni[k];
        const long nc = gr.colIni[k + 1] - c0, nu = gr.linhasDoGrupo(k, nb);
        tamanhoMinimo(pa.vGrupo, static_cast<std::size_t>(nu * nc));
        double* Vg = pa.vGrupo.data();
        std::fill(Vg, Vg + nu * nc, 0.0);
        for (long j = 0; j < nc; ++j) {
            const int q0 = gr.primeira[c0 + j];
            const int* lugar = gr.lugar.data() + gr.lugarIni[c0 + j];
            const int mb = gr.lugarIni[c0 + j + 1] - gr.lugarIni[c0 + j];
            double* vk = Vg + j * nu;
            for (int i = 0; i < mb; ++i) vk[lugar[i]] = v[q0 + i];
        }
        double* Y = pa.y.data() + gr.yIni[k];
        if (k == gr.completo) {
            blasGemm(false, false, nu, nc, nu, 1.0, F.z, F.w, Vg, nu, 0.0, Y, nu);
            continue;
        }
        // Z(U, U) by its lower part, the product read as symmetric.
        const int* U = gr.linhas.data() + gr.linhaIni[k];
        tamanhoMinimo(pa.zGrupo, static_cast<std::size_t>(nu * nu));
        double* Z = pa.zGrupo.data();
        for (long j = 0; j < nu; ++j) {
            const double* coluna = F.z + U[j] * F.w;
            double* zj = Z + j * nu;
            for (long i = j; i < nu; ++i) zj[i] = coluna[U[i]];
        }
        blasSymmInferiorEsquerda(nu, nc, Z, nu, Vg, nu, Y, nu);
    }
}

// The pieces when the last block is the factor's dense trailing block and
// went by blocks (found once per structure, from the pieces of the
// columns): the columns of its groups go by colunaMista, and so every
// column of a block of nested columns one of whose columns is in a group
// (the block's columns share their rows in the last block).
const std::vector<InversaPadrao::Parte>& partesComGrupos(const GruposDoBloco& gr) {
    auto& pa = inversaPadrao;
    if (pa.geracaoDensas == pa.geracao) return pa.partesDensas;
    pa.geracaoDensas = pa.geracao;
    using Pedaco = InversaPadrao::Pedaco;
    const int* ini = estrutura.estIni.data();
    const auto noGrupo = [&gr](int K) { return K < gr.S && gr.grupo[K] >= 0; };
    pa.partesDensas.clear();
    for (const InversaPadrao::Parte& parte : pa.partes) {
        const Estrutura::Trecho& t = parte.t;
        bool mistas = false;
        for (int K = t.primeiro; K <= t.ultimo && !mistas; ++K) mistas = noGrupo(K);
        if (!mistas || parte.tipo == Pedaco::Mista) {
            pa.partesDensas.push_back(parte);
            continue;
        }
        // A block goes whole by colunaMista; a run splits around its columns in groups.
        const bool todas = parte.tipo == Pedaco::Bloco;
        for (int K = t.primeiro; K <= t.ultimo;) {
            if (todas || noGrupo(K)) {
                if (!celulasDaMista(K)) {  // not on the pattern (posicoesDaInversa found the structure whole)
                    pa.partesDensas = pa.partes;
                    return pa.partesDensas;
                }
                pa.partesDensas.push_back({{K, K, ini[K + 1] - ini[K], ini[K]}, Pedaco::Mista});
                ++K;
                continue;
            }
            int fim = K;
            while (fim < t.ultimo && !noGrupo(fim + 1)) ++fim;
            pa.partesDensas.push_back({{K, fim, t.m, ini[K]}, Pedaco::Trecho});
            K = fim + 1;
        }
    }
    return pa.partesDensas;
}

// Every column, from the last step back, piece by piece (runs of one count,
// blocks taken whole, columns mostly in the last block); the diagonal of Z
// also by equation into dgEq (1-based through [e - 1]). When the factor's
// dense trailing block went by blocks, the pieces that take its groups.
template <class Achar>
void colunasDaInversa(const int* ini, const double* v, const double* g, ColunaDaInversa& k, double* dgEq) {
    const int* seq = estrutura.seq.data();
    auto& pa = inversaPadrao;
    const bool densa = pa.ultimoBloco != 0 && numerico.porBlocos == pa.ultimoBloco;
    const GruposDoBloco* gr = densa ? &gruposDoBloco(estrutura.ordem, pa.ultimoBloco) : nullptr;
    const auto& partes = densa ? partesComGrupos(*gr) : pa.partes;
    for (auto p = partes.rbegin(); p != partes.rend(); ++p) {
        const Estrutura::Trecho* t = &p->t;
        if (p->tipo == InversaPadrao::Pedaco::Bloco) {
            blocoDenso(*t, v, g, k.zf, k.zd, seq, dgEq);
            if (gr != nullptr && t->primeiro == pa.ultimoBloco) produtosDosGrupos(*gr, v, quadroFinal());
            continue;
        }
        if (p->tipo == InversaPadrao::Pedaco::Mista) {
            colunaMista(t->primeiro, v, g, k.zf, k.zd, seq, dgEq, gr);
            continue;
        }
        switch (t->m) {
            case 0: trechoCurto<Achar, 0>(*t, v, g, k, seq, dgEq); continue;
            case 1: trechoCurto<Achar, 1>(*t, v, g, k, seq, dgEq); continue;
            case 2: trechoCurto<Achar, 2>(*t, v, g, k, seq, dgEq); continue;
            case 3: trechoCurto<Achar, 3>(*t, v, g, k, seq, dgEq); continue;
            case 4: trechoCurto<Achar, 4>(*t, v, g, k, seq, dgEq); continue;
            default: break;
        }
        for (int K = t->ultimo; K >= t->primeiro; --K) {
            const int a0 = ini[K];
            k.a0 = a0;
            k.m = ini[K + 1] - a0;
            k.rK = k.linha + a0;
            k.vK = v + a0;
            k.cursor = inversaPadrao.inicio.data() + a0;
            const double diagonal = linhasDaColuna<Achar>(k, g[K]);
            k.zd[K] = diagonal;
            dgEq[seq[K] - 1] = diagonal;
        }
    }
}

// A pivot near zero was replaced (its stored reciprocal is the substitute):
// the steps 1..n of g, two lanes at a time, each compared as == compares.
bool pivoSubstituido(const double* g, int n) {
    int K = 1;
#if TAVORAM_SSE2
    const __m128d substituto = _mm_set1_pd(MUITOGRANDE);
    __m128d achado = _mm_setzero_pd();
    for (; K + 3 <= n; K += 4) {
        achado = _mm_or_pd(achado, _mm_cmpeq_pd(_mm_loadu_pd(g + K), substituto));
        achado = _mm_or_pd(achado, _mm_cmpeq_pd(_mm_loadu_pd(g + K + 2), substituto));
    }
    if (_mm_movemask_pd(achado) != 0) return true;
#endif
    for (; K <= n; ++K)
        if (g[K] == MUITOGRANDE) return true;
    return false;
}

// The blocks of nested columns (see blocoDenso) of the structure, as
// {k1, k2}: runs of steps where each column is the next one's with the
// next step in front, of at least BLOCOLARGURA steps and BLOCOORDEM steps
// and rows together, at most BLOCOMAXIMO.
std::vector<std::pair<int, int>> blocosAninhados() {
    const int n = estrutura.ordem;
    const int* ini = estrutura.estIni.data();
    const int* linha = estrutura.linhaPos.data();
    // The column of K is that of K + 1 with K + 1 in front.
    const auto aninhada = [ini, linha](int K) {
        const int q = ini[K], m = ini[K + 1] - q;
        if (m < 1 || linha[q] != K + 1 || ini[K + 2] - ini[K + 1] != m - 1) return false;
        return std::equal(linha + q + 1, linha + q + m, linha + ini[K + 1]);
    };
    std::vector<std::pair<int, int>> blocos;
    for (int K = 1; K <= n;) {
        int k2 = K;
        while (k2 < n && aninhada(k2)) ++k2;
        const long largura = k2 - K + 1, ordem = largura + (ini[k2 + 1] - ini[k2]);
        if (largura >= BLOCOLARGURA && ordem >= BLOCOORDEM && ordem <= BLOCOMAXIMO) blocos.emplace_back(K, k2);
        K = k2 + 1;
    }
    return blocos;
}

// Where the elements of the inverse each entry (K, a) of the pivot-ordered
// columns needs are: Z(row b, row a) for the rows b > a of K, in the
// column of row a. Found by one merge per entry when a structure is new
// (for the blocks taken whole, the rows R of the block's last column, each
// in the columns of the rows before it); false when one of them is missing
// (a structure without its fill). With them the pieces of the columns.
bool posicoesDaInversa() {
    auto& p = inversaPadrao;
    if (p.geracao == estrutura.geracao) return p.completa;
    const int n = estrutura.ordem;
    const int* ini = estrutura.estIni.data();
    const int* linha = estrutura.linhaPos.data();
    const std::size_t nz = static_cast<std::size_t>(ini[n + 1]);
    p.geracao = estrutura.geracao;
    p.completa = false;
    const std::vector<std::pair<int, int>> blocos = blocosAninhados();
    using Pedaco = InversaPadrao::Pedaco;
    std::vector<Pedaco> tipo(static_cast<std::size_t>(n) + 1, Pedaco::Trecho);
    std::vector<int> fimBloco(static_cast<std::size_t>(n) + 1, 0);
    p.ultimoBloco = !blocos.empty() && blocos.back().second == n ? blocos.back().first : 0;
    for (auto [k1, k2] : blocos) {
        std::fill(tipo.begin() + k1, tipo.begin() + k2 + 1, Pedaco::Bloco);
        fimBloco[k1] = k2;
        const int* R = linha + ini[k2];
        const int r = ini[k2 + 1] - ini[k2];
        for (int a = 0; a + 1 < r; ++a) {
            int q = ini[R[a]];
            const int fim = ini[R[a] + 1];
            for (int b = a + 1; b < r; ++b) {
                while (q < fim && linha[q] < R[b]) ++q;
                if (q == fim || linha[q] != R[b]) return false;
            }
        }
    }
    // The columns mostly in the last block (at least MISTAMINIMA rows, and
    // half the column's); their rows before it are walked to by colunaMista.
    for (int K = 1; p.ultimoBloco != 0 && K < p.ultimoBloco; ++K) {
        if (tipo[K] != Pedaco::Trecho) continue;
        const int m = ini[K + 1] - ini[K];
        const int s = static_cast<int>(linha + ini[K + 1] - std::lower_bound(linha + ini[K], linha + ini[K + 1], p.ultimoBloco));
        if (s >= MISTAMINIMA && 2 * s >= m) tipo[K] = Pedaco::Mista;
    }
    p.inicioMista.assign(static_cast<std::size_t>(n) + 1, -1);
    p.celulasMista.clear();
    for (int K = 1; K <= n; ++K)
        if (tipo[K] == Pedaco::Mista && !celulasDaMista(K)) return false;
    long pares = 0;
    for (int K = 1; K <= n; ++K) {
        if (tipo[K] != Pedaco::Trecho) continue;
        const long m = ini[K + 1] - ini[K];
        pares += m * (m - 1) / 2;
    }
    p.exatas = pares <= 8 * static_cast<long>(nz);
    p.inicio.assign(nz, 0);
    p.posicao.clear();
    if (p.exatas) p.posicao.reserve(static_cast<std::size_t>(pares));
    for (int K = 1; K <= n; ++K) {
        if (tipo[K] == Pedaco::Bloco) continue;
        const bool listar = tipo[K] == Pedaco::Trecho && p.exatas;
        const int a0 = ini[K], m = ini[K + 1] - a0;
        const int* rK = linha + a0;
        // A column mostly in the last block walks only from its rows before it.
        const int ate = tipo[K] == Pedaco::Trecho ? m - 1 : static_cast<int>(std::lower_bound(rK, rK + m, p.ultimoBloco) - rK);
        for (int a = 0; a < ate; ++a) {
            const int t = rK[a], fim = ini[t + 1];
            int q = static_cast<int>(std::lower_bound(linha + ini[t], linha + fim, rK[a + 1]) - linha);
            p.inicio[static_cast<std::size_t>(a0 + a)] = listar ? static_cast<int>(p.posicao.size()) : q;
            for (int b = a + 1; b < m; ++b) {
                while (q < fim && linha[q] < rK[b]) ++q;
                if (q == fim || linha[q] != rK[b]) return false;
                if (listar) p.posicao.push_back(q);
            }
        }
    }
    // The pieces, in step order: runs of one count between the others.
    p.partes.clear();
    for (int J = 1; J <= n;) {
        if (tipo[J] == Pedaco::Bloco) {
            p.partes.push_back({{J, fimBloco[J], 0, ini[J]}, Pedaco::Bloco});
            J = fimBloco[J] + 1;
            continue;
        }
        const int m = ini[J + 1] - ini[J];
        if (tipo[J] == Pedaco::Mista) {
            p.partes.push_back({{J, J, m, ini[J]}, Pedaco::Mista});
            ++J;
            continue;
        }
        int fim = J;
        while (fim < n && tipo[fim + 1] == Pedaco::Trecho && ini[fim + 2] - ini[fim + 1] == m) ++fim;
        p.partes.push_back({{J, fim, m, ini[J]}, Pedaco::Trecho});
        J = fim + 1;
    }
    p.geracaoDensas = -1;
    p.completa = true;
    return true;
}

}  // namespace

bool inversaSeletiva() {
    const int n = NEQUACOES;
    if (!fatorValido || estrutura.ordem != n || n <= 0) return false;
    const std::size_t n1 = static_cast<std::size_t>(n) + 1;
    const int* ini = estrutura.estIni.data();
    const std::size_t nz = static_cast<std::size_t>(ini[n + 1]);
    const double* g = numerico.g.data();
    // A pivot near zero was replaced: the matrix is singular to working
    // precision and the elements of its inverse are differences of terms of
    // the replacement's size, which this recurrence and the solves round
    // differently.
    if (pivoSubstituido(g, n) || !posicoesDaInversa()) return false;
    if (inversaPadrao.zFora.size() < nz) inversaPadrao.zFora.resize(nz);
    if (inversaPadrao.zDiag.size() < n1) inversaPadrao.zDiag.resize(n1);
    if (inversaPadrao.soma.size() < n1) inversaPadrao.soma.assign(n1, 0.0);  // 0 between columns
    double* zf = inversaPadrao.zFora.data();
    double* zd = inversaPadrao.zDiag.data();
    const double* v = numerico.v.data();  // the factor's values in pivot order, as fatorarNumerico left them
    double* s = inversaPadrao.soma.data();
    ColunaDaInversa k{0, nullptr, nullptr, nullptr, estrutura.linhaPos.data(), inversaPadrao.posicao.data(),
                      zf, zd, s};
    garantir(inversaDiagonal, n);
    if (inversaPadrao.exatas)
        colunasDaInversa<Exata>(ini, v, g, k, inversaDiagonal.data());
    else
        colunasDaInversa<Caminhada>(ini, v, g, k, inversaDiagonal.data());
    return true;
}

bool elementoInversa(int i, int j, double& valor) {
    if (i == j) {
        valor = inversaDiagonal(i);
        return true;
    }
    const int q = entradaInversa(i, j);
    if (q < 0) return false;
    valor = inversaPadrao.zFora[static_cast<std::size_t>(q)];
    return true;
}

int entradaInversa(int i, int j) {
    // The element lies in the column of whichever was eliminated first.
    int J = fatorPosicao(i), r = fatorPosicao(j);
    if (r < J) std::swap(J, r);
    const int* inicio = estrutura.linhaPos.data() + estrutura.estIni[J];
    const int* fim = estrutura.linhaPos.data() + estrutura.estIni[J + 1];
    const int* achado = std::lower_bound(inicio, fim, r);
    if (achado == fim || *achado != r) return -1;
    return static_cast<int>(achado - estrutura.linhaPos.data());
}

const double* elementosInversa() { return inversaPadrao.zFora.data(); }

long estruturaDoFator() { return estrutura.geracao; }

}  // namespace FATORACAO
