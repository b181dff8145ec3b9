// The output set: every output of a run is put on its name, or none is.
//
// In a folder, a run's files are named by its id (16 hexadecimal digits):
// ".Tavoram_W.<id>.run", its own file and the list of what it made there,
// and ".<name>.<id>.tmp" and ".<name>.<id>.ant" beside each output. An
// identity is a file's device, inode, size, modification time and birth
// time (where the file system keeps one): not its change time, which every
// rename moves. In this order:
//  1. The first time the run writes into a folder it clears what dead runs
//     left there (8), then creates ".Tavoram_W.<id>.new" exclusively, locks
//     it (flock), writes the list's first lines, links it to the ".run" name
//     and removes the ".new" name. It holds the lock until it ends: a run
//     whose lock can be taken is dead. The run's first folder is the
//     principal of its set (an output's name may be a link into another
//     folder): the list of every later folder names it from its first lines
//     ("P"), and it names each later folder ("S") before that one's list
//     exists.
//  2. Each output is written to its ".tmp", in the folder of the file it
//     replaces, through the descriptor of its exclusive create: the file is
//     never opened again by name. A "T" line gives its identity at once.
//  3. A run that stops on an error removes its ".tmp" files and its ".run";
//     only the error file goes onto its name. A signal does the same, to
//     the end whatever signals follow it, then ends the run as it would.
//  4. A run that ends with valid results flushes every ".tmp" to the disk,
//     then writes into each folder's ".run" the lines of its outputs there
//     ("A": an earlier version holds the name, with the identities of the
//     new file and of the earlier version; "N": none, the new file's) and
//     "lista completa", flushed with the folder; the principal's list last,
//     even when it holds no output of the set.
//  5. Per output, the earlier version is renamed to its ".ant", then the
//     ".tmp" onto the name (an earlier output that only goes is moved
//     aside alone); then the error file goes onto its name. A rename that
//     fails undoes the others.
//  6. The folders flushed, the principal's ".run" gets "renomeadas"
//     (flushed), then the others'; then the ".ant" files go, and at the
//     run's end its ".run" files. A list that cannot take the line goes,
//     and when it is the principal's every other list of the set goes
//     before it.
//  7. What could not be undone or removed keeps its ".run" for a later run.
//  8. A later run that can lock a ".run" judges that run's set whole before
//     it touches any file of it. It opens lists and private names without
//     following a link or waiting on a FIFO, and uses a list only when it
//     is a regular file that this version wrote whole, naming only plain
//     names of its own folder, written by the user who runs, by root, or by
//     a user the folder's permissions let remove every file the list would
//     have removed or renamed. The principal's list (reached from another
//     part's, the folder identified by its device and inode) speaks for the
//     set: without "lista completa" no rename began; with it but without
//     "renomeadas" the renames were cut short, and the earlier set comes
//     back: each "N" name that holds the new file of its identity goes, and
//     each ".ant" of its identity goes back onto its name where that name
//     holds the dead run's new file, or holds nothing while no name of the
//     set holds a later file; where a later file stands (a later run's set,
//     a file of the user's), the later file stays and the ".ant" goes; with
//     "renomeadas" the new set stands and its ".ant" files go. The ".tmp"
//     files whose identities it lists go. A principal whose list (or
//     folder) is gone left every other list saying whether its renames
//     were done; a part whose principal's folder is another now, or cannot
//     be opened, is judged only when its own list says no rename began or
//     every one was done; a part whose folder is gone went with it. A set
//     with a part in a folder without write permission (judged by its
//     mode, for root too), or a part whose list will not be used, is left
//     whole. Each list goes once nothing of its part is left, the
//     principal's last. What is not a regular file, what is not of the
//     identity listed, what the list's user could not do, and a file under
//     a run's name that no list accounts for, stay, each named once in the
//     error file (standard error when the run ends before it). A ".run"
//     locked by another process is a live run's (or one being cleared) and
//     is left alone; an unlocked ".new" without its ".run" is the private
//     name of a run that died starting, and goes.

#include "runtime/SaidasProvisorias.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <linux/fs.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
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
#include <utility>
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
    // The descriptor of the exclusive create of `provisoria`, held until
    // the provisional outputs end: the file is flushed, stamped and looked
    // at through it, never opened again by its name (where anyone who may
    // write the folder could have put a link or another file meanwhile).
    int fd = -1;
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
    int pastaFd = -1;     // the folder, open until the run ends
    std::string id;
    fs::path arquivo;     // the run's own file in the folder
    int fd = -1;          // open and locked until the run ends
    std::string lista;    // what the list holds (see anotarNaLista)
    bool listaEmDia = false;  // and its file too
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

// ---- what the run names of what it leaves

// Each thing the clearing of dead runs leaves in place is named once in the
// run, in the error file and on the console once the error file is open
// (standard error when the run ends before).
std::vector<std::string> avisosPendentes;
std::vector<std::string> avisosDados;
int unidadeDosAvisos = 0;

void avisar(std::string texto) {
    if (std::find(avisosDados.begin(), avisosDados.end(), texto) != avisosDados.end()) return;
    avisosDados.push_back(texto);
    avisosPendentes.push_back(std::move(texto));
}

void avisosNoErroPadrao() {
    for (const std::string& a : avisosPendentes) std::cerr << a << '\n';
    if (!avisosPendentes.empty()) std::cerr.flush();
    avisosPendentes.clear();
}

std::string mensagemListaRecusada(const fs::path& lista, const std::string& motivo) {
    return "Aviso: " + lista.string() + ", o registro de uma execução que terminou sem concluir, ficou na pasta sem ser usado (" +
           motivo + "); os arquivos que ele cita também ficam como estão";
}

std::string mensagemNaoProvado(const fs::path& p) {
    return "Aviso: " + p.string() +
           " fica como está: não é o arquivo que a execução interrompida registrou com esse nome";
}

std::string mensagemNaoComum(const fs::path& p) {
    return "Aviso: " + p.string() +
           " fica como está: tem o nome de um arquivo da execução interrompida, mas não é um arquivo comum";
}

std::string mensagemOrfao(const fs::path& p) {
    return "Aviso: " + p.string() +
           " fica como está: tem o nome de um arquivo provisório, mas nenhum registro de execução o cita";
}

std::string mensagemNaoFeito(const fs::path& p, const char* feito, int erro) {
    return "Aviso: " + p.string() + ", de uma execução interrompida, não pôde ser " + feito + " (" +
           motivoDoSistema(erro) + "); a próxima execução que gravar nesta pasta tenta de novo";
}

