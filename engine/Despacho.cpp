#include "Despacho.h"

#include <string>

#include "Constantes.h"
#include "runtime/Formato.h"
#include "runtime/Parada.h"

// First cut of the catalogue: no reader and no report routine is built yet.
namespace DESPACHO {

bool temLeitor(rt::Inteiro2) { return false; }
bool leitorDisponivel(rt::Inteiro2) { return false; }
bool relatorioDisponivel(rt::Inteiro2) { return false; }

void PRIMEIRODESPACHO(rt::Inteiro2) {}
void PASSOSPEDIGREE(rt::Inteiro2) {}
void DESPACHORELATORIO(rt::Inteiro2 MODELO, int) { modeloIndisponivel(MODELO, "relatório"); }

void modeloIndisponivel(rt::Inteiro2 MODELO, const char* oQueFalta) {
    rt::stop(rt::format("(A,I3,A,A,A)", {"Modelo ", MODELO, ": ", oQueFalta, " ainda não disponível nesta versão"}),
             CONSTANTES::UNIDADEERRO);
}

}  // namespace DESPACHO
