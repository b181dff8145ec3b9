// Model 123: y = B(i) + e1(A) + e2(C) + e3(Q) + e, one fixed effect (the
// block column) and three random classification effects (the family, plot
// and factor-4 columns), each with its own variance and no relationship
// matrix. Model 125's section with three random effects.
#include "models/Solucao123.h"

#include <cmath>

#include "Constantes.h"
#include "Parametros.h"
#include "relatorio/Anova.h"
#include "relatorio/Genotipos.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO123 {

void RESOLVER123(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    const double VF = VARA + VARC + VARQ + VARRESIDUAL;
    const double C2E1 = VARA / VF;
    const double C2E1_DP = RELATORIO::erroPadrao(8.0, C2E1);
    // Variance of a difference between two fixed-level means.
    const double VARD = 2.0 * VARRESIDUAL / static_cast<double>(CONSTANTES::NFAMILIAS);

    // Section 1: the components and their proportions, or the given
    // proportions; both runs write it.
    genotipos::secao1(unit,
                      {{"   V1          = ", VARA},
                       {"   V2          = ", VARC},
                       {"   V3          = ", VARQ},
                       {"   Ve          = ", VARRESIDUAL},
                       {"   Vf          = ", VF},
                       {"   c2e1        = ", C2E1, C2E1_DP},
                       {"   c2e2        = ", VARC / VF},
                       {"   c2e3        = ", VARQ / VF},
                       {"   Vard        = ", VARD},
                       {"   Sed         = ", std::sqrt(VARD)},
                       {"   Média geral = ", m}},
                      {{"   h2          = ", PARAMETROS::H2DADO},
                       {"   c2          = ", PARAMETROS::C2DADO},
                       {"   c21         = ", PARAMETROS::C21DADO},
                       {"   Média geral = ", m}});

    // The fixed-level means, the capacity check and random effect 1 ranked.
    anova::secao2Generica(unit, {"Efeito Aleatorio 1 ", "  Ordem Ef.Aleat.", "         e1     u + e1"});
}

}  // namespace SOLUCAO123
