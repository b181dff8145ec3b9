// Model 188: y = B(b) + A(p) + C(l) + Q(k) + e, the fixed effect B, the
// populations A (variance Vpop, family column), a plot-level effect C
// reported as an interaction (Vint, plot column) and the families within
// their populations Q (Vfam/pop, factor-4 column). Model 182's report under
// its own labels (c2fam/pop is one character longer than the others, so its
// value stands one column right), with the fixation index Fst, the split of
// the genetic variance within and between populations (fractions, whatever
// their "%" says) and rgloc added; both tables head their family codes
// "Clone".
#include "models/Solucao188.h"

#include <cmath>

#include "Parametros.h"
#include "relatorio/ClonesFamilias.h"
#include "relatorio/Relatorio.h"
#include "solucao/Solucao.h"

namespace SOLUCAO188 {

void RESOLVER188(int unit, double FATOREFEITO) {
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
    const double FST = VARA / (VARA + 2.0 * VARQ);

    // Section 1: variance components and ratios, or the given proportions.
    RELATORIO::secao1Escrever(unit,
                              {{"   Vpop        = ", VARA},
                               {"   Vint        = ", VARC},
                               {"   Vfam/pop    = ", VARQ},
                               {"   Ve          = ", VE},
                               {"   Vf          = ", VF},
                               {"   h2pop       = ", H2A, H2A_DP},
                               {"   c2int       = ", VARC / VF},
                               {"   c2fam/pop    = ", VARQ / VF},
                               {"   CVgi%       = ", 100.0 * std::sqrt(VARA) / m},
                               {"   CVe%        = ", 100.0 * std::sqrt(VARRESIDUAL) / m},
                               {"   Média geral = ", m},
                               {"   Fst         = ", FST},
                               {"% dentro pop   = ", (1.0 - FST) / (1.0 + FST)},
                               {"% entre pop    = ", 2.0 * FST / (1.0 + FST)},
                               {"rgloc          = ", VARQ / (VARQ + VARC)}},
                              {{"   h2          = ", PARAMETROS::H2DADO},
                               {"   c2          = ", PARAMETROS::C2DADO},
                               {"   c21         = ", PARAMETROS::C21DADO},
                               {"   Média geral = ", m}});

    // Capacity check, section 2 (the families within their populations,
    // then with their population's effect added) and the close.
    clonesFamilias::secao2(unit, {"Seleção de Famílias dentro de Pop", "Seleção de Pop + Familias"});
}

}  // namespace SOLUCAO188
