// The factorisation of the equation store (the store itself is described in
// Fatoracao.h), its solution and determinant, the elements of its inverse,
// and the dense inverse.
//
// FATORA is a short driver over five phases, each a function of its own,
// in this order below:
//  1. lerColunas: the Y-side lists are read into compact columns (rows in
//     increasing order; two cells of one row are summed, as the coefficient
//     they stand for), with the diagonals and their magnitudes, and the
//     structure is checked for symmetry;
//  2. ordenar: the minimum-degree order, eliminating each pivot from the
//     elimination graph as the pivot is chosen. The choice is the fewest
//     neighbours, then the larger diagonal magnitude on entry, then the
//     earlier position in YSEQP, where each choice swaps the chosen equation
//     with the one at the current step. A heap keyed on exactly that triple
//     replaces a scan of all remaining equations at every step. The graph
//     keeps each pivot's clique as one element (a quotient graph), so the
//     fill is never written coupling by coupling, and every count is exact;
//     there an equation coupled on entry with very many others (GRAUPOLO:
//     a fixed level met by every plot of its location) keeps its
//     neighbours explicitly, which took model 75's order from growing as
//     the square of its location's plots to growing as its fill (bench row
//     RazaoCrescimento/75: a factorisation ordered anew 0.36 s -> 0.06 s at
//     12,000 records, 1.48 s -> 0.25 s at 24,000; README "Performance");
//     on the graph kept coupling by coupling a pair with such an equation
//     is tested in its set (RazaoCrescimento/79, 37, 100: ordered anew 19
//     -> 14 ms and 43 -> 34 ms for model 79's two trials);
//  3. estruturar: the columns of the factor, in pivot order and in equation
//     order, for every equation the earlier columns that reach it, and where
//     each input value goes among the factor's entries;
//  4. fatorarNumerico: column by column in pivot order, every coefficient
//     receiving the same terms in the same order, with the same expressions,
//     as an elimination that updates the remaining equations after each pivot:
//         d(k)   <- d(k)   - v(k) * (v(k) * g)          g = 1 / pivot
//         a(r,k) <- a(r,k) - v(r) * (v(k) * g)          k eliminated before r
//     where v(.) are the pivot column's values before it is scaled. Its
//     kernels state their arrays in the section of phase 4. One road, by
//     scatter (each column gathers its terms from the columns before it),
//     serves every system; where the factor is sparse a second road, by
//     destinations (each column, once done, pushes its terms to the
//     coefficients they go to), pays 12.5% of a whole model-1 run, with
//     straight code for short columns and leaves two at a time (12.2%
//     together, the pairs alone 5.2%): callgrind on bench row
//     AnaliseModelo01/500/10, README "Performance", and bench row
//     FatoracaoCaminhos;
//  5. gravarFator: the factor goes back into the Y-side lists and into the
//     compact arrays that RESOLV reads.
// Within a REML run the structure and the order on entry repeat from call to
// call, and usually the order too: phases 1 to 3, or 2 and 3, are then
// skipped, each time only when the result is the same to the last bit. The
// section "reuse of the last call" below says when, and which test proves it.
// While the REML driver's loop runs (LISTASADIADAS), phase 5 leaves the
// lists to the end of the loop, and phase 1, finding the lists it read last
// time untouched, reads only the diagonals: the section "the lists of the
// factor, when wanted" says how, and which test proves the bits the same.
//
// Then come the store's own operations (allocation, the A side's reset, the
// copy onto the Y side, cells), RESOLV and DETERM, the elements of the
// inverse (a column from a unit vector; the inverse on the factor's
// pattern) and the dense INVERSA.
#include "solucao/Fatoracao.h"
#include "solucao/AvisosFatoracao.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>
#include <new>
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
#include "runtime/Formato.h"
#include "runtime/Parada.h"
#include "runtime/Unidades.h"

namespace FATORACAO {
namespace {

constexpr const char* LOJACHEIA = "FATORA - DIMENSAO DA YN INSUFICIENTE";

// The store cannot get more memory: the message on the console, in the error
// file and on standard error, as every stop of the run.
[[noreturn]] void lojaCheia() {
    if (!rt::isConsole(CONSTANTES::UNIDADEERRO) && rt::unitIsOpen(CONSTANTES::UNIDADEERRO))
        rt::writeRecord(rt::CONSOLE_OUT, LOJACHEIA);
    rt::stop(LOJACHEIA, CONSTANTES::UNIDADEERRO);
}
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

// ---- pivot warnings -----------------------------------------------------
enum class Aviso { DiagonalNula, PivoGrande, PivoNulo };

// The three pivot warnings of the error file, each followed by two empty lines.
void escreverAviso(Aviso aviso, int passo, double valor) {
    const int u = CONSTANTES::UNIDADEERRO;
    switch (aviso) {
    case Aviso::DiagonalNula:
        rt::write(u, "(A,A,I5,A,E15.7)",
                  {AVISOSIMULACAO, "MATRIZ REFERENTE Ao No ", passo, std::string(AVISOPIVONULO) + " : ", valor});
        break;
    case Aviso::PivoGrande:
        rt::write(u, "(A,A,I5,A,E15.7,A,E15.7)",
                  {AVISOFATORACAO, "MATRIZ REFERENTE ao No ", passo, " RESULTOU MAIOR QUE ",
                   MUITOGRANDE, " : ", valor});
        break;
    case Aviso::PivoNulo:
        rt::write(u, "(A,A,I5,A,E15.7)",
                  {AVISOFATORACAO, "MATRIZ REFERENTE ao No ", passo, std::string(AVISOPIVONULO) + " ", valor});
        break;
    }
    rt::writeRecord(u, "");
    rt::writeRecord(u, "");
}

// Equation e is one of the fixed effects' listed in EQUACOESFIXAS.
bool equacaoFixa(int e) {
    for (const Intervalo& r : EQUACOESFIXAS)
        if (e >= r.primeira && e <= r.ultima) return true;
    return false;
}

// ---- the phases of FATORA, and what they can take from the last call --------
// Phases (work state below, in the order they fill it).
void lerColunas(int n);       // 1. the lists as compact columns
void ordenar(int n);          // 2. the minimum-degree order
void estruturar(int n);       // 3. the structure of the factor
void valoresDeEntrada();      //    the values read into the factor's entries
void fatorarNumerico(int n);  // 4. the numeric L D L'
void gravarFator(int n);      // 5. the factor into the Y-side lists
// Reuse of the last call (see that section).
bool valoresNaEstruturaAnterior(int n);  // the values already in the factor's entries; phases 1-3 stand
bool ordemAnteriorServe(int n);          // after phase 1: the order and structure stand; phases 2-3 stand
bool estruturaJaVerificada();            // within phase 1: this structure passed the symmetry check
void guardarOrdem(int n);                // after phase 3: what this order was computed from
void avisosDaOrdemRepetida(int n);       // the near-zero warnings phase 2 wrote for the order taken again
void esquecerCopiaDaEstruturaA();        // the Y lists no longer hold a copy of the A side (copiaDaEstruturaA)
// The lists while LISTASADIADAS holds (see that section).
bool valoresJaLidos(int n);              // the values read last are the lists' still; phases 1-3 stand
void lidasComoLadoA();                   // the values just read, and whether the lists were the A side's
void escreverListas(int n);              // the factor into the Y-side lists (part of phase 5)

}  // namespace

// ---- FATORA ------------------------------------------------------------------
void FATORA() {
    const int n = NEQUACOES;
    fatorValido = false;
    esquecerCopiaDaEstruturaA();  // the lists are about to hold the factor
    if (n <= 0) return;
    if (valoresJaLidos(n) || valoresNaEstruturaAnterior(n)) {
        avisosDaOrdemRepetida(n);
    } else {
        lerColunas(n);
        if (ordemAnteriorServe(n)) {
            avisosDaOrdemRepetida(n);
        } else {
            ordenar(n);  // writes the near-zero warnings as it chooses the pivots
            estruturar(n);
            guardarOrdem(n);
        }
        valoresDeEntrada();
    }
    lidasComoLadoA();
    fatorarNumerico(n);
    gravarFator(n);
    fatorValido = true;
}

namespace {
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
// are listed in Fatoracao.h; the caches of the last call are with the reuse
// checks, below the phases.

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
Entrada entrada;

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
Ordenacao ordenacao;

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
Estrutura estrutura;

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
};
Numerico numerico;

// The lists while LISTASADIADAS holds (see "the lists of the factor, when
// wanted" below).
struct Adiamento {
    bool pendente = false;  // the last FATORA left its factor out of the Y-side lists
    bool yComoA = false;    // the Y side's cells are the A side's, as the last copy left them
    bool lidasComoA = false;   // the values of `numerico.a` were read from such lists ...
    long estruturaLida = -1;   // ... of this A-side structure
};
Adiamento adiamento;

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
    // `faixa`, `somas` and `indices` the work of a column colunaMista forms.
    int ultimoBloco = 0;
    std::vector<double> quadro, bloco, faixa, somas;
    std::vector<int> indices;
};
InversaPadrao inversaPadrao;

