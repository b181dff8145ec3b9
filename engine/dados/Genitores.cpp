/*
 * Allocates, searches and releases the table of pedigree members; NGENITORES bounds the search,
 * and this code reads that count without changing it.
 */
#include "dados/Genitores.h"

#include "Constantes.h"

namespace GENITORES {
using namespace CONSTANTES;

void GENITORALOCAR() {
    GENITORCODIGO.allocate(MAXGENITORES, rt::codigoBranco());
    GENITORFAMILIA.allocate(MAXGENITORES);
    GENITORPAI.allocate(MAXGENITORES);
    indice.limpar();
}

int GENITORID(std::string_view codigo) { return indice.procurar(GENITORCODIGO, NGENITORES, rt::codigo(codigo)); }

void reset() {
    GENITORCODIGO.release();
    GENITORPAI.release();
    GENITORFAMILIA.release();
    indice.limpar();
}
}  // namespace GENITORES
