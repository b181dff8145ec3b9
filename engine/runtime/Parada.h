#pragma once
// The stop of a run, and the warning that lets it go on.
//
// A run ends early only through `stop`: it writes the message where the
// caller says, also on standard error, and throws `RunStop`. The engine's
// main catches it, closes every unit, removes the run's provisional outputs
// (the earlier run's stay as they were) and exits with the status. Tests catch `RunStop` to
// check the exact text.
#include <string>
#include <string_view>

#include "runtime/StatusSaida.h"

namespace rt {

struct RunStop {
    int status;           // exit status of the process (never 0 for an error)
    std::string message;  // the text that was written, without line end
    int unit = 0;         // the unit the message was written to besides standard error (0: none)
};

// Writes `message` as one record on `unit` when that unit is open (units
// 6 and -1 are the console, standard output), then on standard error, and
// throws RunStop{status, message}. Pass unit 0 to write on standard error
// only.
[[noreturn]] void stop(std::string_view message, int unit = 0, int status = EXIT_ERROR);

// A warning: `message` as one record on `unit` when that unit is open (the
// run's error file) and on the console; the run goes on.
void warn(std::string_view message, int unit);

// Ends the run after the caller has already written its message(s), on
// `writtenTo` when it names a unit.
[[noreturn]] void stopQuiet(std::string_view messageForStderr, int status = EXIT_ERROR, int writtenTo = 0);

}  // namespace rt
