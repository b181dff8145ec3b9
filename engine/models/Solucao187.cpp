// Model 187: y = B(b) + A(f) + C(p) + Q(k) + e, the fixed blocks B, the F2
// (or F3) populations A (variance Var(F2), family column), the plots C
// (Vparc) and the parents Q (Var(Pais), factor-4 column). A population
// plant's phenotypic variance Vf holds Var(F2), Vparc and Ve, a parent
// plant's Vf-genitor Vparc, Var(Pais) and Ve. The fixation index Fst =
// Var(F2)/Var(Pais) splits half the parents' variance Va0 into the additive
// variance within populations Vad = (1 - Fst) Va0 and the total VaT =
// (1 + Fst) Va0; Fst above 1 makes Vad and h2ad pop negative, printed as
// computed. Model 191 shares everything after section 1.
#include "models/Solucao187.h"

#include <cmath>

#include "Parametros.h"
#include "relatorio/Anova.h"
#include "relatorio/Relatorio.h"
#include "solucao/Solucao.h"

namespace SOLUCAO187 {

void RESOLVER187(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    const double VF = VARA + VARC + VARRESIDUAL;
    const double VF_GENITOR = VARC + VARQ + VARRESIDUAL;
    const double FST = VARA / VARQ;
    const double VA0 = 0.5 * VARQ;
    const double VAD = (1.0 - FST) * VA0;
    const double H2AD_POP = VAD / VARRESIDUAL;
    const double VAT = (1.0 + FST) * VA0;
    const double H2AT = VAT / VF;

    // Section 1: variance components and the population-genetic values
    // (the general mean before them; Vf-genitor's label one character
    // short), or the given proportions.
    RELATORIO::secao1Escrever(unit,
                              {{"   Var(F2)     = ", VARA},
                               {"   Vparc       = ", VARC},
                               {"   Var(Pais)   = ", VARQ},
                               {"   Ve          = ", VARRESIDUAL},
                               {"   Vf          = ", VF},
                               {"   Vf-genitor = ", VF_GENITOR},
                               {"   h2F2        = ", VARA / VF},
                               {"   h2Pais      = ", VARQ / VF_GENITOR},
                               {"   CV1%        = ", 100.0 * std::sqrt(VARA) / m},
                               {"   CVe%        = ", 100.0 * std::sqrt(VARRESIDUAL) / m},
                               {"   Média geral = ", m},
                               {"   Fst         = ", FST},
                               {"   Va0         = ", VA0},
                               {"   Vad         = ", VAD},
                               {"   h2ad pop    = ", H2AD_POP},
                               {"   VaT         = ", VAT},
                               {"   h2aT        = ", H2AT}},
                              {{"   h2          = ", PARAMETROS::H2DADO},
                               {"   c2          = ", PARAMETROS::C2DADO},
                               {"   c21         = ", PARAMETROS::C21DADO},
                               {"   Média geral = ", m}});

    // The block solutions, the capacity check (console), the populations
    // ranked by A without gain, and the close.
    anova::secao2Generica(unit, {"Efeito Aleatorio 1 ", "  Ordem Ef.Aleat.", "         e1     u + e1"});
}

}  // namespace SOLUCAO187
