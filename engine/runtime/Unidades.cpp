#include "runtime/Unidades.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <ext/stdio_filebuf.h>

#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/Parada.h"
#include "runtime/SaidasProvisorias.h"
#include "runtime/UnidadesInternas.h"

namespace rt {
namespace {

// An output unit gathers its records in `pendente` and hands them to the
// file a large block at a time (and whenever the unit is flushed or
// closed), so a table of tens of thousands of records costs one append per
// record rather than two calls into the stream.
constexpr std::size_t BLOCOSAIDA = std::size_t{1} << 16;

// An output file's stream, as an ofstream is on a name: on the file's own
// name, or on the descriptor the provisional outputs made its temporary
// file with (which it then owns), so that the unit writes into the file
// that was created for it and not into whatever holds its name later.
class ArquivoSaida : public std::ostream {
public:
    ArquivoSaida(const std::string& caminho, std::ios::openmode modo) : std::ostream(nullptr) {
        auto b = std::make_unique<std::filebuf>();
        if (b->open(caminho, modo | std::ios::out)) adotar(std::move(b));
    }
    ArquivoSaida(int fd, std::ios::openmode modo) : std::ostream(nullptr) {
        auto b = std::make_unique<__gnu_cxx::stdio_filebuf<char>>(fd, modo | std::ios::out);
        if (b->is_open()) {
            adotar(std::move(b));
            descritor_ = fd;
        } else {
            ::close(fd);
        }
    }
    bool is_open() const { return buffer_ && buffer_->is_open(); }
    // A temporary file's contents start on their way to the disk as it is
    // closed (the kernel is not waited for), as closing a file written
    // afresh under its name starts them: the run flushes it before its
    // renames, and finds them written by then.
    void close() {
        if (descritor_ >= 0 && buffer_ && buffer_->pubsync() == 0)
            ::sync_file_range(descritor_, 0, 0, SYNC_FILE_RANGE_WRITE);
        descritor_ = -1;
        if (!buffer_ || !buffer_->close()) setstate(std::ios::failbit);
    }

private:
    void adotar(std::unique_ptr<std::filebuf> b) {
        buffer_ = std::move(b);
        rdbuf(buffer_.get());  // and the stream is good
    }
    std::unique_ptr<std::filebuf> buffer_;
    int descritor_ = -1;  // the temporary file's, when the stream writes one
};

struct Unidade {
    std::string path;  // the file's name as the run gives it (its messages name it)
    bool provisoria = false;  // written under a temporary name until the run completes
    std::unique_ptr<ArquivoSaida> out;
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

}  // namespace

// The reason of a failed system call, in the run's language.
std::string motivoDoSistema(int erro) {
    switch (erro) {
        case 0: return "a operação falhou";
        case ENOENT: return "arquivo ou pasta inexistente";
        case EACCES: return "permissão negada";
        case EPERM: return "operação não permitida";
        case EROFS: return "o sistema de arquivos só permite leitura";
        case ENOSPC: return "não há espaço no dispositivo";
        case EDQUOT: return "a cota de disco se esgotou";
        case EIO: return "erro de entrada/saída do dispositivo";
        case EISDIR: return "o nome é de uma pasta";
        case ENOTDIR: return "uma parte do caminho não é uma pasta";
        case EEXIST:
        case ENOTEMPTY: return "o nome é de uma pasta que não está vazia";
        case EXDEV: return "o arquivo está em outro sistema de arquivos";
        case EBUSY:
        case ETXTBSY: return "o arquivo está em uso";
        case ENAMETOOLONG: return "nome longo demais";
        case ELOOP: return "links simbólicos demais no caminho";
        case EMLINK: return "links demais para o arquivo";
        case EFBIG: return "o arquivo passou do tamanho permitido";
        case EMFILE:
        case ENFILE: return "arquivos abertos demais";
        case ENOMEM: return "memória insuficiente";
        default: return "erro do sistema número " + std::to_string(erro);
    }
}

// The message of an output that could not be written or put in place: the
// file and why.
std::string mensagemGravar(const std::string& nome, const std::string& motivo) {
    return "Erro ao gravar o arquivo " + nome + ": " + motivo;
}
std::string mensagemGravar(const std::string& nome, int erro) { return mensagemGravar(nome, motivoDoSistema(erro)); }

namespace {

// The message of a write that failed.
std::string mensagemFalha(const Unidade& u) {
    return mensagemGravar(u.path, u.erroSistema == 0 ? std::string("a gravação falhou") : motivoDoSistema(u.erroSistema));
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

// ---- the console

// A console read that failed with `erro` (0 at end of input) because the
// console went away: its terminal hung up (EIO) or, the input being a
// terminal, it ended. A file or /dev/null that ends is no such thing.
bool consoleFoiEmbora(int erro) {
    if (erro == EIO) return true;
    errno = 0;
    if (::isatty(STDIN_FILENO)) return true;
    return errno == EIO;  // a hung-up terminal answers no terminal request
}

// No answer will come from a console that went away, and the run must not
// take the silence for one: it ends as the terminal's hang-up ends it, its
// temporary files removed and the earlier outputs as they were, the process
// ended by SIGHUP. When the caller ignores or handles SIGHUP itself (nohup),
// the run stops as an error does, which keeps the earlier outputs too.
[[noreturn]] void interromperPeloConsole() {
    struct sigaction atual {};
    if (::sigaction(SIGHUP, nullptr, &atual) == 0 && !(atual.sa_flags & SA_SIGINFO) &&
        (atual.sa_handler == removerProvisoriasNoSinal || atual.sa_handler == SIG_DFL)) {
        sigset_t sinal;
        sigemptyset(&sinal);
        sigaddset(&sinal, SIGHUP);
        ::sigprocmask(SIG_UNBLOCK, &sinal, nullptr);
        ::raise(SIGHUP);
    }
    stop("Execução interrompida: o console foi fechado antes de responder à pergunta");
}

}  // namespace

bool isConsole(int unit) { return unit == CONSOLE_IN || unit == CONSOLE_OUT || unit == CONSOLE; }

// The open of every unit; `erro`: the run's error file, which goes onto
// its name at every end of the run.
bool abrirUnidade(int unit, const std::string& path, Abertura how, bool erro) {
    if (isConsole(unit)) return true;
    closeUnit(unit);
    esquecerUltima();
    Unidade u;
    u.path = path;
    if (how == Abertura::Old) {
        anotarEntrada(path);
        u.in = std::make_unique<std::ifstream>(caminhoDeLeitura(path), std::ios::binary);
        if (!u.in->is_open()) return false;
    } else {
        std::optional<std::size_t> nova;  // a temporary file this open adds
        const bool novoErro = erro && !temArquivoErro();
        int descritor = -1;
        const std::optional<std::string> arquivo =
            arquivoProvisorio(path, how == Abertura::Append, nova, novoErro, descritor);
        if (!arquivo) return false;
        // The error file's unit stays open while the others are put in place.
        u.provisoria = *arquivo != path && !erro;
        auto mode = std::ios::binary | std::ios::out | (how == Abertura::Append ? std::ios::app : std::ios::trunc);
        u.out = descritor >= 0 ? std::make_unique<ArquivoSaida>(descritor, mode)
                               : std::make_unique<ArquivoSaida>(*arquivo, mode);
        if (!u.out->is_open()) {
            if (nova) esquecerProvisoria(*nova);
            else if (novoErro) esquecerArquivoErro();
            return false;
        }
    }
    unidades()[unit] = std::move(u);
    relatarAvisosDaLimpeza();
    return true;
}

bool openUnit(int unit, const std::string& path, Abertura how) { return abrirUnidade(unit, path, how, false); }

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

void fecharUnidadesProvisorias() {
    std::vector<int> abertas;
    for (const auto& [n, u] : unidades())
        if (u.provisoria) abertas.push_back(n);
    for (int n : abertas) closeUnit(n);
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
    const bool console = isConsole(unit) && consoleIn == nullptr;
    if (console) errno = 0;
    if (!std::getline(*s, line)) {
        const int erro = console && std::ferror(stdin) ? errno : 0;
        line.clear();
        if (console && consoleFoiEmbora(erro)) interromperPeloConsole();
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
