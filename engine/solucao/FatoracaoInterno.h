#pragma once
// What the files of the factorisation module share, and no one else reads:
// the thresholds, the pivot warnings, the phases of FATORA and what they
// ask of the reuse of the last call, the small tables and keys of the order,
// and the work state of every phase with the caches of the last call (their
// one definition is in Fatoracao.cpp). Fatoracao.cpp's head comment says
// which file holds each phase.
// A function called from another file is no longer inlined there (the
// phases into FATORA, trechosDaEstrutura into RESOLV); the kernels stay
// beside their callers, and their object code came out the same when the
// module was split. Under strict IEEE (-ffp-contract=off, no fast-math)
// inlining cannot change a result: the outputs of every model were the same
// bytes before and after.
#include "solucao/Fatoracao.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>
// The vector kernels (two lanes of SSE2) each have a scalar road that gives
// the same bits; a build with TAVORAM_VETORIAL off (CMake) takes it alone.
#if defined(__SSE2__) && !defined(TAVORAM_SEM_VETORES)
#define TAVORAM_SSE2 1
#include <emmintrin.h>
#else
#define TAVORAM_SSE2 0
#endif

#include "Constantes.h"
#include "runtime/Parada.h"

namespace FATORACAO::interno {

// A store whose two triangles disagree cannot be eliminated. It is a fault
// of whoever filled the store, never of the data, so the stop names it in
// words in the error file (the old numeric stop text "6" kept at the end).
constexpr const char* LISTAQUEBRADA =
    "FATORA - MATRIZ INCONSISTENTE: um coeficiente não está nas suas duas colunas (6)";

// Thresholds are single-precision constants widened to double.
constexpr double QUASEZERO = static_cast<double>(1.0E-15f);        // pivot near zero
constexpr double MUITOGRANDE = static_cast<double>(1.0E15f);       // very large pivot; substitute
constexpr double DETERMINANTEZERO = static_cast<double>(1.0E30f);  // product that underflowed
constexpr double PIVOMINIMOINVERSA = static_cast<double>(1.0E-20f);
// A fixed equation whose pivot has fallen below this share of its diagonal
// depends on the equations before it: what is left is the rounding of
// sums of counts, which the absolute threshold above does not catch once
// the counts are in the tens.
constexpr double DEPENDENCIAFIXA = 1.0E-9;

// Magnitude as the pivot choice and the thresholds see it: square, then
// root (a huge value gives infinity, a tiny one 0).
inline double magnitude(double x) { return std::sqrt(x * x); }

// ---- pivot warnings -----------------------------------------------------
enum class Aviso { DiagonalNula, PivoGrande, PivoNulo };

// The three pivot warnings of the error file, each followed by two empty lines.
void escreverAviso(Aviso aviso, int passo, double valor);

// ---- the phases of FATORA, and what they can take from the last call --------
// Phases (work state below, in the order they fill it).
void lerColunas(int n);       // 1. the lists as compact columns (FatoracaoOrdem.cpp)
void ordenar(int n);          // 2. the minimum-degree order (FatoracaoOrdem.cpp)
void estruturar(int n);       // 3. the structure of the factor (3 to 5: FatoracaoNumerica.cpp)
void valoresDeEntrada();      //    the values read into the factor's entries
void fatorarNumerico(int n);  // 4. the numeric L D L'
void gravarFator(int n);      // 5. the factor into the Y-side lists
void escreverListas(int n);   //    the factor into the Y-side lists (part of phase 5)
// Reuse of the last call (FatoracaoReuso.cpp).
bool valoresNaEstruturaAnterior(int n);  // the values already in the factor's entries; phases 1-3 stand
bool ordemAnteriorServe(int n);          // after phase 1: the order and structure stand; phases 2-3 stand
bool estruturaJaVerificada();            // within phase 1: this structure passed the symmetry check
void guardarOrdem(int n);                // after phase 3: what this order was computed from
void avisosDaOrdemRepetida(int n);       // the near-zero warnings phase 2 wrote for the order taken again
void esquecerCopiaDaEstruturaA();        // the Y lists no longer hold a copy of the A side (copiaDaEstruturaA)
long celulasQuePodemDiferir();           // for the copy of the A side: the cells it has to write
void lembrarCopia();                     // after that copy
// The lists while LISTASADIADAS holds (FatoracaoReuso.cpp).
bool valoresJaLidos(int n);              // the values read last are the lists' still; phases 1-3 stand
void lidasComoLadoA();                   // the values just read, and whether the lists were the A side's
// The solution (FatoracaoSolucao.cpp), which the elements of the inverse use too.
void resolverPelasListas(int n);         // RESOLV over the Y-side lists

// ---- kernels the numeric factorisation shares with its dense road ------------
// Kernel `subtrairSeguidas`: w[i] <- w[i] - x[i] * CFG, i = 0 .. quantas-1,
// the terms of one multiplier to consecutive coefficients. Two lanes at a
// time round each product and each difference as the scalar instructions
// do, so the bits are the same.
inline void subtrairSeguidas(double* __restrict w, const double* __restrict x, int quantas, double CFG) {
    int i = 0;
#if TAVORAM_SSE2
    const __m128d c = _mm_set1_pd(CFG);
    for (; i + 2 <= quantas; i += 2)
        _mm_storeu_pd(w + i, _mm_sub_pd(_mm_loadu_pd(w + i), _mm_mul_pd(_mm_loadu_pd(x + i), c)));
#endif
    for (; i < quantas; ++i) w[i] = w[i] - x[i] * CFG;
}


// ---- the dense blocked kernels (FatoracaoBlas.cpp) ------------------------------
// The dense trailing block of the factor (the columns from some step on
// each holding every later step) and its part of the inverse on the
// pattern run on the BLAS when the library could be loaded and the block
// has at least ORDEMDENSA steps (Fatoracao.h).
bool blasDisponivel();
// C <- alfa op(A) op(B) + beta C, column-major.
void blasGemm(bool transA, bool transB, long m, long n, long k, double alfa, const double* A, long lda,
              const double* B, long ldb, double beta, double* C, long ldc);
// The lower part of the m x m C <- alfa A B' + beta C, A and B m x k: by
// strips of columns, each product from the strip's diagonal down.
void blasProdutoInferior(long m, long k, double alfa, const double* A, long lda, const double* B, long ldb,
                         double beta, double* C, long ldc);
// C <- A B, A symmetric m x m read from its lower part.
void blasSymmInferiorEsquerda(long m, long n, const double* A, long lda, const double* B, long ldb, double* C,
                              long ldc);
// B <- B A^-1, A unit lower triangular n x n (its diagonal not read).
void blasTrsmDireitaInferiorUnitaria(long m, long n, const double* A, long lda, double* B, long ldb);
// The L D L' of a dense block of order nb in B (column-major, its lower
// part; see FatoracaoBlas.cpp), M a work table of celulasDeTrabalhoDenso(nb)
// values; fixa and diagonal0 by column of the block (fixa null: none
// fixed), the reciprocal pivots into g by column. False, and the block to be
// taken column by column from its values before, when a pivot is not one
// the dense road may take.
long celulasDeTrabalhoDenso(int nb);
bool fatorarBlocoDenso(int nb, double* B, double* M, const char* fixa, const double* diagonal0, double* g);

// ---- tables ----------------------------------------------------------------

// A 1-based table grown to `novo` elements, keeping what it held.
template <class T>
void crescer(rt::Vetor<T>& v, long novo) {
    rt::Vetor<T> maior;
    maior.allocate(novo);
    std::copy(v.data(), v.data() + v.size(), maior.data());
    v = std::move(maior);
}

// Reallocates only when the array is too small (the contents are not kept).
template <class T>
void garantir(rt::Vetor<T>& v, long n) {
    if (v.size() < n) v.allocate(n);
}

// Grows a table to at least n elements; what it holds is left to the caller.
template <class V>
void tamanhoMinimo(V& v, std::size_t n) {
    if (v.size() < n) v.resize(n);
}

// Set of the edges of the elimination graph: open addressing on the key
// (smaller equation, larger equation), 0 marking an empty slot.
class Arestas {
public:
    void limpar(std::size_t previstas) {
        std::size_t cap = 16;
        while (cap < 2 * previstas + 16) cap <<= 1;
        t_.assign(cap, 0);
        mascara_ = cap - 1;
        n_ = 0;
    }
    // True when the edge was not there and has been added.
    bool inserir(int a, int b) {
        const std::uint64_t k = chave(a, b);
        std::size_t i = espalhar(k) & mascara_;
        while (t_[i] != 0) {
            if (t_[i] == k) return false;
            i = (i + 1) & mascara_;
        }
        t_[i] = k;
        if (++n_ * 2 > t_.size()) dobrar();
        return true;
    }
    void liberar() { std::vector<std::uint64_t>().swap(t_); n_ = 0; }

private:
    static std::uint64_t chave(int a, int b) {
        if (a > b) std::swap(a, b);
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) | static_cast<std::uint32_t>(b);
    }
    static std::size_t espalhar(std::uint64_t x) {
        x ^= x >> 30;
        x *= 0xbf58476d1ce4e5b9ULL;
        x ^= x >> 27;
        x *= 0x94d049bb133111ebULL;
        x ^= x >> 31;
        return static_cast<std::size_t>(x);
    }
    void dobrar() {
        std::vector<std::uint64_t> velho;
        velho.swap(t_);
        t_.assign(velho.size() * 2, 0);
        mascara_ = t_.size() - 1;
        for (std::uint64_t k : velho) {
            if (k == 0) continue;
            std::size_t i = espalhar(k) & mascara_;
            while (t_[i] != 0) i = (i + 1) & mascara_;
            t_[i] = k;
        }
    }
    std::vector<std::uint64_t> t_;
    std::size_t mascara_ = 0;
    std::size_t n_ = 0;
};

