// Model 39: model 37 in a lattice, one plant per plot: the factor-5 levels
// are the incomplete blocks (Vbloc). Model 37's report with the labels of
// the incomplete blocks and the narrower CEC and plant headings.
#include "models/Solucao39.h"

#include "models/Solucao37.h"

namespace SOLUCAO39 {

void RESOLVER39(int unit, double FATOREFEITO) {
    SOLUCAO37::relatorio(unit, FATOREFEITO,
                         {"   Vbloc       = ",
                          "   c2bloc      = ",
                          "   rgloc       = ",
                          "",
                          {.cec = "Codigo             Efeito",
                           .individuos = "  Ordem  Bloco           Familia         Árvore"}});
}

}  // namespace SOLUCAO39
