#include "runtime/Parada.h"

#include <iostream>

#include "runtime/Unidades.h"

namespace rt {

void stop(std::string_view message, int unit, int status) {
    // Standard error first: the unit may be a file that no longer writes.
    // The console already shows the text when the unit is the console.
    if (!isConsole(unit)) std::cerr << message << '\n';
    std::cerr.flush();
    bool escrito = unit != 0 && (isConsole(unit) || unitIsOpen(unit));
    if (escrito) {
        try {
            writeRecord(unit, message);
        } catch (const RunStop&) {
            escrito = false;  // that unit's own failure is on standard error now
        }
    }
    flushAllUnits();
    throw RunStop{status == EXIT_COMPLETED ? EXIT_ERROR : status, std::string(message), escrito ? unit : 0};
}

void warn(std::string_view message, int unit) {
    if (unit != 0 && !isConsole(unit) && unitIsOpen(unit)) writeRecord(unit, message);
    writeRecord(CONSOLE_OUT, message);
}

void stopQuiet(std::string_view messageForStderr, int status, int writtenTo) {
    if (!messageForStderr.empty()) std::cerr << messageForStderr << '\n';
    std::cerr.flush();
    flushAllUnits();
    throw RunStop{status == EXIT_COMPLETED ? EXIT_ERROR : status, std::string(messageForStderr), writtenTo};
}

}  // namespace rt
