#include "runtime/Unidades.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>

#include "runtime/Parada.h"

namespace rt {
namespace {

// An output unit gathers its records in `pendente` and hands them to the
// file a large block at a time (and whenever the unit is flushed or
// closed), so a table of tens of thousands of records costs one append per
// record rather than two calls into the stream.
constexpr std::size_t BLOCOSAIDA = std::size_t{1} << 16;

struct Unidade {
    std::string path;
    std::unique_ptr<std::ofstream> out;
    std::unique_ptr<std::ifstream> in;
    long line = 0;
    std::string pendente;  // records written and not yet handed to `out`

    void descarregar() {
        if (!out || pendente.empty()) return;
        out->write(pendente.data(), static_cast<std::streamsize>(pendente.size()));
        pendente.clear();
    }
    ~Unidade() { descarregar(); }
    Unidade() = default;
    Unidade(Unidade&&) = default;
    Unidade& operator=(Unidade&& u) {
        descarregar();
        path = std::move(u.path);
        out = std::move(u.out);
        in = std::move(u.in);
        line = u.line;
        pendente = std::move(u.pendente);
        u.pendente.clear();
        return *this;
    }
};

// The table of open file units. Process-wide by nature: it mirrors the
// operating system's open files, and closeAllUnits() empties it.
std::map<int, Unidade> tabelaUnidades;
std::map<int, Unidade>& unidades() { return tabelaUnidades; }

// The unit of the last write, kept at hand: a report writes one unit
// record after record. Forgotten whenever a unit opens or closes.
int ultimaUnidade = 0;
Unidade* ultimaSaida = nullptr;
void esquecerUltima() {
    ultimaUnidade = 0;
    ultimaSaida = nullptr;
}

std::istream* consoleIn = nullptr;
std::ostream* consoleOut = nullptr;
long consoleLine = 0;

std::istream& cin_() { return consoleIn ? *consoleIn : std::cin; }
std::ostream& cout_() { return consoleOut ? *consoleOut : std::cout; }

const std::string kEmpty;
constexpr std::string_view MARCAORDEMBYTES = "\xEF\xBB\xBF";  // UTF-8 byte-order mark

}  // namespace

bool isConsole(int unit) { return unit == CONSOLE_IN || unit == CONSOLE_OUT || unit == CONSOLE; }

bool openUnit(int unit, const std::string& path, Abertura how) {
    if (isConsole(unit)) return true;
    closeUnit(unit);
    esquecerUltima();
    Unidade u;
    u.path = path;
    if (how == Abertura::Old) {
        u.in = std::make_unique<std::ifstream>(path, std::ios::binary);
        if (!u.in->is_open()) return false;
    } else {
        auto mode = std::ios::binary | std::ios::out | (how == Abertura::Append ? std::ios::app : std::ios::trunc);
        u.out = std::make_unique<std::ofstream>(path, mode);
        if (!u.out->is_open()) return false;
    }
    unidades()[unit] = std::move(u);
    return true;
}

void openUnitOrStop(int unit, const std::string& path, Abertura how) {
    if (!openUnit(unit, path, how)) stop("Erro ao abrir o arquivo " + path);
}

bool unitIsOpen(int unit) {
    if (isConsole(unit)) return true;
    return unidades().count(unit) != 0;
}

const std::string& unitPath(int unit) {
    auto it = unidades().find(unit);
    return it == unidades().end() ? kEmpty : it->second.path;
}

void closeUnit(int unit) {
    auto it = unidades().find(unit);
    if (it == unidades().end()) return;
    esquecerUltima();
    it->second.descarregar();
    if (it->second.out) it->second.out->flush();
    unidades().erase(it);
}

void closeAllUnits() {
    cout_().flush();
    esquecerUltima();
    unidades().clear();  // the pending records are handed over and the streams flush and close as they go
}

void flushAllUnits() {
    cout_().flush();
    for (auto& [n, u] : unidades()) {
        u.descarregar();
        if (u.out) u.out->flush();
    }
}

namespace {
// The unit `unit` as an output file, kept at hand as the last one written;
// nullptr when it is the console or not open for writing.
Unidade* saidaDe(int unit) {
    if (unit == ultimaUnidade && ultimaSaida != nullptr) return ultimaSaida;
    if (isConsole(unit)) return nullptr;
    auto it = unidades().find(unit);
    if (it == unidades().end() || !it->second.out) return nullptr;
    ultimaUnidade = unit;
    ultimaSaida = &it->second;
    return ultimaSaida;
}
}  // namespace

void writeRecord(int unit, std::string_view text) {
    if (isConsole(unit)) {
        cout_() << text << '\n';
        return;
    }
    Unidade* u = saidaDe(unit);
    if (u == nullptr) {
        std::string msg = "Escrita na unidade " + std::to_string(unit) + " que não está aberta para escrita";
        std::cerr << msg << '\n';
        throw RunStop{EXIT_ERROR, msg};
    }
    std::string& pendente = u->pendente;
    pendente.append(text);
    pendente.push_back('\n');
    if (pendente.size() >= BLOCOSAIDA) u->descarregar();
}

std::string* pendingOutput(int unit) {
    Unidade* u = saidaDe(unit);
    return u == nullptr ? nullptr : &u->pendente;
}

void pendingWritten(int unit) {
    Unidade* u = saidaDe(unit);
    if (u != nullptr && u->pendente.size() >= BLOCOSAIDA) u->descarregar();
}

bool readRecord(int unit, std::string& line) {
    std::istream* s = nullptr;
    long* counter = nullptr;
    if (isConsole(unit)) {
        s = &cin_();
        counter = &consoleLine;
    } else {
        auto it = unidades().find(unit);
        if (it == unidades().end() || !it->second.in) return false;
        s = it->second.in.get();
        counter = &it->second.line;
    }
    if (!std::getline(*s, line)) {
        line.clear();
        return false;
    }
    ++*counter;
    std::string convertida;
    const std::string_view texto = textoDaLinha(line, *counter == 1, convertida);
    if (texto.data() == convertida.data()) line = std::move(convertida);
    else line.assign(texto.data(), texto.size());  // a part of line itself
    return true;
}

std::string_view textoDaLinha(std::string_view linha, bool primeira, std::string& convertida) {
    // A byte-order mark that an editor put at the start of a UTF-8 file is
    // not part of the first line's text.
    if (primeira && linha.starts_with(MARCAORDEMBYTES)) linha.remove_prefix(MARCAORDEMBYTES.size());
    if (!linha.empty() && linha.back() == '\r') linha.remove_suffix(1);
    if (isAscii(linha) || isValidUtf8(linha)) return linha;
    convertida = latin1ToUtf8(linha);
    return convertida;
}

bool isAsciiLongo(std::string_view s) {
    // Eight bytes at a time: the lines of a data file are long and almost
    // always ASCII.
    std::size_t i = 0;
    std::uint64_t altos = 0;
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, s.data() + i, 8);
        altos |= w;
    }
    for (; i < s.size(); ++i) altos |= static_cast<unsigned char>(s[i]);
    return (altos & 0x8080808080808080ull) == 0;
}

