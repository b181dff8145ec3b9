#include "models/Solucao158.h"

#include "relatorio/MeiosIrmaos.h"

namespace SOLUCAO158 {

void RESOLVER158(int unit, double FATOREFEITO) { MEIOSIRMAOS::RESOLVERFATOR4(unit, FATOREFEITO, MEIOSIRMAOS::ROTULOSPAREJAS); }

}  // namespace SOLUCAO158
