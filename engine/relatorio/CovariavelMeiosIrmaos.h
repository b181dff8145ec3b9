#pragma once
// The covariate half-sib frame: the reports of half-sib progenies whose
// records carry a covariate (models 131 to 138). Each is the half-sib
// report (MeiosIrmaos.h) with its means taken at the mean covariate
// (Covariavel.h): BMEDIOCORR stands for the general mean in section 1's mean
// line and coefficients of variation, in "u+a" and in every "Nova Média",
// and a record's own deviation is taken after BETACOVARIAVEL·x(i).
//
// What a model is to the frame is one row of data (Modelo below): which
// random terms a record's value and deviation take out beside the
// covariate, the block and the family; the order in which the deviation d
// adds them; where the three covariate lines of section 1 go; whether the
// tables show the tree number; whether its formulas read the number of
// plants per plot; and which column, if any, names the family-by-location
// cell. Its own lines stay literals in its own file.
//
// How a model file uses it (engine/models/Solucao131.cpp is the example):
//   const covariavel::Ajuste aj = covariavel::ajustar();
//   ... the model's values, with aj.BMEDIOCORR where its formulas take the mean
//   // Section 1 ...
//   covariavelMeiosIrmaos::secao1(unit, MODELO, aj, {estimate lines}, {given proportions});
//   // Capacity check, section 2 and close
//   covariavelMeiosIrmaos::secao2(unit, MODELO, aj, FATOREFEITO);
//
// The weights pass through H2DADO as in the half-sib frame: λ for a(i)
// after section 1, then λd = 0.5·Va/(Vres - 0.75·Va) for d, which H2DADO
// keeps on return.
#include <initializer_list>

#include "relatorio/Covariavel.h"
#include "relatorio/MeiosIrmaos.h"
#include "relatorio/Relatorio.h"

namespace covariavelMeiosIrmaos {

// Where section 1 writes "   Media geral = ", "   Beta        = " and
// "   Media Cov   = ".
enum class LinhasCovariavel {
    NosRamos,  // at the end of each branch that prints (none in the re-run)
    AposRamos  // once after the branches, on both runs (the re-run's only lines)
};

// The order in which d adds the fitted terms of a record (the same terms,
// so the same value up to the last bit).
enum class OrdemDesvio {
    CovariavelPrimeiro,  // ((β·x + B(b)) + a) + C(p) + Q(k) + P(l)
    BlocoPrimeiro        // ((B(b) + a) + β·x) + C(p) + Q(k) + P(l)
};

// A model of the frame.
struct Modelo {
    bool parcela;  // C(p) of the record's plot-column level is taken out of a and d
    bool fator4;   // Q(k) of its factor-4 level likewise
    bool fator5;   // P(l) of its factor-5 level likewise
    bool arvore;   // the tables show the tree number ("Árvore")
    // Section 1 divides by the plants per plot, the largest tree number read
    // (ARVOREMAXIMA): when no tree number is positive a warning says so.
    bool plantasPorParcela;
    OrdemDesvio ordemDesvio;
    LinhasCovariavel linhasCovariavel;
};

// Section 1: its heading on the main run (MODOBLUPHET = 0); with estimated
// components the model's `estimativas`, with given proportions on the main
// run the line of h2 (H2DADO) and those of `dadas`, in the re-run no line;
// the covariate lines where the model puts them; every value that is not a
// finite number named in the error file. Then H2DADO holds λ: 0.75·Va/Vres
// from the components (also in the re-run), or 0.75·h2 / ((1 - 0.25·h2) -
// the proportions of `dadas`, subtracted in their order) from the given ones.
// The warning on the data (no positive tree number) is written on the main
// run only.
void secao1(int unit, const Modelo& modelo, const covariavel::Ajuste& ajuste,
            std::initializer_list<RELATORIO::Linha> estimativas,
            std::initializer_list<meiosIrmaos::Proporcao> dadas);

// The rest of the report: the capacity check (message in the error file and
// at the end of the report, non-zero exit), every record's value
//   a(i) = q·A(f) + λ·(y - ((((β·x + B(b)) + q·A(f)) + C(p)) + Q(k)) + P(l))
// ranked, the tables of individuals (d and g on the main run only),
// parents and both generations around BMEDIOCORR, and the close.
void secao2(int unit, const Modelo& modelo, const covariavel::Ajuste& ajuste, double q);

// a(i) of record i with H2DADO as λ, and d(i) with H2DADO as λd, of the
// model's terms in its order.
double valorIndividual(const Modelo& modelo, double q, int i);
double desvio(const Modelo& modelo, int i, double a);

}  // namespace covariavelMeiosIrmaos
