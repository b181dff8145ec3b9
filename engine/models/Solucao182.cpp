// Model 182: y = B(b) + A(f) + C(p) + Q(k) + e, the fixed effect B of the
// block column, the full-sib families' effects A (variance Vfam), the
// random blocks of the plot column C (Vbloc) and the clones within their
// families Q (Vclon/fam, the factor-4 column). A clone's genotypic value is
// its family's effect plus its own. The phenotypic variance of a plant Vf
// holds every component, so h2fam, c2bloc and c2clon/fam are shares of one
// Vf; h2fam's standard error takes the factor 8 over the records.
#include "models/Solucao182.h"

#include <cmath>

#include "Parametros.h"
#include "relatorio/ClonesFamilias.h"
#include "relatorio/Relatorio.h"
#include "solucao/Solucao.h"

namespace SOLUCAO182 {

void RESOLVER182(int unit, double FATOREFEITO) {
    (void)FATOREFEITO;  // the rankings use the solutions unscaled
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    const double VE = VARRESIDUAL;
    const double VF = VARA + VARC + VE + VARQ;
    const double H2A = VARA / VF;
    const double H2A_DP = RELATORIO::erroPadrao(8.0, H2A);

    // Section 1: variance components and ratios, or the given proportions
    // (always these on the heterogeneous-variance run).
    RELATORIO::secao1Escrever(unit,
                              {{"   Vfam        = ", VARA},
                               {"   Vbloc       = ", VARC},
                               {"   Vclon/fam   = ", VARQ},
                               {"   Ve          = ", VE},
                               {"   Vf          = ", VF},
                               {"   h2fam       = ", H2A, H2A_DP},
                               {"   c2bloc      = ", VARC / VF},
                               {"   c2clon/fam  = ", VARQ / VF},
                               {"   CVgi%       = ", 100.0 * std::sqrt(VARA) / m},
                               {"   CVe%        = ", 100.0 * std::sqrt(VARRESIDUAL) / m},
                               {"   Média geral = ", m}},
                              {{"   h2          = ", PARAMETROS::H2DADO},
                               {"   c2          = ", PARAMETROS::C2DADO},
                               {"   c21         = ", PARAMETROS::C21DADO},
                               {"   Média geral = ", m}});

    // Capacity check, section 2 (the clones within their families, then
    // with their family's effect added) and the close.
    clonesFamilias::secao2(unit, {"Seleção de Clones dentro Famílias", "Seleção de Clones + Familias"});
}

}  // namespace SOLUCAO182