long lineNumber(int unit) {
    if (isConsole(unit)) return consoleLine;
    auto it = unidades().find(unit);
    return it == unidades().end() ? 0 : it->second.line;
}

bool skipRecords(int unit, long n) {
    std::string dummy;
    for (long i = 0; i < n; ++i)
        if (!readRecord(unit, dummy)) return false;
    return true;
}

void setConsole(std::istream* in, std::ostream* out) {
    consoleIn = in;
    consoleOut = out;
    consoleLine = 0;
}

bool isValidUtf8(std::string_view s) {
    std::size_t i = 0, n = s.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int extra;
        if (c < 0x80) extra = 0;
        else if (c >= 0xC2 && c <= 0xDF) extra = 1;
        else if (c >= 0xE0 && c <= 0xEF) extra = 2;
        else if (c >= 0xF0 && c <= 0xF4) extra = 3;
        else return false;
        if (i + static_cast<std::size_t>(extra) >= n && extra > 0) return false;  // sequence cut by the end
        for (int k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

std::string latin1ToUtf8(std::string_view s) {
    std::string r;
    r.reserve(s.size() * 2);
    for (unsigned char c : s) {
        if (c < 0x80) {
            r.push_back(static_cast<char>(c));
        } else {
            r.push_back(static_cast<char>(0xC0 | (c >> 6)));
            r.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return r;
}

}  // namespace rt
