/*
 * Registers block codes in a 1-based table with a key index, beside per-block integer columns that
 * BLOCOALOCAR sizes from MAXBLOCOS.
 */
#include "dados/Blocos.h"

#include "Constantes.h"

namespace BLOCOS {
using namespace CONSTANTES;

void BLOCOALOCAR() {
    BLOCOCODIGO.allocate(MAXBLOCOS, rt::codigoBranco());
    BLOCOLOCAL.allocate(MAXBLOCOS);
    BLOCOPARCELA.allocate(MAXBLOCOS);
    BLOCOINDIVIDUOS.allocate(MAXBLOCOS);
    indice.limpar();
}

int BLOCOID(std::string_view codigo) { return indice.procurar(BLOCOCODIGO, NBLOCOS, rt::codigo(codigo)); }

void BLOCOADICIONAR(std::string_view codigo) {
    NBLOCOS += 1;
    if (NBLOCOS > MAXBLOCOS) tabelas::tabelaCheia("Número de Blocos maior que ", MAXBLOCOS);
    // Only the code list is widened, and before slot NBLOCOS is written.
    tabelas::crescerAte(BLOCOCODIGO, NBLOCOS, MAXBLOCOS, rt::codigoBranco());
    BLOCOCODIGO(NBLOCOS) = rt::codigo(codigo);
    indice.anotar(BLOCOCODIGO, NBLOCOS);
}

// NBLOCOS keeps its value, so it must be zeroed separately before blocks are registered again.
void reset() {
    BLOCOCODIGO.release();
    BLOCOINDIVIDUOS.release();
    BLOCOPARCELA.release();
    BLOCOLOCAL.release();
    indice.limpar();
}
}  // namespace BLOCOS
