#pragma once
// Outputs put in place together, so that a run that stops loses no earlier
// output and leaves no mix of two runs.
//
// Between iniciarSaidasProvisorias and confirmarSaidas or descartarSaidas, an
// output unit opened with Abertura::Replace or Append writes under a
// temporary name in its own folder, ".<name>.<id>.tmp" (beside the file a
// symbolic link points to, for a link; a name too long to take the id
// within the folder's longest file name keeps its first characters and a
// hash of the whole name in their place); the unit keeps the output's own
// name for its messages. <id> is the run's part of its names in that
// folder, 16 hexadecimal digits drawn at random and claimed by the run's
// own file there, ".Tavoram_W.<id>.run", which the run creates exclusively
// and holds locked (flock) for its whole life: every temporary file is
// created exclusively, so two runs never share one, whatever their process
// ids (two PID namespaces sharing a folder), and a run whose lock another
// run can take no longer exists. Every temporary file is written through
// the descriptor that created it, never opened again by its name. The first
// time a run writes into a folder it clears what runs that no longer exist
// (a SIGKILL, a power cut) left there, each such run's files as one set in
// every folder it wrote (see confirmarSaidas), acting only on files its
// list proves that run's by their identity, on plain names of the list's
// folder, and on lists the run may trust; what it leaves, it names once in
// the error file (SaidasProvisorias.cpp tells the protocol). A run that
// completes, or stops after valid results (exit status 2), renames every
// output onto its name; a run that stops on an error removes them, so the
// outputs of an earlier run stay as they were. An output whose name is a
// device or another special file (not a regular file) is written there
// directly: it has no earlier contents to keep. Every catchable signal
// whose default action ends the process (SIGINT, SIGTERM, SIGHUP, SIGPIPE,
// SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGXFSZ, SIGXCPU, SIGABRT) while the
// outputs are provisional removes the temporary files (the error file goes
// onto its name) and the run's own files before the signal ends the
// process; signals that arrive meanwhile wait until that is done, and the
// process ends by the first one's default action.
//
// Every file opened for reading meanwhile is an input of the run (but an
// output read back): an output that would be put in its place, by its name
// or through a link, stops the run with mensagemSaidaSobreEntrada, when the
// output is created or when the input is opened, whichever comes last. The
// error file is such an output too: when it would replace an input it is
// not put on its name, and the input stays as it was. Two outputs whose
// names lead to one file (a symbolic link from one to the other) stop the
// run naming both ("Os arquivos de saída <a> e <b> são o mesmo arquivo
// ..."), and neither replaces that file.
//
// The console read (unit 5) of a console that went away (its terminal hung
// up, or standard input is a terminal and it ended) is no answer: the run
// ends as a SIGHUP ends it. A file or /dev/null that ends just ends.
#include <string>

namespace rt {

void iniciarSaidasProvisorias();
// Closes every unit that writes a temporary file (a write that fails stops
// the run as closeUnit does), then puts them in place, all or none. Before
// the first rename every output is checked: an earlier version the rename
// cannot replace (an immutable file, another user's file in a folder with
// the sticky bit, a folder that takes no file) or that the user protected
// (a file or a folder without write permission, judged by the mode even
// for root) stops the run with "Erro ao gravar o arquivo <name>: <why>" on
// `unidadeErro` and standard error, nothing renamed. Then every new file is
// flushed to the disk and the set is listed in the run's own file of each
// folder (flushed with the folder) before the renames; after them the
// folder is flushed and the list says the renames are done, and only then
// do the earlier versions go. A run killed on the way leaves that list to
// the next run in the folder: all renamed, its earlier versions go;
// otherwise every earlier version goes back and every new output that had
// none goes, unless a later run's file stands there. A rename that fails
// puts every earlier output back before the same stop; what cannot be put
// back (a file system turned read-only) is named in the message, the
// hidden file that holds an earlier version included, and the list stays
// for a later run to finish. An earlier
// version that cannot be removed is a warning on `unidadeErro` naming its
// hidden file. The error file, still open, goes onto its name after the
// set. The pending outputs stay for descartarSaidas after a stop. Ends the
// provisional outputs but the error file.
void confirmarSaidas(int unidadeErro);
// Why an output named `nome` could not be put in place over what holds its
// name now (confirmarSaidas's check before its first rename, message text
// after "Erro ao gravar o arquivo <name>: "), or "": a run checks the names
// it will write with it before it spends its work on them. A name written
// at its own name (a device, a link to nothing yet) is never refused here.
std::string motivoSaidaRecusada(const std::string& nome);
// For a run that ends after valid results short of a complete run: an
// output a complete run would have written and this one did not reach goes
// when confirmarSaidas puts the outputs in place, so that no earlier run's
// version of it stands beside this run's outputs as if it were theirs. It
// is checked with the outputs, listed with the set as an earlier version
// without a new one, moved aside with the earlier versions and removed with
// them (put back when a rename fails, or by the next run when this one is
// killed before every rename is done); descartarSaidas leaves it. False,
// and nothing to do, when the name holds no regular file or that file is
// an output of the run, and when the name is a symbolic link: nothing is
// removed through a link, nor the link itself (the run makes none, so it
// is the user's), see alvoDoLinkQueFica.
bool removerAoConfirmar(const std::string& nome);
// The file that a symbolic link at the output name `nome` leads to, when
// removerAoConfirmar leaves that link (the file regular, no output of the
// run and none that goes), so that the run can name both; else "".
std::string alvoDoLinkQueFica(const std::string& nome);
// Removes the temporary files not renamed (their units already closed),
// puts the error file on its name (flushed to the disk; unless it would
// replace an input of the run or its earlier version cannot be replaced:
// then it is removed, and why on standard error), removes the run's own
// files and ends the provisional outputs. Harmless when none are pending.
void descartarSaidas();
// The file that holds `path` now: its temporary file while the run writes
// it, else `path` itself. What reads an output back within the run reads it
// there.
std::string caminhoDeLeitura(const std::string& path);

// The input of the run (its name as opened) that an output named `nome`
// would be put over, by its name or through a link; "" when none.
std::string entradaSobrescrita(const std::string& nome);
// "O arquivo de saída <saida> seria gravado sobre o arquivo de entrada
// <entrada>; renomeie o arquivo de entrada".
std::string mensagemSaidaSobreEntrada(const std::string& saida, const std::string& entrada);

// Creates the run's error file `path`, or stops the run as openUnitOrStop
// does. It is written under a temporary name as the other outputs are but
// goes onto its name at every end of the run (descartarSaidas), a stop
// included, so that it tells why a stopped run stopped where the user reads
// it; an earlier version that could not be replaced (confirmarSaidas'
// checks) stops the run now, with the message on standard error.
void openUnitInPlaceOrStop(int unit, const std::string& path);

}  // namespace rt
