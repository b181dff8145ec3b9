// The output set: every output of a run is put on its name, or none is.
//
// In a folder, a run's files are named by its id (16 hexadecimal digits):
// ".Tavoram_W.<id>.run", its own file, and ".<name>.<id>.tmp" and
// ".<name>.<id>.ant" beside each output. In this order:
//  1. The first time the run writes into a folder it clears what dead runs
//     left there (8), then creates ".Tavoram_W.<id>.new" exclusively, locks
//     it (flock), links it to the ".run" name and removes the ".new" name.
//     It holds the lock until it ends: a run whose lock can be taken is dead.
//  2. Each output is written to its ".tmp" (created exclusively), in the
//     folder of the file it replaces.
//  3. A run that stops on an error removes its ".tmp" files and its ".run";
//     only the error file goes onto its name. A signal does the same, to
//     the end whatever signals follow it, then ends the run as it would.
//  4. A run that ends with valid results flushes every ".tmp" to the disk,
//     then writes into the ".run" one line per output ("A" an earlier
//     version holds its name, or "N"; the new file's inode; the length of
//     the name; the name) and "lista completa", flushed with the folder.
//  5. Per output, the earlier version is renamed to its ".ant", then the
//     ".tmp" onto the name (an earlier output that only goes is moved
//     aside alone); then the error file goes onto its name. A rename that
//     fails undoes the others.
//  6. The folder flushed, the ".run" gets "renomeadas" (flushed); then the
//     ".ant" files go, and at the run's end its ".run".
//  7. What could not be undone or removed keeps its ".run" for a later run.
//  8. A later run that can lock a ".run" concludes from its list: without
//     "lista completa" no rename began and the earlier set stands; with it
//     but without "renomeadas" the renames were cut short, so each ".ant"
//     goes back onto its name and each "N" name that holds the listed inode
//     goes (the earlier set again); with "renomeadas" the new set stands and
//     its ".ant" files go. Then that run's ".tmp" files go, and its ".run"
//     once nothing is left to do. A ".tmp" whose id has no ".run", and an
//     unlocked ".new" without its ".run", are a dead run's and go. A ".run"
//     locked by another process is a live run's and is left alone.

#include "runtime/SaidasProvisorias.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <vector>

#include "runtime/Parada.h"
#include "runtime/UnidadesInternas.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

struct SaidaProvisoria {
    std::string nome;        // the output's name as the run gives it
    fs::path destino;        // the file it replaces (a link's target, for a link)
    fs::path provisoria;     // where the run writes it meanwhile
    std::size_t pasta = 0;   // its folder in pastasExecucao
};
bool saidasProvisorias = false;
std::vector<SaidaProvisoria> provisorias;
// Earlier outputs that go when the outputs are put in place, with no new
// version (removerAoConfirmar): `provisoria` stays empty.
std::vector<SaidaProvisoria> remocoes;
// The error file: written under a temporary name as the other outputs are,
// and put on its name at every end of the run, a stop included (it says
// why), unless it turned out to be a file the run reads or another output
// of the run (`erroSemLugar`).
std::optional<SaidaProvisoria> arquivoErro;
bool erroSemLugar = false;

// A folder the run writes outputs into. The run holds a file of its own
// there, ".Tavoram_W.<id>.run", open and locked (flock) for its whole life:
// a run that can take that lock knows this one has ended, across process-id
// namespaces too, where a process id tells nothing. The id, 16 hexadecimal
// digits drawn at random, is this run's part of every temporary name in the
// folder; creating the file exclusively claims it, so no other run's names
// there can be this run's. Before its first rename the run lists in it the
// outputs it puts in place (the set a later run has to undo or finish when
// this one is killed), and adds a last line once every rename is done.
struct PastaExecucao {
    fs::path pasta;
    dev_t dispositivo = 0;
    ino_t inode = 0;
    std::string id;
    fs::path arquivo;     // the run's own file in the folder
    int fd = -1;          // open and locked until the run ends
    bool manter = false;  // a set a later run must finish: the file stays
};
std::vector<PastaExecucao> pastasExecucao;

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

// Whether `p` is the file (`dispositivo`, `inode`), under whatever name.
bool ehOArquivo(const fs::path& p, dev_t dispositivo, ino_t inode) {
    dev_t d;
    ino_t i;
    return identidade(p, d, i) && d == dispositivo && i == inode;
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

// What the signal handler may read: absolute paths in fixed buffers, each
// written before the count that makes it visible. The temporary files go,
// then the error file goes onto its name (or goes, when it would have
// replaced an input or another output), then the run's own files. A run
// with more outputs than the table holds leaves the others to its own end
// (the engine writes far fewer).
constexpr int MAXSINAL = 64, MAXPASTASSINAL = 8;
constexpr std::size_t TAMANHOSINAL = 4096;
char caminhosSinal[MAXSINAL][TAMANHOSINAL];
volatile std::sig_atomic_t nCaminhosSinal = 0;
char execucoesSinal[MAXPASTASSINAL][TAMANHOSINAL];
volatile std::sig_atomic_t nExecucoesSinal = 0;
char erroSinal[TAMANHOSINAL], erroDestinoSinal[TAMANHOSINAL];
enum : int { ERRONENHUM = 0, ERRONOLUGAR = 1, ERROREMOVER = 2 };
volatile std::sig_atomic_t erroNoSinal = ERRONENHUM;
// Every signal whose default action ends the process and that can be
// caught: SIGPIPE too (the console read through a pipe whose reader went
// away ends the run at its next line), the quit key, the user signals and
// the alarm, the file-size and CPU limits, and an abort.
constexpr int sinaisTratados[] = {SIGINT, SIGTERM, SIGHUP,  SIGPIPE, SIGQUIT, SIGUSR1,
                                  SIGUSR2, SIGALRM, SIGXFSZ, SIGXCPU, SIGABRT};
constexpr int NSINAIS = static_cast<int>(std::size(sinaisTratados));
struct sigaction acoesAnteriores[NSINAIS];
bool tratadorInstalado[NSINAIS] = {};

}  // namespace

