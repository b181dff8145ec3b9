#include "runtime/Parada.h"

#include <iostream>

#include "runtime/Unidades.h"

namespace rt {

void stop(std::string_view message, int unit, int status) {
    if (unit != 0 && (isConsole(unit) || unitIsOpen(unit))) writeRecord(unit, message);
    // The console already shows the text when the unit is the console.
    if (!isConsole(unit)) std::cerr << message << '\n';
    std::cerr.flush();
    flushAllUnits();
    throw RunStop{status == 0 ? 1 : status, std::string(message)};
}

void stopQuiet(std::string_view messageForStderr, int status) {
    if (!messageForStderr.empty()) std::cerr << messageForStderr << '\n';
    std::cerr.flush();
    flushAllUnits();
    throw RunStop{status == 0 ? 1 : status, std::string(messageForStderr)};
}

}  // namespace rt
