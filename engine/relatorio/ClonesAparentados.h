#pragma once
// The related-clone frame: what the reports of clones related through a
// pedigree share (models 30 to 32, 47 to 50, 92, and those built on them),
// and the member table of the individual models on the complete
// relationship matrix (165 to 169), whose section 1 takes the same two
// branches.
// Each clone carries an additive value a = A(f) and a dominance value
// d = D(f); section 1 gives the variance components and the ratios derived
// from them, section 2 ranks the clones by their genotypic value g = a + d.
//
// A model file (engine/models/Solucao30.cpp is the example) computes its
// values under their capitalised names (VF, H2G, H2G_DP ...), then calls:
//        // Section 1 ...           clonesAparentados::secao1(unit, {lines})
//        // Capacity check          RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit)
//        // Section 2 ...           clonesAparentados::selecaoClones(unit)
//        // Close                   RELATORIO::RELATORIOFECHAR(unit)
// Its REML lines are a table of {label, formula} in its own file.
//
// Unlike the half-sib frame, section 1 has its heading in every call and
// only two branches, chosen by the method alone: METODOANALISE = 'R' writes
// the model's estimate lines; any other method (the parameter file's given
// proportions, and always the heterogeneous-variance re-run, which sets it
// to 'B') writes h2, h2g and the mean as the run leaves them.
//
// A covariate model (141 to 144, engine/models/Solucao141.cpp) writes its
// whole report with relatorioCovariavel: section 1 without the mean line
// (given mode: h2 and h2g only), the three covariate lines of Covariavel.h,
// the capacity check and the clones at the mean covariate.
//
// A value that is not a finite number prints as the run-time writes it and
// adds one warning naming its label (section 1) or its table to the error
// file, so that such a report never passes for a clean one.
#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "relatorio/Relatorio.h"

namespace clonesAparentados {

// The labels of the W-block component and of its share of Vf, the one
// difference between label twins (plots in one model, the incomplete blocks
// of a lattice in its twin).
struct RotulosW {
    std::string_view componente;  // "   Vparc       = "
    std::string_view razao;       // "   c2parc      = "
};

// Section 1: the heading, then the model's `estimativas` lines when the
// components were estimated, or the lines of H2DADO, H2GDADO and the mean.
void secao1(int unit, std::initializer_list<RELATORIO::Linha> estimativas);
// ... or, in given mode, the model's own `dadas` lines.
void secao1(int unit, std::initializer_list<RELATORIO::Linha> estimativas,
            std::initializer_list<RELATORIO::Linha> dadas);

// True when section 1 takes the estimate lines (METODOANALISE = 'R').
bool estimada();

// The standard error of h2g over the records: sqrt(8·h2g / NINDIVIDUOS).
double erroH2G(double h2g);

// Models 30 and 164 (one plant per plot, no further random effect): the
// values of section 1 that have names, from the components.
struct ParametrosUmaPlanta {
    double VF;      // VARA + VARDOM + VARRESIDUAL
    double H2G;     // (VARA + VARDOM) / VF
    double H2MP;    // h2mc: heritability of clone means over b blocks of n plants
    double ACPROG;  // Acclon = sqrt(H2MP)
};
ParametrosUmaPlanta parametrosUmaPlanta();

// The report of a covariate model, whole: section 1 with the model's
// `estimativas` (no mean line) or h2 and h2g, then "   Media geral = " (the
// mean at the mean covariate), "   Beta        = " and "   Media Cov   = ";
// the capacity check on the console; section 2 with the clones at the mean
// covariate; the channel closed.
void relatorioCovariavel(int unit, std::initializer_list<RELATORIO::Linha> estimativas);

// Section 2: its heading and the table "Seleção de Clones", every clone f
// ranked in slot NINDIVIDUOS + f by g = A(f) + D(f), descending, clones of
// equal g in the order of their index.
void selecaoClones(int unit);
// ... with `media` (a covariate model's adjusted mean) in place of the
// general mean in the columns u + g and Nova Média.
void selecaoClones(int unit, double media);

// Section 2 of model 164 after its clone table: the table "Seleção de
// Famílias", the records pooled by their record code (equal 15-character
// texts; a code of blanks pools nothing), each pool ranked by the mean of
// A over its records and shown under its first record's code, a and d.
// The pooling is kept apart: the records' codes stay as read.
void selecaoFamilias(int unit);

// The value that ranks member f in the table of individuals; none when the
// member is left out of the table.
using ValorMembro = std::function<std::optional<double>(int f)>;

// Section 2 of the individual models (and of the threshold model 183, whose
// members are those of the same complete relationship matrix): its heading
// and the table "Seleção de Indivíduos", every member f with a value ranked in slot NINDIVIDUOS + f
// by that value, descending, equal values in member order. `colunas` is the
// heading after "  Ordem  Individuo": the value's column, u + it, Ganho and
// Nova Média ("       a      u + a      Ganho Nova Média").
void selecaoIndividuos(int unit, std::string_view colunas, const ValorMembro& valor);

}  // namespace clonesAparentados