// The end of the provisional outputs: nothing left for a signal to remove,
// the run's own files closed (which lets their locks go).
void encerrarProvisorias() {
    nCaminhosSinal = 0;
    nExecucoesSinal = 0;
    erroNoSinal = ERRONENHUM;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    for (PastaExecucao& e : pastasExecucao) {
        if (e.fd >= 0) ::close(e.fd);
        if (e.pastaFd >= 0) ::close(e.pastaFd);
    }
    pastasExecucao.clear();
    for (SaidaProvisoria& p : provisorias)
        if (p.fd >= 0) ::close(p.fd);
    provisorias.clear();
    if (arquivoErro && arquivoErro->fd >= 0) ::close(arquivoErro->fd);
    arquivoErro.reset();
    avisosNoErroPadrao();
    avisosDados.clear();
    unidadeDosAvisos = 0;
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

// The part of the temporary names of output `nome` before the run's id:
// ".<name>." while that leaves room for the id and suffix within `limite`,
// the longest name its folder takes, so that every output whose own name fits
// has a temporary name that fits. For a longer name, its first bytes (whole
// characters) and a hash of the whole name, which keeps apart the outputs
// of one data file (they share everything but their last characters).
std::string prefixoProvisorio(const std::string& nome, std::size_t limite) {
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
    const std::string prefixo = prefixoProvisorio(destino.filename().string(), limiteNome(pastaDe(destino)));
    return destino.parent_path() / (prefixo + std::string(id) + std::string(sufixo));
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

// The file's contents on the disk, through the descriptor the run holds on
// it. False (errno kept) when the device says it could not write them; a
// file system with nothing to flush is no failure.
bool gravarNoDisco(int fd) {
    if (fd < 0) {
        errno = EBADF;
        return false;
    }
    return ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
}

// The folder's names (renames, new files) on the disk; a folder that cannot
// be flushed (some network file systems, one the run may not read) keeps
// what its server keeps.
void pastaNoDisco(const PastaExecucao& e) {
    if (e.pastaFd >= 0) ::fsync(e.pastaFd);
}

// `texto` written at `posicao` of the file; false (errno kept) when it
// could not all be.
bool gravarEm(int fd, std::string_view texto, off_t posicao) {
    while (!texto.empty()) {
        const ssize_t n = ::pwrite(fd, texto.data(), texto.size(), posicao);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        texto.remove_prefix(static_cast<std::size_t>(n));
        posicao += n;
    }
    return true;
}

// ---- the identity of a file

// A file is the one the run recorded when its device, inode, size,
// modification time and birth time all agree. Its change time proves
// nothing here: every rename moves it, and each file of a set is renamed
// after it is listed. A freed inode handed to a new file comes with a new
// birth time (where the file system keeps one) and a new modification time.
struct Instante {
    std::int64_t s = 0;
    std::uint32_t ns = 0;
    bool operator==(const Instante&) const = default;
};
struct Identidade {
    bool conhecida = false;  // device and inode recorded
    std::uint64_t dispositivo = 0, inode = 0;
    // Not recorded for a temporary file the run is still writing.
    std::optional<std::uint64_t> tamanho;
    std::optional<Instante> modificacao;
    std::optional<Instante> nascimento;  // where the file system keeps it
};

// What holds a name now (never followed through a link).
struct Estado {
    bool existe = false;
    int erro = 0;  // errno of the look, when it does not exist
    mode_t modo = 0;
    uid_t dono = 0;
    Identidade identidade;
};

Estado estadoDeStatx(int r, const struct statx& sx) {
    Estado e;
    if (r != 0) {
        e.erro = errno;
        return e;
    }
    e.existe = true;
    e.modo = sx.stx_mode;
    e.dono = sx.stx_uid;
    Identidade& i = e.identidade;
    i.conhecida = true;
    i.dispositivo = makedev(sx.stx_dev_major, sx.stx_dev_minor);
    i.inode = sx.stx_ino;
    i.tamanho = sx.stx_size;
    i.modificacao = Instante{sx.stx_mtime.tv_sec, sx.stx_mtime.tv_nsec};
    if (sx.stx_mask & STATX_BTIME) i.nascimento = Instante{sx.stx_btime.tv_sec, sx.stx_btime.tv_nsec};
    return e;
}

constexpr unsigned MASCARAESTADO = STATX_TYPE | STATX_MODE | STATX_UID | STATX_INO | STATX_SIZE | STATX_MTIME | STATX_BTIME;

// The entry `nome` of the folder `pastaFd` (AT_FDCWD: a path).
Estado estadoEm(int pastaFd, const char* nome) {
    struct statx sx {};
    const int r = ::statx(pastaFd, nome, AT_SYMLINK_NOFOLLOW | AT_STATX_SYNC_AS_STAT, MASCARAESTADO, &sx);
    return estadoDeStatx(r, sx);
}

// The file open on `fd`.
Estado estadoDe(int fd) {
    struct statx sx {};
    const int r = ::statx(fd, "", AT_EMPTY_PATH | AT_STATX_SYNC_AS_STAT, MASCARAESTADO, &sx);
    return estadoDeStatx(r, sx);
}

// Whether `agora` is the regular file recorded as `registrada`: every part
// recorded agrees, and a birth time recorded is there to compare.
bool provada(const Identidade& registrada, const Estado& agora) {
    const Identidade& a = agora.identidade;
    if (!registrada.conhecida || !agora.existe || !S_ISREG(agora.modo)) return false;
    if (a.dispositivo != registrada.dispositivo || a.inode != registrada.inode) return false;
    if (registrada.tamanho && a.tamanho != registrada.tamanho) return false;
    if (registrada.modificacao && a.modificacao != registrada.modificacao) return false;
    if (registrada.nascimento && a.nascimento != registrada.nascimento) return false;
    return true;
}

// The same file (device and inode), as two looks at one name find it.
bool mesmoArquivo(const Estado& a, const Estado& b) {
    return a.existe && b.existe && a.identidade.dispositivo == b.identidade.dispositivo &&
           a.identidade.inode == b.identidade.inode;
}

// ---- the list of a set (in the run's own file)

// The run's own file in a folder is the list of what it made there, one
// line each, the name last and prefixed by its byte length (a name may hold
// any byte but "/"); an identity is five fields, "-" for one not recorded:
// device, inode, size, modification time and birth time ("<s>.<ns>").
//   CABECALHO                           its first line, before it has its name
//   T <identity> <length> <name>        a temporary file made (its own name)
//   P <dev> <inode> <id> <length> <path>  in the list of any folder but the
//                                       run's first (its principal): that
//                                       folder and the run's id there
//   S <dev> <inode> <id> <length> <path>  in the principal's: another folder
//                                       of the run, named before its list exists
//   N <identity> <length> <name>        an output that had no earlier version
//   A <identity> <identity> <length> <name>  an output that had one: the new
//                                       file's identity ("-" throughout for an
//                                       earlier output that only goes), then
//                                       the earlier version's
//   FIMLISTA                            the set is listed: renames may begin
//   RENOMEADAS                          every rename of the set done
// The "T", "P" and "S" lines follow the header as the run reaches folders
// and makes temporaries; the set, from its first "N" or "A" line to
// FIMLISTA, is written in one go and flushed, in the principal's list last
// (with no line of its own when it holds no output of the set), and the
// principal's is told first that the renames are done: its two last lines
// speak for the whole set.
constexpr std::string_view CABECALHO = "Tavoram_W lista 2\n";
constexpr std::string_view FIMLISTA = "lista completa\n", RENOMEADAS = "renomeadas\n";
constexpr std::size_t MAIORLISTA = std::size_t{1} << 20;  // no list the engine writes comes near

std::string textoInstante(const std::optional<Instante>& t) {
    if (!t) return "-";
    char texto[48];
    std::snprintf(texto, sizeof texto, "%lld.%09u", static_cast<long long>(t->s), static_cast<unsigned>(t->ns));
    return texto;
}

std::string textoIdentidade(const Identidade& i) {
    if (!i.conhecida) return "- - - - -";
    return std::to_string(i.dispositivo) + " " + std::to_string(i.inode) + " " +
           (i.tamanho ? std::to_string(*i.tamanho) : std::string("-")) + " " + textoInstante(i.modificacao) + " " +
           textoInstante(i.nascimento);
}

std::string textoNome(std::string_view nome) { return std::to_string(nome.size()) + " " + std::string(nome) + "\n"; }

// A line for a temporary file just made: its size and times change while
// the run writes it.
std::string linhaProvisoria(const Estado& feita, std::string_view nome) {
    Identidade i = feita.identidade;
    i.tamanho.reset();
    i.modificacao.reset();
    return "T " + textoIdentidade(i) + " " + textoNome(nome);
}

struct Registro {
    char tipo = 0;  // 'T', 'N' or 'A'
    Identidade nova;       // the new file (the temporary file, for "T")
    Identidade anterior;   // "A": the earlier version
    std::string nome;      // the temporary file's name ("T"), else the output's
};
struct PastaDoConjunto {
    char tipo = 0;  // 'P' or 'S'
    std::uint64_t dispositivo = 0, inode = 0;
    std::string id;
    std::string caminho;
};
struct Lista {
    bool deste = false;    // begins with CABECALHO: written by this version of the run control
    bool inteira = false;  // every line read as its kind says
    std::vector<Registro> provisorias;  // "T"
    std::vector<Registro> saidas;       // "N" and "A"
    std::vector<PastaDoConjunto> pastas;
    bool completa = false;    // FIMLISTA: the renames may have begun
    bool renomeadas = false;  // every rename done
};

// The fields of one line of a list, read in order.
class LeitorLista {
public:
    explicit LeitorLista(std::string_view t) : t_(t) {}
    bool fim() const { return i_ == t_.size(); }
    bool texto(std::string_view s) {
        if (t_.compare(i_, s.size(), s) != 0) return false;
        i_ += s.size();
        return true;
    }
    // A field and the blank after it.
    bool campo(std::string_view& c) {
        const std::size_t fim = t_.find(' ', i_);
        if (fim == std::string_view::npos || fim == i_) return false;
        c = t_.substr(i_, fim - i_);
        i_ = fim + 1;
        return true;
    }
    bool numero(std::uint64_t& v) {
        std::string_view c;
        return campo(c) && paraNumero(c, v);
    }
    bool talvezNumero(std::optional<std::uint64_t>& v) {
        std::string_view c;
        if (!campo(c)) return false;
        if (c == "-") return v.reset(), true;
        std::uint64_t n = 0;
        if (!paraNumero(c, n)) return false;
        v = n;
        return true;
    }
    bool talvezInstante(std::optional<Instante>& v) {
        std::string_view c;
        if (!campo(c)) return false;
        if (c == "-") return v.reset(), true;
        const bool negativo = c.front() == '-';
        if (negativo) c.remove_prefix(1);
        const std::size_t ponto = c.find('.');
        std::uint64_t s = 0, ns = 0;
        if (ponto == std::string_view::npos || c.size() - ponto - 1 != 9 || !paraNumero(c.substr(0, ponto), s) ||
            !paraNumero(c.substr(ponto + 1), ns) || s > static_cast<std::uint64_t>(INT64_MAX))
            return false;
        v = Instante{negativo ? -static_cast<std::int64_t>(s) : static_cast<std::int64_t>(s), static_cast<std::uint32_t>(ns)};
        return true;
    }
    bool identidade(Identidade& i) {
        std::string_view d;
        const std::size_t inicio = i_;
        if (!campo(d)) return false;
        if (d == "-") {
            // Not recorded: "- - - - -".
            i_ = inicio;
            for (int k = 0; k < 5; ++k)
                if (std::string_view c; !campo(c) || c != "-") return false;
            i = Identidade{};
            return true;
        }
        i_ = inicio;
        i.conhecida = true;
        return numero(i.dispositivo) && numero(i.inode) && talvezNumero(i.tamanho) && talvezInstante(i.modificacao) &&
               talvezInstante(i.nascimento);
    }
    // "<length> <bytes>\n"
    bool nome(std::string& n) {
        std::uint64_t tamanho = 0;
        if (!numero(tamanho) || tamanho == 0 || tamanho > t_.size() - i_ || t_.size() - i_ - tamanho < 1 ||
            t_[i_ + tamanho] != '\n')
            return false;
        n = std::string(t_.substr(i_, tamanho));
        i_ += tamanho + 1;
        return true;
    }

private:
    static bool paraNumero(std::string_view c, std::uint64_t& v) {
        v = 0;
        if (c.empty() || c.size() > 19) return false;
        for (const char d : c) {
            if (d < '0' || d > '9') return false;
            v = v * 10 + static_cast<unsigned>(d - '0');
        }
        return true;
    }
    std::string_view t_;
    std::size_t i_ = 0;
};

Lista lerLista(std::string_view t) {
    Lista l;
    LeitorLista r(t);
    if (!r.texto(CABECALHO)) return l;
    l.deste = true;
    while (!r.fim()) {
        if (r.texto(FIMLISTA)) {
            l.completa = true;
            l.renomeadas = r.texto(RENOMEADAS);
            l.inteira = r.fim();
            return l;
        }
        std::string_view tipo;
        if (!r.campo(tipo) || tipo.size() != 1) return l;
        Registro g;
        g.tipo = tipo[0];
        if (g.tipo == 'T' || g.tipo == 'N' || g.tipo == 'A') {
            if (!r.identidade(g.nova) || (g.tipo == 'A' && !r.identidade(g.anterior)) || !r.nome(g.nome)) return l;
            (g.tipo == 'T' ? l.provisorias : l.saidas).push_back(std::move(g));
        } else if (g.tipo == 'P' || g.tipo == 'S') {
            PastaDoConjunto p;
            p.tipo = g.tipo;
            std::string_view id;
            if (!r.numero(p.dispositivo) || !r.numero(p.inode) || !r.campo(id) || !r.nome(p.caminho)) return l;
            p.id = std::string(id);
            l.pastas.push_back(std::move(p));
        } else {
            return l;
        }
    }
    // Ended before FIMLISTA: the run never reached its renames, and the
    // set, written in one go with that line, is not there either.
    l.inteira = l.saidas.empty();
    return l;
}

// The run's own list gains `linhas` in its file: false (errno kept) when
// they could not be written, which leaves the file as it was (a list with
// a part of a line would tell nothing). A list whose file fell behind
// (an earlier write that failed) is written whole again.
bool anotarNaLista(PastaExecucao& e, std::string_view linhas) {
    const std::size_t antes = e.lista.size();
    e.lista += linhas;
    if (e.listaEmDia) {
        if (gravarEm(e.fd, linhas, static_cast<off_t>(antes))) return true;
        const int erro = errno;
        if (::ftruncate(e.fd, static_cast<off_t>(antes)) != 0) e.listaEmDia = false;
        e.lista.resize(antes);
        errno = erro;
        return false;
    }
    if (gravarEm(e.fd, e.lista, 0) && ::ftruncate(e.fd, static_cast<off_t>(e.lista.size())) == 0) {
        e.listaEmDia = true;
        return true;
    }
    const int erro = errno;
    e.lista.resize(antes);
    errno = erro;
    return false;
}

// ---- who may have written a list

// Whether user `uid` is in group `gid` (its own group or one it belongs to).
bool noGrupo(uid_t uid, gid_t gid) {
    long tamanho = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> memoria(tamanho > 0 ? static_cast<std::size_t>(tamanho) : 16384);
    struct passwd pw {};
    struct passwd* achado = nullptr;
    if (::getpwuid_r(uid, &pw, memoria.data(), memoria.size(), &achado) != 0 || achado == nullptr) return false;
    if (pw.pw_gid == gid) return true;
    int n = 64;
    std::vector<gid_t> grupos(static_cast<std::size_t>(n));
    if (::getgrouplist(pw.pw_name, pw.pw_gid, grupos.data(), &n) < 0) {
        grupos.resize(static_cast<std::size_t>(n));
        if (::getgrouplist(pw.pw_name, pw.pw_gid, grupos.data(), &n) < 0) return false;
    }
    grupos.resize(static_cast<std::size_t>(n));
    return std::find(grupos.begin(), grupos.end(), gid) != grupos.end();
}

// Whether user `uid` may remove (or rename) file `arquivo` of folder
// `pasta` by the folder's permissions: write and search there, and in a
// folder with the sticky bit only its own files or those of its own folder.
bool podeRemover(uid_t uid, const struct stat& pasta, const Estado& arquivo) {
    if (uid == 0) return true;
    const mode_t m = pasta.st_mode;
    const mode_t bits = uid == pasta.st_uid ? (m >> 6) : noGrupo(uid, pasta.st_gid) ? (m >> 3) : m;
    if ((bits & 03) != 03) return false;
    return !(m & S_ISVTX) || arquivo.dono == uid || pasta.st_uid == uid;
}

// ---- what a run that no longer exists left

// A descriptor, closed when it goes.
class Descritor {
public:
    Descritor() = default;
    explicit Descritor(int fd) : fd_(fd) {}
    ~Descritor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descritor(Descritor&& o) noexcept : fd_(std::exchange(o.fd_, -1)) {}
    Descritor& operator=(Descritor&& o) noexcept {
        if (this != &o) {
            if (fd_ >= 0) ::close(fd_);
            fd_ = std::exchange(o.fd_, -1);
        }
        return *this;
    }
    Descritor(const Descritor&) = delete;
    Descritor& operator=(const Descritor&) = delete;
    int get() const { return fd_; }

private:
    int fd_ = -1;
};

// `nome` in folder `pasta` as the run names it (a name in the working
// folder as it is).
fs::path emPasta(const fs::path& pasta, std::string_view nome) {
    return pasta == "." ? fs::path(std::string(nome)) : pasta / std::string(nome);
}

// A plain name of the folder itself: no "/", not "." or "..".
bool nomeSimples(std::string_view n) {
    return !n.empty() && n != "." && n != ".." && n.find('/') == std::string_view::npos &&
           n.find('\0') == std::string_view::npos;
}

// One folder's part of a dead run's set: the folder (open), the run's list
// there (open and locked while the part is judged) and what it says.
struct Parte {
    fs::path pasta;
    Descritor pastaFd;
    struct stat stPasta {};
    std::string id;
    Descritor fd;
    Estado lista;  // the list's file
    Lista conteudo;

    fs::path caminho(std::string_view nome) const { return emPasta(pasta, nome); }
    fs::path arquivo() const { return caminho(std::string(PREFIXOEXECUCAO) + id + std::string(SUFIXOEXECUCAO)); }
    std::string nomeEm(const std::string& saida, std::string_view sufixo) const {
        const long n = ::fpathconf(pastaFd.get(), _PC_NAME_MAX);
        return prefixoProvisorio(saida, n > 0 ? static_cast<std::size_t>(n) : 255) + id + std::string(sufixo);
    }
};

enum class Achado { Aberta, Ausente, Ocupada, Recusada };

// The folder at `caminho`, open; nothing (errno ENOENT when nothing is at
// that path) when it cannot be, or when it is not the folder
// (`dispositivo`, `inode`) a list recorded.
std::optional<Descritor> abrirPasta(const std::string& caminho, std::uint64_t dispositivo, std::uint64_t inode,
                                    struct stat& st) {
    Descritor d(::open(caminho.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (d.get() < 0) return std::nullopt;
    if (::fstat(d.get(), &st) != 0 || st.st_dev != dispositivo || st.st_ino != inode) {
        errno = EEXIST;
        return std::nullopt;
    }
    return d;
}

// Opens and locks run `p.id`'s list in folder `p.pasta` and reads it:
// never through a link, never blocking on what is not a regular file.
// Ocupada: another process holds its lock (that run lives, or another run
// is clearing it). Recusada: `motivo` says why it will not be used.
Achado abrirParte(Parte& p, std::string& motivo) {
    const std::string nome = std::string(PREFIXOEXECUCAO) + p.id + std::string(SUFIXOEXECUCAO);
    p.fd = Descritor(::openat(p.pastaFd.get(), nome.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (p.fd.get() < 0) {
        if (errno == ENOENT) return Achado::Ausente;
        motivo = errno == ELOOP ? "é um link simbólico" : "não pôde ser aberto: " + motivoDoSistema(errno);
        return Achado::Recusada;
    }
    p.lista = estadoDe(p.fd.get());
    if (!p.lista.existe || !S_ISREG(p.lista.modo)) {
        motivo = "não é um arquivo comum";
        return Achado::Recusada;
    }
    if (::flock(p.fd.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) return Achado::Ocupada;
        motivo = "não pôde ser travado: " + motivoDoSistema(errno);
        return Achado::Recusada;
    }
    // Removed meanwhile, or another file now at its name: another run
    // cleared it.
    struct stat st {};
    if (::fstat(p.fd.get(), &st) != 0 || st.st_nlink == 0 ||
        !mesmoArquivo(estadoEm(p.pastaFd.get(), nome.c_str()), p.lista))
        return Achado::Ocupada;
    if (*p.lista.identidade.tamanho > MAIORLISTA) {
        motivo = "é grande demais para ser um registro de saídas";
        return Achado::Recusada;
    }
    std::string t(static_cast<std::size_t>(*p.lista.identidade.tamanho), '\0');
    std::size_t lidos = 0;
    while (lidos < t.size()) {
        const ssize_t n = ::pread(p.fd.get(), t.data() + lidos, t.size() - lidos, static_cast<off_t>(lidos));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        lidos += static_cast<std::size_t>(n);
    }
    t.resize(lidos);
    p.conteudo = lerLista(t);
    const Lista& l = p.conteudo;
    if (!l.deste) {
        motivo = "não foi gravado por esta versão do programa";
        return Achado::Recusada;
    }
    if (!l.inteira) {
        motivo = "está incompleto ou malformado";
        return Achado::Recusada;
    }
    // Only plain names of its own folder, and temporary names of its own id.
    for (const Registro& r : l.provisorias)
        if (!nomeSimples(r.nome) || idDaProvisoria(r.nome, SUFIXOPROVISORIA) != p.id || !r.nova.conhecida) {
            motivo = "cita o nome " + r.nome + ", que não é um arquivo provisório seu nesta pasta";
            return Achado::Recusada;
        }
    for (const Registro& r : l.saidas)
        if (!nomeSimples(r.nome) || (r.tipo == 'N' && !r.nova.conhecida) || (r.tipo == 'A' && !r.anterior.conhecida)) {
            motivo = "cita o nome " + r.nome + ", que não é um arquivo desta pasta";
            return Achado::Recusada;
        }
    // A principal names the other folders, any other list its principal
    // alone.
    const auto principais = std::count_if(l.pastas.begin(), l.pastas.end(), [](const PastaDoConjunto& q) { return q.tipo == 'P'; });
    for (const PastaDoConjunto& q : l.pastas)
        if (!ehId(q.id) || q.caminho.empty() || q.caminho.front() != '/' ||
            (principais > 0 && l.pastas.size() != 1)) {
            motivo = "cita a pasta " + q.caminho + " de forma inválida";
            return Achado::Recusada;
        }
    return Achado::Aberta;
}

// Whether part `p`'s list names (tipo 'P' or 'S') the folder and id of `outra`.
bool cita(const Parte& p, char tipo, const Parte& outra) {
    for (const PastaDoConjunto& q : p.conteudo.pastas)
        if (q.tipo == tipo && q.dispositivo == outra.stPasta.st_dev && q.inode == outra.stPasta.st_ino && q.id == outra.id)
            return true;
    return false;
}

// What the judgement of a dead run's set asks of one of its files.
struct Acao {
    enum Tipo { Apagar, Devolver, DevolverSobre } tipo;
    std::string nome;     // the file acted on
    std::string destino;  // Devolver, DevolverSobre: the output's name
    Estado visto;         // `nome` as judged
    Estado noDestino;     // DevolverSobre: the dead run's new output there
};

enum class Juizo {
    NadaRenomeado,  // the set was never listed whole: no rename began
    Desfazer,       // renames cut short: the earlier set comes back
    Concluir,       // every rename done: the new set stands
};

// The actions part `p` needs under `juizo`, with what it leaves named in
// `avisos`. `posterior`: a later run has put a file of its own at a name of
// the set (the later set stands: no earlier version goes back there, nor
// onto a name that holds nothing).
std::vector<Acao> planejar(const Parte& p, Juizo juizo, bool posterior, std::vector<std::string>& avisos) {
    std::vector<Acao> acoes;
    const int pasta = p.pastaFd.get();
    // A file of the dead run's at `nome`, recorded as `registrada`: it goes.
    const auto apagarSeProvado = [&](const std::string& nome, const Identidade& registrada) {
        const Estado e = estadoEm(pasta, nome.c_str());
        if (!e.existe) return;
        if (!S_ISREG(e.modo)) avisos.push_back(mensagemNaoComum(p.caminho(nome)));
        else if (!provada(registrada, e)) avisos.push_back(mensagemNaoProvado(p.caminho(nome)));
        else acoes.push_back({Acao::Apagar, nome, "", e, {}});
    };
    // Its temporary files: those the set lists (identified whole), then
    // those it made and did not list yet.
    std::vector<std::string> vistas;
    for (const Registro& r : p.conteudo.saidas) {
        if (!r.nova.conhecida) continue;
        const std::string nome = p.nomeEm(r.nome, SUFIXOPROVISORIA);
        vistas.push_back(nome);
        apagarSeProvado(nome, r.nova);
    }
    for (const Registro& r : p.conteudo.provisorias)
        if (std::find(vistas.begin(), vistas.end(), r.nome) == vistas.end()) {
            vistas.push_back(r.nome);
            apagarSeProvado(r.nome, r.nova);
        }
    if (juizo == Juizo::NadaRenomeado) return acoes;
    for (const Registro& r : p.conteudo.saidas) {
        const std::string anterior = p.nomeEm(r.nome, SUFIXOANTERIOR);
        if (juizo == Juizo::Concluir) {
            if (r.tipo == 'A') apagarSeProvado(anterior, r.anterior);
            continue;
        }
        // A name that holds another file than the dead run's new one keeps
        // it (a later run's output, a file of the user's).
        const Estado noNome = estadoEm(pasta, r.nome.c_str());
        const bool daMorta = provada(r.nova, noNome);
        const bool outro = noNome.existe && !daMorta;
        if (r.tipo == 'N') {
            if (daMorta) acoes.push_back({Acao::Apagar, r.nome, "", noNome, {}});
            else if (outro) avisos.push_back(mensagemNaoProvado(p.caminho(r.nome)));
            continue;
        }
        const Estado e = estadoEm(pasta, anterior.c_str());
        if (!e.existe) continue;  // never moved aside, or put back already
        if (!S_ISREG(e.modo)) {
            avisos.push_back(mensagemNaoComum(p.caminho(anterior)));
        } else if (!provada(r.anterior, e)) {
            avisos.push_back(mensagemNaoProvado(p.caminho(anterior)));
        } else if (daMorta) {
            acoes.push_back({Acao::DevolverSobre, anterior, r.nome, e, noNome});
        } else if (!noNome.existe && !posterior) {
            acoes.push_back({Acao::Devolver, anterior, r.nome, e, {}});
        } else {
            if (outro) avisos.push_back(mensagemNaoProvado(p.caminho(r.nome)));
            acoes.push_back({Acao::Apagar, anterior, "", e, {}});
        }
    }
    return acoes;
}

// Whether a later run has put a file of its own at a name of part `p`'s
// set: neither the dead run's new file nor the earlier version it listed.
bool temPosterior(const Parte& p) {
    for (const Registro& r : p.conteudo.saidas) {
        const Estado e = estadoEm(p.pastaFd.get(), r.nome.c_str());
        if (e.existe && !provada(r.nova, e) && !(r.tipo == 'A' && provada(r.anterior, e))) return true;
    }
    return false;
}

// Why the owner of part `p`'s list may not have the actions done, or "":
// a list this run's user wrote, or root, may; another user's may only what
// the folder's permissions let that user do itself; and nothing is done in
// a folder without write permission.
std::string motivoSemConfianca(const Parte& p, const std::vector<Acao>& acoes) {
    // A folder the user protected, judged by its mode even for root.
    if ((p.stPasta.st_mode & 0222) == 0) return "a pasta está protegida contra gravação";
    const uid_t dono = p.lista.dono;
    if (dono == ::geteuid() || dono == 0) return "";
    const auto nega = [&](const std::string& nome, const Estado& e) {
        return e.existe && !podeRemover(dono, p.stPasta, e) ? "é do usuário " + std::to_string(dono) +
                                                                  ", que não poderia apagar " + p.caminho(nome).string()
                                                            : std::string();
    };
    for (const Acao& a : acoes) {
        if (std::string m = nega(a.nome, a.visto); !m.empty()) return m;
        if (std::string m = nega(a.destino, a.noDestino); !m.empty()) return m;
    }
    return nega(p.arquivo().filename(), p.lista);
}

// Does each action, the file looked at again just before: true when every
// one is done.
bool executar(const Parte& p, const std::vector<Acao>& acoes, std::vector<std::string>& avisos) {
    const int pasta = p.pastaFd.get();
    bool tudo = true;
    for (const Acao& a : acoes) {
        const bool igual = mesmoArquivo(estadoEm(pasta, a.nome.c_str()), a.visto) &&
                           (a.tipo != Acao::DevolverSobre || mesmoArquivo(estadoEm(pasta, a.destino.c_str()), a.noDestino));
        if (!igual) {
            tudo = false;  // changed meanwhile: judged again by a later run
            continue;
        }
        bool feito = false;
        if (a.tipo == Acao::Apagar) {
            feito = ::unlinkat(pasta, a.nome.c_str(), 0) == 0 || errno == ENOENT;
        } else if (a.tipo == Acao::DevolverSobre) {
            feito = ::renameat(pasta, a.nome.c_str(), pasta, a.destino.c_str()) == 0;
        } else {
            // Onto a name that holds nothing, and only while it does.
            feito = ::renameat2(pasta, a.nome.c_str(), pasta, a.destino.c_str(), RENAME_NOREPLACE) == 0;
            if (!feito && (errno == EINVAL || errno == ENOSYS) && !estadoEm(pasta, a.destino.c_str()).existe)
                feito = ::renameat(pasta, a.nome.c_str(), pasta, a.destino.c_str()) == 0;
        }
        if (!feito) {
            avisos.push_back(mensagemNaoFeito(p.caminho(a.nome), a.tipo == Acao::Apagar ? "apagado" : "posto de volta", errno));
            tudo = false;
        }
    }
    return tudo;
}

// The list of part `p` removed once nothing of its part is left, with its
// private name when the run ended before removing it (the same file).
bool removerLista(const Parte& p) {
    const int pasta = p.pastaFd.get();
    const std::string nome = p.arquivo().filename();
    const std::string nova = std::string(PREFIXOEXECUCAO) + p.id + std::string(SUFIXONOVA);
    if (mesmoArquivo(estadoEm(pasta, nova.c_str()), p.lista)) ::unlinkat(pasta, nova.c_str(), 0);
    if (!mesmoArquivo(estadoEm(pasta, nome.c_str()), p.lista)) return true;
    return ::unlinkat(pasta, nome.c_str(), 0) == 0 || errno == ENOENT;
}

// Names the files of run `id` in `p`'s folder that its list does not
// account for (nothing proves them the run's).
void avisarOrfaos(const Parte& p, const std::vector<std::string>& nomes) {
    std::vector<std::string> citados;
    for (const Registro& r : p.conteudo.provisorias) citados.push_back(r.nome);
    for (const Registro& r : p.conteudo.saidas) {
        citados.push_back(p.nomeEm(r.nome, SUFIXOPROVISORIA));
        if (r.tipo == 'A') citados.push_back(p.nomeEm(r.nome, SUFIXOANTERIOR));
    }
    for (const std::string& n : nomes)
        if (std::find(citados.begin(), citados.end(), n) == citados.end() && estadoEm(p.pastaFd.get(), n.c_str()).existe)
            avisar(mensagemOrfao(p.caminho(n)));
}

// Every name of the folder open on `pastaFd`, read from its start: a copy
// of a descriptor shares its position, which an earlier reading of the
// folder through another copy left at its end.
std::vector<std::string> nomesDaPasta(int pastaFd) {
    std::vector<std::string> r;
    const int copia = ::dup(pastaFd);
    DIR* d = copia >= 0 ? ::fdopendir(copia) : nullptr;
    if (d == nullptr) {
        if (copia >= 0) ::close(copia);
        return r;
    }
    ::rewinddir(d);
    while (const dirent* e = ::readdir(d)) r.emplace_back(e->d_name);
    ::closedir(d);
    return r;
}

// The names of run `id`'s temporary files and hidden earlier versions in
// the folder open on `pastaFd`.
std::vector<std::string> nomesDaExecucao(int pastaFd, std::string_view id) {
    std::vector<std::string> r;
    for (std::string& nome : nomesDaPasta(pastaFd))
        if (idDaProvisoria(nome, SUFIXOPROVISORIA) == id || idDaProvisoria(nome, SUFIXOANTERIOR) == id)
            r.push_back(std::move(nome));
    return r;
}

// A dead run's set judged whole: every folder of it that can be opened
// (`partes`, the principal first when there is one) is undone or finished
// by the principal's list (`juizo`), each folder by its own list and only
// on the files that list proves; each list goes once nothing of its part is
// left, the principal's after every other.
void resolverConjunto(std::vector<Parte>& partes, Juizo juizo, bool principalNaFrente) {
    bool posterior = false;
    if (juizo == Juizo::Desfazer)
        for (const Parte& p : partes) posterior = posterior || temPosterior(p);
    std::vector<std::vector<Acao>> planos;
    std::vector<std::vector<std::string>> avisosDasPartes;
    for (const Parte& p : partes) {
        std::vector<std::string> avisos;
        planos.push_back(planejar(p, juizo, posterior, avisos));
        avisosDasPartes.push_back(std::move(avisos));
    }
    // A list whose owner may not have all of its part done: none of the set
    // is done, so no folder of it is undone while another is finished.
    for (std::size_t k = 0; k < partes.size(); ++k)
        if (const std::string motivo = motivoSemConfianca(partes[k], planos[k]); !motivo.empty()) {
            avisar(mensagemListaRecusada(partes[k].arquivo(), motivo));
            return;
        }
    bool tudo = true;
    std::vector<bool> feitas(partes.size(), false);
    for (std::size_t k = 0; k < partes.size(); ++k) {
        feitas[k] = executar(partes[k], planos[k], avisosDasPartes[k]);
        for (std::string& a : avisosDasPartes[k]) avisar(std::move(a));
        avisarOrfaos(partes[k], nomesDaExecucao(partes[k].pastaFd.get(), partes[k].id));
    }
    const std::size_t primeira = principalNaFrente ? 1 : 0;
    for (std::size_t k = primeira; k < partes.size(); ++k)
        if (!(feitas[k] && removerLista(partes[k]))) tudo = false;
    if (principalNaFrente && tudo && feitas[0]) removerLista(partes[0]);
}

// The judgement a list gives on its own (the principal's, or one whose
// principal left no list).
Juizo juizoDe(const Lista& l) {
    return !l.completa ? Juizo::NadaRenomeado : l.renomeadas ? Juizo::Concluir : Juizo::Desfazer;
}

// Opens the part of the set in the folder another list names (as
// abrirParte). A folder no longer there took that part with it (Ausente);
// another folder at its path, or one that cannot be opened, may hide it
// (Recusada, `p.pastaFd` left closed).
Achado abrirParteCitada(const PastaDoConjunto& q, Parte& p, std::string& motivo) {
    std::optional<Descritor> d = abrirPasta(q.caminho, q.dispositivo, q.inode, p.stPasta);
    if (!d) {
        if (errno == ENOENT) return Achado::Ausente;
        motivo = "a pasta " + q.caminho + ", de outra parte do mesmo conjunto, " +
                 (errno == EEXIST ? std::string("é agora outra pasta")
                                  : "não pôde ser aberta: " + motivoDoSistema(errno));
        return Achado::Recusada;
    }
    p.pasta = q.caminho;
    p.pastaFd = std::move(*d);
    p.id = q.id;
    return abrirParte(p, motivo);
}

// Run `id`'s files in the folder `pasta` (open on `pastaFd`), when that run
// no longer exists: a run that holds the lock of its own file lives,
// whatever its process id says. Its set is judged whole, in every folder it
// reached; what cannot be proven the run's stays and is named.
void limparExecucao(const fs::path& pasta, int pastaFd, const std::string& id) {
    Parte achada;
    achada.pasta = pasta;
    achada.pastaFd = Descritor(::dup(pastaFd));
    if (achada.pastaFd.get() < 0 || ::fstat(pastaFd, &achada.stPasta) != 0) return;
    achada.id = id;
    std::string motivo;
    switch (abrirParte(achada, motivo)) {
        case Achado::Ocupada:
            return;
        case Achado::Recusada:
            avisar(mensagemListaRecusada(achada.arquivo(), motivo));
            return;
        case Achado::Ausente: {
            // A run being started holds its file under the private name,
            // locked before the file gets its name; one found unlocked there
            // ended before it had any other file.
            const std::string nova = std::string(PREFIXOEXECUCAO) + id + std::string(SUFIXONOVA);
            const fs::path caminhoNova = emPasta(pasta, nova);
            Descritor fn(::openat(pastaFd, nova.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
            if (fn.get() < 0 && errno != ENOENT) {
                avisar(errno == ELOOP ? mensagemNaoComum(caminhoNova)
                                      : mensagemListaRecusada(caminhoNova, "não pôde ser aberto: " + motivoDoSistema(errno)));
            } else if (fn.get() >= 0) {
                const Estado e = estadoDe(fn.get());
                if (!S_ISREG(e.modo)) {
                    avisar(mensagemNaoComum(caminhoNova));
                } else if (::flock(fn.get(), LOCK_EX | LOCK_NB) != 0) {
                    return;  // a run claiming its id now
                } else if (e.dono != ::geteuid() && !podeRemover(e.dono, achada.stPasta, e)) {
                    avisar(mensagemListaRecusada(caminhoNova, "é do usuário " + std::to_string(e.dono) +
                                                              ", que não poderia apagá-lo"));
                } else if (mesmoArquivo(estadoEm(pastaFd, nova.c_str()), e)) {
                    ::unlinkat(pastaFd, nova.c_str(), 0);
                }
            }
            for (const std::string& n : nomesDaExecucao(pastaFd, id))
                if (estadoEm(pastaFd, n.c_str()).existe) avisar(mensagemOrfao(emPasta(pasta, n)));
            return;
        }
        case Achado::Aberta:
            break;
    }
    const Lista& l = achada.conteudo;
    std::vector<Parte> partes;
    const auto principal = std::find_if(l.pastas.begin(), l.pastas.end(), [](const PastaDoConjunto& q) { return q.tipo == 'P'; });
    if (principal == l.pastas.end()) {
        // The principal (or the only folder): its list speaks for the set.
        const Juizo juizo = juizoDe(l);
        const std::vector<PastaDoConjunto> outras = l.pastas;
        partes.push_back(std::move(achada));
        for (const PastaDoConjunto& q : outras) {
            Parte p;
            switch (abrirParteCitada(q, p, motivo)) {
                case Achado::Ocupada:
                    return;
                case Achado::Ausente:
                    break;  // that part is done
                case Achado::Recusada:
                    // No folder of the set is touched while one cannot be.
                    avisar(mensagemListaRecusada(p.pastaFd.get() >= 0 ? p.arquivo() : partes.front().arquivo(), motivo));
                    return;
                case Achado::Aberta:
                    if (!cita(p, 'P', partes.front())) {
                        avisar(mensagemListaRecusada(p.arquivo(), "não cita o registro principal do seu conjunto"));
                        return;
                    }
                    partes.push_back(std::move(p));
                    break;
            }
        }
        resolverConjunto(partes, juizo, true);
        return;
    }
    // Another folder's part of a set: judged by the principal's list while
    // it stands, the whole set with it.
    Parte p;
    const PastaDoConjunto q = *principal;
    switch (abrirParteCitada(q, p, motivo)) {
        case Achado::Ocupada:
            return;
        case Achado::Aberta: {
            if (!cita(p, 'S', achada)) {
                avisar(mensagemListaRecusada(achada.arquivo(), "o registro principal do seu conjunto não o cita"));
                return;
            }
            // Judged from the principal, as if found there first (the locks
            // let go, to be taken again there).
            const fs::path pastaPrincipal = p.pasta;
            const Descritor fdPrincipal(::dup(p.pastaFd.get()));
            p = Parte{};
            achada = Parte{};
            if (fdPrincipal.get() >= 0) limparExecucao(pastaPrincipal, fdPrincipal.get(), q.id);
            return;
        }
        case Achado::Recusada:
            // Without the principal, only a set listed but never renamed, or
            // one whose renames were all done, can be judged from here.
            if (juizoDe(l) == Juizo::Desfazer) {
                avisar(mensagemListaRecusada(achada.arquivo(), motivo));
                return;
            }
            break;
        case Achado::Ausente:
            // The principal's list goes last, after every other part of a
            // set judged from it, and the run that wrote them removes it
            // only at its end, after every list says whether its renames are
            // done (or with the principal's folder): this list's own lines
            // hold.
            break;
    }
    partes.push_back(std::move(achada));
    resolverConjunto(partes, juizoDe(partes.front().conteudo), false);
}

// What runs that no longer exist left in `pasta` (open on `pastaFd`), each
// run's files together.
void limparExecucoesMortas(const fs::path& pasta, int pastaFd) {
    std::vector<std::string> ids;
    for (const std::string& nome : nomesDaPasta(pastaFd)) {
        std::string_view id = idDaExecucao(nome);
        if (id.empty()) id = idDaProvisoria(nome, SUFIXOPROVISORIA);
        if (id.empty()) id = idDaProvisoria(nome, SUFIXOANTERIOR);
        if (!id.empty() && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.emplace_back(id);
    }
    std::sort(ids.begin(), ids.end());
    for (const std::string& id : ids)
        if (!ehDestaExecucao(id)) limparExecucao(pasta, pastaFd, id);
}

// The line of the list naming folder `e` of the run (tipo 'P': the
// principal, in another folder's list; 'S': another folder, in the
// principal's), by its device, inode, the run's id there and its path.
std::string linhaPasta(char tipo, const PastaExecucao& e) {
    std::error_code ec;
    const std::string caminho = fs::absolute(e.pasta, ec).lexically_normal().string();
    return std::string(1, tipo) + " " + std::to_string(e.dispositivo) + " " + std::to_string(e.inode) + " " + e.id + " " +
           textoNome(caminho);
}

// The run's own file in `pasta` (its index in pastasExecucao), made the
// first time the run writes there, after what dead runs left there is
// cleared. It is made under a private name, locked, given the list's first
// line, and only then linked onto its name, so no run ever finds it there
// unlocked while this one lives, nor without that line; an id another run
// holds is drawn again. Nothing when the folder takes no file.
std::optional<std::size_t> pastaDaExecucao(const fs::path& pasta) {
    // The folder open for the run's life (searched only, where the run may
    // not read it): its names are reached through it.
    int pastaFd = ::open(pasta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (pastaFd < 0 && errno == EACCES) pastaFd = ::open(pasta.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    struct stat sp {};
    if (pastaFd < 0 || ::fstat(pastaFd, &sp) != 0) {
        if (pastaFd >= 0) ::close(pastaFd);
        return std::nullopt;
    }
    for (std::size_t k = 0; k < pastasExecucao.size(); ++k)
        if (pastasExecucao[k].dispositivo == sp.st_dev && pastasExecucao[k].inode == sp.st_ino) {
            ::close(pastaFd);
            return k;
        }
    limparExecucoesMortas(pasta, pastaFd);
    for (int tentativa = 0; tentativa < 100; ++tentativa) {
        PastaExecucao e;
        e.pasta = pasta;
        e.dispositivo = sp.st_dev;
        e.inode = sp.st_ino;
        e.id = novoId();
        e.arquivo = arquivoExecucao(pasta, e.id, SUFIXOEXECUCAO);
        const std::string nome = e.arquivo.filename();
        const std::string nova = std::string(PREFIXOEXECUCAO) + e.id + std::string(SUFIXONOVA);
        // The run's first folder is the principal of its set: it names
        // every other folder before that folder's list exists, and each
        // other list names it from its birth, so a later run finds the
        // whole set from any of its folders, whenever this run dies.
        e.lista = CABECALHO;
        if (!pastasExecucao.empty()) {
            anotarNaLista(pastasExecucao.front(), linhaPasta('S', e));
            e.lista += linhaPasta('P', pastasExecucao.front());
        }
        const int fd = ::openat(pastaFd, nova.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            ::close(pastaFd);
            return std::nullopt;
        }
        bool feito = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        // Its first lines: a list a later run can read. A file system that
        // takes no byte now (a full disk) only leaves it without them: the
        // run goes on and says why it stops where it writes its outputs.
        if (feito) e.listaEmDia = gravarEm(fd, e.lista, 0);
        if (feito && ::linkat(pastaFd, nova.c_str(), pastaFd, nome.c_str(), 0) != 0) {
            // A file system without second names: a rename that replaces
            // nothing (where it cannot say so, onto a name found free).
            feito = false;
            if (errno == EPERM || errno == ENOTSUP || errno == ENOSYS) {
                feito = ::renameat2(pastaFd, nova.c_str(), pastaFd, nome.c_str(), RENAME_NOREPLACE) == 0;
                if (!feito && (errno == EINVAL || errno == ENOSYS) && estadoEm(pastaFd, nome.c_str()).erro == ENOENT)
                    feito = ::renameat(pastaFd, nova.c_str(), pastaFd, nome.c_str()) == 0;
            }
        }
        const int erro = errno;
        ::unlinkat(pastaFd, nova.c_str(), 0);
        if (!feito) {
            ::close(fd);
            // Taken meanwhile (the name, or the private file by a run that
            // found it unlocked): another id.
            if (erro == EEXIST || erro == ENOENT || erro == EWOULDBLOCK) continue;
            ::close(pastaFd);
            return std::nullopt;
        }
        e.fd = fd;
        e.pastaFd = pastaFd;
        pastasExecucao.push_back(std::move(e));
        execucoesParaSinal();
        return pastasExecucao.size() - 1;
    }
    ::close(pastaFd);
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

namespace {

// A descriptor of its own for a unit on temporary file `p`, which the unit
// then writes from its start (`anexar`: from its end); -1 when none can be
// had (errno kept).
int descritorDaUnidade(const SaidaProvisoria& p, bool anexar) {
    const int fd = ::fcntl(p.fd, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (anexar ? ::lseek(fd, 0, SEEK_END) >= 0 : ::ftruncate(fd, 0) == 0 && ::lseek(fd, 0, SEEK_SET) == 0) return fd;
    const int erro = errno;
    ::close(fd);
    errno = erro;
    return -1;
}

// The output's earlier contents at the start of its temporary file (open
// on `fd`), for an output the run appends to.
bool copiarAnterior(const fs::path& destino, int fd) {
    const int origem = ::open(destino.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (origem < 0) return errno == ENOENT;
    std::vector<char> bloco(std::size_t{1} << 16);
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(origem, bloco.data(), bloco.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        const std::size_t lidos = static_cast<std::size_t>(n);
        std::size_t escritos = 0;
        while (ok && escritos < lidos) {
            const ssize_t w = ::write(fd, bloco.data() + escritos, lidos - escritos);
            if (w < 0 && errno == EINTR) continue;
            ok = w > 0;
            if (ok) escritos += static_cast<std::size_t>(w);
        }
        if (!ok) break;
    }
    const int erro = errno;
    ::close(origem);
    errno = erro;
    return ok;
}

}  // namespace

// The file an output opened for writing goes to: its temporary file (made
// now, exclusively, `nova` its index, when the run had none for it; an
// Append starts it from the output's contents), or the output's own name
// when the outputs are not provisional or the name is no regular file.
// `descritor`: for a temporary file, a descriptor of it for the unit to
// write through (its own, to close), else -1 (the unit opens the name).
// Nothing when the temporary file cannot be made. An output that would go
// over an input of the run stops the run. `erro`: the error file, whose
// earlier version is judged now as the others' are before their renames (it
// is put in place at the end whatever happens, where no stop can tell of
// it any more).
std::optional<std::string> arquivoProvisorio(const std::string& nome, bool anexar, std::optional<std::size_t>& nova,
                                             bool erro, int& descritor) {
    descritor = -1;
    if (!saidasProvisorias) return nome;
    if (const SaidaProvisoria* p = provisoriaDe(nome)) {
        descritor = descritorDaUnidade(*p, anexar);
        if (descritor < 0) return std::nullopt;
        return p->provisoria.string();
    }
    std::error_code ec;
    const std::optional<fs::path> resolvido = destinoDe(nome);
    if (!resolvido) return nome;
    const fs::path destino = *resolvido;
    if (const Entrada* e = entradaDe(destino)) stop(mensagemSaidaSobreEntrada(nome, e->nome));
    // Two outputs of the run into one file (a link from one name to the
    // other): neither may replace it, the error file included.
    const fs::path arquivo = fs::weakly_canonical(destino, ec);
    const auto escreveNoMesmo = [&arquivo](const SaidaProvisoria& q) {
        std::error_code e;
        const fs::path outro = fs::weakly_canonical(q.destino, e);
        return !e && !arquivo.empty() && outro == arquivo;
    };
    for (const SaidaProvisoria& q : provisorias)
        if (escreveNoMesmo(q)) stop(mensagemMesmoArquivo(q.nome, nome));
    if (arquivoErro && escreveNoMesmo(*arquivoErro)) {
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
    // Made exclusively, so that nothing anyone laid at the name is written
    // through, and written through this descriptor only.
    p.fd = ::open(p.provisoria.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    bool feito = p.fd >= 0;
    if (feito) {
        // Its identity in the list at once, so that a later run can prove
        // it this run's if this one is killed (a list that cannot take the
        // line leaves it to be named, not removed).
        anotarNaLista(pastasExecucao[p.pasta], linhaProvisoria(estadoDe(p.fd), p.provisoria.filename().string()));
        if (anexar) feito = copiarAnterior(destino, p.fd);
        if (feito) descritor = descritorDaUnidade(p, anexar);
        feito = feito && descritor >= 0;
        if (!feito) {
            fs::remove(p.provisoria, ec);
            ::close(p.fd);
            p.fd = -1;
        }
    }
    if (erro) {
        if (!feito) {
            erroParaSinal(ERRONENHUM);
            arquivoErro.reset();
            return std::nullopt;
        }
        arquivoErro->fd = p.fd;
        return arquivoErro->provisoria.string();
    }
    if (!feito) return std::nullopt;
    nova = provisorias.size();
    provisorias.push_back(std::move(p));
    return provisorias.back().provisoria.string();
}

namespace {
void fecharDescritor(SaidaProvisoria& p) {
    if (p.fd >= 0) ::close(p.fd);
    p.fd = -1;
}
}  // namespace

// A temporary file whose unit could not be opened is no output of the run.
void esquecerProvisoria(std::size_t i) {
    std::error_code ec;
    fs::remove(provisorias[i].provisoria, ec);
    fecharDescritor(provisorias[i]);
    provisorias.erase(provisorias.begin() + static_cast<std::ptrdiff_t>(i));
}

// Whether the error file has its temporary file already.
bool temArquivoErro() { return arquivoErro.has_value(); }

void esquecerArquivoErro() {
    if (!arquivoErro) return;
    erroParaSinal(ERRONENHUM);
    std::error_code ec;
    fs::remove(arquivoErro->provisoria, ec);
    fecharDescritor(*arquivoErro);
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
// version holds its name, and the identities the list records.
struct Colocacao {
    bool tinhaAnterior = false;
    Identidade anterior;  // the earlier version
    Identidade nova;      // the new file (none for an earlier output that only goes)
};

// Every output on the disk, with the permissions its earlier version had,
// before the first rename; "" or the message of the one that could not be
// written. An entry without a temporary file is an earlier output that goes
// (removerAoConfirmar).
std::string prepararColocacao(std::vector<Colocacao>& c) {
    c.assign(provisorias.size(), {});
    for (std::size_t k = 0; k < provisorias.size(); ++k) {
        const SaidaProvisoria& p = provisorias[k];
        const Estado antes = estadoEm(AT_FDCWD, p.destino.c_str());
        c[k].tinhaAnterior = antes.existe;
        c[k].anterior = antes.identidade;
        if (p.provisoria.empty()) continue;  // an earlier output that goes: nothing new
        if (antes.existe && S_ISREG(antes.modo)) ::fchmod(p.fd, antes.modo & 07777);
        const Estado nova = estadoDe(p.fd);
        if (!nova.existe) return mensagemGravar(p.nome, nova.erro);
        if (!gravarNoDisco(p.fd)) return mensagemGravar(p.nome, errno);
        c[k].nova = nova.identidade;
    }
    return "";
}

// The folders whose lists hold a part of the set, the principal (the run's
// first folder) last; none when the set is empty.
std::vector<std::size_t> pastasListadas(const std::vector<Colocacao>& c) {
    std::vector<std::size_t> r;
    bool algum = false;
    for (std::size_t j = 0; j < provisorias.size(); ++j) {
        if (!c[j].tinhaAnterior && provisorias[j].provisoria.empty()) continue;  // nothing there to list
        algum = true;
        if (provisorias[j].pasta != 0 && std::find(r.begin(), r.end(), provisorias[j].pasta) == r.end())
            r.push_back(provisorias[j].pasta);
    }
    if (algum) r.push_back(0);
    return r;
}

// The list of the set into the run's own file of each folder, on the disk
// with the folder's names (the temporary files and that file) before the
// first rename, the principal's last (it has a list of the set even when
// it holds none of it); "" or the message of a list that could not be
// written.
std::string registrarConjunto(const std::vector<Colocacao>& c) {
    const std::vector<std::size_t> ordem = pastasListadas(c);
    for (const std::size_t k : ordem) {
        std::string texto;
        for (std::size_t j = 0; j < provisorias.size(); ++j) {
            if (provisorias[j].pasta != k || !(c[j].tinhaAnterior || !provisorias[j].provisoria.empty())) continue;
            texto += c[j].tinhaAnterior ? "A " + textoIdentidade(c[j].nova) + " " + textoIdentidade(c[j].anterior) + " "
                                        : "N " + textoIdentidade(c[j].nova) + " ";
            texto += textoNome(provisorias[j].destino.filename().string());
        }
        texto += FIMLISTA;
        PastaExecucao& e = pastasExecucao[k];
        if (!anotarNaLista(e, texto) || ::fsync(e.fd) != 0) return mensagemGravar(e.arquivo.string(), errno);
        pastaNoDisco(e);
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
    if (::lstat(p.destino.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::fchmod(p.fd, st.st_mode & 07777);
    if (::rename(p.provisoria.c_str(), p.destino.c_str()) != 0) return motivoDoSistema(errno);
    p.provisoria = p.destino;  // in place; only flushed at the end
    erroParaSinal(ERRONENHUM);
    return "";
}

// After the last rename (and the error file's): the names on the disk, then
// each folder's list says every rename is done, and only then do the
// earlier versions go. An earlier version that cannot be removed stays in
// its hidden file (named in `avisos`) for a later run, which the list tells
// that the set is complete; a list that cannot say so goes itself, so no
// later run undoes the set.
void concluirColocacao(const std::vector<Colocacao>& c, std::vector<std::string>& avisos) {
    const std::vector<std::size_t> pastas = pastasDoConjunto();
    for (const std::size_t k : pastas) pastaNoDisco(pastasExecucao[k]);
    if (arquivoErro && arquivoErro->provisoria == arquivoErro->destino &&
        std::find(pastas.begin(), pastas.end(), arquivoErro->pasta) == pastas.end())
        pastaNoDisco(pastasExecucao[arquivoErro->pasta]);
    // The principal's list first: it speaks for the set. One that cannot
    // say so goes after every other, so that no list of the set is found
    // without it while the others' lines would undo the set.
    std::vector<std::size_t> listadas = pastasListadas(c);
    std::rotate(listadas.rbegin(), listadas.rbegin() + (listadas.empty() ? 0 : 1), listadas.rend());
    const auto sair = [](PastaExecucao& e) { ::unlinkat(e.pastaFd, e.arquivo.filename().c_str(), 0); };
    for (std::size_t i = 0; i < listadas.size(); ++i) {
        PastaExecucao& e = pastasExecucao[listadas[i]];
        if (anotarNaLista(e, RENOMEADAS) && ::fsync(e.fd) == 0) continue;
        if (i == 0) {
            for (std::size_t j = 1; j < listadas.size(); ++j) sair(pastasExecucao[listadas[j]]);
            sair(e);
            break;
        }
        sair(e);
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
            for (SaidaProvisoria& p : provisorias) fecharDescritor(p);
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
    for (SaidaProvisoria& p : provisorias) {
        fs::remove(p.provisoria, ec);
        fecharDescritor(p);
    }
    provisorias.clear();
    if (arquivoErro && erroSemLugar) {
        esquecerArquivoErro();
    } else if (arquivoErro && arquivoErro->provisoria == arquivoErro->destino) {
        gravarNoDisco(arquivoErro->fd);  // put in place with the set
    } else if (arquivoErro) {
        gravarNoDisco(arquivoErro->fd);
        if (const std::string motivo = colocarArquivoErro(); !motivo.empty()) {
            std::cerr << mensagemGravar(arquivoErro->nome, motivo) << '\n';
            std::cerr.flush();
            esquecerArquivoErro();
        } else {
            pastaNoDisco(pastasExecucao[arquivoErro->pasta]);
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

// The earlier output that an output name not reached leaves (the file
// itself, or the one a link there leads to), when it is a regular file and
// no output of the run; nothing otherwise.
std::optional<fs::path> anteriorNaoAlcancada(const std::string& nome) {
    if (!saidasProvisorias || provisoriaDe(nome) != nullptr) return std::nullopt;
    const std::optional<fs::path> destino = destinoDe(nome);
    std::error_code ec;
    dev_t d;
    ino_t i;
    if (!destino || !fs::is_regular_file(*destino, ec) || !identidade(*destino, d, i) || ehDaExecucao(d, i))
        return std::nullopt;
    return destino;
}

}  // namespace

bool removerAoConfirmar(const std::string& nome) {
    // The run makes no link: one at an output's name is the user's, and
    // what it leads to may be anyone's file. Neither goes.
    if (ehLink(nome)) return false;
    const std::optional<fs::path> destino = anteriorNaoAlcancada(nome);
    if (!destino) return false;
    SaidaProvisoria r;
    r.nome = nome;
    r.destino = *destino;
    remocoes.push_back(std::move(r));
    return true;
}

std::string alvoDoLinkQueFica(const std::string& nome) {
    if (!ehLink(nome)) return "";
    const std::optional<fs::path> destino = anteriorNaoAlcancada(nome);
    return destino ? destino->string() : "";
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
    unidadeDosAvisos = unit;
    relatarAvisosDaLimpeza();
}

void relatarAvisosDaLimpeza() {
    if (avisosPendentes.empty() || unidadeDosAvisos == 0 || !unitIsOpen(unidadeDosAvisos)) return;
    std::vector<std::string> avisos;
    avisos.swap(avisosPendentes);
    for (const std::string& a : avisos) warn(a, unidadeDosAvisos);
}

}  // namespace rt
