#pragma once
// Genetic divergence of genotypes over several traits (model 104): the
// genotype-by-trait table with its statistics, the three distance matrices
// between genotypes and Tocher's clustering of a distance matrix. The report
// routine SOLUCAO104::RESOLVER104 (engine/models/Solucao104.cpp) lays the
// sections out with its own titles and labels and calls these steps.
//
// Counts: N = NFAMILIAS genotypes, n = NVARIAVEIS traits. The genotypes are
// the genotype table FAMILIAS (codes FAMILIACODIGO(1..N)); its capacity
// MAXFAMILIAS is twice the number of distinct genotype codes read (2N on the
// direct path), so every distance matrix has room below its N genotype rows
// for the work rows of the clustering (rows N+1..2N-1).
//
// Tables of one call (Tabelas), all indexed from 1:
//
//   NVARIAVEIS                n, the trait files found (0 on the direct path)
//   VARIAVEL(k)               trait number of variable k, k = 1..n, ascending
//   arquivo[k-1]              the genotypic-value file of variable k
//   VALOR(k, g)               genotypic value of trait k for genotype g
//   MEDIA, VARIANCIA, DESVIO  per trait: mean (over N), variance (over N-1),
//                             standard deviation
//   COVAR, CORRELACAO         99 x 99: covariances and correlations of the
//                             traits; the correlations are then inverted in
//                             place for the Mahalanobis distances
//   VALORPADRON(k, g)         standardised value, single precision: the
//                             distances are computed from these stored values
//   DISTANCIAQUADR(i, j)      squared Euclidean distance over the
//                             standardised values (on the direct path: the
//                             distances read from the data file)
//   DISTANCIAMEDIA(i, j)      mean Euclidean distance sqrt(DISTANCIAQUADR / n)
//   DISTANCIAMAHAL(i, j)      Mahalanobis D2 with the inverse correlations
//
// The three distance matrices are MAXFAMILIAS x MAXFAMILIAS; each element
// of the leading N x N block is computed on its own from values that are
// exactly antisymmetric in (i, j), so the matrices are exactly symmetric
// with a zero diagonal; the code uses that to compute each pair once and to
// read a row through its column.
//
// Table lines whose length depends on the data are at least 2500
// characters long: the text blank-filled to 2500, and a longer text written
// whole (never cut: a wide table or a large group keeps every value and
// code). A table that shows a value that is not a finite number adds one
// warning line to the error file naming the table.
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Formato.h"
#include "runtime/Vetor.h"

