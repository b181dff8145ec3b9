#pragma once
// The individuals-and-lines frame: what the reports of inbred and selfed
// families share beyond the report frame (Relatorio.h). The families are
// lines (S1 progenies, open-pollinated progenies, F3/S1 families); each
// record is a plant whose individual value is its family's effect plus its
// own deviation from the fitted effects, shrunk by a within-family weight
// h2ad that the model derives in section 1:
//   a = q·A(f) + h2ad·(y - (((q·A(f) + B(b)) + C(p)) + Q(r)))
// with the plot term C(p) only where the records carry plots, and the
// population term Q(r) only where the families come from several
// populations (FAMILIAFATOR4 names each family's population).
//
// Section 2 ranks every record ("Seleção de Indivíduos") and every family as
// a line ("Seleção de Linhagens", by its effect A(f), without q; a test of
// provenances ranks them so under its own title, with u + g). With
// populations it also ranks the populations by Q(r), and gives the two
// tables twice: with the population effect added to every value, then
// within populations (without it, all populations in one list).
//
// How a model file uses it (engine/models/Solucao107.cpp is the example):
//   1. The file opens with the model's equation in a comment; its record
//      shape (plots, populations) and the heading texts that differ between
//      models are one `Forma` written in its own file.
//   2. It takes its section-1 values from linhagens::parametros(k, forma),
//      k being its factor (fatorS1, fatorPolinizacaoAberta), lists its own
//      section-1 lines, label and formula side by side, and its given
//      proportions, and calls
//        RELATORIO::secao1Escrever(unit, {estimates}, {given})
//        RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit)
//        linhagens::secao2(unit, q, p.H2AD, forma)
//        RELATORIO::RELATORIOFECHAR(unit)
//   3. Models that differ only in k (S1 and open-pollinated progenies of the
//      same design) still list their own lines, with a one-line comment
//      saying so.
//   4. A model whose heritability and weight rest on different factors (the
//      F3/S1 families: h2a = Va / Vf, weight 0.5 Va / Ve) takes its values
//      from parametros(1, forma) and its weight from pesoDentro(1.5, ...);
//      one whose weight is a parameter of its own (the provenance test)
//      forms it in its file and passes it to secao2 alike.
// The lines' reports do not read MODOBLUPHET: the heterogeneous-variance run
// (METODOANALISE "B") writes the same body in its given-proportion form,
// its h2 the proportion the main solution left, so a weight formed from the
// given proportions is the first call's (none of them keeps its weight in
// H2DADO). The provenance test leaves section 1 out on that call itself.
// The frame writes no parameter value, component or solution vector; a value
// of a table that is not a finite number adds one warning per table to the
// error file.
#include <initializer_list>
#include <string_view>

namespace linhagens {

// ---- the mixed-mating factor k -------------------------------------------------
// k turns the variance among families Vg into the individual additive
// heritability (k Vg / Vf) and gives the within-family weight (k - 1) Vg / Ve.
// Both read the selfing rate s (TAXAAUTOFECUNDACAO) afresh at each use.

// S1 progenies: k = (3 - s)·0.5; 1.5 for an outcrossing population, 1 for
// full selfing.
double fatorS1();
// Open-pollinated progenies: k = 4 / ((1 + s)(1 + s)); 4 for an outcrossing
// population, 1 for full selfing.
double fatorPolinizacaoAberta();

// ---- the record shape ------------------------------------------------------------

// What differs between the models beyond k: the terms of the records and the
// texts of their tables.
struct Forma {
    bool parcela;     // the records carry plots: C(p) is taken off the deviation, Vparc enters Vf
    bool populacao;   // several populations: Q(r) likewise, Vproc enters Vf, and the five tables
    std::string_view tituloIndividuos;   // "Seleção de Indivíduos" (one model writes it without the accent)
    std::string_view cabecalhoRegistro;  // heading over Ordem and the record's code and tree columns
    std::string_view cabecalhoLinhagens; // heading over a line's a, Ganho and Nova Média
    // Where the families are provenances rather than lines, their table has a
    // title and a first heading text of its own and gives u + g beside g.
    std::string_view tituloLinhagens = "Seleção de Linhagens";
    std::string_view cabecalhoLinhagem = "  Ordem Linhagem";  // heading over Ordem and the family's code
    bool linhaComMedia = false;  // the families' table adds MEDIAGERAL + the family's value after it
};

// ---- section 1 ---------------------------------------------------------------------

// The values of section 1 that have names, for the factor k and the form.
struct Parametros {
    double VE;      // VARRESIDUAL
    double VF;      // ((VARA [+ VARC]) + VE) [+ VARQ]
    double H2A;     // (VARA·k) / VF, the individual additive heritability
    double H2A_DP;  // its standard error, sqrt(8k·H2A / NINDIVIDUOS)
    double H2MP;    // VARA / (([VARC/b +] VARA) + VE/(n·b)), the heritability of family means
    double ACPROG;  // sqrt(H2MP)
    double H2AD;    // the within-family weight h2ad (pesoDentro)
};
Parametros parametros(double k, const Forma& forma);

// The within-family weight h2ad: (k - 1)·VARA / VARRESIDUAL from the
// components when METODOANALISE is "R", otherwise from the given
// proportions as the run holds them,
//   (k - 1)·H2DADO / (((1 - H2DADO) - p1) - p2 ...),
// `proporcoes` being the further proportions of the model's phenotypic
// variance (C2DADO, and C21DADO with populations; C2DADO also where the
// records have no plots). A value of the report alone: no parameter is
// written.
double pesoDentro(double k, std::initializer_list<double> proporcoes);

// ---- section 2 -------------------------------------------------------------------

// Section 2: its heading, then the tables of the form in their order, every
// entry printed. `q` is the coefficient of the family effect in an individual
// value (FATOREFEITO), `h2ad` the within-family weight of section 1. The
// record slots keep their individual values on return (within populations,
// when the form has them), the family slots A(f), the population slots Q(r).
void secao2(int unit, double q, double h2ad, const Forma& forma);

}  // namespace linhagens
