#include "runtime/Unidades.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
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
#include <limits>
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
// Earlier outputs that go when the outputs are put in place, with no new
// version (removerAoConfirmar): `provisoria` stays empty.
std::vector<SaidaProvisoria> remocoes;

// The files the run has read, by identity (a link to an input or a second
// name of it is that input): no output of the run may go in their place.
struct Entrada {
    std::string nome;
    dev_t dispositivo = 0;
    ino_t inode = 0;
};
std::vector<Entrada> entradas;

bool identidade(const fs::path& p, dev_t& dispositivo, ino_t& inode) {
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0) return false;
    dispositivo = st.st_dev;
    inode = st.st_ino;
    return true;
}

// The input of the run that `arquivo` is, or nullptr.
const Entrada* entradaDe(const fs::path& arquivo) {
    dev_t d;
    ino_t i;
    if (entradas.empty() || !identidade(arquivo, d, i)) return nullptr;
    for (const Entrada& e : entradas)
        if (e.dispositivo == d && e.inode == i) return &e;
    return nullptr;
}

// What the signal handler may read: the temporary files' absolute paths in
// fixed buffers, each written before the count that makes it visible. A
// run with more outputs than the table holds leaves the others to its own
// end (the engine writes far fewer).
constexpr int MAXSINAL = 64;
constexpr std::size_t TAMANHOSINAL = 4096;
char caminhosSinal[MAXSINAL][TAMANHOSINAL];
volatile std::sig_atomic_t nCaminhosSinal = 0;
// Every signal whose default action ends the process and that can be
// caught: SIGPIPE too (the console read through a pipe whose reader went
// away ends the run at its next line), the quit key, the user signals and
// the alarm, the file-size and CPU limits, and an abort.
constexpr int sinaisTratados[] = {SIGINT, SIGTERM, SIGHUP,  SIGPIPE, SIGQUIT, SIGUSR1,
                                  SIGUSR2, SIGALRM, SIGXFSZ, SIGXCPU, SIGABRT};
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
    remocoes.clear();
    entradas.clear();
    restaurarTratadores();
    saidasProvisorias = false;
}

const SaidaProvisoria* provisoriaDe(const std::string& nome) {
    for (const SaidaProvisoria& p : provisorias)
        if (p.nome == nome) return &p;
    return nullptr;
}

// ---- the names of the temporary files

// The digits any process id may take (a 32-bit pid_t), so that the part of
// a temporary name before the id is the same whichever run made it.
constexpr std::size_t DIGITOSPID = 10;
// The file a run writes an output to, and where the earlier version of the
// output waits while the run puts its outputs in place.
constexpr std::string_view SUFIXOPROVISORIA = ".tmp", SUFIXOANTERIOR = ".ant";

fs::path pastaDe(const fs::path& arquivo) {
    return arquivo.parent_path().empty() ? fs::path(".") : arquivo.parent_path();
}

// The longest file name (bytes) the folder takes.
std::size_t limiteNome(const fs::path& pasta) {
    const long n = ::pathconf(pasta.c_str(), _PC_NAME_MAX);
    return n > 0 ? static_cast<std::size_t>(n) : 255;
}

// The part of the temporary names of `destino` before the process id:
// ".<name>." while that leaves room for any id and suffix within the
// longest name the folder takes, so that every output whose own name fits
// has a temporary name that fits. For a longer name, its first bytes (whole
// characters) and a hash of the whole name, which keeps apart the outputs
// of one data file (they share everything but their last characters).
std::string prefixoProvisorio(const fs::path& destino) {
    const std::string nome = destino.filename().string();
    const std::size_t limite = limiteNome(pastaDe(destino));
    const std::size_t fixo = 2 + DIGITOSPID + SUFIXOPROVISORIA.size();  // the two dots, the id, the suffix
    if (nome.size() + fixo <= limite) return "." + nome + ".";
    std::uint64_t h = 14695981039346656037ull;  // FNV-1a, 64 bits
    for (const unsigned char c : nome) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char hexa[17];
    std::snprintf(hexa, sizeof hexa, "%016llx", static_cast<unsigned long long>(h));
    const std::size_t marca = 1 + 16;  // "~" and the hash
    std::size_t corte = limite > fixo + marca ? std::min(limite - fixo - marca, nome.size()) : 0;
    while (corte > 0 && (static_cast<unsigned char>(nome[corte]) & 0xC0) == 0x80) --corte;
    return "." + nome.substr(0, corte) + "~" + hexa + ".";
}

