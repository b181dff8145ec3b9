// Model 80: y = B(b) + q·A(f) + C(p) + e in a completely randomised trial;
// every record keeps the block code it was read with, whose fixed effect is
// taken out of its deviation, and no count of blocks enters a formula.
#include "models/Solucao80.h"

#include <cmath>

#include "Parametros.h"
#include "dados/Arvores.h"
#include "relatorio/MeiosIrmaos.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO80 {

void RESOLVER80(int unit, double FATOREFEITO) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    const double n = ARVORES::ARVOREMAXIMA;  // plants per plot
    const double VE = VARRESIDUAL - 0.75 * VARA;
    const double VF = VARA + VARC + VE;
    const double H2A = VARA / VF;
    const double H2A_DP = RELATORIO::erroPadrao(32.0, H2A);

    // Section 1: variance components and genetic parameters, or the given
    // proportions. CVe% is the residual of plot means: the whole residual
    // variance, not Ve.
    meiosIrmaos::secao1(unit,
                        {{"   Va          = ", VARA},
                         {"   Vparc       = ", VARC},
                         {"   Ve          = ", VE},
                         {"   Vf          = ", VF},
                         {"   h2a         = ", H2A, H2A_DP},
                         {"   h2aj        = ", VARA / (VARA + VE)},
                         {"   c2parc      = ", VARC / VF},
                         {"   h2ad        = ", 0.75 * VARA / (0.75 * VARA + VE)},
                         {"   CVgi%       = ", 100.0 * std::sqrt(VARA) / m},
                         {"   CVgp%       = ", 100.0 * std::sqrt(0.25 * VARA) / m},
                         {"   CVe%        = ", 100.0 * std::sqrt(VARRESIDUAL / n + VARC) / m},
                         {"   Média geral = ", m}},
                        {{"   c2          = ", PARAMETROS::C2DADO}});

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: a = q·A(f) + H2DADO·(y - (q·A(f) + B(b) + C(p))) of every
    // record ranked; the tables of individuals, parents, and both together.
    // d and g stay in the re-run of this model.
    meiosIrmaos::valoresIndividuais(meiosIrmaos::valorComParcela(FATOREFEITO));
    meiosIrmaos::tabelas(unit, {.arvore = true, .dgNaReexecucao = true}, meiosIrmaos::desvioComParcela);

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO80
