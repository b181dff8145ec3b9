/*
 * Ends the run when a table has no room left, reporting its capacity.
 */
#include "dados/Tabelas.h"

#include "Constantes.h"
#include "runtime/Formato.h"
#include "runtime/Parada.h"
#include "runtime/Unidades.h"

namespace tabelas {

void tabelaCheia(std::string_view texto, int capacidade) {
    const int u = CONSTANTES::UNIDADEERRO;
    // Spacing is skipped while the unit is closed; the stop follows either way.
    if (rt::unitIsOpen(u)) rt::writeRecord(u, "\n\n");  // three empty lines
    rt::stop(rt::format("(A,I4)", {texto, capacidade}), u);
}

}  // namespace tabelas
