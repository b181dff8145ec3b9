#pragma once
// Run control of the engine: one analysis per process.
//
// The run goes through a fixed sequence of steps: banner, parameter file,
// output files and report header, the model's data reader, the sizing of
// the equation store, the count lines, the pedigree steps, the REML/BLUP
// solution, the run summary, the model's report, the genotypic-value file,
// the heterogeneous-variance run and the closing of the units. Which of the
// steps a model takes is read from its row of the model catalogue
// (Despacho.h), never from a list of model numbers.
#include <functional>
#include <string>

#include "Constantes.h"

namespace TAVORAM {

// The model's two genetic coefficients, set from its catalogue row's `par`
// before the first dispatch: DIVISORVARIANCIA is 4, 2 or 1 and FATOREFEITO 0.5 or 1. The
// models without a data reader keep the neutral pair 1, 1.
inline double DIVISORVARIANCIA = 1.0;
inline double FATOREFEITO = 1.0;

// Unit of the report file. The number is a run-wide one, beside the message
// file's, so that the tools below the run control can add their notices to an
// open report.
using CONSTANTES::ARQREL;
inline constexpr int ARQHETREML = 9904; // unit of the heterogeneity file on the REML path

// ---- the outer loop of weighted passes (catalogue column `relatorio`: Laco) --
//
// A model analysed on a latent scale (the threshold model for 0/1 data) is
// fitted by weighted REML passes on a working variable: after the ordinary
// solution of the REML path, the weights S1 start at p(1 - p), p the general
// mean, and the model's step (its catalogue routine) derives the first
// working values and weights; then cycles of three weighted REML passes,
// each followed by the step, after which the genetic ratio VARA /
// VARTOTAL183 and C2DADO := VARC / VARTOTAL183 are compared with the values
// they had when the third step began. While both changed by more than
// TAXAERRO and fewer than ten cycles have run, one weighted pass at the
// given ratios ('B') and a step follow and the next cycle begins. Then a
// last REML pass, the run summary (an empty line before its deviance), and
// the step flagged final, which writes the model's sections. At most 41
// solutions in all (the ordinary one, 30 REML and 9 'B' passes, the last).
//
// A loop that ends at its cycle limit, or on a ratio that is not a finite
// number, has not converged, nor has one whose REML passes did not all
// converge (a pass at its iteration limit, or with a residual variance of
// 0: its ratios are no estimates to steer the next pass by): the run
// summary and the error file say so, and the run ends with the
// not-converged status. A ratio that is not finite
// ends the loop at the pass that gives it (the solution cannot start from
// such a proportion), and the last pass then starts from the proportions
// that pass started from.
inline int CICLO183 = 0;              // cycle of the loop, 1, 2, ...; negated when the loop ends
inline constexpr int MAXCICLOS = 10;  // cycles at most
inline int PASSAGEMNAOCONVERGIU183 = 0;  // the first REML pass that did not converge: 1 the ordinary solution the
                                         // loop starts from, then the loop's own; 0: none

enum class FimLaco { Convergiu, LimiteCiclos, ValorNaoFinito, PassagemNaoConvergiu };
// What the loop drives; the run control gives the real steps, a test its own.
struct PassosLaco {
    std::function<void()> solucao;          // one weighted solution, in the METODOANALISE the loop sets
    std::function<void(bool final)> passo;  // the model's latent-scale step
    std::function<void(FimLaco)> resumo;    // the run summary, saying how the loop ended
};
// Runs the loop from the start weights to the final step; how it ended.
// Leaves METODOANALISE "R" and CICLO183 at minus the cycles run.
FimLaco lacoExterno(const PassosLaco& passos);
// The line of the report and the error file for a loop that did not
// converge; "" when it did.
std::string avisoLacoNaoConvergiu(FimLaco fim);

// Runs one analysis from the command line (argv[1]: the parameter file,
// Tavoram.dad by default); returns the exit status (runtime/StatusSaida.h):
// EXIT_COMPLETED; EXIT_INCOMPLETE when the outputs are put in place but the
// REML iteration did not converge or the analysis stopped after valid
// results (rt::stopWithResults: an earlier run's version of an output a
// complete run would write and this one did not reach is then removed with
// the renames, each named in the error file); EXIT_ERROR when the run stops
// on an error and nothing new is put in place. Every output a complete run
// would write is checked when the run starts, before the data are read and
// fitted. A stop's message reaches the error file whenever the run has one.
int executar(int argc, char** argv);

void reset();  // back to the state at process start

// Every module of the engine back to its start-of-process state, every unit
// closed: what a second run in the same process (or a test) starts from.
void resetTudo();

}  // namespace TAVORAM
