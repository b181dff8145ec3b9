// Model 93: y = B(b) + q·A(f) + C(p) + e, blocks fixed, the mothers'
// additive values A (variance Va), plots C (variance Vparc), and a residual
// that holds the within-family additive variance 0.75·Va and the
// environmental variance Ve within plots. The analysis of variance is
// rebuilt on plot means from the components.
#include "models/Solucao93.h"

#include <cmath>

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Arvores.h"
#include "relatorio/Anova.h"
#include "relatorio/Genotipos.h"
#include "relatorio/MeiosIrmaos.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO93 {

void RESOLVER93(int unit, double FATOREFEITO) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    const double nb = static_cast<double>(CONSTANTES::NBLOCOS);
    const double n = ARVORES::ARVOREMAXIMA;  // plants per plot
    const double VE = VARRESIDUAL - 0.75 * VARA;
    const double VF = VARA + VARC + VE;
    const double H2A = VARA / VF;
    const double H2A_DP = RELATORIO::erroPadrao(32.0, H2A);
    const double H2MP = 0.25 * VARA / (0.25 * VARA + VARC / nb + (0.75 * VARA + VE) / (n * nb));
    const double ACPROG = std::sqrt(H2MP);
    const double CVGP = 100.0 * std::sqrt(0.25 * VARA) / m;
    const double CVE = 100.0 * std::sqrt(VARRESIDUAL / n + VARC) / m;

    // Section 1: variance components and genetic parameters, or the given
    // proportions; both runs write it whole.
    genotipos::secao1(unit,
                      {{"   Va          = ", VARA},
                       {"   Vparc       = ", VARC},
                       {"   Ve          = ", VE},
                       {"   Vf          = ", VF},
                       {"   h2a         = ", H2A, H2A_DP},
                       {"   h2aj        = ", VARA / (VARA + VE)},
                       {"   c2parc      = ", VARC / VF},
                       {"   h2mp        = ", H2MP},
                       {"   Acprog      = ", ACPROG},
                       {"   h2ad        = ", 0.75 * VARA / (0.75 * VARA + VE)},
                       {"   CVgi%       = ", 100.0 * std::sqrt(VARA) / m},
                       {"   CVgp%       = ", CVGP},
                       {"   CVe%        = ", CVE},
                       {"   CVr         = ", CVGP / CVE},
                       {"   Média geral = ", m}},
                      {{"   h2          = ", PARAMETROS::H2DADO},
                       {"   c2          = ", PARAMETROS::C2DADO},
                       {"   Média geral = ", m}});
    // Weight of a record's within-plot deviation in its additive value.
    const double h2 = PARAMETROS::H2DADO;
    const double w = PARAMETROS::METODOANALISE == 'R' ? 0.75 * VARA / VARRESIDUAL
                                                      : 0.75 * h2 / (1.0 - 0.25 * h2 - PARAMETROS::C2DADO);

    // Analysis of variance on plot means, from the components: the residual
    // mean square of plot means e, the families' expectation e + b·Va/4.
    const int f = CONSTANTES::NFAMILIAS;
    const double e = VARRESIDUAL / n + VARC;
    anova::tabela(unit, {anova::fixo("Ef. Fixo ", f, e),
                         anova::aleatorio(" Progenie", f - 1, e + nb * VARA * 0.25, e),
                         anova::residuo("  Residuo", (f - 1) * (CONSTANTES::NBLOCOS - 1), e),
                         anova::dentro("   Dentro", VARRESIDUAL)});
    anova::medias(unit, "Medias dos Efeitos Fixos", "Ef. Fixo     Valor");

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: a = q·A(f) + w·(y - (q·A(f) + B(b) + C(p))) of every record
    // ranked; the tables of individuals (d and g on both runs), mothers, and
    // both together.
    meiosIrmaos::secao2ComCoeficiente(unit, true, w, meiosIrmaos::valorComParcela(FATOREFEITO),
                                      meiosIrmaos::desvioComParcela);

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO93
