// Model 95: y = B(b) + q·A(f) + e, half-sib progenies in randomised blocks
// with one plant per plot: blocks fixed, the parents' additive values A
// (variance Va), and a residual that holds 0.75·Va and the environmental
// variance Ve; no plot effect and no tree column. The analysis of variance
// is rebuilt from the components.
#include "models/Solucao95.h"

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

namespace SOLUCAO95 {

void RESOLVER95(int unit, double FATOREFEITO) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    const double nb = static_cast<double>(CONSTANTES::NBLOCOS);
    const double n = ARVORES::ARVOREMAXIMA;  // 1: one plant per plot
    const double VE = VARRESIDUAL - 0.75 * VARA;
    const double VF = VARA + VE;
    const double H2A = VARA / VF;
    const double H2A_DP = RELATORIO::erroPadrao(32.0, H2A);
    const double H2MP = 0.25 * VARA / (0.25 * VARA + VARRESIDUAL / (n * nb));
    const double ACPROG = std::sqrt(H2MP);
    const double CVGP = 100.0 * std::sqrt(0.25 * VARA) / m;
    const double CVE = 100.0 * std::sqrt(VARRESIDUAL) / m;

    // Section 1: variance components and genetic parameters, or the given
    // proportion; both runs write it whole.
    genotipos::secao1(unit,
                      {{"   Va          = ", VARA},
                       {"   Ve          = ", VE},
                       {"   Vf          = ", VF},
                       {"   h2a         = ", H2A, H2A_DP},
                       {"   h2mp        = ", H2MP},
                       {"   Acprog      = ", ACPROG},
                       {"   h2ad        = ", 0.75 * VARA / (0.75 * VARA + VE)},
                       {"   CVgi%       = ", 100.0 * std::sqrt(VARA) / m},
                       {"   CVgp%       = ", CVGP},
                       {"   CVe%        = ", CVE},
                       {"   CVr         = ", CVGP / CVE},
                       {"   Média geral = ", m}},
                      {{"   h2          = ", PARAMETROS::H2DADO}, {"   Média geral = ", m}});
    // Weight of a record's within-family deviation in its additive value.
    const double h2 = PARAMETROS::H2DADO;
    const double w = PARAMETROS::METODOANALISE == 'R' ? 0.75 * VARA / VARRESIDUAL : 0.75 * h2 / (1.0 - 0.25 * h2);

    // Analysis of variance of single plants, from the components: the
    // progenies' expectation b·Va/4 + VARRESIDUAL; no within-plot row.
    const int p = CONSTANTES::NFAMILIAS;
    anova::tabela(unit, {anova::fixo("Ef. Fixo ", p, VARRESIDUAL),
                         anova::aleatorio(" Progenie", p - 1, 0.25 * nb * VARA + VARRESIDUAL, VARRESIDUAL),
                         anova::residuo("  Residuo", (p - 1) * (CONSTANTES::NBLOCOS - 1), VARRESIDUAL)});
    anova::medias(unit, "Medias dos Efeitos Fixos", "Ef. Fixo     Valor");

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: a = q·A(f) + w·(y - (q·A(f) + B(b))) of every record ranked
    // (the records have no plot, whose effect counts 0); the tables of
    // individuals without a tree column (d and g on both runs), parents, and
    // both together.
    meiosIrmaos::secao2ComCoeficiente(unit, false, w, meiosIrmaos::valorComParcela(FATOREFEITO),
                                      meiosIrmaos::desvioComParcela);

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO95