fs::path nomeProvisorio(const fs::path& destino, pid_t pid, std::string_view sufixo) {
    return destino.parent_path() / (prefixoProvisorio(destino) + std::to_string(pid) + std::string(sufixo));
}

// The process id that `nome` holds between `prefixo` and `sufixo`, or 0.
pid_t pidDoNome(std::string_view nome, std::string_view prefixo, std::string_view sufixo) {
    if (!nome.starts_with(prefixo) || !nome.ends_with(sufixo) || nome.size() <= prefixo.size() + sufixo.size()) return 0;
    nome.remove_prefix(prefixo.size());
    nome.remove_suffix(sufixo.size());
    if (nome.size() > DIGITOSPID) return 0;
    long long v = 0;
    for (const char c : nome) {
        if (c < '0' || c > '9') return 0;
        v = v * 10 + (c - '0');
    }
    return v > 0 && v <= std::numeric_limits<pid_t>::max() ? static_cast<pid_t>(v) : 0;
}

bool processoExiste(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// What a run that no longer exists (a SIGKILL, a power cut) left of
// `destino`: its temporary files go, and an earlier output it had moved
// aside to put its own in place goes back onto its name, as that run would
// have put it back had it failed there. The files of a run still going
// (two runs at once) stay.
void limparOrfas(const fs::path& destino) {
    const std::string prefixo = prefixoProvisorio(destino);
    const fs::path pasta = pastaDe(destino);
    std::vector<std::pair<std::string, bool>> orfas;  // name, an earlier output
    if (DIR* d = ::opendir(pasta.c_str())) {
        while (const dirent* e = ::readdir(d)) {
            const std::string_view nome = e->d_name;
            if (!nome.starts_with(prefixo)) continue;
            for (const bool anterior : {false, true}) {
                const pid_t pid = pidDoNome(nome, prefixo, anterior ? SUFIXOANTERIOR : SUFIXOPROVISORIA);
                if (pid != 0 && !processoExiste(pid)) orfas.emplace_back(std::string(nome), anterior);
            }
        }
        ::closedir(d);
    }
    for (const auto& [nome, anterior] : orfas) {
        const fs::path p = pasta / nome;
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (anterior) ::rename(p.c_str(), destino.c_str());
        else ::unlink(p.c_str());
    }
}

// The file that an output named `nome` replaces: the name itself, or the
// file a symbolic link there points to. Nothing when the output is written
// at its own name: a device or another special file (no earlier contents to
// keep), a link to nothing yet (written through it).
std::optional<fs::path> destinoDe(const std::string& nome) {
    std::error_code ec;
    const fs::path caminho(nome);
    const fs::file_status alvo = fs::status(caminho, ec);
    if (fs::exists(alvo) && !fs::is_regular_file(alvo)) return std::nullopt;
    if (!fs::is_symlink(fs::symlink_status(caminho, ec))) return caminho;
    if (!fs::exists(alvo)) return std::nullopt;
    fs::path destino = fs::canonical(caminho, ec);
    if (ec) return std::nullopt;
    return destino;
}

// The file an output opened for writing goes to: its temporary file (made
// now, `nova` its index, when the run had none for it; an Append starts it
// from the output's contents), or the output's own name when the outputs
// are not provisional or the name is no regular file. Nothing when the
// contents to append cannot be copied. An output that would go over an
// input of the run stops the run.
std::optional<std::string> arquivoProvisorio(const std::string& nome, bool anexar, std::optional<std::size_t>& nova) {
    if (!saidasProvisorias) return nome;
    if (const SaidaProvisoria* p = provisoriaDe(nome)) return p->provisoria.string();
    std::error_code ec;
    const std::optional<fs::path> resolvido = destinoDe(nome);
    if (!resolvido) return nome;
    const fs::path destino = *resolvido;
    if (const Entrada* e = entradaDe(destino)) stop(mensagemSaidaSobreEntrada(nome, e->nome));
    limparOrfas(destino);
    SaidaProvisoria p;
    p.nome = nome;
    p.destino = destino;
    p.provisoria = nomeProvisorio(destino, ::getpid(), SUFIXOPROVISORIA);
    // Known to the signal handler before the file exists, so no signal
    // leaves it behind.
    anotarParaSinal(p.provisoria);
    if (anexar && fs::exists(destino, ec)) {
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

// A file the run opens for reading is one of its inputs, unless it is an
// output of the run read back (read where it is being written). An input
// that an output of the run will replace under another name (a link to it,
// a second name of it) stops the run: reading it is harmless, putting the
// output in place would not be.
void anotarEntrada(const std::string& nome) {
    if (!saidasProvisorias || provisoriaDe(nome) != nullptr) return;
    Entrada e;
    e.nome = nome;
    if (!identidade(nome, e.dispositivo, e.inode)) return;
    for (const SaidaProvisoria& p : provisorias) {
        dev_t d;
        ino_t i;
        if (identidade(p.destino, d, i) && d == e.dispositivo && i == e.inode)
            stop(mensagemSaidaSobreEntrada(p.nome, nome));
    }
    if (entradaDe(nome) == nullptr) entradas.push_back(std::move(e));
}

// ---- putting the outputs in place

// Why `p` cannot be put in place over what holds its name now, or "": the
// checks a rename would fail on, and a file the user protected, which the
// run must not replace silently (judged by its mode, so also for a run as
// root, which the permissions would not stop).
std::string motivoNaoSubstituivel(const SaidaProvisoria& p) {
    const fs::path pasta = pastaDe(p.destino);
    if (::faccessat(AT_FDCWD, pasta.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        return std::string("a pasta não permite gravar (") + std::strerror(errno) + ")";
    struct stat st {};
    if (::lstat(p.destino.c_str(), &st) != 0) return errno == ENOENT ? "" : std::strerror(errno);
    if (!S_ISREG(st.st_mode)) return "o nome agora é de uma pasta ou de um arquivo especial";
    if ((st.st_mode & 0222) == 0 || (::faccessat(AT_FDCWD, p.destino.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES))
        return "o arquivo anterior está protegido contra gravação; libere-o ou apague-o";
    if (const int fd = ::open(p.destino.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC); fd >= 0) {
        int atributos = 0;
        const bool fixo = ::ioctl(fd, FS_IOC_GETFLAGS, &atributos) == 0 && (atributos & (FS_IMMUTABLE_FL | FS_APPEND_FL));
        ::close(fd);
        if (fixo) return "o arquivo anterior é imutável ou só aceita acréscimos (atributo i ou a de chattr)";
    }
    struct stat sp {};
    const uid_t eu = ::geteuid();
    if (::stat(pasta.c_str(), &sp) == 0 && (sp.st_mode & S_ISVTX) && eu != 0 && st.st_uid != eu && sp.st_uid != eu)
        return "o arquivo anterior é de outro usuário, numa pasta em que cada usuário só substitui os seus (sticky bit)";
    return "";
}

std::string mensagemGravar(const std::string& nome, int erro) {
    return "Erro ao gravar o arquivo " + nome + ": " + std::strerror(erro);
}

// Renames every output onto its name, the earlier version of each moved
// aside first. "" when every one is in place (the earlier versions are then
// removed); else the message of the rename that failed, after every output
// already in place was taken back and every earlier version put back on its
// name: the folder holds the earlier run's outputs or the whole new set.
std::string renomearTodas() {
    struct Feita {
        fs::path anterior;
        bool tinhaAnterior;
    };
    std::vector<Feita> feitas;
    std::string falha;
    for (const SaidaProvisoria& p : provisorias) {
        std::error_code ec;
        const fs::file_status antes = fs::symlink_status(p.destino, ec);
        const bool tinha = fs::exists(antes);
        // The file keeps the permissions its earlier version had.
        if (tinha && fs::is_regular_file(antes)) fs::permissions(p.provisoria, antes.permissions(), ec);
        const fs::path anterior = nomeProvisorio(p.destino, ::getpid(), SUFIXOANTERIOR);
        if (tinha && ::rename(p.destino.c_str(), anterior.c_str()) != 0) {
            falha = mensagemGravar(p.nome, errno);
            break;
        }
        if (::rename(p.provisoria.c_str(), p.destino.c_str()) != 0) {
            falha = mensagemGravar(p.nome, errno);
            if (tinha) ::rename(anterior.c_str(), p.destino.c_str());
            break;
        }
        feitas.push_back({anterior, tinha});
    }
    if (falha.empty()) {
        for (const Feita& f : feitas)
            if (f.tinhaAnterior) ::unlink(f.anterior.c_str());
        return falha;
    }
    for (std::size_t k = feitas.size(); k-- > 0;) {
        const fs::path& destino = provisorias[k].destino;
        if (feitas[k].tinhaAnterior) ::rename(feitas[k].anterior.c_str(), destino.c_str());
        else ::unlink(destino.c_str());
    }
    return falha;
}

// The earlier outputs that go without a new version are moved aside as the
// renames move the earlier versions of the others, and go for good only
// once every rename is done: "" when all are aside, else the message of the
// one that could not be moved, after those moved were put back.
fs::path lugarAnterior(const SaidaProvisoria& r) { return nomeProvisorio(r.destino, ::getpid(), SUFIXOANTERIOR); }

void devolverRemocoes(std::size_t n) {
    for (std::size_t k = n; k-- > 0;) ::rename(lugarAnterior(remocoes[k]).c_str(), remocoes[k].destino.c_str());
}

std::string afastarRemocoes() {
    for (std::size_t k = 0; k < remocoes.size(); ++k) {
        const SaidaProvisoria& r = remocoes[k];
        // One that is gone already needs no removing.
        if (::rename(r.destino.c_str(), lugarAnterior(r).c_str()) != 0 && errno != ENOENT) {
            const std::string falha = mensagemGravar(r.nome, errno);
            devolverRemocoes(k);
            return falha;
        }
    }
    return "";
}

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
        anotarEntrada(path);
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
    // Nothing is renamed while one output cannot be, nor while one earlier
    // output that goes cannot go.
    for (const std::vector<SaidaProvisoria>* lista : {&provisorias, &remocoes})
        for (const SaidaProvisoria& p : *lista)
            if (const std::string motivo = motivoNaoSubstituivel(p); !motivo.empty())
                stop("Erro ao gravar o arquivo " + p.nome + ": " + motivo, unidadeErro);
    // No signal between two renames: the outputs go in place all together.
    sigset_t sinais, antes;
    sigemptyset(&sinais);
    for (int s : sinaisTratados) sigaddset(&sinais, s);
    ::sigprocmask(SIG_BLOCK, &sinais, &antes);
    std::string falha = afastarRemocoes();
    if (falha.empty()) {
        falha = renomearTodas();
        if (!falha.empty()) devolverRemocoes(remocoes.size());
    }
    if (falha.empty()) {
        for (const SaidaProvisoria& r : remocoes) ::unlink(lugarAnterior(r).c_str());
        encerrarProvisorias();
    }
    ::sigprocmask(SIG_SETMASK, &antes, nullptr);
    if (!falha.empty()) stop(falha, unidadeErro);
}

void descartarSaidas() {
    std::error_code ec;
    for (const SaidaProvisoria& p : provisorias) fs::remove(p.provisoria, ec);
    encerrarProvisorias();
}

std::string motivoSaidaRecusada(const std::string& nome) {
    const std::optional<fs::path> destino = destinoDe(nome);
    if (!destino) return "";
    SaidaProvisoria p;
    p.nome = nome;
    p.destino = *destino;
    return motivoNaoSubstituivel(p);
}

bool removerAoConfirmar(const std::string& nome) {
    if (!saidasProvisorias || provisoriaDe(nome) != nullptr) return false;
    const std::optional<fs::path> destino = destinoDe(nome);
    std::error_code ec;
    dev_t d;
    ino_t i;
    if (!destino || !fs::is_regular_file(*destino, ec) || !identidade(*destino, d, i)) return false;
    // The same file under another name (a link) is an output of the run, or
    // goes already.
    for (const std::vector<SaidaProvisoria>* lista : {&provisorias, &remocoes})
        for (const SaidaProvisoria& p : *lista) {
            dev_t dp;
            ino_t ip;
            if (identidade(p.destino, dp, ip) && dp == d && ip == i) return false;
        }
    SaidaProvisoria r;
    r.nome = nome;
    r.destino = *destino;
    remocoes.push_back(std::move(r));
    return true;
}

std::string caminhoDeLeitura(const std::string& path) {
    const SaidaProvisoria* p = provisoriaDe(path);
    return p != nullptr ? p->provisoria.string() : path;
}

std::string entradaSobrescrita(const std::string& nome) {
    if (!saidasProvisorias) return {};
    const Entrada* e = entradaDe(fs::path(nome));
    return e != nullptr ? e->nome : std::string();
}

std::string mensagemSaidaSobreEntrada(const std::string& saida, const std::string& entrada) {
    return "O arquivo de saída " + saida + " seria gravado sobre o arquivo de entrada " + entrada +
           "; renomeie o arquivo de entrada";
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
