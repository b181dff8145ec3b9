#pragma once
// The interpopulation factorial frame: what the reports of the factorials
// between two populations share beyond the report frame (Relatorio.h).
// Males of one population are crossed with females of another:
//   male     FAMILIA entries  A  VARA (Vgm)
//   female   PARCELA entries  C  VARC (Vgf)
//   cross    FATOR4 entries   Q  VARQ (Vcec, the specific combining ability)
//   block    BLOCO entries    B  fixed
// and, by model, factor 5 (P) and factor 6 (U):
//   87, 90     one plant per plot at one location; 90's lattice adds its
//              incomplete blocks (FATOR5, P, VARP: Vbloc). The lattice switch
//              adds VARP to the phenotypic variance, C22DADO to the
//              given-mode denominator of the within-cross ratio ka, and P(s)
//              to what a record's residual takes off.
//   98, 196    lines (98) or parents of any inbreeding Fm, Ff (196), one
//              plant per plot: 87's ratios with the factors 4/(1 + F).
//   100        several plants per plot measured repeatedly: the permanent
//              plant (FATOR5, Vperm) and the plot (FATOR6, Vparc).
//   181, 197   lines (181) or parents of inbreeding Fm, Ff (197) with the
//              genotype-by-environment term (FATOR5, Vint) and random
//              blocks (FATOR6, Vbloc).
//   192        crosses of lines grown beside the lines themselves (FATOR5,
//              Vgenitor) in random blocks (FATOR6).
//   194, 195   parents, F1 (FATOR4) and F2 (FATOR5), or four genetic
//              entities g1-g4, ranked each and by a weighted index.
// Model 89 (several locations, several plants per plot) shares section 1's
// shape and the table of levels for its one ranking, of the genetic units.
// The covariate factorials 139 (several plants per plot, the plots in the
// factor-5 column) and 140 (one plant per plot) print these tables with their
// mean at the mean covariate, their own level heading and their own fitted
// part of a record (the covariate term among the effects).
//
// How a model file uses it (the half-sib frame's habits, MeiosIrmaos.h):
// the model's equation in a comment, its values under capitalised names, its
// section-1 lines as tables of {label, formula} in its own file, then the
// frame step by step under the same section comments in every model file:
//   // Section 1 ...          fatorial::secao1(unit, {estimates}, {given})
//   // Capacity check ...     RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit)
//   // Section 2 ...          RELATORIO::SECAO2TITULO(unit)
//                             fatorial::tabelasCruzamentos(unit[, headings])
//                             fatorial::tabelaIndividuos(unit, latice, h) (87, 90)
//                             fatorial::tabelaNiveis(unit, ...)           (89; 194, 195's index)
//   // Close                  RELATORIO::RELATORIOFECHAR(unit)
// These reports do not read MODOBLUPHET: the heterogeneous-variance run
// (METODOANALISE "B") writes the same body in its given-proportion form.
// The frame writes no component, solution vector or parameter value: models
// 89, 100, 181 and 197 store the within-plot weight (pesoDentroParcela) in
// H2DADO, models 100, 181 and 197 keep h2g in H2GDADO and model 196 leaves
// its Va in VARA, each in its own file. A table one of whose numbers
// is not finite adds one warning naming it to the error file.
#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "relatorio/Relatorio.h"
#include "runtime/Codigo.h"
#include "runtime/Vetor.h"

