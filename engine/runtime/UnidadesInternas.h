#pragma once
// What the units (Unidades.cpp) and the provisional outputs
// (SaidasProvisorias.cpp) need of each other, and no other module does: an
// output unit writes where the provisional outputs put it, and they close
// the units that write temporary files and word a failure as the units do.
#include <cstddef>
#include <optional>
#include <string>

#include "runtime/Unidades.h"

namespace rt {

// ---- of the units

std::string motivoDoSistema(int erro);  // why a system call failed (its errno), in the run's language
// "Erro ao gravar o arquivo <nome>: <motivo>" (or the reason of errno `erro`)
std::string mensagemGravar(const std::string& nome, const std::string& motivo);
std::string mensagemGravar(const std::string& nome, int erro);
// Opens `path` on `unit` as openUnit does; `erro`: it is the run's error file
bool abrirUnidade(int unit, const std::string& path, Abertura how, bool erro);
void fecharUnidadesProvisorias();  // closes every unit that writes a temporary file, as closeUnit does

// ---- of the provisional outputs

// Where an output opened for writing writes: its temporary file (`nova` its
// index when this open made it; `descritor` a descriptor of it for the unit
// to write through and close) or its own name (`descritor` -1: the unit
// opens it); nothing when the temporary file cannot be made
std::optional<std::string> arquivoProvisorio(const std::string& nome, bool anexar, std::optional<std::size_t>& nova,
                                             bool erro, int& descritor);
void esquecerProvisoria(std::size_t i);  // temporary file `i` removed: its unit could not be opened
bool temArquivoErro();                   // the error file has its temporary file already
void esquecerArquivoErro();              // the error file's temporary removed: its unit could not be opened
void anotarEntrada(const std::string& nome);  // `nome` opened for reading: an input of the run
// What the clearing of dead runs left in place and names, into the error
// file once it is open (a unit just opened may be the first to find some)
void relatarAvisosDaLimpeza();
// The signal handler of the provisional outputs (a console that went away
// ends the run through it)
extern "C" void removerProvisoriasNoSinal(int sinal);

}  // namespace rt
