// Model 14: y = B(b) + q·A(f) + C(p) + Q(k) + P(m) + e at several
// locations: blocks (of all locations together) fixed, the common parents'
// additive values A (variance Va), plots C (variance Vparc), the
// populations Q the families come from (variance Vproc, factor-4 column),
// the family-by-location cells P (variance Vint, factor-5 column), and a
// residual within plots that holds 0.75·Va and the environmental variance
// Ve. Model 5 with the interaction: the cell's effect comes off a record's
// deviation and stays off; the population's is added back whole to the
// values of its plants and parents.
#include "models/Solucao14.h"

#include "Constantes.h"
#include "Parametros.h"
#include "relatorio/MeiosIrmaos.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO14 {

void RESOLVER14(int unit, double FATOREFEITO) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARP;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    const double VE = VARRESIDUAL - 0.75 * VARA;
    const double VF = VARA + VARC + VARQ + VARP + VE;
    const double H2A = VARA / VF;
    const double H2A_DP = RELATORIO::erroPadrao(32.0, H2A);
    const double RGLOC = 0.25 * VARA / (0.25 * VARA + VARP);

    // Section 1: variance components and genetic parameters, or the given
    // proportions (c2 of the plots, c21 of the populations, c22 of the
    // cells). rgloc is the genetic correlation of the families across
    // locations; model 5's coefficients of variation are not given.
    meiosIrmaos::secao1(unit,
                        {{"   Va          = ", VARA},
                         {"   Vparc       = ", VARC},
                         {"   Vproc       = ", VARQ},
                         {"   Vint        = ", VARP},
                         {"   Ve          = ", VE},
                         {"   Vf          = ", VF},
                         {"   h2a         = ", H2A, H2A_DP},
                         {"   c2parc      = ", VARC / VF},
                         {"   c2proc      = ", VARQ / VF},
                         {"   c2int       = ", VARP / VF},
                         {"   rgloc       = ", RGLOC},
                         {"   Média geral = ", SOLUCAO::MEDIAGERAL}},
                        {{"   c2          = ", PARAMETROS::C2DADO},
                         {"   c21         = ", PARAMETROS::C21DADO},
                         {"   c22         = ", PARAMETROS::C22DADO}});

    // Capacity check on the console: the parents' slots, then the
    // populations' after them.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit, CONSTANTES::NFATOR4);

    // Section 2: the populations ranked by Q under the section heading; then
    // a = q·A(f) + H2DADO·(y - ((((q·A(f) + B(b)) + C(p)) + Q(k)) + P(m))) + Q(k)
    // of every plant ranked; the tables of individuals, parents (Q(k) + A(f),
    // no interaction term) and both together.
    meiosIrmaos::secao2Procedencias(unit, FATOREFEITO, {.C = true, .Q = true, .P = true});

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO14
