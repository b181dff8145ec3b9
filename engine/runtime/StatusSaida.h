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
// failed factorisation, no memory, an output file that could not be written. The message is in the error file (once it
// exists) and on standard error; the outputs of an earlier run stay as they
// were, and none of this run's is left.
inline constexpr int EXIT_ERROR = 1;
// The run completed its report, but the REML iteration did not converge: it
// reached the iteration limit, the residual variance became zero or negative,
// or a result is not a finite number. The reason is in the report and in the
// error file; the estimates must not be taken as results.
inline constexpr int EXIT_NOT_CONVERGED = 2;

}  // namespace rt
