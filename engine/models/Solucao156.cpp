// Model 156: y = B(t) + C(p) + e, the treatments fixed (their codes in the
// block column, solutions B), plots C random (variance Vparc) and several
// plants per plot (Ve within plots), completely randomised. The family column
// is no factor of the design: its code is the number of repetitions r of
// every treatment (the reader holds every code to the same integer). The
// report gives the components, the analysis of variance of plot means
// rebuilt from them (e = Vparc + Ve/n) and the treatment means; no ranking.
#include "models/Solucao156.h"

#include <cmath>

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Arvores.h"
#include "relatorio/Anova.h"
#include "relatorio/Genotipos.h"
#include "relatorio/Relatorio.h"
#include "solucao/Solucao.h"

namespace SOLUCAO156 {

void RESOLVER156(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    const int t = CONSTANTES::NBLOCOS;       // treatments
    const double n = ARVORES::ARVOREMAXIMA;  // plants per plot
    const double VE = VARRESIDUAL;
    const double VF = VARRESIDUAL + VARC + VARA;
    const double e = VARC + VARRESIDUAL / n;  // residual mean square of plot means

    // Section 1: variance components, or the given proportion of the plots.
    genotipos::secao1(unit,
                      {{"   Vparc       = ", VARC},
                       {"   Ve          = ", VE},
                       {"   Vf          = ", VF},
                       {"   c2parc      = ", VARC / VF},
                       {"   CVe%        = ", 100.0 * std::sqrt(VARC + VARRESIDUAL / n) / m},
                       {"   Média geral = ", m}},
                      {{"   c2          = ", PARAMETROS::C2DADO}, {"   Média geral = ", m}});

    // Analysis of variance of plot means; r is read after the heading.
    anova::cabecalho(unit);
    const int r = anova::repeticoesLer(unit);
    anova::linhas(unit, {anova::fixo(" Tratam. ", r, e),
                         anova::residuo("  Residuo", (t - 1) * (r - 1) + (r - 1), e),
                         anova::dentro("   Dentro", VARRESIDUAL)});

    // Treatment means.
    anova::medias(unit, "Medias de Tratamentos", " Tratam.     Valor");

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO156
