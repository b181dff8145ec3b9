#pragma once
// The model catalogue: for every model number its genetic coefficients, its
// data reader, its pedigree steps and its report routine.
#include "runtime/Vetor.h"

namespace DESPACHO {

// First dispatch: sets TAVORAM::DIVISORVARIANCIA and TAVORAM::FATOREFEITO and
// runs the model's data reader on PARAMETROS::ARQNOME (nothing for models
// without a reader).
void PRIMEIRODESPACHO(rt::Inteiro2 MODELO);
// Pedigree steps of the pedigree models (nothing for the others).
void PASSOSPEDIGREE(rt::Inteiro2 MODELO);
// Report dispatch: calls the model's report routine on unit ARQREL. A model
// whose report routine is not built yet stops the run with
// modeloIndisponivel().
void DESPACHORELATORIO(rt::Inteiro2 MODELO, int ARQREL);

bool temLeitor(rt::Inteiro2 MODELO);          // the model has a data reader
bool leitorDisponivel(rt::Inteiro2 MODELO);   // ... and it is built
bool relatorioDisponivel(rt::Inteiro2 MODELO);
// Stops the run: the model cannot run yet in this version (message in the
// error file and on standard error, non-zero exit).
[[noreturn]] void modeloIndisponivel(rt::Inteiro2 MODELO, const char* oQueFalta);

}  // namespace DESPACHO
