// The factorisation of the equation store (the store itself is described in
// Fatoracao.h), its solution and determinant, the elements of its inverse,
// and the dense inverse: the module FATORACAO, one file per phase or tied
// group, what they share in FatoracaoInterno.h. This file holds the driver
// FATORA, the pivot warnings the phases write, and the one definition of
// the work state.
//
// FATORA is a short driver over five phases, each a function of its own,
// in this order:
//  1. lerColunas (FatoracaoOrdem.cpp): the Y-side lists are read into
//     compact columns (rows in increasing order; two cells of one row are
//     summed, as the coefficient they stand for), with the diagonals and
//     their magnitudes, and the structure is checked for symmetry;
//  2. ordenar (FatoracaoOrdem.cpp): the minimum-degree order, eliminating
//     each pivot from the elimination graph as the pivot is chosen. The
//     choice is the fewest neighbours, then the larger diagonal magnitude on
//     entry, then the earlier position in YSEQP, where each choice swaps the
//     chosen equation with the one at the current step. A heap keyed on
//     exactly that triple replaces a scan of all remaining equations at
//     every step. The graph keeps each pivot's clique as one element (a
//     quotient graph), so the fill is never written coupling by coupling,
//     and every count is exact; there an equation coupled on entry with very
//     many others (GRAUPOLO: a fixed level met by every plot of its
//     location) keeps its neighbours explicitly, which took model 75's order
//     from growing as the square of its location's plots to growing as its
//     fill (bench row RazaoCrescimento/75: a factorisation ordered anew
//     0.36 s -> 0.06 s at 12,000 records, 1.48 s -> 0.25 s at 24,000;
//     docs/performance.md); on the graph kept coupling by coupling a pair with
//     such an equation is tested in its set (RazaoCrescimento/79, 37, 100:
//     ordered anew 19 -> 14 ms and 43 -> 34 ms for model 79's two trials);
//  3. estruturar (FatoracaoNumerica.cpp): the columns of the factor, in
//     pivot order and in equation order, for every equation the earlier
//     columns that reach it, and where each input value goes among the
//     factor's entries;
//  4. fatorarNumerico (FatoracaoNumerica.cpp): column by column in pivot
//     order, every coefficient receiving the same terms in the same order,
//     with the same expressions, as an elimination that updates the
//     remaining equations after each pivot:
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
//     AnaliseModelo01/500/10, docs/performance.md, and bench row
//     FatoracaoCaminhos;
//  5. gravarFator (FatoracaoNumerica.cpp): the factor goes back into the
//     Y-side lists and into the compact arrays that RESOLV reads.
// Within a REML run the structure and the order on entry repeat from call to
// call, and usually the order too: phases 1 to 3, or 2 and 3, are then
// skipped, each time only when the result is the same to the last bit.
// FatoracaoReuso.cpp says when, and which test proves it ("reuse of the last
// call"). While the REML driver's loop runs (LISTASADIADAS), phase 5 leaves
// the lists to the end of the loop, and phase 1, finding the lists it read
// last time untouched, reads only the diagonals: the section "the lists of
// the factor, when wanted" there says how, and which test proves the bits
// the same.
//
// The other files:
//  - FatoracaoLoja.cpp: the store's own operations (allocation, the A side's
//    reset, the copy onto the Y side, cells) and reset();
//  - FatoracaoSolucao.cpp: RESOLV and DETERM;
//  - FatoracaoInversa.cpp: the elements of the inverse (a column from a unit
//    vector; the inverse on the factor's pattern);
//  - FatoracaoInversaDensa.cpp: the dense INVERSA;
//  - FatoracaoBlas.cpp: the BLAS the dense trailing block runs on, loaded
//    when a factor first has such a block, and the block's L D L' by
//    panels (FatoracaoNumerica.cpp gathers the block and writes it out,
//    FatoracaoInversa.cpp forms its part of the inverse on the pattern).
#include "solucao/FatoracaoInterno.h"
#include "solucao/AvisosFatoracao.h"

#include "runtime/Formato.h"
#include "runtime/Unidades.h"

namespace FATORACAO {
namespace interno {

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

// ---- work state of FATORA (FatoracaoInterno.h says what each table holds) ----
Entrada entrada;
Ordenacao ordenacao;
Estrutura estrutura;
Numerico numerico;
Adiamento adiamento;
InversaPadrao inversaPadrao;
GruposDoBloco gruposBloco;
ColunaInversa colunaInversa;
EstadoCopia copia;
CelulasSujas sujas;
VirgensDosLados virgens;
Estruturas estruturas;
OrdemAnterior ordemAnterior;
ListasAnteriores listasAnteriores;

}  // namespace interno

using namespace interno;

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

}  // namespace FATORACAO
