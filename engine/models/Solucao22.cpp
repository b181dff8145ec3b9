#include "models/Solucao22.h"

#include "relatorio/MeiosIrmaos.h"

namespace SOLUCAO22 {

void RESOLVER22(int unit, double FATOREFEITO) { MEIOSIRMAOS::RESOLVERINTERACAO(unit, FATOREFEITO, MEIOSIRMAOS::ROTULOSINTERACAOLOCAL); }

}  // namespace SOLUCAO22
