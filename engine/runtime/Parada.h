#pragma once
// The stop of a run, and the warning that lets it go on.
//
// A run ends early only through `stop` or `stopWithResults`: each writes the
// message where the caller says, also on standard error, and throws
// `RunStop`. The engine's main catches it and closes every unit.
//
// - `stop`: an error; nothing of this run is put in place. The run's
//   provisional outputs are removed (the earlier run's stay as they were)
//   and the process exits with EXIT_ERROR (or the status given).
// - `stopWithResults`: the analysis ends early on purpose after results that
//   hold (a report that ends with its message after valid sections: a
//   singular matrix, an index that cannot be formed, the report frame's
//   capacity check; a matrix file written before the inversion that fails).
//   The outputs written so far are put in place as a completed run's are, and
//   the process exits with EXIT_INCOMPLETE: the report and the error file say
//   why the analysis is not complete.
//
// Tests catch `RunStop` to check the exact text and the kind of stop.
#include <string>
#include <string_view>

#include "runtime/StatusSaida.h"

namespace rt {

struct RunStop {
    int status;           // exit status of the process (never 0)
    std::string message;  // the text that was written, without line end
    int unit = 0;         // the unit the message was written to besides standard error (0: none)
    // The outputs written before the stop are results: the run puts them in
    // place (status EXIT_INCOMPLETE) instead of removing them.
    bool comResultados = false;
};

// Writes `message` as one record on `unit` when that unit is open (units
// 6 and -1 are the console, standard output), then on standard error, and
// throws RunStop{status, message}. Pass unit 0 to write on standard error
// only.
[[noreturn]] void stop(std::string_view message, int unit = 0, int status = EXIT_ERROR);

// The same writes as `stop`, for an analysis that ends here after valid
// results: throws RunStop{EXIT_INCOMPLETE, message, ..., comResultados}.
[[noreturn]] void stopWithResults(std::string_view message, int unit);

// A warning: `message` as one record on `unit` when that unit is open (the
// run's error file) and on the console; the run goes on.
void warn(std::string_view message, int unit);

// Ends the run after the caller has already written its message(s), on
// `writtenTo` when it names a unit.
[[noreturn]] void stopQuiet(std::string_view messageForStderr, int status = EXIT_ERROR, int writtenTo = 0);

// `stopQuiet` for an analysis that ends after valid results, as
// `stopWithResults`.
[[noreturn]] void stopQuietWithResults(std::string_view messageForStderr, int writtenTo);

}  // namespace rt
