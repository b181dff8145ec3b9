#pragma once
// The stop of a run.
//
// A run ends early only through `stop`: it writes the message where the
// caller says, also on standard error, and throws `RunStop`. The engine's
// main catches it, flushes and closes every unit (so the output files keep
// what was written) and exits with the status. Tests catch `RunStop` to
// check the exact text.
#include <string>
#include <string_view>

namespace rt {

struct RunStop {
    int status;           // exit status of the process (never 0 for an error)
    std::string message;  // the text that was written, without line end
};

// Writes `message` as one record on `unit` when that unit is open (units
// 6 and -1 are the console, standard output), then on standard error, and
// throws RunStop{status, message}. Pass unit 0 to write on standard error
// only.
[[noreturn]] void stop(std::string_view message, int unit = 0, int status = 1);

// Ends the run after the caller has already written its message(s).
[[noreturn]] void stopQuiet(std::string_view messageForStderr, int status = 1);

}  // namespace rt
