#pragma once
// The sparse symmetric equation store and its factorisation.
//
// The store holds a symmetric coefficient matrix of up to MAXEQUACOES
// equations, column by column, twice over:
//  - the A side ("A..." arrays) holds the equations as a builder assembled
//    them and changes only when a builder fills it anew;
//  - the Y side ("Y..." arrays) is the working copy: refilled from the A side
//    before every factorisation, given the variance ratios, then factorised
//    in place by FATORA and read by RESOLV and DETERM.
// Per equation i = 1..MAXEQUACOES: the diagonal coefficient (ADIAGONAL), the
// first cell of its column list (APCOL, 0 = no off-diagonal cell), the
// number of cells in that list (ANOEL) and the elimination order (ASEQP,
// entry k = the equation eliminated k-th; i itself after a builder).
// Per cell k = 1..MAXNAOZEROS: its row (AFILA), its value (AFORA) and the
// next cell of the list it is in (APROX, 0 = end of list). Both triangles
// are kept: the coefficient of equations r and c stands as a cell of row r
// in column c's list and as a cell of row c in column r's list. A column
// list runs in non-decreasing row order; the diagonal is never a cell.
// Every cell is in exactly one list: a column list or the side's free list,
// which starts at ALIVRE (YLIVRE) and is chained through APROX (YPROX), save
// that the cells never taken since the list was made (by the A side's reset,
// or the copy for the Y side) are not linked: they end the list in order, and
// seguinteLivreA (seguinteLivreY) gives the free cell after any free cell.
//
// The store counts as full when a free list is empty and a cell is wanted:
// the pool of both sides then grows (MAXNAOZEROS rises), so no insertion ever
// writes outside its arrays; only when memory cannot be had does the run stop
// with "FATORA - DIMENSAO DA YN INSUFICIENTE". Counts and links hold whole
// numbers and are kept as 32-bit integers.
//
// After FATORA the Y side holds the factor C = L D L' in the pivot order
// YSEQP: YDIAGONAL(p) = 1 / D(p) (1.0E15 where a pivot near zero was
// replaced), and the list of p holds one cell per equation r eliminated
// after p and coupled with it, in increasing equation number, with value
// -L(r,p). The same factor is kept in compact arrays (fatorInicio,
// fatorFila, fatorValor, fatorPosicao below) for the solves and for callers
// that walk it many times.
#include <algorithm>
#include <cstddef>
#include <new>
#include <vector>

#include "Constantes.h"
#include "runtime/Vetor.h"

