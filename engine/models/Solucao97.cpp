// Model 97: y = T(t) + r(k) + C(p) + e, fixed treatments in randomised
// blocks with several plants per plot: the treatments are the fixed block
// levels of the equations (B), the replicate blocks the random genetic
// block (A, variance Vb), plots C (variance Vparc) and the residual within
// plots (Ve). No ranking: the analysis of variance rebuilt on plot means
// from the components and the treatment means.
#include "models/Solucao97.h"

#include <cmath>

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Arvores.h"
#include "relatorio/Anova.h"
#include "relatorio/Genotipos.h"
#include "relatorio/Relatorio.h"
#include "solucao/Solucao.h"

namespace SOLUCAO97 {

void RESOLVER97(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    const double n = ARVORES::ARVOREMAXIMA;  // plants per plot
    const double VE = VARRESIDUAL;
    const double VF = VARA + VARC + VE;

    // Section 1: variance components, or the given proportions; both runs
    // write it whole.
    genotipos::secao1(unit,
                      {{"   Vb          = ", VARA},
                       {"   Vparc       = ", VARC},
                       {"   Ve          = ", VE},
                       {"   Vf          = ", VF},
                       {"   b2          = ", VARA / VF},
                       {"   c2parc      = ", VARC / VF},
                       {"   CVe%        = ", 100.0 * std::sqrt(VARRESIDUAL / n + VARC) / m},
                       {"   Média geral = ", m}},
                      {{"   b2          = ", PARAMETROS::H2DADO},
                       {"   c2          = ", PARAMETROS::C2DADO},
                       {"   Média geral = ", m}});

    // Analysis of variance on plot means, from the components: the residual
    // mean square of plot means QMres, the replicate blocks' expectation
    // QMres + t·Vb; the treatments are the fixed source.
    const int r = CONSTANTES::NFAMILIAS, t = CONSTANTES::NBLOCOS;
    const double QMres = VARRESIDUAL / n + VARC;
    anova::tabela(unit, {anova::aleatorio("Bloco    ", r - 1, QMres + t * VARA, QMres),
                         anova::fixo(" Tratam. ", r, QMres),
                         anova::residuo("  Residuo", (r - 1) * (t - 1), QMres),
                         anova::dentro("   Dentro", VARRESIDUAL)});
    anova::medias(unit, "Medias de Tratamentos", " Tratam.     Valor");

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO97
