#pragma once
// Another run's files laid out by hand in a folder, as the engine finds
// them there: the run's own file ".Tavoram_W.<id>.run" (locked for as long
// as that run lives), which lists what the run made in the folder, and its
// temporary files ".<name>.<id>.tmp". The list opens with the line
// "Tavoram_W lista 2"; a "T" line gives each temporary file's identity as it
// is made; then the set the run was putting in place, one line per output
// ("A" when an earlier version was moved aside to ".<name>.<id>.ant" while
// renaming, with the new file's identity and then the earlier version's;
// "N" when there was none, with the new file's), then "lista completa", and
// "renomeadas" once every rename was done. An identity is the device, the
// inode, the size, the modification time and the birth time ("-" for one
// not known); a name is its byte length and its bytes.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace conjuntos {

namespace fs = std::filesystem;

// `p`'s identity as a list writes it; `completa` false: without its size
// and modification time, as for a temporary file still being written.
inline std::string identidade(const fs::path& p, bool completa = true) {
    struct statx sx {};
    if (::statx(AT_FDCWD, p.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0) {
        ADD_FAILURE() << "no file at " << p;
        return "- - - - -";
    }
    const auto instante = [](const struct statx_timestamp& t) {
        char texto[48];
        std::snprintf(texto, sizeof texto, "%lld.%09u", static_cast<long long>(t.tv_sec), static_cast<unsigned>(t.tv_nsec));
        return std::string(texto);
    };
    std::string r = std::to_string(makedev(sx.stx_dev_major, sx.stx_dev_minor)) + " " + std::to_string(sx.stx_ino) + " ";
    r += completa ? std::to_string(sx.stx_size) + " " + instante(sx.stx_mtime) + " " : std::string("- - ");
    r += (sx.stx_mask & STATX_BTIME) ? instante(sx.stx_btime) : std::string("-");
    return r;
}

// A name as a list writes it.
inline std::string nomeNaLista(const std::string& nome) { return std::to_string(nome.size()) + " " + nome + "\n"; }

class OutraExecucao {
public:
    // `viva`: the run goes on (this process holds its lock).
    OutraExecucao(const fs::path& pasta, const std::string& id, bool viva) : pasta_(pasta), id_(id) {
        fd_ = ::open(arquivo().c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (viva && fd_ >= 0) ::flock(fd_, LOCK_EX);
        gravar(lista_);
    }
    ~OutraExecucao() {
        if (fd_ >= 0) ::close(fd_);
    }
    OutraExecucao(const OutraExecucao&) = delete;
    OutraExecucao& operator=(const OutraExecucao&) = delete;

    fs::path arquivo() const { return pasta_ / (".Tavoram_W." + id_ + ".run"); }
    fs::path provisoria(const std::string& nome) const { return pasta_ / ("." + nome + "." + id_ + ".tmp"); }
    fs::path anterior(const std::string& nome) const { return pasta_ / ("." + nome + "." + id_ + ".ant"); }

    // Output `nome`'s temporary file with `bytes`, made as the run makes
    // one: its "T" line in the list.
    fs::path gravarProvisoria(const std::string& nome, const std::string& bytes) {
        const fs::path p = provisoria(nome);
        std::ofstream(p, std::ios::binary) << bytes;
        gravar(lista_ += "T " + identidade(p, false) + " " + nomeNaLista(p.filename()));
        return p;
    }
    // The line of output `nome` in the set: its new file is at `nova` now,
    // and its earlier version, when it had one, at `antes` (by default at
    // its name).
    void listar(const std::string& nome, bool tinhaAnterior, const fs::path& nova, fs::path antes = {}) {
        if (antes.empty()) antes = pasta_ / nome;
        listarLinha(tinhaAnterior ? "A " + identidade(nova) + " " + identidade(antes) + " " + nomeNaLista(nome)
                                  : "N " + identidade(nova) + " " + nomeNaLista(nome));
    }
    // A line of the set as given.
    void listarLinha(const std::string& linha) { conjunto_ += linha; }
    void fecharLista() { gravar(lista_ += conjunto_ + "lista completa\n"); }
    void renomeadas() { gravar(lista_ += "renomeadas\n"); }
    // The list's whole text as given (one another program, or another
    // version of this one, wrote).
    void substituirLista(const std::string& texto) { gravar(lista_ = texto); }

private:
    void gravar(const std::string& texto) {
        const bool gravado = fd_ >= 0 && ::ftruncate(fd_, 0) == 0 &&
                             ::pwrite(fd_, texto.data(), texto.size(), 0) == static_cast<ssize_t>(texto.size());
        if (!gravado) ADD_FAILURE() << "the list of " << arquivo() << " not written";
    }
    fs::path pasta_;
    std::string id_;
    std::string lista_ = "Tavoram_W lista 2\n";
    std::string conjunto_;
    int fd_ = -1;
};

}  // namespace conjuntos
