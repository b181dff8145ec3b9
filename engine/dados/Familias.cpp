/*
 * Holds the genetic-unit table together with its lookup: a code is converted to rt::Codigo both
 * when it is stored and when it is sought, so the two compare alike. FAMILIAALOCAR needs
 * MAXFAMILIAS and MAXLOCAIS set beforehand.
 */
#include "dados/Familias.h"

#include "Constantes.h"

namespace FAMILIAS {
using namespace CONSTANTES;

void FAMILIAALOCAR() {
    FAMILIACODIGO.allocate(MAXFAMILIAS, rt::codigoBranco());
    FAMILIAPARCELA.allocate(MAXFAMILIAS);
    FAMILIAFATOR4.allocate(MAXFAMILIAS);
    FAMILIAINDIVIDUOS.allocate(MAXFAMILIAS);
    FAMILIAPROXIMO.allocate(MAXFAMILIAS);
    FAMILIALOCAL.allocate(MAXFAMILIAS, MAXLOCAIS);
    indice.limpar();
}

int FAMILIAID(std::string_view codigo) { return indice.procurar(FAMILIACODIGO, NFAMILIAS, rt::codigo(codigo)); }

// Does not look for an equal code already stored, so a caller wanting distinct units asks
// FAMILIAID first and appends on -1.
void FAMILIAADICIONAR(std::string_view codigo) {
    NFAMILIAS += 1;
    if (NFAMILIAS > MAXFAMILIAS) tabelas::tabelaCheia("Número de Famílias maior que ", MAXFAMILIAS);
    tabelas::crescerAte(FAMILIACODIGO, NFAMILIAS, MAXFAMILIAS, rt::codigoBranco());
    FAMILIACODIGO(NFAMILIAS) = rt::codigo(codigo);
    indice.anotar(FAMILIACODIGO, NFAMILIAS);
}

void reset() {
    FAMILIACODIGO.release();
    FAMILIAINDIVIDUOS.release();
    FAMILIAFATOR4.release();
    FAMILIAPARCELA.release();
    FAMILIAPROXIMO.release();
    FAMILIALOCAL.release();
    indice.limpar();
}
}  // namespace FAMILIAS