// Only async-signal-safe calls here (unlink, rename, sigaction, raise,
// sigprocmask), and the tables they read were complete before the counts
// included them. Every handled signal is blocked while this runs and the
// handler stays installed until its end, so a second signal (a front end
// and the process waiting for the engine both passing on one cancel,
// microseconds apart) waits instead of ending the process half-way; it is
// never seen, since the process ends here.
extern "C" void removerProvisoriasNoSinal(int sinal) {
    const int n = nCaminhosSinal;
    for (int i = 0; i < n; ++i) ::unlink(caminhosSinal[i]);
    if (erroNoSinal == ERRONOLUGAR) ::rename(erroSinal, erroDestinoSinal);
    else if (erroNoSinal == ERROREMOVER) ::unlink(erroSinal);
    const int m = nExecucoesSinal;
    for (int i = 0; i < m; ++i) ::unlink(execucoesSinal[i]);
    // The default action back and the signal raised again (held while it is
    // blocked), then only this signal let through: it ends the process as it
    // would have without the handler, whatever other signal waits, so the
    // exit status names the signal that ended the run.
    struct sigaction padrao {};
    padrao.sa_handler = SIG_DFL;
    sigemptyset(&padrao.sa_mask);
    ::sigaction(sinal, &padrao, nullptr);
    ::raise(sinal);
    sigset_t este;
    sigemptyset(&este);
    sigaddset(&este, sinal);
    ::sigprocmask(SIG_UNBLOCK, &este, nullptr);
}

namespace {

// `p`'s absolute path into `buffer`; false when it does not fit.
bool copiarParaSinal(char* buffer, const fs::path& p) {
    std::error_code ec;
    const std::string absoluto = fs::absolute(p, ec).string();
    if (ec || absoluto.size() >= TAMANHOSINAL) return false;
    std::memcpy(buffer, absoluto.c_str(), absoluto.size() + 1);
    return true;
}

void anotarParaSinal(char (*tabela)[TAMANHOSINAL], volatile std::sig_atomic_t& contagem, int maximo,
                     const fs::path& p) {
    const int n = contagem;
    if (n >= maximo || !copiarParaSinal(tabela[n], p)) return;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    contagem = n + 1;
}

// The error file's temporary for the handler: put in place, or removed.
void erroParaSinal(int acao) {
    erroNoSinal = ERRONENHUM;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    if (acao == ERRONENHUM || !arquivoErro || !copiarParaSinal(erroSinal, arquivoErro->provisoria) ||
        !copiarParaSinal(erroDestinoSinal, arquivoErro->destino))
        return;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    erroNoSinal = acao;
}

// The run's own files the handler removes: those no later run must finish.
void execucoesParaSinal() {
    nExecucoesSinal = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    for (const PastaExecucao& e : pastasExecucao)
        if (!e.manter) anotarParaSinal(execucoesSinal, nExecucoesSinal, MAXPASTASSINAL, e.arquivo);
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
        // No SA_RESETHAND: a second signal that found the default action
        // while the first one's clean-up runs would end the process before
        // that clean-up is done. The handler itself puts it back at its end.
        acao.sa_flags = 0;
        if (::sigaction(sinaisTratados[i], &acao, &acoesAnteriores[i]) == 0) tratadorInstalado[i] = true;
    }
}

void restaurarTratadores() {
    for (int i = 0; i < NSINAIS; ++i)
        if (tratadorInstalado[i]) ::sigaction(sinaisTratados[i], &acoesAnteriores[i], nullptr);
    for (bool& t : tratadorInstalado) t = false;
}

// No handled signal between the two: what the handler would undo is being
// done or undone here.
struct SinaisBloqueados {
    sigset_t antes;
    SinaisBloqueados() {
        sigset_t sinais;
        sigemptyset(&sinais);
        for (int s : sinaisTratados) sigaddset(&sinais, s);
        ::sigprocmask(SIG_BLOCK, &sinais, &antes);
    }
    ~SinaisBloqueados() { ::sigprocmask(SIG_SETMASK, &antes, nullptr); }
    SinaisBloqueados(const SinaisBloqueados&) = delete;
    SinaisBloqueados& operator=(const SinaisBloqueados&) = delete;
};

// The end of the provisional outputs: nothing left for a signal to remove,
// the run's own files closed (which lets their locks go).
void encerrarProvisorias() {
    nCaminhosSinal = 0;
    nExecucoesSinal = 0;
    erroNoSinal = ERRONENHUM;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    for (PastaExecucao& e : pastasExecucao)
        if (e.fd >= 0) ::close(e.fd);
    pastasExecucao.clear();
    provisorias.clear();
    arquivoErro.reset();
    erroSemLugar = false;
    remocoes.clear();
    entradas.clear();
    restaurarTratadores();
    saidasProvisorias = false;
}

const SaidaProvisoria* provisoriaDe(const std::string& nome) {
    for (const SaidaProvisoria& p : provisorias)
        if (p.nome == nome) return &p;
    if (arquivoErro && arquivoErro->nome == nome) return &*arquivoErro;
    return nullptr;
}

// ---- the names of the run's files

