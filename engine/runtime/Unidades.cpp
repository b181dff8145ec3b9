#include "runtime/Unidades.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/Parada.h"
#include "runtime/SaidasProvisorias.h"

namespace rt {
namespace {

// An output unit gathers its records in `pendente` and hands them to the
// file a large block at a time (and whenever the unit is flushed or
// closed), so a table of tens of thousands of records costs one append per
// record rather than two calls into the stream.
constexpr std::size_t BLOCOSAIDA = std::size_t{1} << 16;

struct Unidade {
    std::string path;  // the file's name as the run gives it (its messages name it)
    bool provisoria = false;  // written under a temporary name until the run completes
    std::unique_ptr<std::ofstream> out;
    std::unique_ptr<std::ifstream> in;
    long line = 0;
    std::string pendente;  // records written and not yet handed to `out`
    // An output whose write failed (a full disk, a device that takes
    // nothing): the errno of that write, and whether the failure was told.
    // Such a unit takes no more records.
    bool falhou = false;
    int erroSistema = 0;
    bool falhaRelatada = false;

    // Notes a failure of the stream's last operation; true when none.
    bool conferir() {
        if (!falhou && out && out->fail()) {
            falhou = true;
            erroSistema = errno;
        }
        return !falhou;
    }
    // Hands the pending records to the file.
    bool descarregar() {
        if (!out) return true;
        if (falhou) {
            pendente.clear();
            return false;
        }
        if (pendente.empty()) return true;
        errno = 0;
        out->write(pendente.data(), static_cast<std::streamsize>(pendente.size()));
        pendente.clear();
        return conferir();
    }
    // The pending records and the stream's own buffer to the file.
    bool esvaziar() {
        if (!descarregar()) return false;
        if (!out) return true;
        errno = 0;
        out->flush();
        return conferir();
    }
    // Flushed and closed; false when a write failed on the way (or before).
    bool fechar() {
        esvaziar();
        if (out && out->is_open() && !falhou) {
            errno = 0;
            out->close();
            conferir();
        }
        out.reset();
        in.reset();
        return !falhou;
    }
    ~Unidade() { fechar(); }
    Unidade() = default;
    Unidade(Unidade&&) = default;
    Unidade& operator=(Unidade&&) = default;
};

// The message of a write that failed: the file and why.
std::string mensagemFalha(const Unidade& u) {
    std::string motivo;
    switch (u.erroSistema) {
        case 0: motivo = "a gravação falhou"; break;
        case ENOSPC: motivo = "não há espaço no dispositivo"; break;
        case EDQUOT: motivo = "a cota de disco se esgotou"; break;
        case EIO: motivo = "erro de entrada/saída do dispositivo"; break;
        default: motivo = std::strerror(u.erroSistema); break;
    }
    return "Erro ao gravar o arquivo " + u.path + ": " + motivo;
}

// A failure not yet told goes to standard error alone (for the stop's own
// flush and the last close, which must not end in a second stop); true when
// the unit wrote everything.
bool relatarFalha(Unidade& u) {
    if (!u.falhou) return true;
    if (!u.falhaRelatada) {
        u.falhaRelatada = true;
        std::cerr << mensagemFalha(u) << '\n';
        std::cerr.flush();
    }
    return false;
}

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

// ---- provisional outputs ---------------------------------------------------

namespace fs = std::filesystem;

struct SaidaProvisoria {
    std::string nome;        // the output's name as the run gives it
    fs::path destino;        // the file it replaces (a link's target, for a link)
    fs::path provisoria;     // where the run writes it meanwhile
};
bool saidasProvisorias = false;
std::vector<SaidaProvisoria> provisorias;

// What the signal handler may read: the temporary files' absolute paths in
// fixed buffers, each written before the count that makes it visible. A
// run with more outputs than the table holds leaves the others to its own
// end (the engine writes far fewer).
constexpr int MAXSINAL = 64;
constexpr std::size_t TAMANHOSINAL = 4096;
char caminhosSinal[MAXSINAL][TAMANHOSINAL];
volatile std::sig_atomic_t nCaminhosSinal = 0;
// SIGPIPE too: the console read through a pipe whose reader went away
// (a script that stops reading) ends the run at its next line.
constexpr int sinaisTratados[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};
constexpr int NSINAIS = static_cast<int>(std::size(sinaisTratados));
struct sigaction acoesAnteriores[NSINAIS];
bool tratadorInstalado[NSINAIS] = {};

// Only unlink and raise here: both are async-signal-safe, and the tables
// they read were complete before the count included them.
extern "C" void removerProvisoriasNoSinal(int sinal) {
    const int n = nCaminhosSinal;
    for (int i = 0; i < n; ++i) ::unlink(caminhosSinal[i]);
    // SA_RESETHAND put the default action back: raised again, the signal
    // ends the process as it would have without the handler.
    ::raise(sinal);
}

void anotarParaSinal(const fs::path& p) {
    std::error_code ec;
    const std::string absoluto = fs::absolute(p, ec).string();
    const int n = nCaminhosSinal;
    if (ec || n >= MAXSINAL || absoluto.size() >= TAMANHOSINAL) return;
    std::memcpy(caminhosSinal[n], absoluto.c_str(), absoluto.size() + 1);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    nCaminhosSinal = n + 1;
}

void instalarTratadores() {
    for (int i = 0; i < NSINAIS; ++i) {
        tratadorInstalado[i] = false;
        struct sigaction anterior {};
        if (::sigaction(sinaisTratados[i], nullptr, &anterior) != 0) continue;
        // A signal the caller ignores (nohup) or handles itself stays so.
        if ((anterior.sa_flags & SA_SIGINFO) || anterior.sa_handler != SIG_DFL) continue;
        struct sigaction acao {};
        acao.sa_handler = removerProvisoriasNoSinal;
        sigemptyset(&acao.sa_mask);
        for (int s : sinaisTratados) sigaddset(&acao.sa_mask, s);
        acao.sa_flags = SA_RESETHAND;
        if (::sigaction(sinaisTratados[i], &acao, &acoesAnteriores[i]) == 0) tratadorInstalado[i] = true;
    }
}

void restaurarTratadores() {
    for (int i = 0; i < NSINAIS; ++i)
        if (tratadorInstalado[i]) ::sigaction(sinaisTratados[i], &acoesAnteriores[i], nullptr);
    for (bool& t : tratadorInstalado) t = false;
}

// The end of the provisional outputs: nothing left for a signal to remove.
void encerrarProvisorias() {
    nCaminhosSinal = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    provisorias.clear();
    restaurarTratadores();
    saidasProvisorias = false;
}

const SaidaProvisoria* provisoriaDe(const std::string& nome) {
    for (const SaidaProvisoria& p : provisorias)
        if (p.nome == nome) return &p;
    return nullptr;
}

// The file an output opened for writing goes to: its temporary file (made
// now, `nova` its index, when the run had none for it; an Append starts it
// from the output's contents), or the output's own name when the outputs
// are not provisional or the name is no regular file. Nothing when the
// contents to append cannot be copied.
std::optional<std::string> arquivoProvisorio(const std::string& nome, bool anexar, std::optional<std::size_t>& nova) {
    if (!saidasProvisorias) return nome;
    if (const SaidaProvisoria* p = provisoriaDe(nome)) return p->provisoria.string();
    std::error_code ec;
    const fs::path caminho(nome);
    const fs::file_status alvo = fs::status(caminho, ec);
    if (fs::exists(alvo) && !fs::is_regular_file(alvo)) return nome;
    fs::path destino = caminho;
    if (fs::is_symlink(fs::symlink_status(caminho, ec))) {
        if (!fs::exists(alvo)) return nome;  // a link to nothing yet: written through it
        destino = fs::canonical(caminho, ec);
        if (ec) return nome;
    }
    SaidaProvisoria p;
    p.nome = nome;
    p.destino = destino;
    p.provisoria = destino.parent_path() /
                   ("." + destino.filename().string() + "." + std::to_string(::getpid()) + ".tmp");
    // Known to the signal handler before the file exists, so no signal
    // leaves it behind.
    anotarParaSinal(p.provisoria);
    if (anexar && fs::exists(alvo)) {
        fs::copy_file(destino, p.provisoria, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            fs::remove(p.provisoria, ec);
            return std::nullopt;
        }
    }
    nova = provisorias.size();
    provisorias.push_back(std::move(p));
    return provisorias.back().provisoria.string();
}

// A temporary file whose unit could not be opened is no output of the run.
void esquecerProvisoria(std::size_t i) {
    std::error_code ec;
    fs::remove(provisorias[i].provisoria, ec);
    provisorias.erase(provisorias.begin() + static_cast<std::ptrdiff_t>(i));
}

}  // namespace

bool isConsole(int unit) { return unit == CONSOLE_IN || unit == CONSOLE_OUT || unit == CONSOLE; }

namespace {
// The open of every unit; `noLugar`: a file for writing created at its own
// name whatever the outputs are.
bool abrir(int unit, const std::string& path, Abertura how, bool noLugar) {
    if (isConsole(unit)) return true;
    closeUnit(unit);
    esquecerUltima();
    Unidade u;
    u.path = path;
    if (how == Abertura::Old) {
        u.in = std::make_unique<std::ifstream>(caminhoDeLeitura(path), std::ios::binary);
        if (!u.in->is_open()) return false;
    } else {
        std::string arquivo = path;
        std::optional<std::size_t> nova;  // a temporary file this open adds
        if (!noLugar) {
            const std::optional<std::string> provisoria = arquivoProvisorio(path, how == Abertura::Append, nova);
            if (!provisoria) return false;
            u.provisoria = *provisoria != path;
            arquivo = *provisoria;
        }
        auto mode = std::ios::binary | std::ios::out | (how == Abertura::Append ? std::ios::app : std::ios::trunc);
        u.out = std::make_unique<std::ofstream>(arquivo, mode);
        if (!u.out->is_open()) {
            if (nova) esquecerProvisoria(*nova);
            return false;
        }
    }
    unidades()[unit] = std::move(u);
    return true;
}
}  // namespace

bool openUnit(int unit, const std::string& path, Abertura how) { return abrir(unit, path, how, false); }

void openUnitInPlaceOrStop(int unit, const std::string& path) {
    if (!abrir(unit, path, Abertura::Replace, true)) stop("Erro ao abrir o arquivo " + path);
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

namespace {
// The stop for an output whose write failed (the unit already out of the
// table when it was being closed).
[[noreturn]] void pararFalha(Unidade& u) {
    u.falhaRelatada = true;
    stop(mensagemFalha(u));
}
}  // namespace

void closeUnit(int unit) {
    auto it = unidades().find(unit);
    if (it == unidades().end()) return;
    esquecerUltima();
    Unidade u = std::move(it->second);
    unidades().erase(it);
    if (!u.fechar() && !u.falhaRelatada) pararFalha(u);
}

bool closeAllUnits() {
    cout_().flush();
    esquecerUltima();
    bool todas = true;
    for (auto& [n, u] : unidades()) {
        u.fechar();
        if (!relatarFalha(u)) todas = false;
    }
    unidades().clear();
    return todas;
}

bool flushAllUnits() {
    cout_().flush();
    bool todas = true;
    for (auto& [n, u] : unidades()) {
        u.esvaziar();
        if (!relatarFalha(u)) todas = false;
    }
    return todas;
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
    if (u->falhou) return;  // its failure has stopped the run already
    std::string& pendente = u->pendente;
    pendente.append(text);
    pendente.push_back('\n');
    if (pendente.size() >= BLOCOSAIDA && !u->descarregar()) pararFalha(*u);
}

std::string* pendingOutput(int unit) {
    Unidade* u = saidaDe(unit);
    return u == nullptr ? nullptr : &u->pendente;
}

void pendingWritten(int unit) {
    Unidade* u = saidaDe(unit);
    if (u != nullptr && u->pendente.size() >= BLOCOSAIDA && !u->descarregar() && !u->falhaRelatada) pararFalha(*u);
}

void iniciarSaidasProvisorias() {
    descartarSaidas();
    saidasProvisorias = true;
    instalarTratadores();
}

void confirmarSaidas(int unidadeErro) {
    if (!saidasProvisorias) return;
    std::vector<int> abertas;
    for (const auto& [n, u] : unidades())
        if (u.provisoria) abertas.push_back(n);
    for (int n : abertas) closeUnit(n);
    // No signal between two renames: the outputs go in place all together.
    sigset_t sinais, antes;
    sigemptyset(&sinais);
    for (int s : sinaisTratados) sigaddset(&sinais, s);
    ::sigprocmask(SIG_BLOCK, &sinais, &antes);
    std::size_t feitas = 0;
    std::string falha;
    for (; feitas < provisorias.size(); ++feitas) {
        const SaidaProvisoria& p = provisorias[feitas];
        std::error_code ec;
        // The file keeps the permissions its earlier version had.
        const fs::file_status anterior = fs::status(p.destino, ec);
        if (!ec && fs::is_regular_file(anterior)) fs::permissions(p.provisoria, anterior.permissions(), ec);
        if (std::rename(p.provisoria.c_str(), p.destino.c_str()) != 0) {
            falha = "Erro ao gravar o arquivo " + p.nome + ": " + std::strerror(errno);
            break;
        }
    }
    if (falha.empty()) encerrarProvisorias();
    else provisorias.erase(provisorias.begin(), provisorias.begin() + static_cast<std::ptrdiff_t>(feitas));
    ::sigprocmask(SIG_SETMASK, &antes, nullptr);
    if (!falha.empty()) stop(falha, unidadeErro);
}

void descartarSaidas() {
    std::error_code ec;
    for (const SaidaProvisoria& p : provisorias) fs::remove(p.provisoria, ec);
    encerrarProvisorias();
}

std::string caminhoDeLeitura(const std::string& path) {
    const SaidaProvisoria* p = provisoriaDe(path);
    return p != nullptr ? p->provisoria.string() : path;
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