// A candidate pivot as the heap holds it: one 128-bit key whose order is
// the choice's order, fewest cells, then larger magnitude, then earlier
// position. The magnitude enters through its bits, complemented: for values
// that are not negative (and are numbers) the bits grow with the value. The
// position is the key's low part, so a key names its equation through
// YSEQP.
using Chave = unsigned __int128;
inline Chave chaveDe(int grau, double modulo, int posicao) {
    std::uint64_t bits;
    std::memcpy(&bits, &modulo, sizeof bits);
    return (static_cast<Chave>(static_cast<std::uint32_t>(grau)) << 96) | (static_cast<Chave>(~bits) << 32) |
           static_cast<std::uint32_t>(posicao);
}
inline int posicaoDe(Chave c) { return static_cast<int>(static_cast<std::uint32_t>(c)); }

// ---- work state of FATORA ----------------------------------------------------
// Each phase works in tables of its own, kept between calls so that an
// iteration does not allocate (sized on demand; reset() frees them). They
// are listed in Fatoracao.h; the caches of the last call follow them (the
// reuse checks are in FatoracaoReuso.cpp). Each is defined once, in
// Fatoracao.cpp.

// Phase 1: the Y-side lists on entry as compact columns.
struct Entrada {
    // Column e, 1..n: entries colIni[e] .. colIni[e+1]-1, rows colFila in
    // increasing order (one entry per row), values colValor.
    std::vector<int> colIni, colFila;
    std::vector<double> colValor;
    std::vector<double> diagonal;  // diagonal of equation e on entry, 1..n
    std::vector<double> modulo;    // its magnitude, as the pivot choice sees it, 1..n
    std::vector<int> celulas;      // the Y-side cells of the lists, column by column in list order
    // The structure transposed, for the symmetry check: column starts, rows
    // and the fill pointer of each column while it is built.
    std::vector<int> transpIni, transp, transpProx;
};
extern Entrada entrada;

