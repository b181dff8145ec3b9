/*
 * Maintains the plot table: the codes, two links per plot, and the index that maps a code to its
 * plot number. Appending raises NPARCELAS first, and the new count then serves as the slot for the
 * writes.
 */
#include "dados/Parcelas.h"

#include "Constantes.h"

namespace PARCELAS {
using namespace CONSTANTES;

void PARCELAALOCAR() {
    PARCELACODIGO.allocate(MAXPARCELAS, rt::codigoBranco());
    PARCELAPAI.allocate(MAXPARCELAS);
    PARCELAFAMILIA.allocate(MAXPARCELAS);
    PARCELAINDIVIDUOS.allocate(MAXPARCELAS);
    indice.limpar();
}

int PARCELAID(std::string_view codigo) { return indice.procurar(PARCELACODIGO, NPARCELAS, rt::codigo(codigo)); }

// Sets pai and familia once, at registration; a lookup through PARCELAID leaves them as they were.
void PARCELAADICIONAR(std::string_view codigo, int pai, int familia) {
    NPARCELAS += 1;
    if (NPARCELAS > MAXPARCELAS) tabelas::tabelaCheia("Número de Parcelas maior que ", MAXPARCELAS);
    tabelas::crescerAte(PARCELACODIGO, NPARCELAS, MAXPARCELAS, rt::codigoBranco());
    tabelas::crescerAte(PARCELAPAI, NPARCELAS, MAXPARCELAS);
    tabelas::crescerAte(PARCELAFAMILIA, NPARCELAS, MAXPARCELAS);
    PARCELACODIGO(NPARCELAS) = rt::codigo(codigo);
    PARCELAPAI(NPARCELAS) = pai;
    PARCELAFAMILIA(NPARCELAS) = familia;
    indice.anotar(PARCELACODIGO, NPARCELAS);
}

// The index is emptied along with the columns its slot numbers refer to; NPARCELAS is not changed
// here.
void reset() {
    PARCELACODIGO.release();
    PARCELAPAI.release();
    PARCELAFAMILIA.release();
    PARCELAINDIVIDUOS.release();
    indice.limpar();
}
}  // namespace PARCELAS
