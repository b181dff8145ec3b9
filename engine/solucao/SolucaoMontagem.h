#pragma once
// Assembly of the mixed-model equations.
//
// One pass over the kept records sums, per pair of effect levels, how often a
// record loads both (the cross-product tables), then the coefficient matrix is
// loaded into the assembled side of the equation store, block after block, and
// every off-diagonal coefficient goes into both of its columns through the
// sorted cell insertion. The right-hand sides stay in their tables (module
// DADOS), where the solver reads them by the equation layout below.
//
// Equation layout, level k of each block (NB = NBLOCOS, NF = NFAMILIAS,
// NP = NPARCELAS, N4..N6 = NFATOR4..NFATOR6, S = NB+NF+NP+N4+N5,
// v = 1 with a covariate):
//   X blocks      k                 Z genetic units  NB + k
//   W plots       NB+NF + k         Q factor 4       NB+NF+NP + k
//   P factor 5    NB+NF+NP+N4 + k   T unit-by-location cells (INTERACAOLOCAL) S + k
//   U factor 6    S + k             V covariate      S+N6+1 (NFATOR7 = 1)
//   D dominance   S+N6+v + k (DOMINANCIA)
// T and U start at the same equation: the assembly refuses a model that would
// have cells together with factor-6 levels, the covariate or dominance.
//
// The heterogeneous-variance system (MATRIZMONTARHET) is the same assembly
// without the block group: the main run's block solutions B are known
// values taken off each observation, the block tables are left as the main
// run filled them, and every other group starts NB equations earlier
// (NB = 0 in the layout above).
//
// Count tables. The diagonal and covariate tables are one-dimensional (module
// DADOS). The two-dimensional tables below hold only the pairs of levels that
// some record joins: a pair that never meets takes no memory and reads as 0,
// which is what a dense table cleared to zero would hold. Every update forms
// the stored value plus the increment in double precision and rounds the sum
// to single precision when it stores it, so a count stays exact up to 2^24.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/Vetor.h"

namespace SOLUCAO {

// A two-dimensional single-precision cross-product table over (1..n1, 1..n2)
// that stores only the pairs that were ever added to. The first subscript
// belongs to the block of the first letter of the table's name.
class TabelaCruzada {
public:
    // Every pair back to zero, extents n1 by n2 (a capacity below 1 gives an
    // empty extent). Releases the memory of the former entries.
    void zerar(long n1, long n2);
    // The value of pair (i, j); 0 for a pair never added to.
    rt::RealSimples operator()(long i, long j) const;
    // Pair (i, j) := single(double(pair) + increment).
    void somar(long i, long j, double incremento);
    // Pairs stored (an upper bound of the non-zero pairs).
    std::size_t entradas() const { return ent_.size(); }
    long dim1() const { return n1_; }
    long dim2() const { return n2_; }

    // Visits the stored pairs of first subscript i in increasing j: f(j, value).
    template <class F>
    void linha(long i, F&& f) const {
        indexar();
        for (std::int32_t k = linIni_[static_cast<std::size_t>(i - 1)]; k < linIni_[static_cast<std::size_t>(i)]; ++k) {
            const Entrada& e = ent_[static_cast<std::size_t>(linOrd_[static_cast<std::size_t>(k)])];
            f(static_cast<long>(e.j), e.v);
        }
    }
    // Visits the stored pairs of second subscript j in increasing i: f(i, value).
    template <class F>
    void coluna(long j, F&& f) const {
        indexar();
        for (std::int32_t k = colIni_[static_cast<std::size_t>(j - 1)]; k < colIni_[static_cast<std::size_t>(j)]; ++k) {
            const Entrada& e = ent_[static_cast<std::size_t>(colOrd_[static_cast<std::size_t>(k)])];
            f(static_cast<long>(e.i), e.v);
        }
    }

private:
    struct Entrada {
        std::int32_t i, j;
        rt::RealSimples v;
    };
    std::int32_t achar(long i, long j) const;  // entry of (i, j), or -1
    void crescerHash();
    void indexar() const;  // sorted views of the entries, rebuilt after changes

