#pragma once
// Outputs put in place together, so that a run that stops loses no earlier
// output and leaves no mix of two runs.
//
// Between iniciarSaidasProvisorias and confirmarSaidas or descartarSaidas, an
// output unit opened with Abertura::Replace or Append writes under a
// temporary name in its own folder, ".<name>.<process id>.tmp" (beside the
// file a symbolic link points to, for a link); the unit keeps the output's
// own name for its messages. A run that completes renames every one onto its
// name (a rename within one folder replaces the file whole); a run that
// stops removes them, so the outputs of an earlier run stay as they were. An
// output whose name is a device or another special file (not a regular
// file) is written there directly: it has no earlier contents to keep.
// SIGINT, SIGTERM, SIGHUP and SIGPIPE while the outputs are provisional
// remove the temporary files before the signal ends the process.
#include <string>

namespace rt {

void iniciarSaidasProvisorias();
// Closes every unit that writes a temporary file (a write that fails stops
// the run as closeUnit does), then renames them onto their names; a rename
// that fails stops the run with "Erro ao gravar o arquivo <path>: <why>" on
// `unidadeErro` and standard error (the outputs not yet renamed are left for
// descartarSaidas). Ends the provisional outputs.
void confirmarSaidas(int unidadeErro);
// Removes the temporary files not renamed (their units already closed) and
// ends the provisional outputs. Harmless when none are pending.
void descartarSaidas();
// The file that holds `path` now: its temporary file while the run writes
// it, else `path` itself. What reads an output back within the run reads it
// there.
std::string caminhoDeLeitura(const std::string& path);

// Creates `path` anew at its own name at once, even while the outputs are
// provisional, or stops the run as openUnitOrStop does: the error file,
// which must tell why a stopped run stopped where the user reads it.
void openUnitInPlaceOrStop(int unit, const std::string& path);

}  // namespace rt
