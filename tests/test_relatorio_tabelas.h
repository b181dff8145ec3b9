#pragma once
// The run-wide tables a report reads, allocated directly (as the sizing
// step would) for the report tests and the model-1 benchmark.
#include "dados/Blocos.h"
#include "dados/Dados.h"
#include "dados/Familias.h"
#include "dados/Individuos.h"
#include "runtime/Codigo.h"

namespace apoio {

// Record arrays of M slots, F families, nb blocks and np plots, all blank
// or zero, the ranked list empty.
inline void alocarTabelas(int M, int F, int nb, int np) {
    using namespace INDIVIDUOS;
    INDIVIDUOCODIGO.allocate(M, rt::codigoBranco());
    INDIVIDUODIAMETRO.allocate(M, 0.0);
    INDIVIDUOVALOR.allocate(M, 0.0);
    INDIVIDUOBLOCO.allocate(M, 0);
    INDIVIDUOFAMILIA.allocate(M, 0);
    INDIVIDUOPARCELA.allocate(M, 0);
    INDIVIDUOARVORE.allocate(M, 0);
    INDIVIDUOPROXIMO.allocate(M, 0);
    INDIVIDUOPRIMEIRO = 0;
    FAMILIAS::FAMILIACODIGO.allocate(F, rt::codigoBranco());
    FAMILIAS::FAMILIAINDIVIDUOS.allocate(F, 0);
    BLOCOS::BLOCOCODIGO.allocate(nb, rt::codigoBranco());
    DADOS::A.allocate(F, 0.0);
    DADOS::B.allocate(nb, 0.0);
    DADOS::C.allocate(np > 0 ? np : 1, 0.0);
}

}  // namespace apoio
