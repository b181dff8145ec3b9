#pragma once
// Exit statuses of the engine: the one place that defines them. The front
// end and scripts tell a run's outcome by them; the README lists them.
// A header of its own without dependencies, so a program that starts the
// engine can include it alone.
namespace rt {

// The run completed: the report and every output file are written and, when
// components were estimated, the REML iteration converged.
inline constexpr int EXIT_COMPLETED = 0;
// The run stopped on an error: an input error (parameter file, data file,
// pedigree), a model that does not exist, a full table, a missing file, a
// failed factorisation, no memory, an output file that could not be written.
// The message is in the error file (once it exists) and on standard error;
// nothing new is put in place: the outputs of an earlier run stay as they
// were, and none of this run's is left.
inline constexpr int EXIT_ERROR = 1;
// The outputs are written and put in place, but the analysis is not complete
// or not converged; the report and the error file say why. Either the REML
// iteration did not converge (it reached the iteration limit, the residual
// variance became zero or negative, a result is not a finite number) and
// the estimates must not be taken as results; or the analysis ended early on
// purpose after valid results (rt::stopWithResults: a report that ends with
// its message after valid sections, such as a singular correlation matrix,
// an index that cannot be formed or the report frame's capacity check; a
// matrix file written before the inversion that fails): what was written
// before the message holds, what would have followed is missing.
inline constexpr int EXIT_INCOMPLETE = 2;
// The non-converged case of EXIT_INCOMPLETE, by the name the REML path uses.
inline constexpr int EXIT_NOT_CONVERGED = EXIT_INCOMPLETE;

}  // namespace rt
