// Model 4: y = B(b) + q·A(f) + C(p) + Q(k) + e, blocks fixed (those of all
// locations together), the common parents' additive values A (variance
// Va), plots C (variance Vparc), family-by-location cells Q (variance
// Vint), and a residual that holds 0.75·Va and the environmental variance
// Ve within plots.
// Shares its formulas and tables with model 158 (meiosIrmaos::parametrosFator4,
// valorComFator4); its h2mp divides the plot term by the number of blocks.
#include "models/Solucao04.h"

#include <cmath>

#include "Constantes.h"
#include "Parametros.h"
#include "relatorio/MeiosIrmaos.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO04 {

void RESOLVER04(int unit, double FATOREFEITO) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARQ;
    const meiosIrmaos::ParametrosFator4 p = meiosIrmaos::parametrosFator4(static_cast<double>(CONSTANTES::NBLOCOS));

    // Section 1: variance components and genetic parameters, or the given
    // proportions.
    meiosIrmaos::secao1(unit,
                        {{"   Va          = ", VARA},
                         {"   Vparc       = ", VARC},
                         {"   Vint        = ", VARQ},
                         {"   Ve          = ", p.VE},
                         {"   Vf          = ", p.VF},
                         {"   h2a         = ", p.H2A, p.H2A_DP},
                         {"   c2parc      = ", VARC / p.VF},
                         {"   c2int       = ", VARQ / p.VF},
                         {"   h2mp        = ", p.H2MP},
                         {"   Acprog      = ", p.ACPROG},
                         {"   h2ad        = ", 0.75 * VARA / (0.75 * VARA + p.VE)},
                         {"   rgloc       = ", 0.25 * VARA / (0.25 * VARA + VARQ)},
                         {"   PEV         = ", p.PEV},
                         {"   SEP         = ", std::sqrt(p.PEV)},
                         {"   Média geral = ", SOLUCAO::MEDIAGERAL}},
                        {{"   c2          = ", PARAMETROS::C2DADO}, {"   c21         = ", PARAMETROS::C21DADO}});

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: a = q·A(f) + H2DADO·(y - (((q·A(f) + B(b)) + C(p)) + Q(k)))
    // of every record ranked; the tables of individuals (the re-run leaves
    // out d and g), parents, and both together.
    meiosIrmaos::valoresIndividuais(meiosIrmaos::valorComFator4(FATOREFEITO));
    meiosIrmaos::tabelas(unit, {.arvore = true, .dgNaReexecucao = false}, meiosIrmaos::desvioComFator4);

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO04
