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
namespace TAVORAM {

// The model's two genetic coefficients, set by the first dispatch on the
// model number: DIVISORVARIANCIA is 4, 2 or 1 and FATOREFEITO 0.5 or 1. The
// models without a data reader keep the neutral pair 1, 1.
inline double DIVISORVARIANCIA = 1.0;
inline double FATOREFEITO = 1.0;

inline constexpr int ARQREL = 96;       // unit of the report file
inline constexpr int ARQHETREML = 9904; // unit of the heterogeneity file on the REML path

// Runs one analysis from the command line (argv[1]: the parameter file,
// Tavoram.dad by default); returns the exit status (runtime/StatusSaida.h):
// EXIT_COMPLETED, EXIT_NOT_CONVERGED when the report is written but the REML
// iteration did not converge, EXIT_ERROR when the run stops on an error. A
// stop's message reaches the error file whenever the run has one.
int executar(int argc, char** argv);

void reset();  // back to the state at process start

// Every module of the engine back to its start-of-process state, every unit
// closed: what a second run in the same process (or a test) starts from.
void resetTudo();

}  // namespace TAVORAM