// Phase 2: the elimination graph of the minimum-degree order, held as a
// quotient graph: the couplings on entry that no elimination has covered
// yet, and for every eliminated equation the clique its elimination made
// (an "element": the equations remaining coupled with it then). Two
// remaining equations are coupled when one is in the other's couplings on
// entry or both are in one element, so no coupling of the fill is ever
// written down one by one.
struct Ordenacao {
    std::vector<int> grau;  // remaining neighbours of equation e, 1..n
    std::vector<char> vivo;  // e not eliminated yet
    // Couplings on entry of e not covered by an element of e: entries
    // adjIni[e] .. adjFim[e]-1 of adj, in increasing equation number; an
    // entry covered since holds the equation negated, so the run stays
    // sorted by magnitude for a search; adjVivos[e] counts the others.
    std::vector<int> adjIni, adjFim, adjVivos, adj;
    // The same graph coupling by coupling, while it stays cheap (see
    // ordenar): each equation's neighbours (eliminated ones skipped when
    // read) and the couplings the eliminations made.
    std::vector<std::vector<int>> vizinhos;
    Arestas arestas;
    std::vector<std::vector<int>> elementos;  // elements of remaining equation e (may hold absorbed ones)
    std::vector<std::vector<int>> membros;    // remaining equations of element p (empty once absorbed)
    std::vector<char> elementoVivo;           // element p not absorbed into a later one
    // Stamps: marca[e] == carimbo while e is in the pivot's clique (or is
    // the pivot); marca2[e] == carimbo2 once e is counted for a neighbour.
    std::vector<int> marca, marca2;
    int carimbo = 0, carimbo2 = 0;
    // For the elements met in a step (their stamp wCarimbo[e] == carimbo):
    // how many of their members are outside the pivot's clique (wFora), and,
    // once a neighbour with two elements or more asked, which ones:
    // foraIni[e] .. foraFim[e]-1 of foraMembros (when foraCarimbo[e] == carimbo).
    std::vector<int> wFora, wCarimbo, foraIni, foraFim, foraCarimbo, foraMembros;
    // The poles (see GRAUPOLO): pole index of equation e (-1 for none), and
    // per pole whether e is its neighbour (1..n); the poles among the
    // members of element p, one bit each, and those of the current clique.
    std::vector<int> polo;
    std::vector<std::vector<char>> vizinhoDoPolo;
    std::vector<std::uint64_t> polosDoElemento;
    std::uint64_t polosNoClique = 0;
    // Candidate heap, smallest key on top: each remaining equation's key
    // once, moved in place when its count or position changes (lugar[e]:
    // the slot of e's key, 1..n), so it never grows past the equations.
    std::vector<Chave> monte;
    std::vector<int> lugar;
    // Classes of equations whose magnitudes can meet in a choice (see
    // guardarOrdem): a union-find forest over the equations, and for each
    // count the number of remaining equations that have it and a member;
    // once the order is complete, the root of each equation's class.
    std::vector<int> classe, naContagem, membroContagem, raiz;
};
extern Ordenacao ordenacao;

