#pragma once
// The genotypic-value file <base>_Vnn.Fam: the run's hand-over to the
// second-stage analyses.
//
// One line per genetic unit in table order (code and A(i) + m, m the general
// mean adjusted to the mean covariate), two lines of one blank, then a
// ranking table in descending order of A: order, code, genotypic value
// q A + m, accuracy, 95% limits and the phenotypic mean of the unit's records.
// Written after the model's report, from what the solution left.
#include <string>

namespace ARQUIVOFAMILIAS {

constexpr int ARQCOV = 9989;  // unit of the file while it is written

// Writes the file `nome` (created anew) for the model's coefficients
// q = FATOREFEITO and d = DIVISORVARIANCIA. Rebuilds the ranking list
// (INDIVIDUOPRIMEIRO, FAMILIAPROXIMO) and leaves it as built.
void GRAVAR(const std::string& nome, double FATOREFEITO, double DIVISORVARIANCIA);

// The heterogeneous-variance run's twin, <base>_Het_Vnn.Fam: one line per
// unit (first 7 characters of the code, A(i) + m), two lines of one blank,
// then the ranking in descending order of A: order, first 8 characters of
// the code, VG = q A + m, the 95% limits VG -+ 1.96 s and the heritability
// of the unit's mean h2mp from its own residual variance VARFAM,
//   h2mp = (Va/d) / (Va/d + Vc/b + VARFAM/(n b)),  s = sqrt((1 - h2mp) Va/d),
// b blocks, n plants per plot. m is the general mean as in GRAVAR, with the
// covariate coefficient of the second solution.
void GRAVARHET(const std::string& nome, double FATOREFEITO, double DIVISORVARIANCIA);

// The mean a model's report added to its genotypic values (its "u + g")
// when that is not the general mean: the next file written, GRAVAR or
// GRAVARHET, adds it in place of m, so every value in the file equals the
// unit's u + g in the report it goes with. The file takes it; a later file
// adds the general mean again unless its own report gives one.
void mediaDoRelatorio(double media);
void reset();  // no mean given by a report

// The ranking list of GRAVAR alone: INDIVIDUOPRIMEIRO and FAMILIAPROXIMO over
// the units 1..NFAMILIAS, in descending order of A, as inserting the units in
// table order would leave it (after every unit of equal or greater value; a
// value that is not a number never stops an insertion's walk).
void ordenarFamilias();

}  // namespace ARQUIVOFAMILIAS
