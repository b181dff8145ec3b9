// Model 77: y = B(t) + A(g) + C(k) + Q(gl) + e, the checks fixed levels t
// of the block column, each bound to one location (the genotypes under test
// share a level of their own at each location), genotypes A (variance Vg),
// the augmented blocks C, read from the plot column (variance Vbloc),
// genotype-by-location cells Q, the factor-4 levels (variance Vint), and
// the residual among plots (Ve).
// Model 75's report with two differences: the h2g line carries no standard
// error, and the checks' means (their fixed solutions) come between
// section 1 and the capacity check, so a run stopped there still shows
// them. Sections 2 on are the stability frame's.
#include "models/Solucao77.h"

#include "Parametros.h"
#include "relatorio/Anova.h"
#include "relatorio/Estabilidade.h"
#include "solucao/Solucao.h"

namespace SOLUCAO77 {

void RESOLVER77(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    const double VF = VARA + VARC + VARQ + VARRESIDUAL;
    const estabilidade::Parametros p = estabilidade::parametros(VF, VARC);

    // Section 1: variance components and genetic parameters, or the given
    // proportions.
    estabilidade::secao1(unit,
                         {{"   Vg          = ", VARA},
                          {"   Vbloc       = ", VARC},
                          {"   Vint        = ", VARQ},
                          {"   Ve          = ", VARRESIDUAL},
                          {"   Vf          = ", VF},
                          {"   h2g         = ", p.H2G},
                          {"   c2bloc      = ", VARC / VF},
                          {"   c2int       = ", VARQ / VF},
                          {"   rgloc       = ", p.RGLOC},
                          {"   Média geral = ", m}},
                         {{"   h2          = ", PARAMETROS::H2DADO},
                          {"   c2          = ", PARAMETROS::C2DADO},
                          {"   c21         = ", PARAMETROS::C21DADO},
                          {"   Média geral = ", m}});

    // The checks' means: every level of the block column (all locations)
    // with its fixed solution, in table order, in both modes.
    anova::medias(unit, "Medias das Testemunhas ", " Testem.     Valor");

    // Capacity check (on the console), section 2 and the close.
    estabilidade::secao2Fator4(unit);
}

}  // namespace SOLUCAO77
