#pragma once
// Units: numbered channels to files, as the engine's modules address them.
//
// Output units write UTF-8 text with LF line ends, one record per line.
// Input units read one line per record; CR LF and LF are both accepted, a
// UTF-8 byte-order mark at the start of a file is skipped, and a line that is
// not valid UTF-8 is taken as Latin-1 and converted, so every string handed
// to the engine is UTF-8.
//
// Units 5, 6 and -1 are the console (standard input / standard output) and
// are always open. Tests may redirect the console with `setConsole`.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <string>
#include <string_view>

namespace rt {

enum class Abertura {
    Old,      // an existing file opened for reading (STATUS='OLD')
    Replace,  // created anew for writing, replacing a file of the same name
    Append    // opened for writing at its end, created when missing
};

constexpr int CONSOLE_IN = 5;
constexpr int CONSOLE_OUT = 6;
constexpr int CONSOLE = -1;  // another name of the console output

bool isConsole(int unit);

// Opens `path` on `unit` (closing what the unit held). Returns false when the
// file cannot be opened; the caller decides what message that deserves.
bool openUnit(int unit, const std::string& path, Abertura how);
// Opens or stops the run with "Erro ao abrir o arquivo <path>" on stderr.
void openUnitOrStop(int unit, const std::string& path, Abertura how);

bool unitIsOpen(int unit);
const std::string& unitPath(int unit);  // path of an open unit ("" otherwise)

// An output that cannot be written (a full disk, a device that takes
// nothing) is a failure of the run, never a success: a write, flush or
// close that fails stops the run through rt::stop with "Erro ao gravar o
// arquivo <path>: <why>" (on standard error; the run control copies it into
// the error file when that one still writes). The write that fails may come
// long after the record was written, when the unit hands a block to its file
// or is closed. A unit that failed takes no more records.
void closeUnit(int unit);  // closing a closed unit does nothing
// Flush, and flush and close, every file unit without stopping (the stop's
// own flush and the run's last close use them): a failure not yet told is
// written on standard error, and the result is false.
bool closeAllUnits();
bool flushAllUnits();

// Writes one record per '\n'-separated piece of `text` (a final '\n' is
// added). Writing to a closed unit stops the run with a message, and so
// does a failed write of the block the unit hands to its file.
void writeRecord(int unit, std::string_view text);

// For a writer that builds its records in place: the text an open file unit
// holds for its file, to append whole records to (each ending with '\n'),
// or nullptr for the console and for a unit not open for writing. Appending
// "text\n" there is writeRecord(unit, text); pendingWritten(unit) after
// appending lets the unit hand a full block to its file.
std::string* pendingOutput(int unit);
void pendingWritten(int unit);

// Reads the next line of an input unit, without its line end (and the first
// line without a byte-order mark), as UTF-8. Returns false at end of file.
// The console (unit 5) reads standard input: its end (a file, /dev/null)
// returns false, but a console that went away (a terminal that hung up, or
// the end of input on a terminal) is no answer and ends the run as a
// SIGHUP does (SaidasProvisorias.h).
bool readRecord(int unit, std::string& line);
// 1-based number of the last line read on `unit` (0 before the first).
long lineNumber(int unit);
// Skips n lines; false when the file ends first.
bool skipRecords(int unit, long n);

// Redirects the console (nullptr restores the process's own streams).
void setConsole(std::istream* in, std::ostream* out);

// Text helpers shared by the input side.
// No byte above 0x7F. A text of at most 16 bytes (a level code, a field of a
// line or of a report row, which every record meets several times) is
// checked here without a call; a longer one by isAsciiLongo.
bool isAsciiLongo(std::string_view s);
inline bool isAscii(std::string_view t) {
    const std::size_t n = t.size();
    if (n > 16) return isAsciiLongo(t);
    const char* s = t.data();
    // The high bit of every byte, in words of 8 or 4 bytes (overlapping when
    // the text is shorter than two): the byte order does not matter here.
    std::uint64_t a = 0, b = 0;
    if (n >= 8) {
        std::memcpy(&a, s, 8);
        std::memcpy(&b, s + n - 8, 8);
    } else if (n >= 4) {
        std::uint32_t x, y;
        std::memcpy(&x, s, 4);
        std::memcpy(&y, s + n - 4, 4);
        a = x | y;
    } else {
        for (std::size_t i = 0; i < n; ++i) a |= static_cast<unsigned char>(s[i]);
    }
    return ((a | b) & 0x8080808080808080ull) == 0;
}
bool isValidUtf8(std::string_view s);
std::string latin1ToUtf8(std::string_view s);
// The text of a line read from a file, as every input of the engine takes
// it: without a byte-order mark before the first line (`primeira`), without
// a final CR, and taken as Latin-1 when it is not UTF-8 (converted into
// `convertida`, where the view returned then points).
std::string_view textoDaLinha(std::string_view linha, bool primeira, std::string& convertida);

}  // namespace rt
