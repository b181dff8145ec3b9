#pragma once
// The repeated-measures genotype report: one routine for the genotype models
// whose records are repeated measures of the same plant or plot, driven by
// one row of labels per model (its own file holds the row).
//
// Every record is one measure; all measures of one plant (or plot) share its
// permanent effect (Vperm). The report is the genotype frame (Genotipos.h)
// with these lines in REML mode, in this order:
//   Vg, the model's components in the row's order, Ve,
//   Vf = Vg + the components, in that order, + Ve,
//   h2g = Vg/Vf            " +- " sqrt(8·h2g/NINDIVIDUOS)
//                          (kept in H2GDADO when the row says so),
//   r = (Vg + components)/Vf, the repeatability, " +- " sqrt(8·r/NINDIVIDUOS),
//   one c2 line per component (its share of Vf), in the row's order,
//   rgloc = Vg/(Vg + Vint) when the row has a genotype-by-location component,
//   h2mg = Vg/(Vg + Vperm/NARVORES + Ve/NBLOCOS) when the row asks for it,
//   the mean line,
// with r after the c2 lines instead where the row says so, and only the
// components a plant's measures share in r's numerator (a genotype-by-
// measure term is not). The efficiency of 1 to 10 measures
// (eficienciaEscrever) follows when the row asks for it. In given mode:
// h2, the row's given proportions (C2DADO, C21DADO, C22DADO, C24DADO in
// that order) and the mean. A covariate model (the row's `covariavel`)
// prints the three lines of the covariate adjustment (Covariavel.h) in
// place of the mean line in both modes and ranks around the adjusted mean.
// Then, as the row says, the H2DADO rewrite (Genotipos.h, the row's given
// proportions subtracted), the checks' means (the fixed column's codes and
// solutions B), the capacity check on the console, the genotypes ranked by
// A(j) and the close.
//
// Adding a model that restates one of these reports (27 and 70 as model 9,
// 28 as model 29, 130 as 72 with a covariate): a thin model file whose
// RESOLVERNN calls genotiposRepetidos::relatorio(unit, ROW) with its own row
// of labels (engine/models/Solucao09.cpp is the example), joined to its
// catalogue row.
#include <functional>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "relatorio/Genotipos.h"

namespace genotiposRepetidos {

// The effect block that carries a component.
enum class Bloco { C, Q, P, U };  // VARC (plot column), VARQ (factor 4), VARP (factor 5), VARU (factor 6)
// What a component is, where the report treats it apart.
enum class Papel {
    Outro,       // plots, incomplete blocks ...
    Permanente,  // the permanent effect of the measured plant or plot (h2mg)
    Interacao    // the genotype-by-location cells (rgloc)
};

// One component of a model: its line's label, its c2 line's label and its block.
struct Componente {
    std::string_view rotulo;    // "   Vperm       = "
    std::string_view rotuloC2;  // "   c2perm      = "
    Bloco bloco;
    Papel papel = Papel::Outro;
    bool repetivel = true;  // shared by every measure of a plant: in r's numerator
};

// How a model forms r and rgloc; the forms agree to rounding, and each
// model keeps the one it has always printed.
enum class Forma {
    Componentes,  // r = (Vg + components)/Vf; rgloc = Vg/(Vg + Vint)
    Razoes        // r = c2 of the first component + h2g + the other c2, in the row's
                  // order; rgloc = h2g/(h2g + c2int)
};

// A model's row.
struct Modelo {
    std::span<const Componente> componentes;  // in the order printed and summed into Vf
    std::span<const std::string_view> dadas;  // given-mode labels after h2, for C2DADO, C21DADO, C22DADO, C24DADO
    bool h2mg = false;         // the heritability of the genotype mean over the measures
    bool eficiencia = false;   // the efficiency table after section 1 (REML mode)
    bool reescreverH2 = false; // H2DADO rewritten after section 1, the row's given proportions subtracted
    bool testemunhas = false;  // the checks' means (the fixed column) before the capacity check
    bool rAposC2 = false;      // r (and rgloc) printed after the c2 lines
    bool guardarH2G = false;   // h2g kept in H2GDADO (REML mode), printed from there
    bool covariavel = false;   // the covariate adjustment's lines in place of the mean line
    Forma r = Forma::Componentes;
    Forma rgloc = Forma::Componentes;
    genotipos::Tabela tabela;
};

// The whole report of a repeated-measures model on `unit`, closed at the end.
void relatorio(int unit, const Modelo& modelo);

// The efficiency table of m = 1..10 measures: the title "Eficiencia do uso
// de m medidas" after two empty lines, the heading (one text, or two
// written side by side) after two more, then ten rows written with
// `layout`, each m followed by colunas(m). A value that is not finite adds
// one warning naming the title. The reports that form their columns
// otherwise (the harvest model 55) call it with their own.
void eficienciaTabela(int unit, std::initializer_list<rt::Item> cabecalho, std::string_view layout,
                      const std::function<std::vector<double>(int)>& colunas);

// The efficiency of using m = 1..10 measures of each of `arvores` plants:
// its title "Eficiencia do uso de m medidas", its heading and ten rows of
// HerdMedia = Vg/(Vg + Vperm/arvores + Ve/(m·arvores)), Determinacao =
// m·r/(1 + (m-1)·r), Acuracia = sqrt(HerdMedia), Eficiencia =
// sqrt(m/(1 + (m-1)·r)).
void eficienciaEscrever(int unit, double Vg, double Vperm, double Ve, double r, int arvores);

// The efficiency of using m = 1..10 measures of an individual in the
// repeatability model, where Vg is the individuals' permanent component and
// Ve the temporary one: its title, its heading and ten rows of
// Determinacao = Vg/(Vg + Ve/m), Acuracia = sqrt(Determinacao) and
// Eficiencia = sqrt(m/(1 + (m-1)·r)).
void eficienciaRepetibilidadeEscrever(int unit, double Vg, double Ve, double r);

}  // namespace genotiposRepetidos
