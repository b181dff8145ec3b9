#pragma once
// The trait association matrices: from the covariance matrix of a table of
// units by traits, six printed square matrices that say how the traits go
// together. The genetic correlations print all six as their report, with
// genotypes as units; the general statistics print them as their sections 3
// to 8, with the rows of their input table as units; the principal
// components print the first two in the same layout.
//
//   covariance              COVAR(i,j), the variances on the diagonal
//   correlation             CORELACAO(i,j) = COVAR(i,j) / (DESVIO(j) DESVIO(i))
//   interaction variance    VARINTER(i,j) = (0.5 COVAR(j,j) + 0.5 COVAR(i,i)) - COVAR(i,j),
//                           half the variance of the difference of the two traits
//   mean specificity        VARINTER(i,j) / (DESVIO(j) DESVIO(i))
//   communality             VALOR_Q(i,j) = COVAR(i,j) / (VARINTER(i,j) + COVAR(i,j))
//   interaction/covariance  (1 - VALOR_Q(i,j)) / VALOR_Q(i,j)
//
// No denominator is tested: a zero standard deviation or a single unit gives
// the IEEE quotient, printed in its field (and one warning line per matrix
// in the error file).
//
// Each matrix is laid out as: an empty line; the title after three empty
// lines; after two empty lines the heading " Variavel" followed by one
// 10-character column label per trait; one row per trait, its label in I10
// followed by one F10.4 cell per trait, each field appended after the
// line's last non-blank character. Headings and rows are written as
// 255-character lines (ferramentas::Linha).
#include <functional>
#include <string_view>
#include <vector>

#include "runtime/Vetor.h"

namespace associacao {

inline constexpr int NTRACOS = 99;  // trait slots of every table below

// A trait of the matrices: the index of its cells (its slot in the tables
// below, and its row of the caller's table of values) and the number its row
// and column are labelled with.
struct Traco {
    int indice;
    int rotulo;
};

// The column-label form.
enum class Rotulo {
    Genetico,  // " Var. " and the number in I4
    Variavel   // "     Var" and the number in I2.2
};

// The six titles, in the order printed.
struct Titulos {
    std::string_view covariancia, correlacao, interacao, especificidade, comunalidade, razao;
};

// The tables of one analysis, slots 1..NTRACOS (allocated by `alocar`,
// released by `liberar`, both by the analysis that owns them).
struct Tabelas {
    rt::Vetor<double> MEDIA;      // mean of trait i
    rt::Vetor<double> VARIANCIA;  // variance of trait i, divisor n - 1
    rt::Vetor<double> DESVIO;     // its square root (0 in slots not used)
    rt::Matriz<double> COVAR;     // covariances, 0 outside the traits used
    rt::Matriz<double> CORELACAO; // correlations, as printed
    rt::Matriz<double> VARINTER;  // interaction variances
    rt::Matriz<double> VALOR_Q;   // communalities
    void alocar();
    void liberar();
};

// Covariance matrix of a complete table, the value of trait t for unit a
// being VALOR(t.indice, a), a = 1..n, sums taken in unit order:
//   VARIANCIA(i) = (SS(i) - S(i) S(i) / n) / (n - 1), MEDIA(i) = S(i) / n,
//   DESVIO(i) = sqrt(VARIANCIA(i)), COVAR(i,i) = VARIANCIA(i) and, for j
//   other than i, COVAR(i,j) = (sum of x(j,a) x(i,a) - (MEDIA(j) MEDIA(i)) n) / (n - 1),
// both orders of a pair each from its own sum. COVAR is cleared first.
void covarianciaCompleta(const rt::Matriz<double>& VALOR, int n, const std::vector<Traco>& tracos, Tabelas& t);

// One matrix in the layout above; `celula(i, j)` gives the cell of the
// traits whose slots are i and j and is called row by row, left to right.
// With `linhaAposCabecalho` one more empty line stands between the heading
// and the first row; `antesDasLinhas`, when given, runs after the heading
// (and that line) and before the first row.
void imprimirMatriz(int unit, std::string_view titulo, Rotulo rotulo, const std::vector<Traco>& tracos,
                    const std::function<double(int i, int j)>& celula, bool linhaAposCabecalho = false,
                    const std::function<void()>& antesDasLinhas = {});

// The six matrices from COVAR and DESVIO, in the order above, each computed
// and printed before the next. CORELACAO, VARINTER and VALOR_Q keep the cells
// printed.
void seisMatrizes(int unit, const Titulos& titulos, Rotulo rotulo, const std::vector<Traco>& tracos, Tabelas& t);

}  // namespace associacao
