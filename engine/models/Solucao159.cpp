// Model 159: y = B(b) + q·A(f) + C(k) + e, model 22's equation with the
// family-in-block cell k (named in the plot column) in the place of the
// family-by-location cell: C has the family-by-block variance VintFamBloc;
// the pairs of the thinned trial carry no effect of their own.
// Shares model 22's formulas and tables (meiosIrmaos::parametrosInteracao,
// valorComParcela); the labels of VARC and of VARC/Vf differ.
#include "models/Solucao159.h"

#include "Parametros.h"
#include "relatorio/MeiosIrmaos.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO159 {

void RESOLVER159(int unit, double FATOREFEITO) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    const meiosIrmaos::ParametrosInteracao p = meiosIrmaos::parametrosInteracao();

    // Section 1: variance components and genetic parameters, or the given
    // proportions. rgloc is the genetic correlation of the families across
    // blocks.
    meiosIrmaos::secao1(unit,
                        {{"   Va          = ", VARA},
                         {"   VintFamBloc = ", VARC},
                         {"   Ve          = ", p.VE},
                         {"   Vf          = ", p.VF},
                         {"   h2a         = ", p.H2A, p.H2A_DP},
                         {"   c2intFamBloc= ", VARC / p.VF},
                         {"   rgloc       = ", 0.25 * VARA / (0.25 * VARA + VARC)},
                         {"   Média geral = ", SOLUCAO::MEDIAGERAL}},
                        {{"   c2          = ", PARAMETROS::C2DADO}});

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: a = q·A(f) + H2DADO·(y - (q·A(f) + B(b) + C(k))) of every
    // record ranked; the tables of individuals, parents, and both together
    // (the heterogeneous-variance run never calls this model).
    meiosIrmaos::valoresIndividuais(meiosIrmaos::valorComParcela(FATOREFEITO));
    meiosIrmaos::tabelas(unit, {.arvore = true, .dgNaReexecucao = false}, meiosIrmaos::desvioComParcela);

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO159
