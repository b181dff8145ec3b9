// Model 22: y = B(b) + q·A(f) + C(p) + e, one plant per plot at several
// locations: blocks fixed, the common parents' additive values A (variance
// Va), the record's family-by-location cell C (variance Vint), named in the
// plot column, and a residual that holds 0.75·Va and the environmental
// variance Ve.
// Shares its formulas and tables with model 159 (meiosIrmaos::parametrosInteracao,
// valorComParcela); model 159 prints two other labels.
#include "models/Solucao22.h"

#include "Parametros.h"
#include "relatorio/MeiosIrmaos.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO22 {

void RESOLVER22(int unit, double FATOREFEITO) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    const meiosIrmaos::ParametrosInteracao p = meiosIrmaos::parametrosInteracao();

    // Section 1: variance components and genetic parameters, or the given
    // proportions. rgloc is the genetic correlation of the families across
    // locations.
    meiosIrmaos::secao1(unit,
                        {{"   Va          = ", VARA},
                         {"   Vint        = ", VARC},
                         {"   Ve          = ", p.VE},
                         {"   Vf          = ", p.VF},
                         {"   h2a         = ", p.H2A, p.H2A_DP},
                         {"   c2int       = ", VARC / p.VF},
                         {"   rgloc       = ", 0.25 * VARA / (0.25 * VARA + VARC)},
                         {"   Média geral = ", SOLUCAO::MEDIAGERAL}},
                        {{"   c2          = ", PARAMETROS::C2DADO}});

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: a = q·A(f) + H2DADO·(y - (q·A(f) + B(b) + C(p))) of every
    // record ranked, the block and the interaction cell taken out of the
    // deviation; the tables of individuals (the re-run leaves out d and g),
    // parents, and both together.
    meiosIrmaos::valoresIndividuais(meiosIrmaos::valorComParcela(FATOREFEITO));
    meiosIrmaos::tabelas(unit, {.arvore = true, .dgNaReexecucao = false}, meiosIrmaos::desvioComParcela);

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO22
