// Model 191: y = B(b) + A(f) + C(p) + Q(k) + e, model 187 with F1
// populations: the fixed blocks B, the F1 populations A (Var(F1)), the
// plots C (Vparc) and the parents Q (Var(Pais)). Section 1 is its own (the
// dominance variance Vdom = Var(F1) - Var(Pais)/2, printed as computed even
// when negative, and no population-genetic lines); the rest of the report
// is model 187's.
#include "models/Solucao191.h"

#include <cmath>

#include "Parametros.h"
#include "relatorio/Anova.h"
#include "relatorio/Relatorio.h"
#include "solucao/Solucao.h"

namespace SOLUCAO191 {

void RESOLVER191(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    const double VF = VARA + VARC + VARRESIDUAL;
    const double VF_GENITOR = VARC + VARQ + VARRESIDUAL;

    // Section 1: variance components, dominance variance and ratios (Vf-
    // genitor's label one character short), or the given proportions.
    RELATORIO::secao1Escrever(unit,
                              {{"   Var(F1)     = ", VARA},
                               {"   Vparc       = ", VARC},
                               {"   Var(Pais)   = ", VARQ},
                               {"   Ve          = ", VARRESIDUAL},
                               {"   Vf          = ", VF},
                               {"   Vf-genitor = ", VF_GENITOR},
                               {"   Vdom        = ", VARA - 0.5 * VARQ},
                               {"   h2Fi        = ", VARA / VF},
                               {"   h2Pais      = ", VARQ / VF_GENITOR},
                               {"   CV1%        = ", 100.0 * std::sqrt(VARA) / m},
                               {"   CVe%        = ", 100.0 * std::sqrt(VARRESIDUAL) / m},
                               {"   Média geral = ", m}},
                              {{"   h2          = ", PARAMETROS::H2DADO},
                               {"   c2          = ", PARAMETROS::C2DADO},
                               {"   c21         = ", PARAMETROS::C21DADO},
                               {"   Média geral = ", m}});

    // Model 187's: the block solutions, the capacity check (console), the
    // populations ranked by A without gain, and the close.
    anova::secao2Generica(unit, {"Efeito Aleatorio 1 ", "  Ordem Ef.Aleat.", "         e1     u + e1"});
}

}  // namespace SOLUCAO191