namespace fatorial {

// ---- section 1 ---------------------------------------------------------------

// The values of section 1 of models 87, 90, 98 and 196 that have names,
// from the components; `latice` adds the incomplete-block component to VF.
// Fm and Ff are the inbreeding coefficients of the male and the female
// population: 0 for the non-inbred parents of 87 and 90 (factors 4), 1 for
// the lines of 98 (factors 2 and 1).
struct Parametros {
    double VF;       // VARA + VARC + VARQ (+ VARP) + VARRESIDUAL
    double VA;       // 2/(1 + Fm) VARA + 2/(1 + Ff) VARC
    double H2AM;     // 4/(1 + Fm) VARA / VF, the males' heritability
    double H2AM_DP;  // sqrt(32 H2AM / NINDIVIDUOS)
    double H2AF;     // 4/(1 + Ff) VARC / VF, the females'
    double H2DOM;    // 4/((1 + Fm)(1 + Ff)) VARQ / VF, the dominance heritability
    double H2A;      // (H2AM + H2AF) / 2
    double H2G;      // H2A + H2DOM
    double CVGP;     // 100 sqrt(VARA + VARC + VARQ) / MEDIAGERAL
    double CVE;      // 100 sqrt(VARRESIDUAL) / MEDIAGERAL
};
Parametros parametros(bool latice, double Fm = 0.0, double Ff = 0.0);

// Models 100, 181 and 197 weigh the male, female and specific components by
// factors of their own (non-inbred parents 4, 4, 4; lines 2, 2, 1; parents
// of inbreeding Fm, Ff: 4/(1 + Fm), 4/(1 + Ff), 4/((1 + Fm)(1 + Ff))).
struct Fatores {
    double kM;   // males
    double kF;   // females
    double kFM;  // the specific effect of the cross
};
// The values of their section 1, each factor multiplied into its term.
struct ParametrosFatores {
    double VF;      // VARA + VARC + VARQ + VARP + VARU + VARRESIDUAL
    double C2M;     // VARA / VF
    double C2M_DP;  // sqrt(8 C2M / NINDIVIDUOS)
    double R;       // (VARA + VARC + VARQ + VARP + VARU) / VF, the repeatability
    double H2AM;    // kM C2M
    double H2AF;    // kF VARC / VF
    double H2A;     // (H2AM + H2AF) 0.5
    double H2DOM;   // kFM VARQ / VF
    double H2G;     // H2A + H2DOM
};
ParametrosFatores parametrosFatores(const Fatores& k);

// Section 1: its heading, then the `estimativas` lines when METODOANALISE is
// "R", else the `dadas` lines (on both runs). A line whose value is not a
// finite number adds its warning to the error file.
void secao1(int unit, std::initializer_list<RELATORIO::Linha> estimativas,
            std::initializer_list<RELATORIO::Linha> dadas);

// What models 89, 100, 181 and 197 leave in H2DADO after section 1: the
// within-plot weight 0.75 VARA / VARRESIDUAL from the components (REML), or
// from the given proportions as they stand (the h2 section 1 printed)
// 0.75 h2 / (1 - 0.25 h2 - c2 - c21 - c22 - c24), not finite when the
// proportions sum to 1 up to rounding. The heterogeneous-variance run's
// report prints the first, as its h2.
double pesoDentroParcela();

// ---- section 2 ---------------------------------------------------------------

// One table of levels j = 1..n ranked by valor(j): slot NINDIVIDUOS + j
// receives the level's code and its index (in the record column `indice`);
// then the title, the two heading texts, and one row per level in ranking
// order: Ordem, the code's first 7 characters, the value, and
//   comMedia:  MEDIAGERAL + value, Ganho, Nova Média (MEDIAGERAL + Ganho);
//   otherwise (the value holds the mean already): the running mean alone.
// `media` is the mean the columns add, MEDIAGERAL unless given (the
// covariate models give theirs at the mean covariate).
void tabelaNiveis(int unit, std::string_view titulo, std::string_view cabecalho1, std::string_view cabecalho2,
                  int n, const rt::Vetor<rt::Codigo>& codigo, rt::Vetor<int>& indice,
                  const std::function<double(int j)>& valor, bool comMedia,
                  std::optional<double> media = std::nullopt);

// A ranked table's title and its two heading texts: the left one over
// Ordem and the code, the right one over the values.
struct Cabecalho {
    std::string_view titulo, esquerdo, direito;
};

// The levels j = 1..n a table ranks: their codes, the record column that
// receives j in slot NINDIVIDUOS + j, and the value ranked.
struct Niveis {
    int n;
    const rt::Vetor<rt::Codigo>* codigo;
    rt::Vetor<int>* indice;
    std::function<double(int j)> valor;
};

// tabelaNiveis with its heading and levels given as above.
void tabelaNiveis(int unit, const Cabecalho& cabecalho, const Niveis& niveis, bool comMedia,
                  std::optional<double> media = std::nullopt);

// The crosses (factor-4 levels k) by their genotypic value
// Vgc = media + Q(k) + A(male) + C(female), media MEDIAGERAL unless given,
// male and female those the reader bound to the cross (FATOR4FAMILIA,
// FATOR4PARCELA; a parent "none", index 0, adds 0).
Niveis cruzamentosVgc(std::optional<double> media = std::nullopt);

// The heading texts of the four tables of the factorials, each model's own.
struct Cabecalhos {
    Cabecalho machos, femeas, cec, quarta;
};

// The four tables of the factorials, one after the other: the males (FAMILIA
// entries) by A, the females (PARCELA entries) by C and the crosses by their
// specific effect Q, each row with g, u + g, Ganho and Nova Média; then
// `quarta` ranked with its value and the running mean alone: the crosses by
// their genotypic value Vgc, which holds the mean already, or the levels a
// model ranks in that place (the F2 populations of 194, g4 of 195).
// `media` in place of MEDIAGERAL in u + g and Nova Média when given.
void tabelasCruzamentos(int unit, const Cabecalhos& cabecalhos, const Niveis& quarta = cruzamentosVgc(),
                        std::optional<double> media = std::nullopt);

// Models 87 and 90: the four tables under their headings ("  Ordem Genitor"
// over the parents).
void tabelasCruzamentos(int unit);
// The same tables with the mean `media` in place of MEDIAGERAL, and the
// heading `cabecalhoNiveis` over the codes of the males, females and crosses
// (the covariate factorials 139 and 140: "  Ordem   Clone").
void tabelasCruzamentos(int unit, double media, std::string_view cabecalhoNiveis);

// Models 87 and 90: every record ranked by its additive value, with its
// dominance and genotypic values. `cabecalhoRegistro` is the first heading
// text (the block column's name). A record of male m, female f, cross k,
// block b (and incomplete block s):
//   e = y - (Q(k) + A(m) + C(f) + B(b) [+ P(s)]),
//   a = A(m) + C(f) + ka e,  d = Q(k) + kd e,  g = a + d,
// ka = (VARA + VARC) / VARRESIDUAL and kd = 3 VARQ / VARRESIDUAL from the
// components, or from the given proportions
//   ka = (h2 + c2) / (1 - h2 - c2 - c21 [- c22]),
//   kd = 3 c21 / (1 - h2 - c2 - c21 - c22).
void tabelaIndividuos(int unit, bool latice, std::string_view cabecalhoRegistro);
// The same table with the mean `media` in place of MEDIAGERAL and the fitted
// part of record i given by the model, e = y - ajuste(i) (the covariate
// factorials take the covariate term out with the effects, each in its own
// order); `latice` still chooses the given-mode denominator of ka.
void tabelaIndividuos(int unit, bool latice, std::string_view cabecalhoRegistro, double media,
                      const std::function<double(int i)>& ajuste);

}  // namespace fatorial
