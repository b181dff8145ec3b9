#pragma once
// The repeated-measures frame: what the reports of half-sib progenies whose
// plants are measured several times (models 8, 65, 67, 73, 154) share beyond
// the report frame (Relatorio.h). Every plant is a permanent individual, the
// factor-4 level of its records (engine/relatorio/Permanentes.h groups
// them); the genetic block holds the families (A, Va), the W block the plots
// (Vparc) and the factor-4 block the plants' permanent effects (Q, Vperm).
//
// How a model file uses it (engine/models/Solucao08.cpp is the example):
//   1. The model's equation in a comment.
//   2. SOLUCAONN::RESOLVERNN(unit, FATOREFEITO) creates the permanent
//      individuals' entries (permanentes::Grupo, extent MAXFATOR4), computes
//      its section-1 values under their capitalised names (VE, VF, H2A,
//      H2A_DP, R, R_DP, ...), then calls the frame:
//        // Section 1 ...   medidasRepetidas::secao1(unit, {lines}, {given})
//        // Section 2 ...   medidasRepetidas::secao2(unit, FATOREFEITO, g, procedencias)
//   3. Its estimate lines are a table of {label, formula} and its given
//      proportions beyond h2 a table of {label, value}, literals in its own
//      file (the h2 and mean lines of the given branch are the frame's).
//
// A line or table that printed a value that is not a finite number adds
// one warning line, naming its label or title, to the error file.
//
// Section 1 leaves in H2DADO the weight λ of a plant's permanent effect in
// the value of each of its records: 0.75·Va/Vperm from the components (also
// in the heterogeneous-variance re-run, which writes no section 1), or
// 0.75·h2/c21 from the given proportions (the same quantity on their scale).
#include <initializer_list>

#include "relatorio/Permanentes.h"
#include "relatorio/Relatorio.h"

namespace medidasRepetidas {

// Section 1. Main run: the heading, then with estimated components the
// model's `estimativas` lines, with given proportions the h2 line, the
// model's `dadas` lines and the mean line. Re-run: no line. Then λ in
// H2DADO.
void secao1(int unit, std::initializer_list<RELATORIO::Linha> estimativas,
            std::initializer_list<RELATORIO::Linha> dadas);

// The values of section 1 that have names, from the components:
// Ve = VARRESIDUAL - 0.75·Va, Vf = Va + Vparc + Vperm + `outras` + Ve
// (`outras`: the model's further components, VARP and VARU), h2a = Va/Vf,
// the repeatability r = (Va + Vparc + Vperm + `outras`)/Vf of the
// measures of one plant, and their standard errors over the records (one
// per measure): sqrt(32·h2a/N) and sqrt(8·r/N).
struct Parametros {
    double VE, VF, H2A, H2A_DP, R, R_DP;
};
Parametros parametros(double outras);

// The efficiency of measuring every plant m = 1..10 times, from the
// individual heritability h2a and the repeatability r: the heritability of
// the mean of m measures m·h2a/d, its determination m·r/d, the accuracy
// sqrt(m·h2a/d) and the efficiency over one measure sqrt(m/d), with
// d = 1 + (m - 1)·r.
void eficiencia(int unit, double H2A, double R);

// Section 2 and the close: the capacity check (records, parents, then the
// permanent individuals or, with `procedencias`, the populations ranked in
// the slots after the parents), with `procedencias` the populations ranked
// by their effect P under the section heading, the grouping of the records
// into permanent individuals, "Seleção de Indivíduos", "Seleção de
// Genitores", "Seleção com Sobreposição de Gerações", and the channel
// closed.
void secao2(int unit, double FATOREFEITO, permanentes::Grupo& g, bool procedencias);

}  // namespace medidasRepetidas
