#include "models/Solucao159.h"

#include "relatorio/MeiosIrmaos.h"

namespace SOLUCAO159 {

void RESOLVER159(int unit, double FATOREFEITO) { MEIOSIRMAOS::RESOLVERINTERACAO(unit, FATOREFEITO, MEIOSIRMAOS::ROTULOSINTERACAOBLOCO); }

}  // namespace SOLUCAO159
