#pragma once
// The start of the error file's line of models 160 and 161 that counts the
// half-sib records, written on every run: it informs (the reading can be
// checked), it warns of nothing. The front end knows the line by it, so this
// header includes nothing.
namespace SOLUCAO160 {

inline constexpr const char* AVISOMEIOSIRMAOS = "Aviso: registros de meios-irmãos (";

}  // namespace SOLUCAO160