namespace FATORACAO {

// ---- sizes and list heads ------------------------------------------------
// The capacities are run-wide values of CONSTANTES, set by the sizing step
// before FATORACAOALOCAR: MAXEQUACOES equations per side, MAXNAOZEROS cells
// per side (100 x MAXEQUACOES at allocation; it rises when the pool grows).
using CONSTANTES::MAXEQUACOES;
using CONSTANTES::MAXNAOZEROS;
inline int NEQUACOES = 0;    // order of the system held, equations 1..NEQUACOES; set by the builder
inline int ALIVRE = 0;       // first cell of the A side's free list, 0 = none free
inline int YLIVRE = 0;       // first cell of the Y side's free list, 0 = none free

// ---- A side: the equations as assembled --------------------------------
inline rt::Vetor<int> APCOL;         // first cell of column i's list, 1..MAXEQUACOES
inline rt::Vetor<int> ANOEL;         // cells in column i's list, 1..MAXEQUACOES
inline rt::Vetor<int> ASEQP;         // elimination order, 1..MAXEQUACOES
inline rt::Vetor<double> ADIAGONAL;  // diagonal coefficient of equation i, 1..MAXEQUACOES
inline rt::Vetor<int> AFILA;         // row of cell k, 1..MAXNAOZEROS
inline rt::Vetor<int> APROX;         // next cell after cell k, 0 = end, 1..MAXNAOZEROS
inline rt::Vetor<double> AFORA;      // value of cell k, 1..MAXNAOZEROS

// ---- Y side: the working copy, then the factor --------------------------
inline rt::Vetor<int> YPCOL;         // as APCOL
inline rt::Vetor<int> YNOEL;         // as ANOEL
inline rt::Vetor<int> YSEQP;         // as ASEQP; the pivot order after FATORA
inline rt::Vetor<double> YDIAGONAL;  // as ADIAGONAL; reciprocal pivots after FATORA
inline rt::Vetor<int> YFILA;         // as AFILA
inline rt::Vetor<int> YPROX;         // as APROX
inline rt::Vetor<double> YFORA;      // as AFORA; minus the multipliers after FATORA

// Right-hand side into RESOLV, solution out of it, 1..MAXEQUACOES.
inline rt::Vetor<double> YSOLUCAO;

// ---- the factor in compact form (valid from FATORA to the next copy) ----
// Column of the equation eliminated at step J = 1..NEQUACOES: cells
// fatorInicio(J) .. fatorInicio(J+1)-1, rows fatorFila (equation numbers,
// increasing) and values fatorValor (-L(row, YSEQP(J)), as in YFORA).
inline rt::Vetor<int> fatorInicio;     // 1..NEQUACOES+1
inline rt::Vetor<int> fatorFila;       // 1..fatorCelulas
inline rt::Vetor<double> fatorValor;   // 1..fatorCelulas
inline rt::Vetor<int> fatorPosicao;    // step at which equation e was eliminated, 1..NEQUACOES
inline long fatorCelulas = 0;          // off-diagonal cells of the factor
// True from FATORA until the A side is reset or copied; RESOLV walks the
// Y-side lists instead while it is false (code that writes a factor into
// the lists by other means sets it false).
inline bool fatorValido = false;

// ---- equations of fixed effects -------------------------------------------
// A pivot reduced to near zero is warned only when its column still has
// cells: a block held at zero leaves such pivots, without cells, by design.
// In the equations of fixed effects a pivot near zero (or below 1.0E-9 of
// the equation's diagonal, the rounding left of a difference of counts) is
// a dependence among them (two fixed classifications that take up the same
// records), and the
// last pivot of that dependence has no cells left; the equations listed
// here are warned whatever their column holds, and such a pivot drops out
// (reciprocal 0 in place of the substitute 1.0E15, so the equation's
// solution is 0 and the factor is that of a generalised inverse; the
// determinant leaves it out as it leaves out a negative pivot). The REML driver lists them
// around its factorisation when a model has a second fixed classification
// (PARCELAFIXA); empty otherwise, and reset() empties it.
struct Intervalo {
    int primeira = 0;  // first equation
    int ultima = 0;    // last equation
};
inline std::vector<Intervalo> EQUACOESFIXAS;

// ---- the road of the numeric factorisation ---------------------------------
// Each finished column pushes its terms to the coefficients they go to while
// the pairs of entries within the factor's columns are at most
// PARESPORENTRADA per entry of the factor; beyond that each column gathers its
// terms from the columns before it (FatoracaoNumerica.cpp says why). Both
// roads give the same bits. Read when a structure is factorised for the first
// time; the benchmarks change it to compare the roads (bench_fatoracao.cpp).
inline long PARESPORENTRADA = 8;

// ---- the dense trailing block ----------------------------------------------
// The minimum-degree order ends in a block whose columns each hold every
// later step (the relationship's dense corner in a pedigree model, the
// blocks and replicates of a lattice): from ORDEMDENSA steps on, that block
// is factorised, and its part of the inverse on the pattern formed, by
// blocked products of the BLAS (FatoracaoBlas.cpp) instead of column by
// column; the values agree to rounding (the products add their terms in
// another order). A pivot the column road would warn or replace sends the
// block back to the column road, so every warning is that road's. 0 turns
// the dense road off; the tests and the benchmarks change it to compare the
// roads. reset() leaves it.
inline int ORDEMDENSA = 128;

// ---- the order kept for a structure ---------------------------------------
// The minimum-degree order breaks ties between equally connected equations
// by their diagonal magnitudes, so a change of the variance ratios can
// change the order although the structure stays. While ORDEMPORESTRUTURA is
// true, FATORA keeps the order it computed for a structure for as long as
// the structure and the order on entry (YSEQP) are those it was computed
// from, whatever the diagonals do: the factor is the same system's, its
// values differing from a freshly ordered one's only in the rounding. A
// diagonal near zero is warned at each factorisation, at its step of the
// kept order, as the choice of a pivot would have warned it; a diagonal that
// is not a number orders anew. The REML driver sets it for its run when the
// genetic block is every pedigree member, whose dense relationship terms
// make the order the larger part of each iteration; false otherwise, and
// reset() sets it false.
inline bool ORDEMPORESTRUTURA = false;

// ---- the two ways of the minimum-degree order ---------------------------
// The order keeps its elimination graph coupling by coupling while that
// costs at most LIMITEACOPLANDO tests per equation and per cell of the
// factor so far, and past that starts again on a quotient graph (each
// pivot's clique kept whole); both give the same order. 16 for a run; the
// tests set it to 0 or to a huge value to take the second or the first way
// alone. reset() sets it back to 16.
inline long LIMITEACOPLANDO = 16;

// ---- equations coupled with very many others ---------------------------
// An equation with at least GRAUPOLO couplings on entry (a fixed level met
// by every plot of its location) keeps the set of its neighbours
// explicitly, one byte per equation: on the quotient graph its count moves
// by the clique of each step that holds it instead of being formed again
// from the thousands of small elements it is in, and on the graph kept
// coupling by coupling a pair with it is tested there rather than in the
// set of all couplings; at most 64 equations, those with most couplings.
// The counts, and so the order, are the same either way. 64 for a run; the
// tests lower it so that small graphs take that way too. reset() sets it
// back to 64.
inline long GRAUPOLO = 64;

// ---- the lists of the factor, when wanted ------------------------------
// While LISTASADIADAS is true, FATORA writes the factor into the compact
// arrays, the pivot order and the reciprocal pivots, but leaves it out of
// the Y-side lists until escreverListasDoFator() is called (a copy of the A
// side discards it); the lists meanwhile keep the working copy, and while
// nothing writes into its cells the next copy and factorisation take them
// as they stand. A caller that writes into Y-side cells by hand (not
// through inserirCelulaY) says so with celulasYAlteradas(). The REML driver
// sets it for its loop and writes the lists when the loop ends; reset()
// sets it false. The numbers are those of the plain road, bit for bit.
inline bool LISTASADIADAS = false;
void escreverListasDoFator();
void celulasYAlteradas();

// ---- the inverse on the factor's pattern (after inversaSeletiva) ---------
// Z = C^-1 of the factorised matrix on the diagonal, by equation:
// inversaDiagonal(e) = Z(e,e). The elements off the diagonal where the
// factor has a cell are read through elementoInversa.
inline rt::Vetor<double> inversaDiagonal;  // 1..NEQUACOES

// ---- work state kept in Fatoracao.cpp (FatoracaoInterno.h) ---------------
// FATORA works in tables of its own, one group per phase, sized on demand
// and kept between calls so that an iteration does not allocate; reset()
// frees them all:
//   entrada        the Y-side lists as compact columns, the diagonals on
//                  entry and their magnitudes, the cells of the lists (1)
//   ordenacao      the elimination graph (couplings on entry and the
//                  cliques of the pivots), the candidate heap and the classes
//                  of equations whose magnitudes can meet in a choice (2)
//   estrutura      the pivot order and the structure of the factor (2, 3),
//                  for the system of the order it records
//   numerico       the values by entry of the factor, the reciprocal
//                  pivots by step (4)
//   inversaPadrao  the inverse on the factor's pattern (inversaSeletiva),
//                  with the dense square of its largest block of nested
//                  columns
//   colunaInversa  the chains of one column of the inverse
//                  (elementosColunaInversa)
// Caches of the last call, each taken again only while what it depends on
// is unchanged (FatoracaoReuso.cpp, "reuse of the last call"):
//   copia             what the next copy of the A side may skip; whole
//                     again after FATORACAOALOCAR, zerarLadoA, a growth of
//                     the pool and reset()
//   ordemAnterior     the structure, the order on entry and the comparisons
//                     of magnitudes the last order was computed from (the
//                     comparisons unused while ORDEMPORESTRUTURA holds);
//                     forgotten when a call orders anew, and by reset()
//   listasAnteriores  the Y-side lists the last call read, and where each
//                     cell's value goes; forgotten when a call cannot take
//                     them, and by reset()
//   adiamento         the factor left out of the lists, and whether the
//                     Y side's cells are still the A side's (LISTASADIADAS);
//                     reset() forgets it
// and, for the store's own operations:
//   sujas             on each side, the cells above which rows and values
//                     are 0 (see "What the copy ... may skip"); 0 after the
//                     allocation and reset()
//   estruturas        estruturaLadoA() and copiaDaEstruturaA(); reset()
//                     moves the first on and forgets the second

// ---- operations -----------------------------------------------------------
// Allocates both sides and YSOLUCAO for MAXEQUACOES equations and
// MAXNAOZEROS cells. Nothing is given a value: the A side becomes valid at
// its first reset, the Y side at its first copy.
void FATORACAOALOCAR();

// Orders the Y side by minimum degree (fewest cells; among equal counts the
// larger diagonal magnitude; then the earlier position in YSEQP) and
// factorises it in place as L D L'. Pivot warnings go to the error file.
// The order and structure of the last call are taken again while they are
// the ones this rule gives (same bits as ordering anew), or, while
// ORDEMPORESTRUTURA holds, while the structure is the same.
void FATORA();

// Replaces the right-hand side in YSOLUCAO(1..NEQUACOES) by the solution of
// the factorised system.
void RESOLV();

// Determinant and log-determinant of the factorised matrix, over the
// equations whose stored reciprocal pivot is positive.
void DETERM(double& DETERMINANTE, double& LOGDETERMINANTE);

// Inverts in place the symmetric positive-definite ORDEM x ORDEM matrix MAT,
// stored by columns with leading dimension ORDEM, by sweeping the diagonal
// pivots. A pivot below 1.0E-20 sets ERRO to 12 and returns with MAT
// partly swept; on success ERRO keeps the value the caller gave it.
void INVERSA(int& ORDEM, double* MAT, int& ERRO);

// Elements equacoes[i] (i = 0..quantas-1) of the solution of the factorised
// system for the unit vector of e, that is of column e of the inverse: each
// equal to the last bit to what RESOLV gives for that unit vector, computed
// only along the equations those elements depend on (each column's first
// later equation, then that one's, up to the last pivot). YSOLUCAO is kept.
void elementosColunaInversa(int e, const int* equacoes, int quantas, double* valores);

// The elements of Z = C^-1 on the factor's pattern and its diagonal, from the
// factor FATORA left, by the recurrence Z = D^-1 L^-1 + (I - L') Z solved
// from the last pivot back: each column needs only elements already found,
// on the pattern of later columns. About the work of one numeric
// factorisation, in place of one solve per equation; the values agree with
// unit-vector solves up to rounding (not to the last bit). Every coefficient
// of the factorised matrix lies on that pattern. False (and nothing computed)
// when there is no factor from FATORA, or when FATORA replaced a pivot near
// zero: the matrix is then singular to working precision and the elements
// of its inverse are rounding noise around the replacement (1.0E15), which
// differs with the order of the operations. The values hold until the next
// FATORA.
bool inversaSeletiva();
// Z(i,j) when i = j or (i,j) is on the factor's pattern (after
// inversaSeletiva): true and the value; false otherwise.
bool elementoInversa(int i, int j, double& valor);
// Where elementoInversa finds Z(i,j), i != j: the element's entry, which
// depends on the factor's structure alone (the same while
// estruturaDoFator() is), or -1 off the pattern; after inversaSeletiva the
// element at entry q is elementosInversa()[q].
int entradaInversa(int i, int j);
const double* elementosInversa();
// Tells the structures of the factor apart: the same number while FATORA
// keeps the order and structure of the call before, never the same number
// for two structures in one process (reset() included).
long estruturaDoFator();

// ---- helpers of the store's builders -------------------------------------
// Empties the A side: every count, head, order and diagonal 0, every cell
// free, the free list running through cells 1, 2, ... in order (cells never
// taken since, whose links are not written).
void zerarLadoA();
// Makes the Y side an exact copy of the A side, free list included. Between
// copies of an unchanged A side it writes only the cells that can differ
// (those the A side uses and those the Y side took since) and the
// equations that can (1..NEQUACOES of this copy or the last; the A side's
// equations are written only by a builder after zerarLadoA), so an
// iteration pays neither for the whole pool nor for the whole capacity of
// equations.
void copiarLadoAparaY();
// Takes the head cell of a side's free list, growing the pool first when the
// list is empty; the cell is unlinked and its contents left to the caller.
int tomarCelulaA();
int tomarCelulaY();
// The free cell after free cell `celula` of that side's free list, 0 at its
// end: its link, or for a cell never taken since the list was made, the next
// cell (none after the last of the pool).
int seguinteLivreA(int celula);
int seguinteLivreY(int celula);
// Inserts a cell of the given value and row into a column list behind every
// cell of lower or equal row (no cell for +0 or -0, which returns 0);
// returns the cell.
int inserirCelulaA(double valor, int coluna, int fila);
int inserirCelulaY(double valor, int coluna, int fila);
// The first cell of the Y-side column with that row, or -1.
int acharCelulaY(int coluna, int fila);
// Grows the cell pool of both sides to at least `minimo` cells; the new
// cells go to the head of each free list. Stops the run with the full-store
// message when the memory cannot be had.
void aumentarCelulas(long minimo);
// The structure of the A side, as a number that changes whenever a list of
// it may have changed (a reset, a cell taken, a growth of the pool); values
// written into existing cells do not change it.
long estruturaLadoA();
// The structure of the A side the Y side was last copied from, while every
// cell the copy put in a Y list is still in that list with its row (cells
// inserted since only add to the lists); -1 once FATORA has turned the
// lists into the factor, or before any copy.
long copiaDaEstruturaA();

void reset();  // back to the state at process start
}  // namespace FATORACAO
