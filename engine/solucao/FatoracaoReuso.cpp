// The reuse of the last call (Fatoracao.cpp has the map): when the lists,
// the order and the structure FATORA built last time stand for this call,
// and the lists of the factor left out while LISTASADIADAS holds. Takes the
// work state and the caches from FatoracaoInterno.h; the store
// (FatoracaoLoja.cpp) asks it what a copy of the A side may skip, and
// FATORA which phases stand.
#include "solucao/FatoracaoInterno.h"

namespace FATORACAO {
using namespace interno;

// ---- reuse of the last call --------------------------------------------------
// Within a REML run every iteration copies the same assembled equations onto
// the Y side, adds the variance ratios and factorises: the structure, the
// order on entry and the lists repeat, and only values change. What the last
// call built is then taken again, each time only while everything it depends
// on is as it was then, so that the result is the one a fresh store gives,
// to the last bit:
//  - the copy (copiarLadoAparaY) writes only the cells that can differ from
//    the A side, while the A side keeps its free-list head and nothing has
//    reset or grown the store since the last copy (copia);
//  - the lists: when they are, cell for cell, the lists the last call read
//    (listasComoAntes: the same heads, rows and links), or hold the rows
//    the last order was computed from (lerComoAntes: sorted, no row twice),
//    each value goes straight to its entry of the factor's columns; with the
//    order standing as well (below), phases 1 to 3 are skipped;
//  - the order: when the structure and the order on entry (YSEQP) are those
//    the last order was computed from and every comparison between diagonal
//    magnitudes that can decide a choice comes out as it did then
//    (magnitudesComoAntes), every choice of the elimination is the same: the
//    order and the factor's structure are taken again, phases 2 and 3 are
//    skipped;
//  - the symmetry check of phase 1 is skipped for the structure the last
//    order was computed from, which passed it then.
// While ORDEMPORESTRUTURA holds (see Fatoracao.h), the order stands on the
// structure and the order on entry alone: the comparisons of magnitudes are
// not made (magnitudesServem), only the test that every magnitude is a
// number; the order, and so the rounding, is then the first call's rather
// than the one a fresh store would compute, and the near-zero warnings of
// the order are written for it at every call (avisosDaOrdemRepetida). The
// factor is still the factor of the system given:
// FatoracaoRepetida.OrderIsKeptForItsStructureWhileTheRatiosMove in
// tests/test_fatoracao_repetida.cpp factorises one store through steps
// whose ratios would make a fresh store choose another order, and checks at
// every step that the order stays, that the factor is the step's system
// factorised in that order (a dense reference, bit for bit) and that the
// near-zero warning names the equation's step in that order; a step that
// brings another structure is ordered anew by the rule.
// tests/test_fatoracao_repetida.cpp proves them: it factorises one store
// step after step, as the iterations do, and compares every result with a
// fresh store given the same system (order, lists and free list, factor,
// solution, elements of the inverse, determinant and warnings, bit for bit);
// its steps take every road (ratios grown alike: the lists read as the last
// order found them; a coupling's value changed: the very lists of the last
// call; a coupling given as two cells again: the order alone; a diagonal
// moved past another: nothing). The copy is also compared with the A side
// over the whole pool after factorisations that took and grew cells
// (FatoracaoLoja.CopyAfterAFactorisationEqualsTheASideOverTheWholePool in
// tests/test_fatoracao.cpp).

namespace {

// The diagonals of the Y side (ydiag[e - 1], e = 1..n) into `diagonal` and
// their magnitudes into `modulo`, both 1..n. Every iteration reads them,
// and the square roots one at a time (each with its check for the error
// number, which keeps the compiler from pairing them) are a fair share of a
// small model's iteration: two lanes at a time round each square and each
// root as the scalar instructions do, so the bits are the same. Even paired
// the roots are slow, and most are not needed: where the square neither
// overflows nor underflows (1.0E-150 < |x| < 1.0E150), the root of the
// rounded square is |x| itself (the square's rounding moves it by less than
// half a unit of |x|), so only a pair with a lane outside that range, or
// one that is not a number, takes the roots.
void lerDiagonais(const double* ydiag, int n, double* diagonal, double* modulo) {
    double* d = diagonal + 1;
    double* m = modulo + 1;
    int e = 0;
#if TAVORAM_SSE2
    const __m128d semSinal = _mm_castsi128_pd(_mm_set1_epi64x(0x7FFFFFFFFFFFFFFFLL));
    const __m128d piso = _mm_set1_pd(1.0E-150), teto = _mm_set1_pd(1.0E150);
    for (; e + 2 <= n; e += 2) {
        const __m128d x = _mm_loadu_pd(ydiag + e);
        _mm_storeu_pd(d + e, x);
        const __m128d a = _mm_and_pd(x, semSinal);
        if (_mm_movemask_pd(_mm_and_pd(_mm_cmpgt_pd(a, piso), _mm_cmplt_pd(a, teto))) == 3)
            _mm_storeu_pd(m + e, a);
        else
            _mm_storeu_pd(m + e, _mm_sqrt_pd(_mm_mul_pd(x, x)));
    }
#endif
    for (; e < n; ++e) {
        d[e] = ydiag[e];
        m[e] = magnitude(d[e]);
    }
}

}  // namespace

namespace interno {

void esquecerCopiaDaEstruturaA() { estruturas.copiaY = -1; }

// The cells 1..k the next copy has to write, or -1 for the whole pool.
long celulasQuePodemDiferir() {
    if (copia.total || !copia.aEmOrdem || copia.aLivre != ALIVRE || YFILA.size() != AFILA.size()) return -1;
    const long usadas = ALIVRE == 0 ? MAXNAOZEROS : ALIVRE - 1;
    return std::min<long>(std::max(usadas, copia.ySujoAte), MAXNAOZEROS);
}

// After a copy: the Y side agrees with the A side over the whole pool.
void lembrarCopia() {
    copia.total = false;
    copia.aLivre = ALIVRE;
    copia.ySujoAte = 0;
    copia.equacoes = NEQUACOES;
}

}  // namespace interno

namespace {

// The order of the previous call, when it is still the order. The
// minimum-degree order is decided by the structure, the order on entry
// (YSEQP) and, through the tie-break, by comparisons between diagonal
// magnitudes: which of two is larger, or that they are equal. When the
// structure and the order on entry are those of the previous call and every
// pair of magnitudes compares as it did then (the magnitudes sorted then are
// still sorted, with equal neighbours still equal and the others still
// strictly increasing), every choice of the elimination is the same and so
// is the order: the previous order, and the factor's structure built from
// it, are taken again. Within a REML run the ratios shift whole blocks of
// diagonals together, so this is the common case; any other change orders
// anew. Magnitudes that are not numbers always order anew.
enum : char { MENOR, IGUAL, OUTRACLASSE };  // how neighbours of porModulo compare

bool ordemDeEntradaComoAntes(int n) {
    const auto& o = ordemAnterior;
    if (!o.valida || estrutura.ordem != n) return false;
    const int* seq = YSEQP.data();
    return std::equal(seq, seq + n, o.seqEntrada.begin() + 1);
}

// The magnitudes on entry (entrada.modulo, equations 1..n) compare pair by pair
// as they did when the order was computed, within each class. The pairs
// are taken by runs of IGUAL neighbours: every member of a run equals its
// first (equality of numbers is transitive), and the first is above the
// run before in its class (MENOR) or, starting a class, is a number. A
// magnitude that is not a number fails == and <, so no other test of it
// is needed. When all hold, each class runs upward, so the smallest
// magnitude is the smallest first of a class.
bool magnitudesComoAntes() {
    const auto& o = ordemAnterior;
    const int* porModulo = o.porModulo.data();
    const double* modulo = entrada.modulo.data();
    const int* inicio = o.corridas.data();
    const char* novaClasse = o.corridaNovaClasse.data();
    const std::size_t corridas = o.corridas.empty() ? 0 : o.corridas.size() - 1;
    double menor = corridas > 0 ? modulo[porModulo[0]] : 0.0;
    double anterior = 0.0;
    for (std::size_t c = 0; c < corridas; ++c) {
        const double a = modulo[porModulo[inicio[c]]];
        if (novaClasse[c]) {
            if (std::isnan(a)) return false;
            menor = std::min(menor, a);
        } else if (!(anterior < a)) {
            return false;
        }
        for (int i = inicio[c] + 1; i < inicio[c + 1]; ++i)
            if (!(modulo[porModulo[i]] == a)) return false;
        anterior = a;
    }
    ordemAnterior.menorModulo = menor;
    return true;
}

// The order kept for its structure (ORDEMPORESTRUTURA): whatever the
// magnitudes are, as long as each is a number; the smallest is kept for the
// near-zero warnings. The smallest of numbers is the same whatever the
// order they are taken in (magnitudes are never -0), so two lanes at a time.
bool magnitudesNumeros() {
    const int n = static_cast<int>(ordemAnterior.porModulo.size());
    const double* modulo = entrada.modulo.data();
    double menor = n > 0 ? modulo[1] : 0.0;
    int e = 1;
#if TAVORAM_SSE2
    if (n >= 2) {
        __m128d m2 = _mm_set1_pd(menor);
        __m128d nan = _mm_setzero_pd();
        for (; e + 1 <= n; e += 2) {
            const __m128d x = _mm_loadu_pd(modulo + e);
            nan = _mm_or_pd(nan, _mm_cmpunord_pd(x, x));
            m2 = _mm_min_pd(m2, x);
        }
        if (_mm_movemask_pd(nan) != 0) return false;
        menor = std::min(_mm_cvtsd_f64(m2), _mm_cvtsd_f64(_mm_unpackhi_pd(m2, m2)));
    }
#endif
    for (; e <= n; ++e) {
        if (std::isnan(modulo[e])) return false;
        menor = std::min(menor, modulo[e]);
    }
    ordemAnterior.menorModulo = menor;
    return true;
}

// The magnitudes allow the last order to stand.
bool magnitudesServem() { return ORDEMPORESTRUTURA ? magnitudesNumeros() : magnitudesComoAntes(); }

bool ordemRepetida(int n) {
    const auto& o = ordemAnterior;
    if (!ordemDeEntradaComoAntes(n) || o.colIni != entrada.colIni || o.colFila != entrada.colFila) return false;
    return magnitudesServem();
}

}  // namespace

namespace interno {

// Keeps what this call's order was computed from. Magnitudes decide a
// choice only between remaining equations that have the same count at that
// step, so only equations that ever had the same count at the same time
// can be compared: joined into classes, only comparisons within a class
// need to hold again (in a progeny trial, plots have 2 cells while every
// family and block has many more, so plots against families never matter).
void guardarOrdem(int n) {
    auto& o = ordemAnterior;
    o.valida = false;
    o.seqEntrada.assign(static_cast<std::size_t>(n) + 1, 0);
    for (int J = 1; J <= n; ++J) o.seqEntrada[J] = YSEQP(J);
    o.colIni = entrada.colIni;
    o.colFila = entrada.colFila;
    o.porModulo.resize(static_cast<std::size_t>(n));
    for (int e = 1; e <= n; ++e) {
        o.porModulo[static_cast<std::size_t>(e) - 1] = e;
        if (std::isnan(entrada.modulo[e])) return;
    }
    std::vector<int>& classe = ordenacao.raiz;
    tamanhoMinimo(classe, static_cast<std::size_t>(n) + 1);
    for (int e = 1; e <= n; ++e) classe[e] = raizClasse(e);
    std::sort(o.porModulo.begin(), o.porModulo.end(), [&classe](int a, int b) {
        if (classe[a] != classe[b]) return classe[a] < classe[b];
        return entrada.modulo[a] < entrada.modulo[b] || (entrada.modulo[a] == entrada.modulo[b] && a < b);
    });
    o.igualSeguinte.assign(o.porModulo.size(), OUTRACLASSE);
    for (std::size_t i = 0; i + 1 < o.porModulo.size(); ++i) {
        const int a = o.porModulo[i], b = o.porModulo[i + 1];
        if (classe[a] == classe[b]) o.igualSeguinte[i] = entrada.modulo[a] == entrada.modulo[b] ? IGUAL : MENOR;
    }
    o.corridas.clear();
    o.corridaNovaClasse.clear();
    for (std::size_t i = 0; i < o.porModulo.size(); ++i)
        if (i == 0 || o.igualSeguinte[i - 1] != IGUAL) {
            o.corridas.push_back(static_cast<int>(i));
            o.corridaNovaClasse.push_back(i == 0 || o.igualSeguinte[i - 1] == OUTRACLASSE);
        }
    o.corridas.push_back(static_cast<int>(o.porModulo.size()));
    o.valida = true;
}

// The simulated elimination's near-zero warnings, for the previous order.
void avisosDaOrdemRepetida(int n) {
    // The magnitudes are numbers here (see guardarOrdem): none is near zero
    // when the smallest is not.
    const auto& o = ordemAnterior;
    if (o.menorModulo >= QUASEZERO) return;
    for (int J = 1; J < n; ++J) {
        const int KP = estrutura.seq[J];
        if (!(magnitude(entrada.diagonal[KP]) >= QUASEZERO))
            escreverAviso(Aviso::DiagonalNula, J, entrada.diagonal[KP]);
    }
}

}  // namespace interno

namespace {

// The fast road in of a repeated factorisation: while the lists hold, cell
// for cell, the rows they held when the order was computed (sorted, no row
// twice), each value goes straight to its entry of the factor's columns and
// the compact input columns need not be built again. False at the first
// difference, with the values read so far to be read again the long way.
bool lerComoAntes(int n) {
    if (!ordemDeEntradaComoAntes(n)) return false;
    const auto& o = ordemAnterior;
    const int* ini = o.colIni.data();
    const int* fila = o.colFila.data();
    const int* destino = estrutura.destinoEntrada.data();
    double* a = numerico.a.data();
    entrada.celulas.resize(o.colFila.size());
    int* celulas = entrada.celulas.data();
    tamanhoMinimo(entrada.diagonal, static_cast<std::size_t>(n) + 1);
    tamanhoMinimo(entrada.modulo, static_cast<std::size_t>(n) + 1);
    // Plain pointers over the 1-based arrays: element i is at [i - 1].
    const int* yfila = YFILA.data();
    const int* yprox = YPROX.data();
    const double* yfora = YFORA.data();
    const int* ypcol = YPCOL.data();
    const double* ydiag = YDIAGONAL.data();
    double* diagonal = entrada.diagonal.data();
    double* modulo = entrada.modulo.data();
    const int ultima = MAXNAOZEROS;
    for (int e = 1; e <= n; ++e) {
        diagonal[e] = ydiag[e - 1];
        modulo[e] = magnitude(diagonal[e]);
        int q = ini[e];
        const int fim = ini[e + 1];
        for (int c = ypcol[e - 1]; c != 0; c = yprox[c - 1]) {
            if (q == fim || c < 1 || c > ultima || yfila[c - 1] != fila[q]) return false;
            a[destino[q]] = yfora[c - 1];
            celulas[q] = c;
            ++q;
        }
        if (q != fim) return false;
    }
    return true;
}

// The quickest road in: the lists are the very lists of the last call when
// the heads and, up to the highest cell those lists used, the rows and links
// are unchanged (a walk from the same heads over the same links meets the
// same cells in the same order). The values are then taken cell by cell, in
// the pool's order, to the entries the last call found for them; the cells
// of the lists on entry are the last call's. Comparing the arrays costs far
// less than walking the lists.
bool listasComoAntes(int n) {
    const auto& l = listasAnteriores;
    if (!l.valida || !ordemDeEntradaComoAntes(n) || l.ultimaCelula > MAXNAOZEROS) return false;
    const std::size_t ult = static_cast<std::size_t>(l.ultimaCelula);
    if (!std::equal(l.pcol.begin(), l.pcol.end(), YPCOL.data()) ||
        !std::equal(l.fila.begin(), l.fila.end(), YFILA.data()) ||
        !std::equal(l.prox.begin(), l.prox.end(), YPROX.data()))
        return false;
    const double* yfora = YFORA.data();
    const int* destino = l.destino.data();
    double* a = numerico.a.data();
    for (std::size_t c = 0; c < ult; ++c) a[destino[c]] = yfora[c];
    lerDiagonais(YDIAGONAL.data(), n, entrada.diagonal.data(), entrada.modulo.data());
    return true;
}

// Keeps the lists lerComoAntes has just read, for listasComoAntes.
void guardarListas(int n) {
    auto& l = listasAnteriores;
    const auto& cel = entrada.celulas;
    const int ult = cel.empty() ? 0 : *std::max_element(cel.begin(), cel.end());
    l.ultimaCelula = ult;
    l.pcol.assign(YPCOL.data(), YPCOL.data() + n);
    l.fila.assign(YFILA.data(), YFILA.data() + ult);
    l.prox.assign(YPROX.data(), YPROX.data() + ult);
    l.destino.assign(static_cast<std::size_t>(ult), static_cast<int>(estrutura.estEq.size()));
    for (std::size_t q = 0; q < cel.size(); ++q)
        l.destino[static_cast<std::size_t>(cel[q]) - 1] = estrutura.destinoEntrada[q];
    l.valida = true;
}

}  // namespace

namespace interno {

// What FATORA asks. Phases 1 to 3 stand: the lists have been read straight
// into the factor's entries, and the last order stands. Otherwise the lists
// of the last call are forgotten.
bool valoresNaEstruturaAnterior(int n) {
    bool lidas = listasComoAntes(n);
    if (!lidas && lerComoAntes(n)) {
        lidas = true;
        guardarListas(n);
    }
    if (lidas && magnitudesServem()) return true;
    listasAnteriores.valida = false;
    return false;
}

// Phases 2 and 3 stand, for the columns phase 1 has just read. Otherwise the
// last order is forgotten before a new one is computed, so that a stop on
// the way leaves no half-replaced order behind to be taken again.
bool ordemAnteriorServe(int n) {
    if (ordemRepetida(n)) return true;
    ordemAnterior.valida = false;
    return false;
}

// The columns phase 1 has just read are those the last order was computed
// from.
bool estruturaJaVerificada() {
    const auto& o = ordemAnterior;
    return o.valida && entrada.colIni == o.colIni && entrada.colFila == o.colFila;
}

// ---- the lists of the factor, when wanted ------------------------------------
// A REML run factorises its working copy once per iteration and reads the
// factor only through the compact arrays (RESOLV, the inverse on the
// pattern) and the reciprocal pivots; the next iteration copies the A side
// over the Y side again. While LISTASADIADAS holds (the REML driver sets it
// for its loop and clears it at the end), so:
//  - FATORA leaves its factor out of the Y-side lists (the pivot order and
//    the reciprocal pivots are written as always); escreverListasDoFator
//    writes it there, as FATORA would have, when it is wanted (the driver
//    does when its loop ends), and a copy of the A side discards it;
//  - the Y side's cells then stay the A side's from one copy to the next
//    unless something writes into them (an insertion, or a caller that says
//    so with celulasYAlteradas: the relationship terms and the blocks held
//    at zero), and then the copy writes only the per-equation arrays, and
//    FATORA, finding the lists those it read last time, takes the values it
//    read then (only the diagonals are read again).
// Every number and every list after escreverListasDoFator is what FATORA
// writes without the switch:
// FatoracaoRepetida.ListsLeftOutUntilWantedGiveTheSameBits in
// tests/test_fatoracao_repetida.cpp runs the steps of the repeated
// factorisations with the switch and compares each step's factor, solution,
// inverse elements and determinant, and the store after the last, with a
// fresh store's.

// FATORA's road in while the switch holds: the lists are those read last
// time (the A side's, of the same structure, untouched since the copy), so
// the values read then are still in `numerico.a`, in the structure and
// order of then; the diagonals are read again, and the order stands if the
// magnitudes allow it.
bool valoresJaLidos(int n) {
    if (!LISTASADIADAS || !adiamento.yComoA || !adiamento.lidasComoA ||
        adiamento.estruturaLida != estruturas.ladoA || estrutura.ordem != n || !ordemDeEntradaComoAntes(n))
        return false;
    tamanhoMinimo(entrada.diagonal, static_cast<std::size_t>(n) + 1);
    tamanhoMinimo(entrada.modulo, static_cast<std::size_t>(n) + 1);
    lerDiagonais(YDIAGONAL.data(), n, entrada.diagonal.data(), entrada.modulo.data());
    return magnitudesServem();
}

void lidasComoLadoA() {
    adiamento.lidasComoA = adiamento.yComoA;
    adiamento.estruturaLida = estruturas.ladoA;
}

}  // namespace interno

}  // namespace FATORACAO
