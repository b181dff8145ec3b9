#pragma once
// Another run's files laid out by hand in a folder, as the engine finds
// them there: the run's own file ".Tavoram_W.<id>.run" (locked for as long
// as that run lives), the list of the set it was putting in place (one line
// per output: "A" when an earlier version was moved aside to
// ".<name>.<id>.ant" while renaming, "N" when there was none, the new
// file's inode, the name's byte length and the name; then "lista completa",
// and "renomeadas" once every rename was done), and its temporary files
// ".<name>.<id>.tmp".
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace conjuntos {

namespace fs = std::filesystem;

class OutraExecucao {
public:
    // `viva`: the run goes on (this process holds its lock).
    OutraExecucao(const fs::path& pasta, const std::string& id, bool viva) : pasta_(pasta), id_(id) {
        fd_ = ::open(arquivo().c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (viva && fd_ >= 0) ::flock(fd_, LOCK_EX);
    }
    ~OutraExecucao() {
        if (fd_ >= 0) ::close(fd_);
    }
    OutraExecucao(const OutraExecucao&) = delete;
    OutraExecucao& operator=(const OutraExecucao&) = delete;

    fs::path arquivo() const { return pasta_ / (".Tavoram_W." + id_ + ".run"); }
    fs::path provisoria(const std::string& nome) const { return pasta_ / ("." + nome + "." + id_ + ".tmp"); }
    fs::path anterior(const std::string& nome) const { return pasta_ / ("." + nome + "." + id_ + ".ant"); }

    // The line of output `nome` in the list; its new file is at `nova` now.
    void listar(const std::string& nome, bool tinhaAnterior, const fs::path& nova) {
        struct stat st {};
        ::stat(nova.c_str(), &st);
        lista_ += std::string(tinhaAnterior ? "A " : "N ") + std::to_string(st.st_ino) + " " +
                  std::to_string(nome.size()) + " " + nome + "\n";
    }
    void fecharLista() { gravar(lista_ += "lista completa\n"); }
    void renomeadas() { gravar(lista_ += "renomeadas\n"); }

private:
    void gravar(const std::string& texto) {
        const bool gravado = fd_ >= 0 && ::ftruncate(fd_, 0) == 0 &&
                             ::pwrite(fd_, texto.data(), texto.size(), 0) == static_cast<ssize_t>(texto.size());
        if (!gravado) ADD_FAILURE() << "the list of " << arquivo() << " not written";
    }
    fs::path pasta_;
    std::string id_;
    std::string lista_;
    int fd_ = -1;
};

}  // namespace conjuntos
