/*
 * Keeps the factor-4 levels, their links to other tables and the code index in step. FATOR4ALOCAR
 * sizes the columns, FATOR4ADICIONAR fills the next slot, and FATOR4ID turns a code back into its
 * slot number.
 */
#include "dados/Fatores4.h"

#include "Constantes.h"

namespace FATORES4 {
using namespace CONSTANTES;

void FATOR4ALOCAR() {
    FATOR4CODIGO.allocate(MAXFATOR4, rt::codigoBranco());
    FATOR4PAI.allocate(MAXFATOR4);
    FATOR4FAMILIA.allocate(MAXFATOR4);
    FATOR4PARCELA.allocate(MAXFATOR4);
    FATOR4INDIVIDUOS.allocate(MAXFATOR4);
    FATOR4LOCAL.allocate(MAXFATOR4);
    FATOR4FATOR5.allocate(MAXFATOR4);
    indice.limpar();
}

int FATOR4ID(std::string_view codigo) { return indice.procurar(FATOR4CODIGO, NFATOR4, rt::codigo(codigo)); }

// The four links are stored as given, without a range check here.
void FATOR4ADICIONAR(std::string_view codigo, int pai, int familia, int parcela, int fator5) {
    NFATOR4 += 1;
    if (NFATOR4 > MAXFATOR4) tabelas::tabelaCheia("Número de Fator4 maior que ", MAXFATOR4);
    tabelas::crescerAte(FATOR4CODIGO, NFATOR4, MAXFATOR4, rt::codigoBranco());
    // These link columns are all rt::Vetor<int>, so one loop over their addresses asks for room at
    // slot NFATOR4 before the writes below.
    for (auto* v : {&FATOR4PAI, &FATOR4FAMILIA, &FATOR4PARCELA, &FATOR4FATOR5}) tabelas::crescerAte(*v, NFATOR4, MAXFATOR4);
    FATOR4CODIGO(NFATOR4) = rt::codigo(codigo);
    FATOR4PAI(NFATOR4) = pai;
    FATOR4FAMILIA(NFATOR4) = familia;
    FATOR4PARCELA(NFATOR4) = parcela;
    FATOR4FATOR5(NFATOR4) = fator5;
    indice.anotar(FATOR4CODIGO, NFATOR4);
}

void reset() {
    FATOR4CODIGO.release();
    FATOR4PAI.release();
    FATOR4FAMILIA.release();
    FATOR4PARCELA.release();
    FATOR4FATOR5.release();
    FATOR4INDIVIDUOS.release();
    FATOR4LOCAL.release();
    indice.limpar();
}
}  // namespace FATORES4
