// Model 1: y = B(b) + q·A(f) + C(p) + e, blocks fixed, the common parents'
// additive values A (variance Va), plots C (variance Vparc), and a residual
// that holds the within-family additive variance 0.75·Va and the
// environmental variance Ve within plots.
#include "models/Solucao01.h"

#include <cmath>

#include "dados/Arvores.h"
#include "Constantes.h"
#include "dados/Dados.h"
#include "dados/Individuos.h"
#include "Parametros.h"
#include "relatorio/Relatorio.h"
#include "solucao/Solucao.h"
#include "relatorio/MeiosIrmaos.h"

namespace SOLUCAO01 {

void RESOLVER01(int unit, double FATOREFEITO) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    const double nb = static_cast<double>(CONSTANTES::NBLOCOS);
    const double n = ARVORES::ARVOREMAXIMA;  // plants per plot

    // Section 1: variance components and genetic parameters (the shared
    // half-sib branches also leave the within-plot weight in H2DADO).
    MEIOSIRMAOS::SECAO1(
        unit,
        [&] {
            const double VE = VARRESIDUAL - 0.75 * VARA;
            const double VF = (VARA + VARC) + VE;
            const double H2A = VARA / VF;
            const double H2A_DP = RELATORIO::ERROPADRAO(32.0, H2A);
            const double H2MP = 0.25 * VARA / ((0.25 * VARA + VARC / nb) + (0.75 * VARA + VE) / (n * nb));
            const double ACPROG = std::sqrt(H2MP);
            const double CVGI = 100.0 * std::sqrt(VARA) / m;
            const double CVGP = 100.0 * std::sqrt(0.25 * VARA) / m;
            const double CVE = 100.0 * std::sqrt(VARRESIDUAL / n + VARC) / m;
            const double CVR = CVGP / CVE;
            const double PEV = (1.0 - H2MP) * VARA * 0.25;
            RELATORIO::VALORESCREVER(unit, "   Va          = ", VARA);
            RELATORIO::VALORESCREVER(unit, "   Vparc       = ", VARC);
            RELATORIO::VALORESCREVER(unit, "   Ve          = ", VE);
            RELATORIO::VALORESCREVER(unit, "   Vf          = ", VF);
            RELATORIO::RAZAOESCREVER(unit, "   h2a         = ", H2A, H2A_DP);
            RELATORIO::VALORESCREVER(unit, "   h2aj        = ", VARA / (VARA + VE));
            RELATORIO::VALORESCREVER(unit, "   c2parc      = ", VARC / VF);
            RELATORIO::VALORESCREVER(unit, "   h2mp        = ", H2MP);
            RELATORIO::VALORESCREVER(unit, "   Acprog      = ", ACPROG);
            RELATORIO::VALORESCREVER(unit, "   h2ad        = ", 0.75 * VARA / (0.75 * VARA + VE));
            RELATORIO::VALORESCREVER(unit, "   CVgi%       = ", CVGI);
            RELATORIO::VALORESCREVER(unit, "   CVgp%       = ", CVGP);
            RELATORIO::VALORESCREVER(unit, "   CVe%        = ", CVE);
            RELATORIO::VALORESCREVER(unit, "   CVr         = ", CVR);
            RELATORIO::VALORESCREVER(unit, "   PEV         = ", PEV);
            RELATORIO::VALORESCREVER(unit, "   SEP         = ", std::sqrt(PEV));
            RELATORIO::VALORESCREVER(unit, "   Média geral = ", m);
        },
        {{"   c2          = ", PARAMETROS::C2DADO}});

    RELATORIO::CAPACIDADEVERIFICAR(CONSTANTES::UNIDADEERRO, unit);

    // Additive value of each record: the family part plus the shrunk
    // within-family deviation; ranked as it is computed.
    MEIOSIRMAOS::VALORESINDIVIDUAIS(MEIOSIRMAOS::VALORCOMPARCELA(FATOREFEITO));

    // Section 2: individuals (the re-run leaves out d and g), parents, and
    // both together.
    MEIOSIRMAOS::TABELAS(unit, {.arvore = true, .dgNaReexecucao = false}, MEIOSIRMAOS::DESVIOCOMPARCELA);

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO01
