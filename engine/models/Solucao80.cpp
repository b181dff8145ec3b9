// Model 80: y = B(b) + q·A(f) + C(p) + e in a completely randomised trial;
// every record keeps the block code it was read with, whose fixed effect is
// taken out of its deviation, and no count of blocks enters a formula.
#include "models/Solucao80.h"

#include <cmath>

#include "dados/Arvores.h"
#include "Constantes.h"
#include "Parametros.h"
#include "relatorio/Relatorio.h"
#include "solucao/Solucao.h"
#include "relatorio/MeiosIrmaos.h"

namespace SOLUCAO80 {

void RESOLVER80(int unit, double FATOREFEITO) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    const double n = ARVORES::ARVOREMAXIMA;  // plants per plot
    const double VE = VARRESIDUAL - 0.75 * VARA;
    const double VF = VARA + VARC + VE;

    MEIOSIRMAOS::SECAO1(
        unit,
        [&] {
            const double H2A = VARA / VF;
            RELATORIO::VALORESCREVER(unit, "   Va          = ", VARA);
            RELATORIO::VALORESCREVER(unit, "   Vparc       = ", VARC);
            RELATORIO::VALORESCREVER(unit, "   Ve          = ", VE);
            RELATORIO::VALORESCREVER(unit, "   Vf          = ", VF);
            RELATORIO::RAZAOESCREVER(unit, "   h2a         = ", H2A, RELATORIO::ERROPADRAO(32.0, H2A));
            RELATORIO::VALORESCREVER(unit, "   h2aj        = ", VARA / (VARA + VE));
            RELATORIO::VALORESCREVER(unit, "   c2parc      = ", VARC / VF);
            RELATORIO::VALORESCREVER(unit, "   h2ad        = ", 0.75 * VARA / (0.75 * VARA + VE));
            RELATORIO::VALORESCREVER(unit, "   CVgi%       = ", 100.0 * std::sqrt(VARA) / m);
            RELATORIO::VALORESCREVER(unit, "   CVgp%       = ", 100.0 * std::sqrt(0.25 * VARA) / m);
            // Residual of plot means: the whole residual variance, not Ve.
            RELATORIO::VALORESCREVER(unit, "   CVe%        = ", 100.0 * std::sqrt(VARRESIDUAL / n + VARC) / m);
            RELATORIO::VALORESCREVER(unit, "   Média geral = ", m);
        },
        {{"   c2          = ", PARAMETROS::C2DADO}});
    // d and g stay in the re-run of this model.
    MEIOSIRMAOS::SECAO2(unit, {.arvore = true, .dgNaReexecucao = true}, MEIOSIRMAOS::VALORCOMPARCELA(FATOREFEITO),
                        MEIOSIRMAOS::DESVIOCOMPARCELA);
}

}  // namespace SOLUCAO80