// Phases 2 and 3: the pivot order and the structure of the factor.
struct Estrutura {
    int ordem = 0;              // order of the system these tables describe, 0 = none yet
    long geracao = 0;           // counts the structures built (estruturar), so caches can tell them apart
    std::vector<int> seq, pos;  // equation eliminated at step J, seq[J]; step of equation e, pos[e]; 1..n
    // The column of step J as equations (in the order the elimination met
    // them): entries estIni[J] .. estIni[J+1]-1 of estEq.
    std::vector<int> estIni, estEq;
    std::vector<int> linhaPos;  // the same columns with rows as steps, increasing
    // For each step r, the earlier steps J whose column holds r (increasing)
    // and the entry of r in that column.
    std::vector<int> alcIni, alcPasso, alcEntrada;
    std::vector<int> ordemEq;  // entry of the equation-ordered column -> entry in pivot order
    // Where each input entry goes: its entry in the pivot-ordered columns
    // when its row is eliminated after its column, else the spare last slot.
    std::vector<int> destinoEntrada;
    std::vector<int> filaPasso;  // step of the row of each cell of fatorFila (0-based cell)
    std::vector<int> pai;        // first later step of the column of step J, 0 for none
    std::vector<int> preenche, proxAlcance;  // fill pointers while the tables above are built
    // Runs of consecutive steps whose columns have the same count of cells
    // (trechosDaEstrutura), for the structure of generation trechosGeracao.
    struct Trecho {
        int primeiro, ultimo;  // steps
        int m;                 // cells of each column
        int inicio;            // first entry of the first column (0-based)
    };
    std::vector<Trecho> trechos;
    long trechosGeracao = -1;
};
extern Estrutura estrutura;