// A run's part of its file names: 16 hexadecimal digits.
constexpr std::size_t DIGITOSID = 16;
// The file a run writes an output to, and where the earlier version of the
// output waits while the run puts its outputs in place.
constexpr std::string_view SUFIXOPROVISORIA = ".tmp", SUFIXOANTERIOR = ".ant";
// The run's own file in a folder, and the private name it is made under.
constexpr std::string_view PREFIXOEXECUCAO = ".Tavoram_W.", SUFIXOEXECUCAO = ".run", SUFIXONOVA = ".new";

fs::path pastaDe(const fs::path& arquivo) {
    return arquivo.parent_path().empty() ? fs::path(".") : arquivo.parent_path();
}

// The longest file name (bytes) the folder takes.
std::size_t limiteNome(const fs::path& pasta) {
    const long n = ::pathconf(pasta.c_str(), _PC_NAME_MAX);
    return n > 0 ? static_cast<std::size_t>(n) : 255;
}

// The part of the temporary names of `destino` before the run's id:
// ".<name>." while that leaves room for the id and suffix within the
// longest name the folder takes, so that every output whose own name fits
// has a temporary name that fits. For a longer name, its first bytes (whole
// characters) and a hash of the whole name, which keeps apart the outputs
// of one data file (they share everything but their last characters).
std::string prefixoProvisorio(const fs::path& destino) {
    const std::string nome = destino.filename().string();
    const std::size_t limite = limiteNome(pastaDe(destino));
    const std::size_t fixo = 2 + DIGITOSID + SUFIXOPROVISORIA.size();  // the two dots, the id, the suffix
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

fs::path nomeProvisorio(const fs::path& destino, std::string_view id, std::string_view sufixo) {
    return destino.parent_path() / (prefixoProvisorio(destino) + std::string(id) + std::string(sufixo));
}

fs::path arquivoExecucao(const fs::path& pasta, std::string_view id, std::string_view sufixo) {
    return pasta / (std::string(PREFIXOEXECUCAO) + std::string(id) + std::string(sufixo));
}

bool ehId(std::string_view t) {
    if (t.size() != DIGITOSID) return false;
    for (const char c : t)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// The id in a temporary file's name, ".<...>.<id><sufixo>", or "".
std::string_view idDaProvisoria(std::string_view nome, std::string_view sufixo) {
    if (nome.size() < 2 + DIGITOSID + sufixo.size() || nome.front() != '.' || !nome.ends_with(sufixo)) return {};
    const std::size_t fim = nome.size() - sufixo.size();
    const std::string_view id = nome.substr(fim - DIGITOSID, DIGITOSID);
    return nome[fim - DIGITOSID - 1] == '.' && ehId(id) ? id : std::string_view();
}

// The id of a run's own file (under its name or its private one), or "".
std::string_view idDaExecucao(std::string_view nome) {
    if (!nome.starts_with(PREFIXOEXECUCAO)) return {};
    nome.remove_prefix(PREFIXOEXECUCAO.size());
    if (!nome.ends_with(SUFIXOEXECUCAO) && !nome.ends_with(SUFIXONOVA)) return {};
    nome.remove_suffix(SUFIXOEXECUCAO.size());
    return ehId(nome) ? nome : std::string_view();
}

std::string novoId() {
    std::uint64_t v = 0;
    if (::getrandom(&v, sizeof v, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof v)) {
        // No random bytes yet (early boot): the clock and the process id;
        // the exclusive creation still keeps two runs apart.
        static std::uint64_t vez = 0;
        v = (static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) + ++vez) *
                0x9E3779B97F4A7C15ull ^
            static_cast<std::uint64_t>(::getpid());
    }
    char hexa[17];
    std::snprintf(hexa, sizeof hexa, "%016llx", static_cast<unsigned long long>(v));
    return hexa;
}

bool ehDestaExecucao(std::string_view id) {
    for (const PastaExecucao& e : pastasExecucao)
        if (e.id == id) return true;
    return false;
}

// ---- durability

// The file's contents on the disk. False (errno kept) when the device says
// it could not write them; a file system with nothing to flush is no
// failure.
bool gravarNoDisco(const fs::path& arquivo) {
    const int fd = ::open(arquivo.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
    const int erro = errno;
    ::close(fd);
    errno = erro;
    return ok;
}

// The folder's names (renames, new files) on the disk; a folder that cannot
// be flushed (some network file systems) keeps what its server keeps.
void pastaNoDisco(const fs::path& pasta) {
    const int fd = ::open(pasta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool escreverTudo(int fd, std::string_view texto) {
    while (!texto.empty()) {
        const ssize_t n = ::write(fd, texto.data(), texto.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        texto.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A regular file removed; true when it is gone (or never was there).
bool removerArquivo(const fs::path& p) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) return errno == ENOENT;
    if (!S_ISREG(st.st_mode)) return true;  // not a file of a run
    return ::unlink(p.c_str()) == 0 || errno == ENOENT;
}

// ---- the list of a set (in the run's own file)

// Before its first rename a run writes the list of the outputs it puts in
// place in the folder, one line each: "A" (an earlier version, moved aside
// to the ".ant" name while renaming) or "N" (none), the new file's inode,
// the byte length of its name and the name; then FIMLISTA, all flushed to
// the disk. RENOMEADAS follows once every rename of the set is done.
constexpr std::string_view FIMLISTA = "lista completa\n", RENOMEADAS = "renomeadas\n";

struct Registro {
    bool tinhaAnterior = false;
    ino_t nova = 0;
    std::string nome;  // the file name in the folder
};
struct Lista {
    std::vector<Registro> saidas;
    bool completa = false;    // written whole: the renames may have begun
    bool renomeadas = false;  // every rename done
};

std::string textoLista(const std::vector<Registro>& saidas) {
    std::string t;
    for (const Registro& r : saidas)
        t += std::string(r.tinhaAnterior ? "A " : "N ") + std::to_string(r.nova) + " " + std::to_string(r.nome.size()) +
             " " + r.nome + "\n";
    return t + std::string(FIMLISTA);
}

// A number of the list at `i` and the blank after it.
bool lerNumero(std::string_view t, std::size_t& i, unsigned long long& v) {
    const std::size_t inicio = i;
    v = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') v = v * 10 + static_cast<unsigned>(t[i++] - '0');
    if (i == inicio || i >= t.size() || t[i] != ' ') return false;
    ++i;
    return true;
}

Lista lerLista(int fd) {
    std::string t;
    char bloco[4096];
    for (off_t pos = 0;;) {
        const ssize_t n = ::pread(fd, bloco, sizeof bloco, pos);
        if (n <= 0) break;
        t.append(bloco, static_cast<std::size_t>(n));
        pos += n;
    }
    Lista l;
    std::size_t i = 0;
    while (i < t.size()) {
        if (t.compare(i, FIMLISTA.size(), FIMLISTA) == 0) {
            l.completa = true;
            i += FIMLISTA.size();
            break;
        }
        Registro r;
        unsigned long long inode = 0, tamanho = 0;
        if ((t[i] != 'A' && t[i] != 'N') || i + 2 > t.size() || t[i + 1] != ' ') return l;
        r.tinhaAnterior = t[i] == 'A';
        i += 2;
        if (!lerNumero(t, i, inode) || !lerNumero(t, i, tamanho) || tamanho > t.size() - i ||
            i + tamanho >= t.size() || t[i + tamanho] != '\n')
            return l;
        r.nova = static_cast<ino_t>(inode);
        r.nome = t.substr(i, tamanho);
        i += tamanho + 1;
        l.saidas.push_back(std::move(r));
    }
    l.renomeadas = l.completa && t.compare(i, RENOMEADAS.size(), RENOMEADAS) == 0;
    return l;
}

// ---- what a run that no longer exists left

// The set of a run that ended without finishing it (a SIGKILL, a power
// cut), in `pasta`: when it had done every rename its new outputs stay and
// the earlier versions it had moved aside go; otherwise every earlier
// version goes back onto its name and every new output that had none goes,
// as that run would have done had a rename failed. True when nothing is
// left to do.
bool concluirConjunto(const fs::path& pasta, std::string_view id, const Lista& l) {
    if (!l.completa) return true;  // it ended before its first rename
    bool ok = true;
    for (const Registro& r : l.saidas) {
        const fs::path destino = pasta / r.nome;
        const fs::path anterior = nomeProvisorio(destino, id, SUFIXOANTERIOR);
        struct stat st {};
        if (l.renomeadas) {
            if (r.tinhaAnterior) ok = removerArquivo(anterior) && ok;
        } else if (r.tinhaAnterior) {
            if (::lstat(anterior.c_str(), &st) == 0) ok = S_ISREG(st.st_mode) && ::rename(anterior.c_str(), destino.c_str()) == 0 && ok;
            else ok = errno == ENOENT && ok;
        } else if (::lstat(destino.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_ino == r.nova) {
            ok = ::unlink(destino.c_str()) == 0 && ok;
        }
    }
    return ok;
}

// The leftovers of run `id` in `pasta` (its temporary files there are
// `provisoriasDaExecucao`), when that run no longer exists: a run that holds
// the lock of its own file lives, whatever its process id says. Its set is
// undone or finished, its temporary files go, and its own file last, once
// nothing is left to do. Temporary files whose run has no file of its own
// are a dead run's.
void limparExecucao(const fs::path& pasta, const std::string& id, const std::vector<std::string>& provisoriasDaExecucao) {
    const fs::path arquivo = arquivoExecucao(pasta, id, SUFIXOEXECUCAO);
    const int fd = ::open(arquivo.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        if (errno != ENOENT) return;
        // A run being started holds its file under the private name, locked
        // before the file gets its name; one found unlocked there ended.
        const fs::path nova = arquivoExecucao(pasta, id, SUFIXONOVA);
        if (const int fn = ::open(nova.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW); fn >= 0) {
            if (::flock(fn, LOCK_EX | LOCK_NB) == 0) ::unlink(nova.c_str());
            ::close(fn);
        }
        for (const std::string& nome : provisoriasDaExecucao) removerArquivo(pasta / nome);
        return;
    }
    struct stat st {};
    // Held: the run goes on. Unlinked meanwhile: another run cleared it.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &st) != 0 || st.st_nlink == 0) {
        ::close(fd);
        return;
    }
    bool ok = concluirConjunto(pasta, id, lerLista(fd));
    for (const std::string& nome : provisoriasDaExecucao) ok = removerArquivo(pasta / nome) && ok;
    // The private name too, when the run ended before removing it.
    ok = removerArquivo(arquivoExecucao(pasta, id, SUFIXONOVA)) && ok;
    if (ok) ::unlink(arquivo.c_str());
    ::close(fd);
}

// What runs that no longer exist left in `pasta`, each run's files together.
void limparExecucoesMortas(const fs::path& pasta) {
    std::map<std::string, std::vector<std::string>> porExecucao;  // id: its temporary files
    if (DIR* d = ::opendir(pasta.c_str())) {
        while (const dirent* e = ::readdir(d)) {
            const std::string_view nome = e->d_name;
            if (const std::string_view id = idDaExecucao(nome); !id.empty()) {
                porExecucao[std::string(id)];
            } else if (const std::string_view idp = idDaProvisoria(nome, SUFIXOPROVISORIA); !idp.empty()) {
                porExecucao[std::string(idp)].emplace_back(nome);
            }
        }
        ::closedir(d);
    }
    for (const auto& [id, nomes] : porExecucao)
        if (!ehDestaExecucao(id)) limparExecucao(pasta, id, nomes);
}

// The run's own file in `pasta` (its index in pastasExecucao), made the
// first time the run writes there, after what dead runs left there is
// cleared. It is made under a private name, locked, and only then linked
// onto its name, so no run ever finds it there unlocked while this one
// lives; an id another run holds is drawn again. Nothing when the folder
// takes no file.
std::optional<std::size_t> pastaDaExecucao(const fs::path& pasta) {
    struct stat sp {};
    if (::stat(pasta.c_str(), &sp) != 0) return std::nullopt;
    for (std::size_t k = 0; k < pastasExecucao.size(); ++k)
        if (pastasExecucao[k].dispositivo == sp.st_dev && pastasExecucao[k].inode == sp.st_ino) return k;
    limparExecucoesMortas(pasta);
    for (int tentativa = 0; tentativa < 100; ++tentativa) {
        PastaExecucao e;
        e.pasta = pasta;
        e.dispositivo = sp.st_dev;
        e.inode = sp.st_ino;
        e.id = novoId();
        e.arquivo = arquivoExecucao(pasta, e.id, SUFIXOEXECUCAO);
        const fs::path nova = arquivoExecucao(pasta, e.id, SUFIXONOVA);
        const int fd = ::open(nova.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return std::nullopt;
        }
        bool feito = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (feito && ::link(nova.c_str(), e.arquivo.c_str()) != 0) {
            // A file system without second names: a rename that replaces
            // nothing (where it cannot say so, onto a name found free).
            feito = false;
            if (errno == EPERM || errno == ENOTSUP || errno == ENOSYS) {
                feito = ::renameat2(AT_FDCWD, nova.c_str(), AT_FDCWD, e.arquivo.c_str(), RENAME_NOREPLACE) == 0;
                struct stat livre {};
                if (!feito && (errno == EINVAL || errno == ENOSYS) && ::lstat(e.arquivo.c_str(), &livre) != 0 &&
                    errno == ENOENT)
                    feito = ::rename(nova.c_str(), e.arquivo.c_str()) == 0;
            }
        }
        const int erro = errno;
        ::unlink(nova.c_str());
        if (!feito) {
            ::close(fd);
            // Taken meanwhile (the name, or the private file by a run that
            // found it unlocked): another id.
            if (erro == EEXIST || erro == ENOENT || erro == EWOULDBLOCK) continue;
            return std::nullopt;
        }
        e.fd = fd;
        pastasExecucao.push_back(std::move(e));
        execucoesParaSinal();
        return pastasExecucao.size() - 1;
    }
    return std::nullopt;
}

std::string motivoNaoSubstituivel(const SaidaProvisoria& p);

std::string mensagemMesmoArquivo(const std::string& a, const std::string& b) {
    return "Os arquivos de saída " + a + " e " + b + " são o mesmo arquivo (um é link para o outro); apague o link";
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

}  // namespace

// ---- what the units ask: where an output unit writes, what an input is

// The file an output opened for writing goes to: its temporary file (made
// now, exclusively, `nova` its index, when the run had none for it; an
// Append starts it from the output's contents), or the output's own name
// when the outputs are not provisional or the name is no regular file.
// Nothing when the temporary file cannot be made. An output that would go
// over an input of the run stops the run. `erro`: the error file, whose
// earlier version is judged now as the others' are before their renames (it
// is put in place at the end whatever happens, where no stop can tell of
// it any more).
std::optional<std::string> arquivoProvisorio(const std::string& nome, bool anexar, std::optional<std::size_t>& nova,
                                             bool erro) {
    if (!saidasProvisorias) return nome;
    if (const SaidaProvisoria* p = provisoriaDe(nome)) return p->provisoria.string();
    std::error_code ec;
    const std::optional<fs::path> resolvido = destinoDe(nome);
    if (!resolvido) return nome;
    const fs::path destino = *resolvido;
    if (const Entrada* e = entradaDe(destino)) stop(mensagemSaidaSobreEntrada(nome, e->nome));
    // Two outputs of the run into one file (a link from one name to the
    // other): neither may replace it, the error file included.
    const fs::path arquivo = fs::weakly_canonical(destino, ec);
    const auto mesmoArquivo = [&arquivo](const SaidaProvisoria& q) {
        std::error_code e;
        const fs::path outro = fs::weakly_canonical(q.destino, e);
        return !e && !arquivo.empty() && outro == arquivo;
    };
    for (const SaidaProvisoria& q : provisorias)
        if (mesmoArquivo(q)) stop(mensagemMesmoArquivo(q.nome, nome));
    if (arquivoErro && mesmoArquivo(*arquivoErro)) {
        erroSemLugar = true;
        erroParaSinal(ERROREMOVER);
        stop(mensagemMesmoArquivo(arquivoErro->nome, nome));
    }
    SaidaProvisoria p;
    p.nome = nome;
    p.destino = destino;
    if (erro)
        if (const std::string motivo = motivoNaoSubstituivel(p); !motivo.empty())
            stop(mensagemGravar(nome, motivo));
    const std::optional<std::size_t> pasta = pastaDaExecucao(pastaDe(destino));
    if (!pasta) return std::nullopt;
    p.pasta = *pasta;
    p.provisoria = nomeProvisorio(destino, pastasExecucao[*pasta].id, SUFIXOPROVISORIA);
    // Known to the signal handler before the file exists, so no signal
    // leaves it behind.
    if (erro) {
        arquivoErro = p;
        erroParaSinal(ERRONOLUGAR);
    } else {
        anotarParaSinal(caminhosSinal, nCaminhosSinal, MAXSINAL, p.provisoria);
    }
    const int fd = ::open(p.provisoria.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    bool feito = fd >= 0;
    if (fd >= 0) ::close(fd);
    if (feito && anexar && fs::exists(destino, ec)) {
        fs::copy_file(destino, p.provisoria, fs::copy_options::overwrite_existing, ec);
        feito = !ec;
        if (!feito) fs::remove(p.provisoria, ec);
    }
    if (erro) {
        if (!feito) {
            erroParaSinal(ERRONENHUM);
            arquivoErro.reset();
            return std::nullopt;
        }
        return arquivoErro->provisoria.string();
    }
    if (!feito) return std::nullopt;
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

// Whether the error file has its temporary file already.
bool temArquivoErro() { return arquivoErro.has_value(); }

void esquecerArquivoErro() {
    if (!arquivoErro) return;
    erroParaSinal(ERRONENHUM);
    std::error_code ec;
    fs::remove(arquivoErro->provisoria, ec);
    arquivoErro.reset();
}

// A file the run opens for reading is one of its inputs, unless it is an
// output of the run read back (read where it is being written). An input
// that an output of the run will replace under another name (a link to it,
// a second name of it) stops the run: reading it is harmless, putting the
// output in place would not be. The error file, which would be put in
// place even after the stop, is then only removed: the input stays as it
// was, and the message reaches standard error.
void anotarEntrada(const std::string& nome) {
    if (!saidasProvisorias || provisoriaDe(nome) != nullptr) return;
    Entrada e;
    e.nome = nome;
    if (!identidade(nome, e.dispositivo, e.inode)) return;
    const auto mesmo = [&e](const SaidaProvisoria& p) { return ehOArquivo(p.destino, e.dispositivo, e.inode); };
    if (arquivoErro && mesmo(*arquivoErro)) {
        erroSemLugar = true;
        erroParaSinal(ERROREMOVER);
        stop(mensagemSaidaSobreEntrada(arquivoErro->nome, nome));
    }
    for (const SaidaProvisoria& p : provisorias)
        if (mesmo(p)) stop(mensagemSaidaSobreEntrada(p.nome, nome));
    if (entradaDe(nome) == nullptr) entradas.push_back(std::move(e));
}

namespace {

// ---- putting the outputs in place

// Why `p` cannot be put in place over what holds its name now, or "": the
// checks a rename would fail on, and a file or folder the user protected,
// which the run must not replace silently (judged by its mode, so also for
// a run as root, which the permissions would not stop).
std::string motivoNaoSubstituivel(const SaidaProvisoria& p) {
    const fs::path pasta = pastaDe(p.destino);
    struct stat sp {};
    const bool temPasta = ::stat(pasta.c_str(), &sp) == 0;
    if (temPasta && S_ISDIR(sp.st_mode) && (sp.st_mode & 0222) == 0)
        return "a pasta está protegida contra gravação; libere-a ou grave em outra pasta";
    if (::faccessat(AT_FDCWD, pasta.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        return "a pasta não permite gravar (" + motivoDoSistema(errno) + ")";
    struct stat st {};
    if (::lstat(p.destino.c_str(), &st) != 0) return errno == ENOENT ? "" : motivoDoSistema(errno);
    if (!S_ISREG(st.st_mode)) return "o nome agora é de uma pasta ou de um arquivo especial";
    if ((st.st_mode & 0222) == 0 || (::faccessat(AT_FDCWD, p.destino.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES))
        return "o arquivo anterior está protegido contra gravação; libere-o ou apague-o";
    if (const int fd = ::open(p.destino.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC); fd >= 0) {
        int atributos = 0;
        const bool fixo = ::ioctl(fd, FS_IOC_GETFLAGS, &atributos) == 0 && (atributos & (FS_IMMUTABLE_FL | FS_APPEND_FL));
        ::close(fd);
        if (fixo) return "o arquivo anterior é imutável ou só aceita acréscimos (atributo i ou a de chattr)";
    }
    const uid_t eu = ::geteuid();
    if (temPasta && (sp.st_mode & S_ISVTX) && eu != 0 && st.st_uid != eu && sp.st_uid != eu)
        return "o arquivo anterior é de outro usuário, numa pasta em que cada usuário só substitui os seus (sticky bit)";
    return "";
}

fs::path nomeAnterior(const SaidaProvisoria& p) {
    return nomeProvisorio(p.destino, pastasExecucao[p.pasta].id, SUFIXOANTERIOR);
}

// What a rename of the set needs to know of each output: whether an earlier
// version holds its name, and the new file (its inode, for the list).
struct Colocacao {
    bool tinhaAnterior = false;
    ino_t nova = 0;
};

// Every output on the disk, with the permissions its earlier version had,
// before the first rename; "" or the message of the one that could not be
// written. An entry without a temporary file is an earlier output that goes
// (removerAoConfirmar).
std::string prepararColocacao(std::vector<Colocacao>& c) {
    c.assign(provisorias.size(), {});
    for (std::size_t k = 0; k < provisorias.size(); ++k) {
        const SaidaProvisoria& p = provisorias[k];
        struct stat st {};
        c[k].tinhaAnterior = ::lstat(p.destino.c_str(), &st) == 0;
        if (p.provisoria.empty()) continue;  // an earlier output that goes: nothing new
        if (c[k].tinhaAnterior && S_ISREG(st.st_mode)) ::chmod(p.provisoria.c_str(), st.st_mode & 07777);
        if (::stat(p.provisoria.c_str(), &st) != 0 || !gravarNoDisco(p.provisoria)) return mensagemGravar(p.nome, errno);
        c[k].nova = st.st_ino;
    }
    return "";
}

// The list of the set into the run's own file of each folder, on the disk
// with the folder's names (the temporary files and that file) before the
// first rename; "" or the message of a list that could not be written.
std::string registrarConjunto(const std::vector<Colocacao>& c) {
    for (std::size_t k = 0; k < pastasExecucao.size(); ++k) {
        std::vector<Registro> saidas;
        for (std::size_t j = 0; j < provisorias.size(); ++j)
            if (provisorias[j].pasta == k && (c[j].tinhaAnterior || !provisorias[j].provisoria.empty()))
                saidas.push_back({c[j].tinhaAnterior, c[j].nova, provisorias[j].destino.filename().string()});
        if (saidas.empty()) continue;
        const PastaExecucao& e = pastasExecucao[k];
        if (!escreverTudo(e.fd, textoLista(saidas)) || ::fsync(e.fd) != 0)
            return mensagemGravar(e.arquivo.string(), errno);
        pastaNoDisco(e.pasta);
    }
    return "";
}

// The folders of the set.
std::vector<std::size_t> pastasDoConjunto() {
    std::vector<std::size_t> r;
    for (const SaidaProvisoria& p : provisorias)
        if (std::find(r.begin(), r.end(), p.pasta) == r.end()) r.push_back(p.pasta);
    return r;
}

// Renames every output onto its name, the earlier version of each moved
// aside first. "" when every one is in place; else the message of the rename
// that failed, after every output already in place was taken back and every
// earlier version put back on its name: the folder holds the earlier run's
// outputs or the whole new set. What could not be taken back (a file system
// that turned read-only) is named in the message, and the run's own file of
// its folder stays, so that a later run finishes the undoing.
std::string renomearTodas(const std::vector<Colocacao>& c) {
    std::string falha;
    std::vector<std::string> ficaram;
    const auto naoVoltou = [&ficaram](const SaidaProvisoria& p, int erro) {
        ficaram.push_back("a versão anterior de " + p.nome + " ficou em " + nomeAnterior(p).string() + " (" +
                          motivoDoSistema(erro) + ")");
        pastasExecucao[p.pasta].manter = true;
    };
    std::size_t feitas = 0;
    for (; feitas < provisorias.size(); ++feitas) {
        const SaidaProvisoria& p = provisorias[feitas];
        const fs::path anterior = nomeAnterior(p);
        if (c[feitas].tinhaAnterior && ::rename(p.destino.c_str(), anterior.c_str()) != 0) {
            falha = mensagemGravar(p.nome, errno);
            break;
        }
        if (p.provisoria.empty()) continue;  // an earlier output that goes: moved aside is all
        if (::rename(p.provisoria.c_str(), p.destino.c_str()) != 0) {
            falha = mensagemGravar(p.nome, errno);
            if (c[feitas].tinhaAnterior && ::rename(anterior.c_str(), p.destino.c_str()) != 0) naoVoltou(p, errno);
            break;
        }
    }
    if (falha.empty()) return falha;
    for (std::size_t k = feitas; k-- > 0;) {
        const SaidaProvisoria& p = provisorias[k];
        if (c[k].tinhaAnterior) {
            if (::rename(nomeAnterior(p).c_str(), p.destino.c_str()) != 0) naoVoltou(p, errno);
        } else if (!p.provisoria.empty() && ::unlink(p.destino.c_str()) != 0) {
            ficaram.push_back(p.nome + " ficou com a versão desta execução (" + motivoDoSistema(errno) + ")");
            pastasExecucao[p.pasta].manter = true;
        }
    }
    if (ficaram.empty()) return falha;
    for (const std::string& f : ficaram) falha += "; " + f;
    execucoesParaSinal();
    return falha + "; a próxima execução que gravar nesta pasta termina de desfazer a troca";
}

// The error file onto its name (its unit may still be open: it writes on
// where the file now is); "" or why it could not be.
std::string colocarArquivoErro() {
    SaidaProvisoria& p = *arquivoErro;
    if (const std::string motivo = motivoNaoSubstituivel(p); !motivo.empty()) return motivo;
    struct stat st {};
    if (::lstat(p.destino.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::chmod(p.provisoria.c_str(), st.st_mode & 07777);
    if (::rename(p.provisoria.c_str(), p.destino.c_str()) != 0) return motivoDoSistema(errno);
    p.provisoria = p.destino;  // in place; only flushed at the end
    erroParaSinal(ERRONENHUM);
    return "";
}

// After the last rename (and the error file's): the names on the disk, then
// each folder's list says every rename is done, and only then do the
// earlier versions go. An
// earlier version that cannot be removed stays in its hidden file (named
// in `avisos`) for a later run, which the list tells that the set is
// complete; a list that cannot say so goes itself, so no later run undoes
// the set.
void concluirColocacao(const std::vector<Colocacao>& c, std::vector<std::string>& avisos) {
    const std::vector<std::size_t> pastas = pastasDoConjunto();
    for (const std::size_t k : pastas) pastaNoDisco(pastasExecucao[k].pasta);
    if (arquivoErro && arquivoErro->provisoria == arquivoErro->destino &&
        std::find(pastas.begin(), pastas.end(), arquivoErro->pasta) == pastas.end())
        pastaNoDisco(pastasExecucao[arquivoErro->pasta].pasta);
    for (const std::size_t k : pastas) {
        PastaExecucao& e = pastasExecucao[k];
        if (!escreverTudo(e.fd, RENOMEADAS) || ::fsync(e.fd) != 0) ::unlink(e.arquivo.c_str());
    }
    for (std::size_t k = 0; k < provisorias.size(); ++k) {
        const SaidaProvisoria& p = provisorias[k];
        if (!c[k].tinhaAnterior) continue;
        const fs::path anterior = nomeAnterior(p);
        if (::unlink(anterior.c_str()) == 0 || errno == ENOENT) continue;
        avisos.push_back("Aviso: a versão anterior do arquivo " + p.nome + " não pôde ser removida e ficou em " +
                         anterior.string() + " (" + motivoDoSistema(errno) +
                         "); a próxima execução que gravar nesta pasta a remove");
        pastasExecucao[p.pasta].manter = true;
    }
    execucoesParaSinal();
}

// The earlier outputs that go join the set, each with the run's own file
// of its folder (whose id names its hidden file); "" or why one cannot.
std::string juntarRemocoes() {
    for (SaidaProvisoria& r : remocoes) {
        const std::optional<std::size_t> pasta = pastaDaExecucao(pastaDe(r.destino));
        if (!pasta) return mensagemGravar(r.nome, errno);
        r.pasta = *pasta;
        provisorias.push_back(std::move(r));
    }
    remocoes.clear();
    return "";
}

}  // namespace

void iniciarSaidasProvisorias() {
    descartarSaidas();
    saidasProvisorias = true;
    instalarTratadores();
}

void confirmarSaidas(int unidadeErro) {
    if (!saidasProvisorias) return;
    fecharUnidadesProvisorias();
    // Nothing is renamed while one output cannot be, nor while one earlier
    // output that goes cannot go. Those (removerAoConfirmar) then join the
    // set as outputs without a new file: moved aside with the earlier
    // versions, put back with them, removed with them.
    for (const std::vector<SaidaProvisoria>* lista : {&provisorias, &remocoes})
        for (const SaidaProvisoria& p : *lista)
            if (const std::string motivo = motivoNaoSubstituivel(p); !motivo.empty())
                stop(mensagemGravar(p.nome, motivo), unidadeErro);
    if (const std::string falha = juntarRemocoes(); !falha.empty()) stop(falha, unidadeErro);
    // Each new file whole on the disk before the renames, so that a power
    // cut leaves every name with its earlier version or its new one.
    std::vector<Colocacao> c;
    if (const std::string falha = prepararColocacao(c); !falha.empty()) stop(falha, unidadeErro);
    std::vector<std::string> avisos;
    std::string falha;
    {
        // No signal between two renames: the outputs go in place all together.
        const SinaisBloqueados bloqueio;
        falha = registrarConjunto(c);
        if (falha.empty()) falha = renomearTodas(c);
        if (falha.empty()) {
            // The error file follows the set now; a failure is told when
            // the run ends, where it is tried again.
            if (arquivoErro && !erroSemLugar) colocarArquivoErro();
            concluirColocacao(c, avisos);
            provisorias.clear();
            saidasProvisorias = false;
        }
    }
    for (const std::string& aviso : avisos) warn(aviso, unidadeErro);
    if (!falha.empty()) stop(falha, unidadeErro);
}

void descartarSaidas() {
    const SinaisBloqueados bloqueio;
    std::error_code ec;
    for (const SaidaProvisoria& p : provisorias) fs::remove(p.provisoria, ec);
    provisorias.clear();
    if (arquivoErro && erroSemLugar) {
        esquecerArquivoErro();
    } else if (arquivoErro && arquivoErro->provisoria == arquivoErro->destino) {
        gravarNoDisco(arquivoErro->destino);  // put in place with the set
    } else if (arquivoErro) {
        gravarNoDisco(arquivoErro->provisoria);
        if (const std::string motivo = colocarArquivoErro(); !motivo.empty()) {
            std::cerr << mensagemGravar(arquivoErro->nome, motivo) << '\n';
            std::cerr.flush();
            esquecerArquivoErro();
        } else {
            pastaNoDisco(pastaDe(arquivoErro->destino));
        }
    }
    for (const PastaExecucao& e : pastasExecucao)
        if (!e.manter) ::unlink(e.arquivo.c_str());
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

namespace {

// Whether the file (`d`, `i`) is an output of the run under another name,
// or goes already.
bool ehDaExecucao(dev_t d, ino_t i) {
    for (const std::vector<SaidaProvisoria>* lista : {&provisorias, &remocoes})
        for (const SaidaProvisoria& p : *lista)
            if (ehOArquivo(p.destino, d, i)) return true;
    return false;
}

bool ehLink(const std::string& nome) {
    struct stat st {};
    return ::lstat(nome.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

}  // namespace

bool removerAoConfirmar(const std::string& nome) {
    if (!saidasProvisorias || provisoriaDe(nome) != nullptr) return false;
    // The run makes no link: one at an output's name is the user's, and
    // what it leads to may be anyone's file. Neither goes.
    if (ehLink(nome)) return false;
    const std::optional<fs::path> destino = destinoDe(nome);
    std::error_code ec;
    dev_t d;
    ino_t i;
    if (!destino || !fs::is_regular_file(*destino, ec) || !identidade(*destino, d, i) || ehDaExecucao(d, i))
        return false;
    SaidaProvisoria r;
    r.nome = nome;
    r.destino = *destino;
    remocoes.push_back(std::move(r));
    return true;
}

std::string alvoDoLinkQueFica(const std::string& nome) {
    if (!saidasProvisorias || provisoriaDe(nome) != nullptr || !ehLink(nome)) return "";
    const std::optional<fs::path> destino = destinoDe(nome);
    std::error_code ec;
    dev_t d;
    ino_t i;
    if (!destino || !fs::is_regular_file(*destino, ec) || !identidade(*destino, d, i) || ehDaExecucao(d, i))
        return "";
    return destino->string();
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

void openUnitInPlaceOrStop(int unit, const std::string& path) {
    if (!abrirUnidade(unit, path, Abertura::Replace, true)) stop("Erro ao abrir o arquivo " + path);
}

}  // namespace rt
