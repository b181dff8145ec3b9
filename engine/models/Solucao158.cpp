// Model 158: y = B(b) + q·A(f) + C(p) + Q(k) + e, model 4's equation with
// the pair p in the place of the plot and the family-in-block cell k in the
// place of the family-by-location cell: pairs C (variance Vparejas),
// family-by-block cells Q (variance VintFamBloc).
// Shares model 4's formulas and tables (meiosIrmaos::parametrosFator4,
// valorComFator4); four labels differ, and h2mp's pair term divides VARC by
// 3.0, not by the number of blocks.
#include "models/Solucao158.h"

#include <cmath>

#include "Parametros.h"
#include "relatorio/MeiosIrmaos.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO158 {

void RESOLVER158(int unit, double FATOREFEITO) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARQ;
    const meiosIrmaos::ParametrosFator4 p = meiosIrmaos::parametrosFator4(3.0);

    // Section 1: variance components and genetic parameters, or the given
    // proportions.
    meiosIrmaos::secao1(unit,
                        {{"   Va          = ", VARA},
                         {"   Vparejas    = ", VARC},
                         {"   VintFamBloc = ", VARQ},
                         {"   Ve          = ", p.VE},
                         {"   Vf          = ", p.VF},
                         {"   h2a         = ", p.H2A, p.H2A_DP},
                         {"   c2parejas   = ", VARC / p.VF},
                         {"   c2intFamBloc= ", VARQ / p.VF},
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
    // of every record ranked; the tables of individuals, parents, and both
    // together (the heterogeneous-variance run never calls this model).
    meiosIrmaos::valoresIndividuais(meiosIrmaos::valorComFator4(FATOREFEITO));
    meiosIrmaos::tabelas(unit, {.arvore = true, .dgNaReexecucao = false}, meiosIrmaos::desvioComFator4);

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO158
