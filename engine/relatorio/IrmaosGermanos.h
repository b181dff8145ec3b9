#pragma once
// The full-sib frame: what the reports of full-sib progenies with several
// plants per plot share beyond the report frame (Relatorio.h). Models 145
// (one location, with a covariate), 146 (several locations, with a
// covariate) and 148 (several locations) fit
//   y = B(b) [+ beta·x] + q·A(f) + C(p) [+ Q(k)] + e,
// blocks fixed, the progenies' genotypic effects A (Vg), plots C (Vparc),
// the progeny-by-location cells Q (Vint) where the model has them, and the
// variance within plots (Vdentro); model 163 (clones within progenies) ranks
// its plants and progenies with the same tables, Q being its clones.
//
// A plant's value weighs its deviation from everything fitted to it by w:
//   value(i) = q·A(f) + w·(y - ((((beta·x + B(b)) + q·A(f)) + C(p)) [+ Q(k)])),
// the covariate term, the plot and the cell (clone) taken out of the
// deviation and not added back. As a potential clone w is the clone weight,
// 1.4·Vg/Vdentro (1.4·h2 / (1 - h2 - the further given proportions)); as a
// potential parent it is the parent weight, Vg/Vdentro from the components,
// or the clone weight over the same single-precision 1.4 with given
// proportions. Model 163 gives each progeny its own weight.
//
// How a model file uses it (Solucao145.cpp is the example):
//   // Section 1 ...       irmaosGermanos::secao1(unit, {estimates}, {given})
//                          w = irmaosGermanos::pesoClone({h2, further proportions})
//                          covariavel::linhasEscrever(unit, ajuste)   (covariate models)
//   // Capacity check ...  RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit)
//   // Section 2 ...       irmaosGermanos::secao2(unit, TEXTOS, q, w, media)
//   // Close               RELATORIO::RELATORIOFECHAR(unit)
// The frame writes no parameter value: 145 and 146 keep their weights in
// H2DADO themselves.
#include <functional>
#include <initializer_list>
#include <string_view>

#include "relatorio/Relatorio.h"

namespace irmaosGermanos {

// The factor of the clone weight over the parent weight: a single-precision
// 1.4 (1.39999997615814208984375), as the values have always been computed.
inline const double FATORCLONE = static_cast<double>(1.4f);

// ---- section 1 ---------------------------------------------------------------

// Section 1: its heading on the main run only (MODOBLUPHET = 0), then the
// `estimativas` lines when METODOANALISE is "R", the `dadas` lines on the
// main run of given proportions, and no line on the re-run. A line whose
// value is not a finite number adds one warning to the error file.
void secao1(int unit, std::initializer_list<RELATORIO::Linha> estimativas,
            std::initializer_list<RELATORIO::Linha> dadas);

// The clone weight: FATORCLONE·Vg/Vdentro from the components (on the re-run
// too), or FATORCLONE·h2 / (1 - h2 - the further proportions) with given
// proportions, `dadas` being {h2, the further proportions...}.
double pesoClone(std::initializer_list<double> dadas);

// The parent weight: Vg/Vdentro from the components, otherwise the clone
// weight over FATORCLONE.
double pesoGenitores(double pesoClone);

// ---- section 2 ---------------------------------------------------------------

// One table of plants: its title, the first piece of its heading (the codes
// and the tree column), the two value pieces ("f g" or "f a", then "u+g
// Ganho Nova Média" or "u+a ..."), and whether the plants carry the
// factor-4 level: its code under "Int" and its effect Q(k) in the fitted part.
struct TabelaPlantas {
    std::string_view titulo;
    std::string_view cabecalho;
    std::string_view colunasValor;
    std::string_view colunasGanho;
    bool interacao;
};

// The value of record i with the weight w of its deviation (above).
double valorPlanta(int i, double q, double w, bool interacao);

// Every record ranked by its value with the weight peso(f) of its progeny f
// (record order among equal values), then the table: Ordem, block,
// progeny [, factor-4 level], tree; f = y, the value, value + media, Ganho,
// Nova Média.
void tabelaPlantas(int unit, const TabelaPlantas& t, double q, const std::function<double(int f)>& peso,
                   double media);

// Every progeny f in slot NINDIVIDUOS + f (its code, f, and A(f) itself, not
// q·A(f)), ranked (progeny order among equal effects), then the table:
// Ordem, progeny, g, Ganho, Nova Média. `colunas` is the heading's second
// piece ("g Ganho Nova Média", its number of blanks the model's).
void tabelaProgenies(int unit, std::string_view titulo, std::string_view colunas, double media);

// The texts of a model's three tables.
struct Textos {
    TabelaPlantas clones;        // plants as potential clones ("f g", "u+g ...")
    std::string_view progenies;  // title of the progenies' table
    std::string_view colunasProgenie;
    TabelaPlantas genitores;     // plants as potential parents ("f a", "u+a ...")
};

// Section 2 of 145, 146 and 148: its heading, the potential clones with the
// clone weight, the progenies, the potential parents with the parent weight
// (pesoGenitores), which it returns.
double secao2(int unit, const Textos& t, double q, double pesoClone, double media);

}  // namespace irmaosGermanos
