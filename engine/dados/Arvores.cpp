/*
 * Registers distinct tree numbers in a 1-based table, with a key index that each addition updates.
 */
#include "dados/Arvores.h"

#include "Constantes.h"

namespace ARVORES {
using namespace CONSTANTES;

void ARVOREALOCAR() {
    ARVORECODIGO.allocate(MAXINDIVIDUOS);
    indice.limpar();
}

int ARVOREID(int arvore) { return indice.procurar(ARVORECODIGO, NARVORES, arvore); }

void ARVOREADICIONAR(int arvore) {
    // The count rises before the check: with MAXINDIVIDUOS 3, a fourth tree gives 4 > 3.
    NARVORES += 1;
    if (NARVORES > MAXINDIVIDUOS) tabelas::tabelaCheia("Número de Arvores maior que ", MAXINDIVIDUOS);
    ARVORECODIGO(NARVORES) = arvore;
    indice.anotar(ARVORECODIGO, NARVORES);
}

void reset() {
    ARVORECODIGO.release();
    ARVOREMAXIMA = 0.0;
    indice.limpar();
}
}  // namespace ARVORES
