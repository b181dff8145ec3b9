// Model 1: y = B(b) + q·A(f) + C(p) + e, blocks fixed, the common parents'
// additive values A (variance Va), plots C (variance Vparc), and a residual
// that holds the within-family additive variance 0.75·Va and the
// environmental variance Ve within plots.
#include "models/Solucao01.h"

#include <cmath>

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Arvores.h"
#include "relatorio/MeiosIrmaos.h"
#include "relatorio/Relatorio.h"
#include "solucao/Solucao.h"

namespace SOLUCAO01 {

void RESOLVER01(int unit, double FATOREFEITO) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    const double nb = static_cast<double>(CONSTANTES::NBLOCOS);
    const double n = ARVORES::ARVOREMAXIMA;  // plants per plot
    const double VE = VARRESIDUAL - 0.75 * VARA;
    const double VF = (VARA + VARC) + VE;
    const double H2A = VARA / VF;
    const double H2A_DP = RELATORIO::erroPadrao(32.0, H2A);
    const double H2MP = 0.25 * VARA / ((0.25 * VARA + VARC / nb) + (0.75 * VARA + VE) / (n * nb));
    const double ACPROG = std::sqrt(H2MP);
    const double CVGI = 100.0 * std::sqrt(VARA) / m;
    const double CVGP = 100.0 * std::sqrt(0.25 * VARA) / m;
    const double CVE = 100.0 * std::sqrt(VARRESIDUAL / n + VARC) / m;
    const double CVR = CVGP / CVE;
    const double PEV = (1.0 - H2MP) * VARA * 0.25;

    // Section 1: variance components and genetic parameters, or the given
    // proportions.
    meiosIrmaos::secao1(unit,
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
                         {"   CVgi%       = ", CVGI},
                         {"   CVgp%       = ", CVGP},
                         {"   CVe%        = ", CVE},
                         {"   CVr         = ", CVR},
                         {"   PEV         = ", PEV},
                         {"   SEP         = ", std::sqrt(PEV)},
                         {"   Média geral = ", m}},
                        {{"   c2          = ", PARAMETROS::C2DADO}});

    // Capacity check: model 1 writes its message to the error file.
    RELATORIO::CAPACIDADEVERIFICAR(CONSTANTES::UNIDADEERRO, unit);

    // Section 2: a = q·A(f) + H2DADO·(y - (q·A(f) + B(b) + C(p))) of every
    // record ranked; the tables of individuals (the re-run leaves out d and
    // g), parents, and both together.
    meiosIrmaos::valoresIndividuais(meiosIrmaos::valorComParcela(FATOREFEITO));
    meiosIrmaos::tabelas(unit, {.arvore = true, .dgNaReexecucao = false}, meiosIrmaos::desvioComParcela);

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO01