namespace divergencia {

inline constexpr int MAXVARIAVEIS = 99;   // trait numbers 01..99
inline constexpr int LARGURALINHA = 2500;  // characters of a table line (at least)
inline constexpr int ARQRES = 9901;        // unit of the files read

struct Tabelas {
    int NVARIAVEIS = 0;
    rt::Vetor<int> VARIAVEL;
    std::vector<std::string> arquivo;
    rt::Matriz<double> VALOR;
    rt::Vetor<double> MEDIA, VARIANCIA, DESVIO;
    rt::Matriz<double> COVAR, CORRELACAO;
    rt::Matriz<rt::RealSimples> VALORPADRON;
    rt::Matriz<double> DISTANCIAQUADR, DISTANCIAMEDIA, DISTANCIAMAHAL;
};

// ---- input -----------------------------------------------------------------

// Reads the genotypic-value files of ARQNOME's traits (the shared read-back:
// a genotype missing from one file is listed in the error file and left
// out). False when there is none (the direct path). Otherwise checks that at
// least two genotypes remain (else the run stops with a message in the error
// file), sizes the run-wide tables for twice the distinct codes, registers
// the genotypes in FAMILIAS and fills VARIAVEL, arquivo and VALOR.
bool valoresLer(const std::string& ARQNOME, Tabelas& t);

// The direct path: ARQNOME holds, with no header line, the number of
// genotypes N and the upper triangle of a distance matrix, the distances
// from genotype P to P+1..N for P = 1..N-1, each row one free-format read
// (values separated by blanks or commas; a read goes on over as many lines
// as it needs and the rest of its last line is ignored). The genotypes are
// named by their numbers (I4). Fills DISTANCIAQUADR, both triangles; a
// value that cannot be read, or a file that ends early, stops the run
// naming the file and the line; fewer than two genotypes stop it too.
void distanciasLer(const std::string& ARQNOME, Tabelas& t);

// ---- statistics ------------------------------------------------------------

// MEDIA, VARIANCIA and DESVIO of every trait over the N genotypes, from the
// sums S and Q of the values and of their squares in genotype order:
// VARIANCIA = (Q - S S / N) / (N - 1), MEDIA = S / N, DESVIO = sqrt(VARIANCIA).
void estatisticasCalcular(Tabelas& t);
// Stops the run, naming the trait and its file in the error file, when a
// trait has the same value for every genotype or a variance that is not
// positive: its values cannot be standardised.
void variancasVerificar(const Tabelas& t);
// COVAR(k, k) = VARIANCIA(k); COVAR(k, l) = (sum of x(k,g) x(l,g) -
// N MEDIA(k) MEDIA(l)) / (N - 1); CORRELACAO(k, l) = COVAR(k, l) /
// (DESVIO(k) DESVIO(l)), the diagonal included.
void covarianciasCalcular(Tabelas& t);
// VALORPADRON(k, g) = (VALOR(k, g) - MEDIA(k)) / DESVIO(k), stored in single
// precision.
void padronizar(Tabelas& t);

// ---- distances -------------------------------------------------------------

// DISTANCIAQUADR(i, j): the sum over the traits of the squares of the
// single-precision differences of the standardised values; DISTANCIAMEDIA(i,
// j) = sqrt(DISTANCIAQUADR(i, j) / n).
void euclidianasCalcular(Tabelas& t);
// Inverts CORRELACAO in place (INVERTEMATRIZNAOSMETRICA); false when a pivot
// is below the inverse's threshold (the matrix is singular).
bool correlacaoInverter(Tabelas& t);
// DISTANCIAMAHAL(i, j) = sum over l of PARCIAL(l) DIFERENCA(l), DIFERENCA the
// single-precision differences of the standardised values and PARCIAL(l) the
// sum over m of DIFERENCA(m) R^-1(l, m), rounded to single precision after
// each addition (R^-1 the inverted CORRELACAO). No square root: D2.
void mahalanobisCalcular(Tabelas& t);

// ---- Tocher's clustering ---------------------------------------------------

// The groups of one clustering: the regular groups (numbers 1..size), each
// with its members in genotype order, and the genotypes left over, in the
// order they are printed (groups size+1 onwards).
struct Agrupamento {
    std::vector<std::vector<int>> grupos;
    std::vector<int> sobras;
};

// Tocher's method on the leading NFAMILIAS x NFAMILIAS block of DISTANCIA
// (MAXFAMILIAS x MAXFAMILIAS, symmetric, MAXFAMILIAS >= 2 NFAMILIAS):
// the threshold is the largest nearest-neighbour distance; a group opens with
// the closest pair of genotypes not yet grouped (lowest numbers on ties) and
// admits, one at a time, the ungrouped genotype of smallest mean distance to
// its members while that mean does not exceed the threshold; when no
// remaining pair lies within the threshold, each genotype still ungrouped is
// a group of its own, in ascending order of its summed distance to the last
// regular group. The sums of the distances to a growing group are kept in
// work rows NFAMILIAS+1 onwards of DISTANCIA, which are overwritten.
// Distances not below 1.0E30 never open or join a group. Fewer than two
// genotypes: each is left over.
Agrupamento tocher(rt::Matriz<double>& DISTANCIA);

// ---- lines -----------------------------------------------------------------

// A table line as it is written: blank-filled to LARGURALINHA characters,
// whole when longer.
std::string linhaLonga(std::string linha);

// The heading of a trait table: `inicio` followed, for each trait, by five
// blanks, "Var" and its trait number in two digits.
std::string cabecalhoVariaveis(std::string_view inicio, const Tabelas& t);
// The heading of a distance table: `inicio` (ten characters) followed by the
// first ten characters of each genotype's code, ten columns each.
std::string cabecalhoGenotipos(std::string_view inicio);

// A table line: `rotulo` without its trailing blanks, then valor(1..n) in
// F10.4, ten characters each. `naoFinito` is set when a value is not a
// finite number.
template <class Valor>
std::string linhaValores(std::string_view rotulo, int n, Valor valor, bool& naoFinito) {
    std::string linha(rotulo.substr(0, rotulo.find_last_not_of(' ') + 1));
    linha.reserve(linha.size() + 10 * static_cast<std::size_t>(n > 0 ? n : 0));
    for (int j = 1; j <= n; ++j) {
        const double v = valor(j);
        if (!(v - v == 0.0)) naoFinito = true;  // NaN or infinite
        rt::appendF(linha, v, 10, 4);
    }
    return linha;
}

// The first ten characters of genotype g's code (a table line's label).
std::string rotuloGenotipo(int g);

}  // namespace divergencia
