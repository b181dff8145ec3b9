/*
 * Sizes and frees the parallel columns of the record table, where one slot number addresses the
 * same record in each column. There is no code index and no append operation here, so the code
 * that fills the table picks the slots.
 */
#include "dados/Individuos.h"

#include "Constantes.h"

namespace INDIVIDUOS {
using namespace CONSTANTES;

void INDIVIDUOALOCAR() {
    // One shared length keeps a slot number valid in all the columns; a new column needs a line
    // here and another in reset.
    const long n = MAXINDIVIDUOS;
    INDIVIDUOCODIGO.allocate(n, rt::codigoBranco());
    INDIVIDUODIAMETRO.allocate(n);
    INDIVIDUOVALOR.allocate(n);
    INDIVIDUODEV.allocate(n);
    INDIVIDUOFATOR7.allocate(n);
    INDIVIDUOBLOCO.allocate(n);
    INDIVIDUOFAMILIA.allocate(n);
    INDIVIDUOPAI.allocate(n);
    INDIVIDUOPARCELA.allocate(n);
    INDIVIDUOFATOR4.allocate(n);
    INDIVIDUOFATOR5.allocate(n);
    INDIVIDUOFATOR6.allocate(n);
    INDIVIDUOLOCAL.allocate(n);
    INDIVIDUOLOCALFAM.allocate(n);
    INDIVIDUOARVORE.allocate(n);
    INDIVIDUOPROXIMO.allocate(n);
}

void reset() {
    INDIVIDUOCODIGO.release();
    INDIVIDUODIAMETRO.release();
    INDIVIDUOVALOR.release();
    INDIVIDUODEV.release();
    INDIVIDUOFATOR7.release();
    INDIVIDUOBLOCO.release();
    INDIVIDUOFAMILIA.release();
    INDIVIDUOPAI.release();
    INDIVIDUOPARCELA.release();
    INDIVIDUOFATOR4.release();
    INDIVIDUOFATOR5.release();
    INDIVIDUOFATOR6.release();
    INDIVIDUOLOCAL.release();
    INDIVIDUOLOCALFAM.release();
    INDIVIDUOARVORE.release();
    INDIVIDUOPROXIMO.release();
    // Zero marks the ranked list as empty, so its head does not point into released columns.
    INDIVIDUOPRIMEIRO = 0;
}
}  // namespace INDIVIDUOS
