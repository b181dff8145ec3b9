// Model 200: model 37 on repeated measures: the locations are the
// measurement occasions, so the correlation across them is rgmed, and the
// report adds the repeatability (4·Vfam + Va + Vparc)/Vf.
#include "models/Solucao200.h"

#include "models/Solucao37.h"

namespace SOLUCAO200 {

void RESOLVER200(int unit, double FATOREFEITO) {
    SOLUCAO37::relatorio(unit, FATOREFEITO,
                         {"   Vparc       = ", "   c2parc      = ", "   rgmed       = ", "   repetib.       = ", {}});
}

}  // namespace SOLUCAO200
