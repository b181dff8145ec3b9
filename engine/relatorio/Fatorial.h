#pragma once
// The interpopulation factorial frame: what the reports of models 87 (blocks)
// and 90 (lattice) share beyond the report frame (Relatorio.h). Males of one
// population crossed with females of another, one plant per plot at one
// location:
//   male     FAMILIA entries  A  VARA (Vgm)
//   female   PARCELA entries  C  VARC (Vgf)
//   cross    FATOR4 entries   Q  VARQ (Vcec, the specific combining ability)
//   block    BLOCO entries    B  fixed (a complete replicate in the lattice)
//   lattice  FATOR5 entries   P  VARP (Vbloc, incomplete blocks; model 90 only)
// The lattice switch adds VARP to the phenotypic variance, C22DADO to the
// given-mode denominator of the within-cross ratio ka, and P(s) to what a
// record's residual takes off; nothing else differs between the two.
//
// A model file (engine/models/Solucao87.cpp, Solucao90.cpp) lists its own
// section-1 lines, label and formula side by side, and the first heading of
// its individual table, and calls the frame step by step:
//   // Section 1 ...          fatorial::secao1(unit, {estimates}, {given})
//   // Capacity check, section 2 and close
//                             fatorial::secao2(unit, latice, heading)
// These reports do not read MODOBLUPHET: the heterogeneous-variance run
// (METODOANALISE "B") writes the same body in its given-proportion form.
// The frame writes no parameter value, component or solution vector.
#include <initializer_list>
#include <string_view>

namespace fatorial {

// One line of section 1: the 17-character label and its value (F15.6), with
// the standard error when it has one (F7.4 after " +- ").
struct Linha {
    std::string_view rotulo;
    double valor;
    bool comErro = false;
    double erro = 0.0;
};

// The values of section 1 that have names, from the components; `latice`
// adds the incomplete-block component to VF.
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
void secao1(int unit, std::initializer_list<Linha> estimativas, std::initializer_list<Linha> dadas);

// The capacity check (message on the console), section 2 (the rankings of
// males, females, crosses by their specific combining ability and crosses by
// their genotypic value Vgc = MEDIAGERAL + Q + A(male) + C(female), then the
// individuals with their additive, dominance and genotypic values) and the
// close of the channel. `cabecalhoIndividuos` is the first text of the
// individual table's heading (its block column's name).
//
// A record of male m, female f, cross k, block b (and incomplete block s):
//   e = y - (Q(k) + A(m) + C(f) + B(b) [+ P(s)]),
//   a = A(m) + C(f) + ka e,  d = Q(k) + kd e,  g = a + d,
// ka = (VARA + VARC) / VARRESIDUAL and kd = 3 VARQ / VARRESIDUAL from the
// components, or from the given proportions
//   ka = (h2 + c2) / (1 - h2 - c2 - c21 [- c22]),
//   kd = 3 c21 / (1 - h2 - c2 - c21 - c22).
void secao2(int unit, bool latice, std::string_view cabecalhoIndividuos);

}  // namespace fatorial
