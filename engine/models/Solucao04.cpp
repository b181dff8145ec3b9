#include "models/Solucao04.h"

#include "relatorio/MeiosIrmaos.h"

namespace SOLUCAO04 {

void RESOLVER04(int unit, double FATOREFEITO) { MEIOSIRMAOS::RESOLVERFATOR4(unit, FATOREFEITO, MEIOSIRMAOS::ROTULOSLOCAIS); }

}  // namespace SOLUCAO04
