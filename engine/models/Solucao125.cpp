// Model 125: y = B(i) + e1(A) + e2(C) + e3(Q) + e4(P) + e5(U) + e, one fixed
// effect (the block column) and five random classification effects (the
// family, plot, factor-4, factor-5 and factor-6 columns), each with its own
// variance and no relationship matrix. Models 123 and 124 write the same
// section with three and four random effects.
#include "models/Solucao125.h"

#include <cmath>

#include "Constantes.h"
#include "Parametros.h"
#include "relatorio/Anova.h"
#include "relatorio/Genotipos.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO125 {

void RESOLVER125(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARP;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    using SOLUCAO::VARU;
    const double m = SOLUCAO::MEDIAGERAL;
    const double VF = VARA + VARC + VARQ + VARP + VARU + VARRESIDUAL;
    const double C2E1 = VARA / VF;
    const double C2E1_DP = RELATORIO::erroPadrao(8.0, C2E1);
    // Variance of a difference between two fixed-level means.
    const double VARD = 2.0 * VARRESIDUAL / static_cast<double>(CONSTANTES::NFAMILIAS);

    // Section 1: the components and their proportions, or the given
    // proportions (random effect 5 takes record 12's); both runs write it.
    genotipos::secao1(unit,
                      {{"   V1          = ", VARA},
                       {"   V2          = ", VARC},
                       {"   V3          = ", VARQ},
                       {"   V4          = ", VARP},
                       {"   V5          = ", VARU},
                       {"   Ve          = ", VARRESIDUAL},
                       {"   Vf          = ", VF},
                       {"   c2e1        = ", C2E1, C2E1_DP},
                       {"   c2e2        = ", VARC / VF},
                       {"   c2e3        = ", VARQ / VF},
                       {"   c2e4        = ", VARP / VF},
                       {"   c2e5        = ", VARU / VF},
                       {"   Vard        = ", VARD},
                       {"   Sed         = ", std::sqrt(VARD)},
                       {"   Média geral = ", m}},
                      {{"   h2          = ", PARAMETROS::H2DADO},
                       {"   c2          = ", PARAMETROS::C2DADO},
                       {"   c21         = ", PARAMETROS::C21DADO},
                       {"   c22         = ", PARAMETROS::C22DADO},
                       {"   c24         = ", PARAMETROS::C24DADO},
                       {"   Média geral = ", m}});

    // The fixed-level means, the capacity check and random effect 1 ranked.
    // The ranking's heading stands one column left of 123's and 124's.
    anova::secao2Generica(unit, {"Efeito Aleatorio 1", "  Ordem Ef.Aleat.", "        e1     u + e1"});
}

}  // namespace SOLUCAO125