// Phase 4: the values, by entry of the columns in pivot order.
// An update of column K's entries by an earlier column J, on the road by
// scatter (see fatorarNumerico): K's entry in J's column and the end of J's
// column, whose entries after it hold the rows it updates; the end negative
// (-fim) when those rows are consecutive steps, at least two.
struct Atualizacao {
    int entrada;
    int fim;
};
// Columns of up to this many entries (in a progeny trial every plot's,
// two to four) are done by code of their own length, straight through.
constexpr int COLUNACURTA = 4;
// Step K on the road by destinations: its equation and the first entry of
// its column (the next step's, the end).
struct Passo {
    int eq;
    int inicio;
};
// Entry q's cell of fatorValor (0-based) and the equation of its row.
struct Saida {
    int destino;
    int linhaEq;
};
// Steps primeiro .. fim-1 on the road by destinations, their columns all of
// `comprimento` entries (up to COLUNACURTA), or 0: of any length; `folhas`
// when no earlier column holds any of them (so none receives a term).
struct Trecho {
    int primeiro;
    int fim;
    int comprimento;
    bool folhas;
};
struct Numerico {
    std::vector<double> a;  // coefficients on entry (0 for fill), + the spare slot
    std::vector<double> u;  // reduced values before scaling
    std::vector<double> g;  // stored reciprocal pivot by step
    std::vector<double> w;  // scatter of the column being computed, by step
    std::vector<double> v;  // the factor's values (fatorValor) by entry in pivot order
    std::vector<double> m;  // multiplier of each entry's row, u * g of its column, by entry in pivot order
    std::vector<double> d;  // diagonal of equation e, less the terms of the columns done so far, 1..n
    // For the structure of generation `geracao` (prepararNumerico): the
    // road taken; the steps (1..n+1) and the entries as the roads read
    // them; by destinations, where each entry's terms go; by scatter, the
    // updates of step K's column beyond its diagonal,
    // atualiza[atIni[K]] .. atualiza[atIni[K + 1] - 1], in pivot order.
    long geracao = -1;
    bool porDestinos = false;
    std::vector<Passo> passo;
    std::vector<Saida> saida;
    std::vector<Trecho> trechos;
    std::vector<int> destinos, atIni;
    std::vector<Atualizacao> atualiza;
    // Whether the equation of step K is fixed (EQUACOESFIXAS), for the
    // structure of generation `geracaoFixas` and the list `fixasDe`.
    long geracaoFixas = -1;
    std::vector<Intervalo> fixasDe;
    std::vector<char> fixa;
    // The first step of the dense trailing block (each column from it on
    // holds every later step), for the structure of generation `geracao`;
    // and the dense road's work: the multipliers of a panel, the diagonals on
    // entry and reciprocal pivots by column of the block, its fixed columns.
    // `porBlocos`: that step when the last factorisation took the block by
    // blocks, else 0 (its part of the inverse then goes by blocks too).
    int blocoDenso = 0, porBlocos = 0;
    std::vector<double> multiplicadoresDensos, colunasDensas;
    std::vector<char> fixaDensa;
};
extern Numerico numerico;

// The lists while LISTASADIADAS holds (see "the lists of the factor, when
// wanted" in FatoracaoReuso.cpp).
struct Adiamento {
    bool pendente = false;  // the last FATORA left its factor out of the Y-side lists
    bool yComoA = false;    // the Y side's cells are the A side's, as the last copy left them
    bool lidasComoA = false;   // the values of `numerico.a` were read from such lists ...
    long estruturaLida = -1;   // ... of this A-side structure
};
extern Adiamento adiamento;

// The inverse on the factor's pattern (inversaSeletiva): off-diagonal
// elements by entry in pivot order, diagonal by step; the sums of the
// column being computed. (The factor's values in pivot order are
// numerico.v.)
struct InversaPadrao {
    std::vector<double> zFora, zDiag, soma;
    // Where the elements each entry needs are (posicoesDaInversa), for the
    // structure of generation `geracao`: `completa` when every one is on the
    // pattern; `exatas` when the positions are listed one by one
    // (`posicao`, from `inicio` of each entry), else `inicio` is where each
    // entry's walk starts.
    long geracao = -1;
    bool completa = false, exatas = false;
    std::vector<int> inicio, posicao;
    // The columns from the last step back in pieces (posicoesDaInversa): a
    // run of columns of one count, a block of nested columns taken whole
    // (blocoDenso), formed in a dense square of the block's steps and rows,
    // or one column most of whose rows are in the last block (colunaMista).
    enum class Pedaco : char { Trecho, Bloco, Mista };
    struct Parte {
        Estrutura::Trecho t;
        Pedaco tipo;
    };
    std::vector<Parte> partes;
    // The last block (the one that ends at the last step) from step
    // `ultimoBloco` on, 0 for none; its square is kept in `quadro` while the
    // columns before it are formed. `bloco` is the square of the others;
    // `faixa`, `somas` and `indices` the work of a column colunaMista
    // forms; by step, where the cells it reads start (`inicioMista`, -1 for
    // none, see celulasDaMista), for the structure of generation `geracao`.
    int ultimoBloco = 0;
    std::vector<double> quadro, bloco, faixa, somas;
    std::vector<int> indices, celulasMista;
    std::vector<long> inicioMista;
    // When the last block is the factor's dense trailing block and went by
    // blocks, the pieces are `partesDensas` (for the structure of generation
    // `geracaoDensas`): the columns of the groups of the block
    // (gruposDoBloco) go by colunaMista, whose terms of their rows in the
    // block are the group's product (`y`, every group's, as yIni says).
    // `zGrupo`, `vGrupo` are the work tables of a group's product, which the
    // factorisation's groups use too.
    std::vector<Parte> partesDensas;
    long geracaoDensas = -1;
    std::vector<double> zGrupo, vGrupo, y;
};
extern InversaPadrao inversaPadrao;

