#pragma once
// The interpopulation factorial frame: what the reports of the factorials
// between two populations (models 87, 89, 90) share beyond the report frame
// (Relatorio.h). In models 87 (blocks) and 90 (lattice) males of one
// population are crossed with females of another, one plant per plot at one
// location:
//   male     FAMILIA entries  A  VARA (Vgm)
//   female   PARCELA entries  C  VARC (Vgf)
//   cross    FATOR4 entries   Q  VARQ (Vcec, the specific combining ability)
//   block    BLOCO entries    B  fixed (a complete replicate in the lattice)
//   lattice  FATOR5 entries   P  VARP (Vbloc, incomplete blocks; model 90 only)
// The lattice switch adds VARP to the phenotypic variance, C22DADO to the
// given-mode denominator of the within-cross ratio ka, and P(s) to what a
// record's residual takes off; nothing else differs between the two.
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
//                             fatorial::tabelasCruzamentos(unit)          (87, 90)
//                             fatorial::tabelaIndividuos(unit, latice, h) (87, 90)
//                             fatorial::tabelaNiveis(unit, ...)           (89)
//   // Close                  RELATORIO::RELATORIOFECHAR(unit)
// These reports do not read MODOBLUPHET: the heterogeneous-variance run
// (METODOANALISE "B") writes the same body in its given-proportion form.
// The frame writes no parameter value, component or solution vector (model
// 89 writes H2DADO in its own file). A table one of whose numbers is not
// finite adds one warning naming it to the error file.
#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "relatorio/Relatorio.h"
#include "runtime/Codigo.h"
#include "runtime/Vetor.h"

namespace fatorial {

// ---- section 1 ---------------------------------------------------------------

// The values of section 1 of models 87 and 90 that have names, from the
// components; `latice` adds the incomplete-block component to VF.
struct Parametros {
    double VF;       // VARA + VARC + VARQ (+ VARP) + VARRESIDUAL
    double H2AM;     // 4 VARA / VF, the males' heritability
    double H2AM_DP;  // sqrt(32 H2AM / NINDIVIDUOS)
    double H2AF;     // 4 VARC / VF, the females'
    double H2DOM;    // 4 VARQ / VF, the dominance heritability
    double H2A;      // (H2AM + H2AF) / 2
    double H2G;      // H2A + H2DOM
    double CVGP;     // 100 sqrt(VARA + VARC + VARQ) / MEDIAGERAL
    double CVE;      // 100 sqrt(VARRESIDUAL) / MEDIAGERAL
};
Parametros parametros(bool latice);

// Section 1: its heading, then the `estimativas` lines when METODOANALISE is
// "R", else the `dadas` lines (on both runs).
void secao1(int unit, std::initializer_list<RELATORIO::Linha> estimativas,
            std::initializer_list<RELATORIO::Linha> dadas);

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

// Models 87 and 90: males, females and crosses by their specific combining
// ability, then crosses by their genotypic value
// Vgc = MEDIAGERAL + Q + A(male) + C(female), male and female those recorded
// with the cross.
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
