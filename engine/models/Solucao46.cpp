// Model 46: model 39 with related parents (the pedigree enters through the
// parents' relationship inverse). Its report keeps model 37's CEC and plant
// headings with the labels of the incomplete blocks.
#include "models/Solucao46.h"

#include "models/Solucao37.h"

namespace SOLUCAO46 {

void RESOLVER46(int unit, double FATOREFEITO) {
    SOLUCAO37::relatorio(unit, FATOREFEITO, {"   Vbloc       = ", "   c2bloc      = ", "   rgloc       = ", "", {}});
}

}  // namespace SOLUCAO46
