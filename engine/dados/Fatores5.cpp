/*
 * Stores factor-5 levels by code, each tied to a genetic unit, and finds them again through an
 * index that is emptied whenever the table is allocated or released.
 */
#include "dados/Fatores5.h"

#include "Constantes.h"

namespace FATORES5 {
using namespace CONSTANTES;

void FATOR5ALOCAR() {
    FATOR5CODIGO.allocate(MAXFATOR5, rt::codigoBranco());
    FATOR5FAMILIA.allocate(MAXFATOR5);
    FATOR5INDIVIDUOS.allocate(MAXFATOR5);
    indice.limpar();
}

int FATOR5ID(std::string_view codigo) { return indice.procurar(FATOR5CODIGO, NFATOR5, rt::codigo(codigo)); }

void FATOR5ADICIONAR(std::string_view codigo, int familia) {
    NFATOR5 += 1;
    // With MAXFATOR5 = 3 the third level passes (3 > 3 is false), while a fourth raises the count
    // to 4 and reaches tabelaCheia before slot 4 is written.
    if (NFATOR5 > MAXFATOR5) tabelas::tabelaCheia("Número de Fator5 maior que ", MAXFATOR5);
    tabelas::crescerAte(FATOR5CODIGO, NFATOR5, MAXFATOR5, rt::codigoBranco());
    tabelas::crescerAte(FATOR5FAMILIA, NFATOR5, MAXFATOR5);
    FATOR5CODIGO(NFATOR5) = rt::codigo(codigo);
    FATOR5FAMILIA(NFATOR5) = familia;
    indice.anotar(FATOR5CODIGO, NFATOR5);
}

void reset() {
    FATOR5CODIGO.release();
    FATOR5FAMILIA.release();
    FATOR5INDIVIDUOS.release();
    indice.limpar();
}
}  // namespace FATORES5