// One column of the inverse from a unit vector (elementosColunaInversa):
// the steps reached from the unit vector, the steps of the chains wanted,
// their values by step, and which steps are in the union.
struct ColunaInversa {
    std::vector<int> caminho, uniao;
    std::vector<double> zCaminho;
    std::vector<char> naUniao;
};
extern ColunaInversa colunaInversa;

// ---- caches of the last call (the reuse checks: FatoracaoReuso.cpp) ------------

// What the copy of the A side onto the Y side may skip. After a reset the
// A side's free list runs through the cells in order and builders take
// cells from its head, so the cells in use are those before ALIVRE (a pool
// grown while that list was empty keeps this). While the A side keeps its
// free-list head and nothing resets or grows the store, the Y side differs
// from it only in those cells and in Y cells taken from its free list since
// the last copy: the copy writes those and leaves the rest of the pool,
// which already agrees. The allocation, zerarLadoA, a growth of the pool and
// reset() make the next copy whole.
// The same holds for the tables by equation (heads, counts, order,
// diagonals), whose capacity is many times the equations of a run: the
// Y side's are written by the ratios, the factorisation and the insertions
// at the equations of the system held, and the A side's by a builder after
// its reset, which makes the next copy whole. So between whole copies the
// two sides can differ only at equations 1..NEQUACOES, NEQUACOES taken at
// this copy or at the last one (a system that shrank without a reset leaves
// its factor up to the last copy's order), and the copy writes those.
struct EstadoCopia {
    bool total = true;      // the next copy must cover the whole pool
    bool aEmOrdem = false;  // the A side's cells in use are those before ALIVRE
    int aLivre = -1;        // ALIVRE at the last copy
    long ySujoAte = 0;      // highest Y cell taken from the free list since then
    int equacoes = 0;       // NEQUACOES at the last copy
};
extern EstadoCopia copia;

// The cells whose row, value and link may be other than 0, on each side:
// every cell above the mark has row 0, value 0 and link 0, as fresh pages
// have them. A pool of 100 cells per equation is mostly never used, so the
// reset of the A side clears only the cells below its mark, and a copy of
// the whole pool copies only below the higher mark (above it both sides
// hold 0). Each cell taken from a free list raises its side's mark; the
// allocation and reset() set both to 0; a growth of the pool, which links
// its new cells, raises both to the new size. Cells reach a list only by
// being taken, so no cell above a mark is ever written otherwise.
struct CelulasSujas {
    long a = 0, y = 0;
};
extern CelulasSujas sujas;

// The cells of each side never taken since its free list was made (the A
// side's reset, the copy for the Y side): cells inicio..fim, free and in
// order, at the end of the free list. Their links are not written (they are
// 0, see CelulasSujas): the cell after such a cell is the next one, and the
// last one ends the list, as links written whole would say. So a reset or a
// copy touches only the cells in use, not the whole pool; the free list
// holds the same cells in the same order. Empty (inicio > fim) after the
// allocation and reset().
struct Virgens {
    int inicio = 1, fim = 0;
    bool contem(int c) const { return c >= inicio && c <= fim; }
};
struct VirgensDosLados {
    Virgens a, y;
};
extern VirgensDosLados virgens;

// The structure of the A side (estruturaLadoA) and the one the Y side's
// lists were copied from (copiaDaEstruturaA, -1 when none stands).
struct Estruturas {
    long ladoA = 0;
    long copiaY = -1;
};
extern Estruturas estruturas;

