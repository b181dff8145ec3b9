/*
 * Registers locations by code and counts their records. A location's number is its place in the
 * order of appending, and the other location arrays are indexed by it.
 */
#include "dados/Locais.h"

#include "Constantes.h"

namespace LOCAIS {
using namespace CONSTANTES;

void LOCALALOCAR() {
    LOCALCODIGO.allocate(MAXLOCAIS, rt::codigoBranco());
    LOCALINDIVIDUOS.allocate(MAXLOCAIS);
    LOCALFAMILIAS.allocate(MAXLOCAIS);
    LOCALFAMILIAINI.allocate(MAXLOCAIS);
    indice.limpar();
}

int LOCALID(std::string_view codigo) { return indice.procurar(LOCALCODIGO, NLOCAIS, rt::codigo(codigo)); }

void LOCALADICIONAR(std::string_view codigo) {
    NLOCAIS += 1;
    if (NLOCAIS > MAXLOCAIS) tabelas::tabelaCheia("Número de Locais maior que ", MAXLOCAIS);
    // No growth step precedes this write, so LOCALALOCAR must already have given the column its
    // MAXLOCAIS slots.
    LOCALCODIGO(NLOCAIS) = rt::codigo(codigo);
    indice.anotar(LOCALCODIGO, NLOCAIS);
}

void LOCALADICIONARINDIVIDUO(int l) { LOCALINDIVIDUOS(l) += 1; }

void reset() {
    LOCALCODIGO.release();
    LOCALINDIVIDUOS.release();
    LOCALFAMILIAS.release();
    LOCALFAMILIAINI.release();
    indice.limpar();
}
}  // namespace LOCAIS