// One column of the inverse from a unit vector (elementosColunaInversa):
// the steps reached from the unit vector, the steps of the chains wanted,
// their values by step, and which steps are in the union.
struct ColunaInversa {
    std::vector<int> caminho, uniao;
    std::vector<double> zCaminho;
    std::vector<char> naUniao;
};
ColunaInversa colunaInversa;

// ---- phase 1: the Y-side lists as compact columns ------------------------
// Diagonals and their magnitudes too; the structure is checked for symmetry.
[[gnu::noinline]] void lerColunas(int n) {
    entrada.colIni.assign(static_cast<std::size_t>(n) + 2, 0);
    entrada.colFila.clear();
    entrada.colValor.clear();
    entrada.diagonal.assign(static_cast<std::size_t>(n) + 1, 0.0);
    entrada.modulo.assign(static_cast<std::size_t>(n) + 1, 0.0);
    std::vector<std::pair<int, double>> fora;
    entrada.celulas.clear();
    for (int e = 1; e <= n; ++e) {
        entrada.diagonal[e] = YDIAGONAL(e);
        entrada.modulo[e] = magnitude(entrada.diagonal[e]);
        const std::size_t inicio = entrada.colFila.size();
        long passos = 0;
        bool ordenada = true;
        for (int c = YPCOL(e); c != 0; c = YPROX(c)) {
            if (c < 0 || c > MAXNAOZEROS || ++passos > MAXNAOZEROS) rt::stop(LISTAQUEBRADA, CONSTANTES::UNIDADEERRO);
            const int r = YFILA(c);
            if (r < 1 || r > n || r == e) rt::stop(LISTAQUEBRADA, CONSTANTES::UNIDADEERRO);
            if (entrada.colFila.size() > inicio && r < entrada.colFila.back()) ordenada = false;
            entrada.colFila.push_back(r);
            entrada.colValor.push_back(YFORA(c));
            entrada.celulas.push_back(c);
        }
        if (!ordenada) {  // rows out of order: restore the order, keeping equal rows as they came
            fora.clear();
            for (std::size_t q = inicio; q < entrada.colFila.size(); ++q)
                fora.emplace_back(entrada.colFila[q], entrada.colValor[q]);
            std::stable_sort(fora.begin(), fora.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            for (std::size_t q = inicio; q < entrada.colFila.size(); ++q) {
                entrada.colFila[q] = fora[q - inicio].first;
                entrada.colValor[q] = fora[q - inicio].second;
            }
        }
        // Two cells of one row stand for one coefficient: sum them in list order.
        std::size_t fim = inicio;
        for (std::size_t q = inicio; q < entrada.colFila.size(); ++q) {
            if (fim > inicio && entrada.colFila[fim - 1] == entrada.colFila[q]) {
                entrada.colValor[fim - 1] = entrada.colValor[fim - 1] + entrada.colValor[q];
            } else {
                entrada.colFila[fim] = entrada.colFila[q];
                entrada.colValor[fim] = entrada.colValor[q];
                ++fim;
            }
        }
        entrada.colFila.resize(fim);
        entrada.colValor.resize(fim);
        entrada.colIni[e + 1] = static_cast<int>(fim);
    }
    // Every coefficient must stand in both of its columns: the transposed
    // structure, built in increasing column order, must equal the structure.
    if (estruturaJaVerificada()) return;
    entrada.transpIni.assign(static_cast<std::size_t>(n) + 2, 0);
    for (int r : entrada.colFila) ++entrada.transpIni[r + 1];
    for (int e = 1; e <= n; ++e) {
        entrada.transpIni[e + 1] += entrada.transpIni[e];
        if (entrada.transpIni[e + 1] != entrada.colIni[e + 1]) rt::stop(LISTAQUEBRADA, CONSTANTES::UNIDADEERRO);
    }
    entrada.transp.resize(entrada.colFila.size());
    std::vector<int>& prox = entrada.transpProx;
    prox.assign(entrada.transpIni.begin(), entrada.transpIni.end());
    for (int e = 1; e <= n; ++e)
        for (int q = entrada.colIni[e]; q < entrada.colIni[e + 1]; ++q) entrada.transp[prox[entrada.colFila[q]]++] = e;
    if (entrada.transp != entrada.colFila) rt::stop(LISTAQUEBRADA, CONSTANTES::UNIDADEERRO);
}

// ---- phase 2: minimum-degree order --------------------------------------

// The choice as a scan over the remaining positions, for diagonals that are
// not numbers: an equal count with such a magnitude on either side replaces
// the best candidate, which no fixed ordering of keys can express.
int escolherPorVarredura(int J, int n) {
    int M = J;
    int MIN = ordenacao.grau[estrutura.seq[J]];
    double DIAGMI = entrada.modulo[estrutura.seq[J]];
    for (int I = J + 1; I <= n; ++I) {
        const int K = estrutura.seq[I];
        if (MIN < ordenacao.grau[K]) continue;
        const double DIAG = entrada.modulo[K];
        if (ordenacao.grau[K] != MIN || DIAGMI < DIAG || std::isnan(DIAGMI) || std::isnan(DIAG)) {
            M = I;
            MIN = ordenacao.grau[K];
            DIAGMI = DIAG;
        }
    }
    return M;
}

// Key c into slot i of the heap.
inline void assentar(std::size_t i, Chave c) {
    ordenacao.monte[i] = c;
    ordenacao.lugar[estrutura.seq[posicaoDe(c)]] = static_cast<int>(i);
}
void subirNoMonte(std::size_t i) {
    const Chave c = ordenacao.monte[i];
    while (i > 0) {
        const std::size_t pai = (i - 1) / 2;
        if (!(c < ordenacao.monte[pai])) break;
        assentar(i, ordenacao.monte[pai]);
        i = pai;
    }
    assentar(i, c);
}
void descerNoMonte(std::size_t i) {
    const std::vector<Chave>& m = ordenacao.monte;
    const Chave c = m[i];
    for (;;) {
        std::size_t f = 2 * i + 1;
        if (f >= m.size()) break;
        if (f + 1 < m.size() && m[f + 1] < m[f]) ++f;
        if (!(m[f] < c)) break;
        assentar(i, m[f]);
        i = f;
    }
    assentar(i, c);
}

// The heap with every equation's key, in the order of YSEQP.
void montarMonte(int n) {
    Ordenacao& o = ordenacao;
    o.monte.resize(static_cast<std::size_t>(n));
    o.lugar.assign(static_cast<std::size_t>(n) + 1, 0);
    for (int J = 1; J <= n; ++J) {
        const int e = estrutura.seq[J];
        assentar(static_cast<std::size_t>(J) - 1, chaveDe(o.grau[e], entrada.modulo[e], J));
    }
    for (std::size_t i = o.monte.size() / 2; i-- > 0;) descerNoMonte(i);
}

// Equation e's count or position has changed: its key moves.
void empilhar(int e) {
    const std::size_t i = static_cast<std::size_t>(ordenacao.lugar[e]);
    const Chave velha = ordenacao.monte[i];
    const Chave c = chaveDe(ordenacao.grau[e], entrada.modulo[e], estrutura.pos[e]);
    ordenacao.monte[i] = c;
    if (c < velha) subirNoMonte(i);
    else descerNoMonte(i);
}

// The position of the smallest key, taken off the heap.
int escolherPeloMonte() {
    std::vector<Chave>& m = ordenacao.monte;
    const int M = posicaoDe(m[0]);
    const Chave ultima = m.back();
    m.pop_back();
    if (!m.empty()) {
        m[0] = ultima;
        descerNoMonte(0);
    }
    return M;
}

// Joins equations a and b; true when they were not coupled yet, neither on
// entry (a search in the shorter of the two sorted columns) nor by an
// earlier elimination.
bool acoplar(int a, int b) {
    const int la = entrada.colIni[a + 1] - entrada.colIni[a], lb = entrada.colIni[b + 1] - entrada.colIni[b];
    const int c = la <= lb ? a : b, r = la <= lb ? b : a;
    const auto linhas = entrada.colFila.begin();
    if (std::binary_search(linhas + entrada.colIni[c], linhas + entrada.colIni[c + 1], r)) return false;
    return ordenacao.arestas.inserir(a, b);
}

// acoplar, where a pole (see GRAUPOLO) answers from its set of neighbours,
// which stays in the caches where the set of couplings does not: a fixed
// block is in most plots' cliques. A pair with a pole is never in that set.
bool acoplarComPolo(int a, int b) {
    Ordenacao& o = ordenacao;
    const int pa = o.polo[a], pb = o.polo[b];
    if (pa < 0 && pb < 0) return acoplar(a, b);
    char& ligado = pa >= 0 ? o.vizinhoDoPolo[static_cast<std::size_t>(pa)][b] : o.vizinhoDoPolo[static_cast<std::size_t>(pb)][a];
    if (ligado) return false;
    ligado = 1;
    if (pa >= 0 && pb >= 0) o.vizinhoDoPolo[static_cast<std::size_t>(pb)][a] = 1;
    return true;
}

// ---- the quotient graph ----
// Eliminating a pivot joins its remaining neighbours into one clique. Kept
// coupling by coupling, a clique of m equations costs m squared over two
// tests at every step, so a front that stays dense for m steps costs m
// cubed: far more than the m squared cells it leaves in the factor (the
// augmented blocks of a several-location trial, a pedigree). The clique is
// kept instead as one element (the list of its members), and a neighbour's
// count is formed from its couplings on entry not yet covered and the
// members of its elements, each counted once (an element's members outside
// the clique are counted, and where two elements may share some, their
// union is formed with stamps), so the count, and with it every choice, is
// the one the explicit graph gives: FatoracaoOrdem.ManyRandomGraphsFollow-
// TheRuleStepByStep in tests/test_fatoracao.cpp compares the order with the
// rule applied to a dense adjacency, step by step, on many graphs. A step
// costs about its clique plus the elements of the clique's members; an
// equation in very many small elements (a fixed level met by every plot of
// its location) still pays for all of them each time a clique holds it.

// The couplings on entry of k that the new clique covers (the pivot and its
// clique, stamped with carimbo) are dropped. A short run is read whole and
// closed up; in a long one (a block coupled on entry with hundreds of
// plots, which meets a clique of two or three at each of their steps) each
// member of the clique is searched for and its entry negated.
void cobrirAcoplamentos(int k, int p, const int* clique, int tamanho) {
    Ordenacao& o = ordenacao;
    int* ini = o.adj.data() + o.adjIni[k];
    int* fim = o.adj.data() + o.adjFim[k];
    if (o.adjVivos[k] == 0) return;
    if (fim - ini <= 8L * (tamanho + 1)) {
        int* w = ini;
        for (const int* r = ini; r < fim; ++r)
            if (*r > 0 && o.marca[*r] != o.carimbo) *w++ = *r;
        o.adjFim[k] = o.adjIni[k] + static_cast<int>(w - ini);
        o.adjVivos[k] = static_cast<int>(w - ini);
        return;
    }
    auto cobrir = [&](int j) {
        int* q = std::lower_bound(ini, fim, j, [](int a, int v) { return std::abs(a) < v; });
        if (q != fim && *q == j) {
            *q = -j;
            --o.adjVivos[k];
        }
    };
    cobrir(p);
    for (int t = 0; t < tamanho; ++t) cobrir(clique[t]);
}

// The members outside the pivot's clique of each element that a member of
// the clique has, counted from the clique's side: each member of the
// clique takes one from each of its elements. No element is walked.
// A pole's elements are not walked (it does not need them for its count):
// each element takes its poles in the clique off at once.
void contarForaDoClique(const int* clique, int tamanho) {
    Ordenacao& o = ordenacao;
    for (int t = 0; t < tamanho; ++t) {
        if (o.polo[clique[t]] >= 0) continue;
        for (int e : o.elementos[clique[t]]) {
            if (!o.elementoVivo[e]) continue;
            if (o.wCarimbo[e] != o.carimbo) {
                o.wCarimbo[e] = o.carimbo;
                o.wFora[e] = static_cast<int>(o.membros[e].size()) -
                             __builtin_popcountll(o.polosDoElemento[e] & o.polosNoClique);
            }
            --o.wFora[e];
        }
    }
}

// The members of element e outside the pivot's clique, listed once a step.
void listarForaDoClique(int e) {
    Ordenacao& o = ordenacao;
    if (o.foraCarimbo[e] == o.carimbo) return;
    o.foraCarimbo[e] = o.carimbo;
    o.foraIni[e] = static_cast<int>(o.foraMembros.size());
    for (int j : o.membros[e])
        if (o.marca[j] != o.carimbo) o.foraMembros.push_back(j);
    o.foraFim[e] = static_cast<int>(o.foraMembros.size());
}

// The count of k, a member of the clique of pivot p (tamanho members), once
// p is eliminated: the rest of the clique, k's couplings on entry left
// (never members of one of its elements), and the members outside the
// clique of k's other elements, each once: with one such element its count
// outside, with more the union of their lists. An element all of whose
// members are in the clique adds nothing from now on and is absorbed.
// Leaves p as k's last element and the absorbed ones out.
int contagemNoClique(int k, int p, int tamanho) {
    Ordenacao& o = ordenacao;
    std::vector<int>& meus = o.elementos[k];
    std::size_t w = 0;
    for (std::size_t i = 0; i < meus.size(); ++i) {
        const int e = meus[i];
        if (!o.elementoVivo[e]) continue;
        if (o.wFora[e] == 0) {
            o.elementoVivo[e] = 0;
            std::vector<int>().swap(o.membros[e]);
            continue;
        }
        meus[w++] = e;
    }
    meus.resize(w);
    int fora = 0;
    if (w == 1) {
        fora = o.wFora[meus[0]];
    } else if (w > 1) {
        ++o.carimbo2;
        for (int e : meus) {
            listarForaDoClique(e);
            for (int q = o.foraIni[e]; q < o.foraFim[e]; ++q) {
                const int j = o.foraMembros[static_cast<std::size_t>(q)];
                if (o.marca2[j] != o.carimbo2) {
                    o.marca2[j] = o.carimbo2;
                    ++fora;
                }
            }
        }
    }
    meus.push_back(p);
    return tamanho - 1 + o.adjVivos[k] + fora;
}

// The count of pole k, a member of the clique of pivot p, once p is
// eliminated: its neighbours lose p and gain the clique. p joins k's
// elements (walked only when k is eliminated; dead ones are passed over
// then, and one whose members are all poles may outlive its absorption,
// which changes no count: its members are in a later element of each).
int contagemDoPolo(int k, int p, const int* clique, int tamanho) {
    Ordenacao& o = ordenacao;
    std::vector<char>& vizinho = o.vizinhoDoPolo[static_cast<std::size_t>(o.polo[k])];
    int grau = o.grau[k] - 1;
    vizinho[p] = 0;
    for (int t = 0; t < tamanho; ++t) {
        const int j = clique[t];
        if (j != k && !vizinho[j]) {
            vizinho[j] = 1;
            ++grau;
        }
    }
    o.elementos[k].push_back(p);
    return grau;
}

// The poles: the equations with at least GRAUPOLO couplings on entry, the
// 64 with most (the earlier equation first among equal counts) when there
// are more. Their neighbours are their couplings on entry.
void escolherPolos(int n) {
    Ordenacao& o = ordenacao;
    const std::size_t n1 = static_cast<std::size_t>(n) + 1;
    auto acoplamentos = [](int e) { return entrada.colIni[e + 1] - entrada.colIni[e]; };
    std::vector<int> polos;
    for (int e = 1; e <= n; ++e)
        if (acoplamentos(e) >= GRAUPOLO) polos.push_back(e);
    if (polos.size() > 64) {
        std::stable_sort(polos.begin(), polos.end(), [&](int a, int b) { return acoplamentos(a) > acoplamentos(b); });
        polos.resize(64);
    }
    o.polo.assign(n1, -1);
    o.polosDoElemento.assign(n1, 0);
    o.polosNoClique = 0;
    if (o.vizinhoDoPolo.size() < polos.size()) o.vizinhoDoPolo.resize(polos.size());
    for (std::size_t h = 0; h < polos.size(); ++h) {
        const int e = polos[h];
        o.polo[e] = static_cast<int>(h);
        o.vizinhoDoPolo[h].assign(n1, 0);
        for (int q = entrada.colIni[e]; q < entrada.colIni[e + 1]; ++q) o.vizinhoDoPolo[h][entrada.colFila[q]] = 1;
    }
}

// The classes of guardarOrdem: every equation is joined to the class of the
// remaining equations that have its count at the end of a step, the only
// moments at which a choice is made.
int raizClasse(int e) {
    while (ordenacao.classe[e] != e) {
        ordenacao.classe[e] = ordenacao.classe[ordenacao.classe[e]];
        e = ordenacao.classe[e];
    }
    return e;
}
void entrarNaContagem(int e) {
    const int g = ordenacao.grau[e];
    if (ordenacao.naContagem[g]++ > 0) ordenacao.classe[raizClasse(e)] = raizClasse(ordenacao.membroContagem[g]);
    else ordenacao.membroContagem[g] = e;
}
void sairDaContagem(int e) { --ordenacao.naContagem[ordenacao.grau[e]]; }

// What both ways of keeping the graph start from: the order on entry, the
// counts on entry with their classes, the candidate heap. True when a
// diagonal is not a number (the choice is then made by scan).
bool iniciarOrdem(int n) {
    const std::size_t n1 = static_cast<std::size_t>(n) + 1;
    estrutura.seq.assign(n1, 0);
    estrutura.pos.assign(n1, 0);
    for (int J = 1; J <= n; ++J) {
        const int e = YSEQP(J);
        if (e < 1 || e > n || estrutura.pos[e] != 0) rt::stop(LISTAQUEBRADA, CONSTANTES::UNIDADEERRO);
        estrutura.seq[J] = e;
        estrutura.pos[e] = J;
    }
    Ordenacao& o = ordenacao;
    o.grau.assign(n1, 0);
    o.classe.resize(n1);
    o.naContagem.assign(n1, 0);
    o.membroContagem.assign(n1, 0);
    o.vivo.assign(n1, 1);
    bool semNumero = false;
    for (int e = 1; e <= n; ++e) {
        o.grau[e] = entrada.colIni[e + 1] - entrada.colIni[e];
        o.classe[e] = e;
        if (std::isnan(entrada.modulo[e])) semNumero = true;
    }
    for (int e = 1; e <= n; ++e) entrarNaContagem(e);
    o.monte.clear();
    if (!semNumero) montarMonte(n);
    estrutura.estIni.assign(static_cast<std::size_t>(n) + 2, 0);
    estrutura.estEq.clear();
    return semNumero;
}

// The pivot of step J (J < n): chosen, moved into position J (the equation
// there takes its place), its near-zero diagonal on entry warned when
// `avisar` (a restart does not warn twice).
int escolherPivo(int J, int n, bool semNumero, bool avisar) {
    const int M = semNumero ? escolherPorVarredura(J, n) : escolherPeloMonte();
    const int KP = estrutura.seq[M];
    const int deslocada = estrutura.seq[J];
    estrutura.seq[M] = deslocada;
    estrutura.pos[deslocada] = M;
    estrutura.seq[J] = KP;
    estrutura.pos[KP] = J;
    if (M != J && !semNumero) empilhar(deslocada);
    if (avisar && !(entrada.modulo[KP] >= QUASEZERO)) escreverAviso(Aviso::DiagonalNula, J, entrada.diagonal[KP]);
    return KP;
}

// The pivot's clique (estEq from `inicio`) has been listed and the pivot
// taken out: the clique's counts move, by `contar`, from their old classes
// to their new ones, and their keys move in the heap.
template <class Contar>
void recontar(std::size_t inicio, int KP, bool semNumero, Contar contar) {
    const std::size_t fim = estrutura.estEq.size();
    sairDaContagem(KP);
    for (std::size_t a = inicio; a < fim; ++a) sairDaContagem(estrutura.estEq[a]);
    contar();
    for (std::size_t a = inicio; a < fim; ++a) entrarNaContagem(estrutura.estEq[a]);
    if (!semNumero)
        for (std::size_t a = inicio; a < fim; ++a) empilhar(estrutura.estEq[a]);
}

// Step J's column opens where the structure written so far ends (`inicio`);
// false at the last step, whose equation has no neighbour left and is only
// retired. Both graphs of the order walk their steps so.
bool abrirColuna(int J, int n, std::size_t& inicio) {
    inicio = estrutura.estEq.size();
    estrutura.estIni[J] = static_cast<int>(inicio);
    if (J < n) return true;
    ordenacao.vivo[estrutura.seq[J]] = 0;
    return false;
}

// The order with the graph kept coupling by coupling: each step tests every
// pair of its clique. Cheap while the cliques are small (plots, then
// families against a few blocks); a front that stays dense makes the tests
// the cube of its size. 0 when the order is complete; the step at which it
// stopped (its pivot chosen and warned) once the tests pass `limite` plus
// LIMITEACOPLANDO for each cell of the factor so far.
int ordenarAcoplando(int n, long limite) {
    Ordenacao& o = ordenacao;
    const bool semNumero = iniciarOrdem(n);
    if (o.vizinhos.size() < static_cast<std::size_t>(n) + 1) o.vizinhos.resize(static_cast<std::size_t>(n) + 1);
    for (int e = 1; e <= n; ++e)
        o.vizinhos[e].assign(entrada.colFila.begin() + entrada.colIni[e], entrada.colFila.begin() + entrada.colIni[e + 1]);
    o.arestas.limpar(static_cast<std::size_t>(n));
    escolherPolos(n);
    long testes = 0;
    for (int J = 1; J <= n; ++J) {
        std::size_t inicio = 0;
        if (!abrirColuna(J, n, inicio)) break;
        const int KP = escolherPivo(J, n, semNumero, true);
        for (int k : o.vizinhos[KP])
            if (o.vivo[k]) estrutura.estEq.push_back(k);
        o.vivo[KP] = 0;
        std::vector<int>().swap(o.vizinhos[KP]);
        const std::size_t fim = estrutura.estEq.size();
        testes += static_cast<long>((fim - inicio) * (fim - inicio) / 2);
        if (testes > limite + LIMITEACOPLANDO * static_cast<long>(fim)) return J;
        recontar(inicio, KP, semNumero, [&] {
            for (std::size_t a = inicio; a < fim; ++a) --o.grau[estrutura.estEq[a]];
            for (std::size_t a = inicio; a < fim; ++a) {
                const int ka = estrutura.estEq[a];
                for (std::size_t b = a + 1; b < fim; ++b) {
                    const int kb = estrutura.estEq[b];
                    if (acoplarComPolo(ka, kb)) {
                        o.vizinhos[ka].push_back(kb);
                        o.vizinhos[kb].push_back(ka);
                        ++o.grau[ka];
                        ++o.grau[kb];
                    }
                }
            }
        });
    }
    estrutura.estIni[n + 1] = static_cast<int>(estrutura.estEq.size());
    return 0;
}

// The order on the quotient graph: each step costs about its clique and the
// elements of the clique's members. The steps up to `avisados` had their
// near-zero warnings written by a first attempt.
void ordenarPorElementos(int n, int avisados) {
    const std::size_t n1 = static_cast<std::size_t>(n) + 1;
    const bool semNumero = iniciarOrdem(n);
    Ordenacao& o = ordenacao;
    o.adj.assign(entrada.colFila.begin(), entrada.colFila.end());
    o.adjIni.assign(entrada.colIni.begin(), entrada.colIni.begin() + static_cast<long>(n1));
    o.adjFim.assign(entrada.colIni.begin() + 1, entrada.colIni.begin() + static_cast<long>(n1) + 1);
    o.adjVivos.assign(n1, 0);
    if (o.elementos.size() < n1) o.elementos.resize(n1);
    if (o.membros.size() < n1) o.membros.resize(n1);
    o.elementoVivo.assign(n1, 0);
    o.marca.assign(n1, 0);
    o.marca2.assign(n1, 0);
    o.wFora.assign(n1, 0);
    o.wCarimbo.assign(n1, 0);
    o.foraIni.assign(n1, 0);
    o.foraFim.assign(n1, 0);
    o.foraCarimbo.assign(n1, 0);
    o.carimbo = o.carimbo2 = 0;
    for (int e = 1; e <= n; ++e) {
        o.adjVivos[e] = o.grau[e];
        o.elementos[e].clear();
        o.membros[e].clear();
    }
    escolherPolos(n);
    for (int J = 1; J <= n; ++J) {
        std::size_t inicio = 0;
        if (!abrirColuna(J, n, inicio)) break;
        const int KP = escolherPivo(J, n, semNumero, J > avisados);
        // Its remaining neighbours (its couplings on entry left and the
        // members of its elements, which it absorbs) become its column of
        // the factor and its clique.
        ++o.carimbo;
        o.marca[KP] = o.carimbo;
        for (int q = o.adjIni[KP]; q < o.adjFim[KP]; ++q) {
            const int k = o.adj[q];
            if (k > 0 && o.marca[k] != o.carimbo) {
                o.marca[k] = o.carimbo;
                estrutura.estEq.push_back(k);
            }
        }
        for (int e : o.elementos[KP]) {
            if (!o.elementoVivo[e]) continue;
            for (int k : o.membros[e])
                if (o.marca[k] != o.carimbo) {
                    o.marca[k] = o.carimbo;
                    estrutura.estEq.push_back(k);
                }
            o.elementoVivo[e] = 0;
            std::vector<int>().swap(o.membros[e]);
        }
        std::vector<int>().swap(o.elementos[KP]);
        o.vivo[KP] = 0;
        const int tamanho = static_cast<int>(estrutura.estEq.size() - inicio);
        const int* clique = estrutura.estEq.data() + inicio;
        o.polosNoClique = 0;
        for (int t = 0; t < tamanho; ++t)
            if (o.polo[clique[t]] >= 0) o.polosNoClique |= std::uint64_t{1} << o.polo[clique[t]];
        recontar(inicio, KP, semNumero, [&] {
            if (tamanho > 0) {
                o.membros[KP].assign(clique, clique + tamanho);
                o.elementoVivo[KP] = 1;
                o.polosDoElemento[KP] = o.polosNoClique;
            }
            o.foraMembros.clear();
            contarForaDoClique(clique, tamanho);
            for (int t = 0; t < tamanho; ++t) {
                const int k = clique[t];
                cobrirAcoplamentos(k, KP, clique, tamanho);
                o.grau[k] = o.polo[k] >= 0 ? contagemDoPolo(k, KP, clique, tamanho) : contagemNoClique(k, KP, tamanho);
            }
        });
    }
    estrutura.estIni[n + 1] = static_cast<int>(estrutura.estEq.size());
}

// The minimum-degree order. Both ways of keeping the graph give the same
// counts and so the same order; the pairs of the coupling-by-coupling way
// are tried first, up to LIMITEACOPLANDO tests per equation and per cell of
// the factor, and past that the order starts again on the quotient graph (the
// near-zero warnings of the steps already taken are not written twice).
// The trials of fixed blocks met by every plot stay on the first way, where
// each plot's step is a few tests; the dense fronts of the pedigrees and of
// the augmented blocks at several locations go to the second.
[[gnu::noinline]] void ordenar(int n) {
    const int parou = ordenarAcoplando(n, LIMITEACOPLANDO * n);
    if (parou != 0) ordenarPorElementos(n, parou);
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

// ---- phase 4: numeric factorisation -------------------------------------
// L D L' of the matrix on entry, column by column in pivot order; every
// coefficient receives the terms of the earlier columns in pivot order, with
// the expressions of the head of the file:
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
// leaves of 2 entries) retires 1.36 G instructions with it and 1.55 G with
// every column by scatter (callgrind), and bench row FatoracaoCaminhos
// (bench/bench_fatoracao.cpp) times the two on one system. On that road,
// columns of up to COLUNACURTA entries are done by code of their own length
// (colunaCurta), the rest by colunaLonga: every column by colunaLonga, the
// run retires 1.55 G. Leaves of such a length go two at a time, one in each
// lane of a vector (parDeFolhas): without it the run retired 81 M more
// instructions, 5.2%. A build without vector code (TAVORAM_VETORIAL off)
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
        if (!nu.trechos.empty() && nu.trechos.back().comprimento == comprimento && nu.trechos.back().folhas == folha)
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

// The road by destinations over every column, run by run of columns with
// the same count of entries (trechos). The columns that receive terms start
// as they came in (u from a0, dd from diagonal); a leaf is read from there.
[[gnu::noinline]] void fatorarPorDestinos(const char* __restrict fixas) {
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
    for (const Trecho& r : numerico.trechos) {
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
// column K, every row an earlier column updates.
[[gnu::always_inline]] inline void reunirTermos(int inicio, int fim, int b0, int b1,
                                                const Atualizacao* __restrict atualiza,
                                                const int* __restrict linha, const double* __restrict a0,
                                                const double* __restrict u, const double* __restrict m,
                                                double* __restrict w) {
    for (int q = inicio; q < fim; ++q) w[linha[q]] = a0[q];
    for (int b = b0; b < b1; ++b) {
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
// reciprocal pivot: u[q] <- x(q), m[q] <- x(q) DG, and concluirEntrada.
template <class Valor>
[[gnu::always_inline]] inline void concluirColuna(int inicio, int fim, double DG, Valor&& x,
                                                  const Saida* __restrict saida, double* __restrict u,
                                                  double* __restrict m, double* __restrict v,
                                                  double* __restrict fv, double* __restrict dd) {
    for (int q = inicio; q < fim; ++q) {
        const double vr = x(q);
        u[q] = vr;
        const double CFG = vr * DG;  // x(r) g
        m[q] = CFG;
        concluirEntrada(q, vr, CFG, saida, v, fv, dd);
    }
}

// The road by scatter over every column. Its extra arrays: w, the work
// column by step (1..n); m[q], the multiplier x(q) g(K) of entry q (nz);
// atualiza[atIni[K] .. atIni[K+1]-1], the updates column K receives beyond
// its diagonal (the diagonal's terms go to dd as each column is done). dd
// starts as diagonal (fatorarNumerico).
[[gnu::noinline]] void fatorarPorEspalhamento(int n, const char* __restrict fixas) {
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
    for (int K = 1; K <= n; ++K) {
        const int eq = seq[K];
        const int inicio = ini[K], fim = ini[K + 1];
        const int b0 = atIni[K], b1 = atIni[K + 1];
        if (b0 == b1) {  // no earlier column updates it beyond its diagonal: as it came in
            const double DG = pivo(K, eq, dd[eq], fim > inicio, fixas, diagonal, g, ydiag);
            concluirColuna(inicio, fim, DG, [a0](int q) { return a0[q]; }, saida, u, m, v, fv, dd);
        } else {
            reunirTermos(inicio, fim, b0, b1, atualiza, linha, a0, u, m, w);
            const double DG = pivo(K, eq, dd[eq], fim > inicio, fixas, diagonal, g, ydiag);
            concluirColuna(inicio, fim, DG, [w, linha](int q) { return w[linha[q]]; }, saida, u, m, v, fv, dd);
        }
    }
}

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
    if (numerico.porDestinos) {
        fatorarPorDestinos(fixas);
    } else {
        tamanhoMinimo(numerico.m, nz);
        tamanhoMinimo(numerico.w, static_cast<std::size_t>(n) + 2);
        std::copy(entrada.diagonal.begin(), entrada.diagonal.begin() + n + 1, numerico.d.begin());
        fatorarPorEspalhamento(n, fixas);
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
EstadoCopia copia;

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
CelulasSujas sujas;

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
VirgensDosLados virgens;

// The structure of the A side (estruturaLadoA) and the one the Y side's
// lists were copied from (copiaDaEstruturaA, -1 when none stands).
struct Estruturas {
    long ladoA = 0;
    long copiaY = -1;
};
Estruturas estruturas;

void esquecerCopiaDaEstruturaA() { estruturas.copiaY = -1; }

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
OrdemAnterior ordemAnterior;

// The Y-side lists as the last lerComoAntes found them (see
// listasComoAntes); forgotten when a call cannot take them, and by reset().
struct ListasAnteriores {
    bool valida = false;
    int ultimaCelula = 0;               // the highest cell in a list
    std::vector<int> pcol, fila, prox;  // YPCOL(1..n), YFILA and YPROX(1..ultimaCelula)
    std::vector<int> destino;           // by cell 1..ultimaCelula: its value's entry of a (spare slot if none)
};
ListasAnteriores listasAnteriores;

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

// ---- one side of the store, for the helpers shared by A and Y ------------
struct Lado {
    int& livre;
    rt::Vetor<int>& pcol;
    rt::Vetor<int>& noel;
    rt::Vetor<int>& fila;
    rt::Vetor<int>& prox;
    rt::Vetor<double>& fora;
    Virgens& virgens;
};

Lado ladoA() { return {ALIVRE, APCOL, ANOEL, AFILA, APROX, AFORA, virgens.a}; }
Lado ladoY() { return {YLIVRE, YPCOL, YNOEL, YFILA, YPROX, YFORA, virgens.y}; }

// The free cell after free cell c on side l, 0 at the end of the list.
int seguinteLivre(const Lado& l, int c) {
    if (l.virgens.contem(c)) return c < l.virgens.fim ? c + 1 : 0;
    return l.prox(c);
}

int tomarCelula(Lado l) {
    if (l.livre == 0) aumentarCelulas(static_cast<long>(MAXNAOZEROS) + 1);
    const int pos = l.livre;
    l.livre = seguinteLivre(l, pos);
    // A cell never taken leaves the cells never taken: it is always their
    // first, since the list reaches them only through its end.
    if (l.virgens.contem(pos)) l.virgens.inicio = pos + 1;
    if (&l.livre == &YLIVRE) {
        copia.ySujoAte = std::max<long>(copia.ySujoAte, pos);
        sujas.y = std::max<long>(sujas.y, pos);
        adiamento.yComoA = false;
    } else {
        sujas.a = std::max<long>(sujas.a, pos);
        ++estruturas.ladoA;
    }
    return pos;
}

int inserirCelula(Lado l, double valor, int coluna, int fila) {
    if (valor == 0.0) return 0;  // +0 and -0 make no cell
    const int pos = tomarCelula(l);
    l.noel(coluna) += 1;
    l.fila(pos) = fila;
    l.fora(pos) = valor;
    int ultimo = 0;  // last cell of lower or equal row
    int c = l.pcol(coluna);
    while (c != 0 && l.fila(c) <= fila) {
        ultimo = c;
        c = l.prox(c);
    }
    l.prox(pos) = c;
    if (ultimo == 0)
        l.pcol(coluna) = pos;
    else
        l.prox(ultimo) = pos;
    return pos;
}

}  // namespace

// ---- the store ------------------------------------------------------------

void FATORACAOALOCAR() {
    const long ne = std::max(MAXEQUACOES, 0);
    const long nc = std::max(MAXNAOZEROS, 0);
    try {
        APCOL.allocate(ne);
        ANOEL.allocate(ne);
        ASEQP.allocate(ne);
        AFILA.allocate(nc);
        APROX.allocate(nc);
        ADIAGONAL.allocate(ne);
        AFORA.allocate(nc);
        YPCOL.allocate(ne);
        YNOEL.allocate(ne);
        YSEQP.allocate(ne);
        YFILA.allocate(nc);
        YPROX.allocate(nc);
        YDIAGONAL.allocate(ne);
        YFORA.allocate(nc);
        YSOLUCAO.allocate(ne);
    } catch (const std::bad_alloc&) {
        lojaCheia();
    }
    // A run uses a few percent of the pools (100 cells per equation), from
    // their start: on small pages only the cells used are ever cleared.
    for (rt::Vetor<int>* t : {&AFILA, &APROX, &YFILA, &YPROX})
        rt::semPaginasGrandes(t->data(), static_cast<std::size_t>(t->size()) * sizeof(int));
    for (rt::Vetor<double>* t : {&AFORA, &YFORA})
        rt::semPaginasGrandes(t->data(), static_cast<std::size_t>(t->size()) * sizeof(double));
    ALIVRE = 0;
    YLIVRE = 0;
    fatorValido = false;
    copia = EstadoCopia{};
    sujas = CelulasSujas{};
    virgens = VirgensDosLados{};
    ++estruturas.ladoA;
    estruturas.copiaY = -1;
    adiamento = Adiamento{};
}

void aumentarCelulas(long minimo) {
    const long atual = MAXNAOZEROS;
    if (minimo <= atual) return;
    if (minimo > INT_MAX) lojaCheia();
    long novo = std::max({minimo, atual + atual / 2, 1024L});
    novo = std::min<long>(novo, INT_MAX);
    try {
        crescer(AFILA, novo);
        crescer(APROX, novo);
        crescer(AFORA, novo);
        crescer(YFILA, novo);
        crescer(YPROX, novo);
        crescer(YFORA, novo);
    } catch (const std::bad_alloc&) {
        lojaCheia();
    }
    // The new cells, in order, go in front of each side's free list, their
    // links written (the cells never taken stay where they were, at the end).
    for (long k = atual + 1; k < novo; ++k) {
        APROX(k) = static_cast<int>(k + 1);
        YPROX(k) = static_cast<int>(k + 1);
    }
    sujas.a = sujas.y = novo;
    if (ALIVRE != 0) copia.aEmOrdem = false;
    APROX(novo) = ALIVRE;
    ALIVRE = static_cast<int>(atual + 1);
    YPROX(novo) = YLIVRE;
    YLIVRE = static_cast<int>(atual + 1);
    MAXNAOZEROS = static_cast<int>(novo);
    copia.total = true;
    ++estruturas.ladoA;
    estruturas.copiaY = -1;  // the free lists were relinked
    adiamento.yComoA = false;
}

void zerarLadoA() {
    fatorValido = false;
    copia.total = true;
    ++estruturas.ladoA;
    copia.aEmOrdem = true;
    APCOL.fill(0);
    ANOEL.fill(0);
    ASEQP.fill(0);
    ADIAGONAL.fill(0.0);
    const long sujasA = std::min<long>(sujas.a, MAXNAOZEROS);  // above it rows, values and links are 0 already
    std::fill(AFILA.data(), AFILA.data() + sujasA, 0);
    std::fill(AFORA.data(), AFORA.data() + sujasA, 0.0);
    std::fill(APROX.data(), APROX.data() + sujasA, 0);
    sujas.a = 0;
    // Every cell free, in order, none taken since.
    virgens.a = {1, MAXNAOZEROS};
    ALIVRE = MAXNAOZEROS >= 1 ? 1 : 0;
}

void copiarLadoAparaY() {
    adiamento.pendente = false;  // what the factor would have written is overwritten
    YLIVRE = ALIVRE;
    const long ate = celulasQuePodemDiferir();
    // The lists, heads and counts with their cells, may be the A side's already.
    const bool listasComoA = LISTASADIADAS && adiamento.yComoA && ate >= 0;
    const long equacoes = std::min<long>(std::max(NEQUACOES, copia.equacoes), APCOL.size());
    if (ate < 0 || equacoes < 0 || YPCOL.size() != APCOL.size()) {
        YPCOL.raw() = APCOL.raw();
        YNOEL.raw() = ANOEL.raw();
        YSEQP.raw() = ASEQP.raw();
        YDIAGONAL.raw() = ADIAGONAL.raw();
    } else {  // beyond `equacoes` the Y side is the A side
        if (!listasComoA) {
            std::copy(APCOL.data(), APCOL.data() + equacoes, YPCOL.data());
            std::copy(ANOEL.data(), ANOEL.data() + equacoes, YNOEL.data());
        }
        std::copy(ASEQP.data(), ASEQP.data() + equacoes, YSEQP.data());
        std::copy(ADIAGONAL.data(), ADIAGONAL.data() + equacoes, YDIAGONAL.data());
    }
    if (listasComoA) {
        // The cells are the A side's already (the lists of the factor were
        // left out, nothing was written into them since the last copy, and
        // the A side kept its free-list head).
    } else if (ate < 0) {
        if (YFILA.size() != AFILA.size()) {
            YFILA.raw() = AFILA.raw();
            YPROX.raw() = APROX.raw();
            YFORA.raw() = AFORA.raw();
        } else {  // above both marks rows, values and links are 0 on both sides
            const long sujasAmbos = std::min<long>(std::max(sujas.a, sujas.y), MAXNAOZEROS);
            std::copy(AFILA.data(), AFILA.data() + sujasAmbos, YFILA.data());
            std::copy(APROX.data(), APROX.data() + sujasAmbos, YPROX.data());
            std::copy(AFORA.data(), AFORA.data() + sujasAmbos, YFORA.data());
        }
        sujas.y = sujas.a;
    } else {
        std::copy(AFILA.data(), AFILA.data() + ate, YFILA.data());
        std::copy(APROX.data(), APROX.data() + ate, YPROX.data());
        std::copy(AFORA.data(), AFORA.data() + ate, YFORA.data());
        sujas.y = std::max(sujas.a, ate);  // above `ate` the Y side is the A side
    }
    virgens.y = virgens.a;  // the Y side's free list is the A side's
    lembrarCopia();
    fatorValido = false;
    estruturas.copiaY = estruturas.ladoA;
    adiamento.yComoA = true;
}

void escreverListasDoFator() {
    if (adiamento.pendente && fatorValido && estrutura.ordem == NEQUACOES) escreverListas(NEQUACOES);
    adiamento.pendente = false;
}

void celulasYAlteradas() { adiamento.yComoA = false; }

long estruturaLadoA() { return estruturas.ladoA; }
long copiaDaEstruturaA() { return estruturas.copiaY; }

int tomarCelulaA() { return tomarCelula(ladoA()); }
int tomarCelulaY() { return tomarCelula(ladoY()); }
int seguinteLivreA(int celula) { return seguinteLivre(ladoA(), celula); }
int seguinteLivreY(int celula) { return seguinteLivre(ladoY(), celula); }
int inserirCelulaA(double valor, int coluna, int fila) { return inserirCelula(ladoA(), valor, coluna, fila); }
int inserirCelulaY(double valor, int coluna, int fila) { return inserirCelula(ladoY(), valor, coluna, fila); }

int acharCelulaY(int coluna, int fila) {
    for (int c = YPCOL(coluna); c != 0; c = YPROX(c))
        if (YFILA(c) == fila) return c;
    return -1;
}

namespace {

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
//    columns, see BLOCOORDEM), README "Performance";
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
[[gnu::noinline]] void colunaMista(int K, const double* v, const double* g, double* zf, double* zd, const int* seq,
                                   double* dgEq) {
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
    double* T = pa.faixa.data();  // Z(r_a, r_j), j < p, at T[a + j m]
    for (int j = 0; j < p; ++j) {
        T[j + static_cast<long>(j) * m] = zd[rK[j]];
        int q = ini[rK[j]];
        for (int b = j + 1; b < m; ++b) {
            while (linha[q] < rK[b]) ++q;  // on the pattern: posicoesDaInversa checked it
            T[b + static_cast<long>(j) * m] = zf[q];
            if (b < p) T[j + static_cast<long>(b) * m] = zf[q];
        }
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
    for (int a = 0; a < p; ++a) {
        double x = y[a];
        const double* Ta = T + static_cast<long>(a) * m;
        for (int b = p; b < m; ++b) x = x + Ta[b] * V[b];
        y[a] = x;
    }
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
    double diagonal = g[K];
    double* zK = zf + a0;
    for (int a = 0; a < m; ++a) {
        diagonal += V[a] * y[a];
        zK[a] = y[a];
    }
    zd[K] = diagonal;
    dgEq[seq[K] - 1] = diagonal;
}

// Every column, from the last step back, piece by piece (runs of one count,
// blocks taken whole, columns mostly in the last block); the diagonal of Z
// also by equation into dgEq (1-based through [e - 1]).
template <class Achar>
void colunasDaInversa(const int* ini, const double* v, const double* g, ColunaDaInversa& k, double* dgEq) {
    const int* seq = estrutura.seq.data();
    const auto& partes = inversaPadrao.partes;
    for (auto p = partes.rbegin(); p != partes.rend(); ++p) {
        const Estrutura::Trecho* t = &p->t;
        if (p->tipo == InversaPadrao::Pedaco::Bloco) {
            blocoDenso(*t, v, g, k.zf, k.zd, seq, dgEq);
            continue;
        }
        if (p->tipo == InversaPadrao::Pedaco::Mista) {
            colunaMista(t->primeiro, v, g, k.zf, k.zd, seq, dgEq);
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

// ---- dense inverse ---------------------------------------------------------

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

void reset() {
    NEQUACOES = 0;
    ALIVRE = 0;
    YLIVRE = 0;
    APCOL.release();
    ANOEL.release();
    ASEQP.release();
    ADIAGONAL.release();
    AFILA.release();
    APROX.release();
    AFORA.release();
    YPCOL.release();
    YNOEL.release();
    YSEQP.release();
    YDIAGONAL.release();
    YFILA.release();
    YPROX.release();
    YFORA.release();
    YSOLUCAO.release();
    fatorInicio.release();
    fatorFila.release();
    fatorValor.release();
    fatorPosicao.release();
    fatorCelulas = 0;
    fatorValido = false;
    EQUACOESFIXAS.clear();
    ORDEMPORESTRUTURA = false;
    LIMITEACOPLANDO = 16;
    GRAUPOLO = 64;
    inversaDiagonal.release();
    entrada = Entrada{};
    ordenacao = Ordenacao{};
    {
        const long geracao = estrutura.geracao;  // never back to a number a cache may hold
        estrutura = Estrutura{};
        estrutura.geracao = geracao;
    }
    numerico = Numerico{};
    inversaPadrao = InversaPadrao{};
    colunaInversa = ColunaInversa{};
    copia = EstadoCopia{};
    sujas = CelulasSujas{};
    virgens = VirgensDosLados{};
    ++estruturas.ladoA;  // never back to a number a cache may hold
    estruturas.copiaY = -1;
    adiamento = Adiamento{};
    LISTASADIADAS = false;
    ordemAnterior = OrdemAnterior{};
    listasAnteriores = ListasAnteriores{};
}

}  // namespace FATORACAO
