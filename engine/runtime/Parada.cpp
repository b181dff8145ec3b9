#include "runtime/Parada.h"

#include <iostream>

#include "runtime/Unidades.h"

namespace rt {

namespace {

// Writes the message (standard error, then `unit`) and returns the unit it
// reached besides standard error (0: none).
int escrever(std::string_view message, int unit) {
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
    return escrito ? unit : 0;
}

void escreverQuieto(std::string_view messageForStderr) {
    if (!messageForStderr.empty()) std::cerr << messageForStderr << '\n';
    std::cerr.flush();
    flushAllUnits();
}

int statusDeErro(int status) { return status == EXIT_COMPLETED ? EXIT_ERROR : status; }

}  // namespace

void stop(std::string_view message, int unit, int status) {
    const int escrito = escrever(message, unit);
    throw RunStop{statusDeErro(status), std::string(message), escrito};
}

void stopWithResults(std::string_view message, int unit) {
    const int escrito = escrever(message, unit);
    throw RunStop{EXIT_INCOMPLETE, std::string(message), escrito, true};
}

void warn(std::string_view message, int unit) {
    if (unit != 0 && !isConsole(unit) && unitIsOpen(unit)) writeRecord(unit, message);
    writeRecord(CONSOLE_OUT, message);
}

void stopQuiet(std::string_view messageForStderr, int status, int writtenTo) {
    escreverQuieto(messageForStderr);
    throw RunStop{statusDeErro(status), std::string(messageForStderr), writtenTo};
}

void stopQuietWithResults(std::string_view messageForStderr, int writtenTo) {
    escreverQuieto(messageForStderr);
    throw RunStop{EXIT_INCOMPLETE, std::string(messageForStderr), writtenTo, true};
}

}  // namespace rt