    long n1_ = 0, n2_ = 0;
    std::vector<Entrada> ent_;        // entries in the order they were created
    std::vector<std::int32_t> hash_;  // open addressing over ent_, -1 = empty slot
    mutable bool indexado_ = true;
    mutable std::vector<std::int32_t> linIni_, linOrd_;  // by (i, j)
    mutable std::vector<std::int32_t> colIni_, colOrd_;  // by (j, i)
};

// Cross-product tables of the assembly (first letter: block of the first
// subscript; X blocks, Z genetic units, W plots, Q factor 4, P factor 5,
// T unit-by-location cells, U factor 6). Cleared and refilled by every
// assembly; the heterogeneous-variance assembly refills the same tables.
inline TabelaCruzada ZZ;  // (unit, unit): genetic loads of one record, diagonal = Z diagonal; symmetric
inline TabelaCruzada XZ;  // (block, unit)
inline TabelaCruzada XW;  // (block, plot)
inline TabelaCruzada XQ;  // (block, factor-4 level)
inline TabelaCruzada XP;  // (block, factor-5 level)
inline TabelaCruzada XU;  // (block, factor-6 level)
inline TabelaCruzada XT;  // (block, cell)
inline TabelaCruzada WZ;  // (plot, unit)
inline TabelaCruzada WQ;  // (plot, factor-4 level)
inline TabelaCruzada WP;  // (plot, factor-5 level)
inline TabelaCruzada WU;  // (plot, factor-6 level)
inline TabelaCruzada WT;  // (plot, cell)
inline TabelaCruzada ZQ;  // (unit, factor-4 level)
inline TabelaCruzada ZP;  // (unit, factor-5 level)
inline TabelaCruzada ZU;  // (unit, factor-6 level)
inline TabelaCruzada ZT;  // (unit, cell)
inline TabelaCruzada QP;  // (factor-4 level, factor-5 level)
inline TabelaCruzada QU;  // (factor-4 level, factor-6 level)
inline TabelaCruzada QT;  // (factor-4 level, cell)
inline TabelaCruzada PU;  // (factor-5 level, factor-6 level)
inline TabelaCruzada PT;  // (factor-5 level, cell)
inline TabelaCruzada TT;  // (cell, cell): diagonal = T diagonal; symmetric
inline TabelaCruzada TU;  // (cell, factor-6 level): no model has both, always zero

// Equation layout of the current counts and switches: equation of level k of
// a block = its base + k; the covariate equation is V itself (0 when none).
struct Leiaute {
    int NB = 0;       // block equations: NBLOCOS, or 0 in the heterogeneous-variance system
    int X = 0, Z = 0, W = 0, Q = 0, P = 0, T = 0, U = 0;
    int V = 0;        // the covariate equation, 0 without a covariate
    int D = 0;        // base of the dominance equations (DESLOC)
    int NEQUACOES = 0;
    bool temT = false, temD = false;
};
// Reads NBLOCOS.. NCELULASLOCALFAMILIA, NFATOR7, INTERACAOLOCAL and DOMINANCIA;
// comBlocos false: the layout of the heterogeneous-variance system, without
// block equations.
Leiaute LEIAUTE(bool comBlocos = true);

// Builds the mixed-model equations into the assembled side of the store and
// the right-hand sides; FATOREFEITO is the model's genetic coefficient.
void MATRIZMONTAR(double& FATOREFEITO);
// The weighted twin for the passes of the categorical threshold model: each
// record counts with its weight S1(i), the working variable Y1(i) takes the
// place of the observation. Every block is weighted the same way.
void MATRIZMONTAR_183(double& FATOREFEITO);
// The heterogeneous-variance twin: one pass over the records with the main
// run's block effects taken off each observation (d = Y(i) - B(b) in every
// right-hand side), no block equations, the block tables and TU, TV and the
// cell solutions T left as they were; then the store loaded in the layout
// LEIAUTE(false). Sets NEQUACOES. The per-unit ratios are added afterwards,
// on the working side (MATRIZREMONTARBLUPHET).
void MATRIZMONTARHET(double& FATOREFEITO);
// Inserts one off-diagonal coefficient into the column list of `coluna` at
// `linha`, keeping the list in increasing order of row (a cell of equal row
// goes after those already there). A value of +0 or -0 makes no cell and
// leaves `CELULA` unchanged. The pool grows when no free cell is left.
void ELEMENTOINCLUIR(rt::RealSimples VALOR, int COLUNA, int LINHA, int& CELULA);

// Back to the state at process start (tables empty, weights released).
void resetMontagem();

}  // namespace SOLUCAO

namespace SOLUCAO183 {
// Weights and working variable of the weighted passes of the categorical
// threshold model, one element per record slot (1..MAXINDIVIDUOS); the run
// control allocates them, the model's report routine renews them after every
// pass, the weighted assembly reads records 1..NINDIVIDUOS.
inline rt::Vetor<double> S1;
inline rt::Vetor<double> Y1;
}  // namespace SOLUCAO183