// What the last order was computed from (guardarOrdem); forgotten when a
// call orders anew, and by reset().
struct OrdemAnterior {
    bool valida = false;
    std::vector<int> colIni, colFila, seqEntrada;  // the structure and YSEQP on entry
    // Equations by class (see guardarOrdem), then increasing magnitude,
    // then number; how porModulo[i] compares with porModulo[i + 1]:
    // MENOR, IGUAL, or OUTRACLASSE (no comparison between them counts).
    std::vector<int> porModulo;
    std::vector<char> igualSeguinte;
    // Runs of porModulo whose neighbours are IGUAL: where each starts, then
    // the size; whether it starts a class (else the run before is MENOR).
    std::vector<int> corridas;
    std::vector<char> corridaNovaClasse;
    double menorModulo = 0;  // the smallest magnitude, after magnitudesComoAntes
};
extern OrdemAnterior ordemAnterior;

// The Y-side lists as the last lerComoAntes found them (see
// listasComoAntes); forgotten when a call cannot take them, and by reset().
struct ListasAnteriores {
    bool valida = false;
    int ultimaCelula = 0;               // the highest cell in a list
    std::vector<int> pcol, fila, prox;  // YPCOL(1..n), YFILA and YPROX(1..ultimaCelula)
    std::vector<int> destino;           // by cell 1..ultimaCelula: its value's entry of a (spare slot if none)
};
extern ListasAnteriores listasAnteriores;

// The runs of the structure (FatoracaoSolucao.cpp), which the solve and the
// inverse on the pattern take each with code made for its count.
const std::vector<Estrutura::Trecho>& trechosDaEstrutura();

// The root of equation e's class (see guardarOrdem), which the order joins
// and guardarOrdem reads; halves the path as it goes.
inline int raizClasse(int e) {
    while (ordenacao.classe[e] != e) {
        ordenacao.classe[e] = ordenacao.classe[ordenacao.classe[e]];
        e = ordenacao.classe[e];
    }
    return e;
}


// ---- the columns before the dense trailing block that reach it --------------
// A column J before the block (steps S..n, FatoracaoNumerica.cpp) brings to
// it one term for each pair of its rows there, and its part of the inverse
// on the pattern takes, for those rows, the block's elements: at 50,000
// pedigree members 37 M terms an iteration against the block's own 57 M.
// One by one they go at the speed of an indexed walk; in groups they go as
// products of the BLAS. Where those rows are is a property of the
// structure: a column's rows in the block are among those of the first
// later step of its column (its parent), so along the chain of parents
// before the block the sets of rows only grow. A column with at least
// GRUPOMINIMO rows in the block joins its parent's group while it holds at
// least half the group's rows there (the group's rows are those of its
// first, highest column); otherwise it starts a group of its own. A group
// whose product over all of the block's places (its values 0 at the places
// it lacks) costs less than its product at its own rows and their scatter
// into the block goes into the group of every place, one product with no
// scatter at all; a lone column not so taken goes by its walk. The
// factorisation's gathering (FatoracaoNumerica.cpp) and the inverse's
// (FatoracaoInversa.cpp) take the same groups.
struct GruposDoBloco {
    long geracao = -1;  // the structure they were found for, and its block's first step
    int S = 0;
    // Group k: its columns colIni[k] .. colIni[k+1]-1 of `colunas`, its rows in
    // the block (places 0..nb-1, increasing) linhaIni[k] .. linhaIni[k+1]-1 of
    // `linhas`, none listed for the group of every place (`completo`, -1 for
    // none, whose rows are the places themselves). For column c of
    // `colunas`: its first entry in the block (primeira[c]) and, from
    // lugarIni[c], the place among its group's rows of each of its rows in
    // the block. yIni[k]: where the group's values start in a table of
    // every group's, nu x nc each by columns (yIni[groups] the table's size).
    std::vector<int> colIni, colunas, primeira, linhaIni, linhas, lugarIni, lugar;
    std::vector<long> yIni;
    int completo = -1;
    // The columns in no group that have rows in the block, in pivot order,
    // and the first entry of each there.
    std::vector<int> soltas, primeiraSolta;
    // By step 1..S-1: the group of its column (-1 for none), the column's
    // place in `colunas`, and its first entry in the block.
    std::vector<int> grupo, naLista, primeiraNoBloco;
    int grupos() const { return static_cast<int>(colIni.size()) - 1; }
    int linhasDoGrupo(int k, int nb) const { return k == completo ? nb : linhaIni[k + 1] - linhaIni[k]; }
};
extern GruposDoBloco gruposBloco;
// The groups of the block from step S on of the system of order n, found
// once per structure (FatoracaoNumerica.cpp).
const GruposDoBloco& gruposDoBloco(int n, int S);

}  // namespace FATORACAO::interno
