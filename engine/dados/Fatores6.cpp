/*
 * Appends and looks up factor-6 levels; NFATOR6 is both the number of levels and the slot of the
 * newest one, and it is the bound handed to the search in FATOR6ID.
 */
#include "dados/Fatores6.h"

#include "Constantes.h"

namespace FATORES6 {
using namespace CONSTANTES;

void FATOR6ALOCAR() {
    FATOR6CODIGO.allocate(MAXFATOR6, rt::codigoBranco());
    FATOR6FAMILIA.allocate(MAXFATOR6);
    FATOR6INDIVIDUOS.allocate(MAXFATOR6);
    indice.limpar();
}

int FATOR6ID(std::string_view codigo) { return indice.procurar(FATOR6CODIGO, NFATOR6, rt::codigo(codigo)); }

void FATOR6ADICIONAR(std::string_view codigo, int familia) {
    NFATOR6 += 1;
    if (NFATOR6 > MAXFATOR6) tabelas::tabelaCheia("Número de Fator6 maior que ", MAXFATOR6);
    tabelas::crescerAte(FATOR6CODIGO, NFATOR6, MAXFATOR6, rt::codigoBranco());
    tabelas::crescerAte(FATOR6FAMILIA, NFATOR6, MAXFATOR6);
    FATOR6CODIGO(NFATOR6) = rt::codigo(codigo);
    FATOR6FAMILIA(NFATOR6) = familia;
    // Comes after the code is stored, because anotar is given the table and a slot number rather
    // than the code itself.
    indice.anotar(FATOR6CODIGO, NFATOR6);
}

void reset() {
    FATOR6CODIGO.release();
    FATOR6FAMILIA.release();
    FATOR6INDIVIDUOS.release();
    indice.limpar();
}
}  // namespace FATORES6
