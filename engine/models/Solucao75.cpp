// Model 75: y = B(b) + A(g) + C(k) + Q(gl) + e, the block column a fixed
// level bound to one location (it carries the location effect), genotypes
// A with the check among them (variance Vg), the augmented blocks C, read
// from the plot column (variance Vbloc), genotype-by-location cells Q, the
// factor-4 levels (variance Vint), and the residual among plots (Ve).
// Section 1 is the model's own; sections 2 on are the stability frame's
// (estabilidade::secao2Fator4), as in models 51 to 54: the check is ranked
// with the genotypes under test in every table.
#include "models/Solucao75.h"

#include "Parametros.h"
#include "relatorio/Estabilidade.h"
#include "solucao/Solucao.h"

namespace SOLUCAO75 {

void RESOLVER75(int unit) {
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
                          {"   h2g         = ", p.H2G, p.H2G_DP},
                          {"   c2bloc      = ", VARC / VF},
                          {"   c2int       = ", VARQ / VF},
                          {"   rgloc       = ", p.RGLOC},
                          {"   Média geral = ", m}},
                         {{"   h2          = ", PARAMETROS::H2DADO},
                          {"   c2          = ", PARAMETROS::C2DADO},
                          {"   c21         = ", PARAMETROS::C21DADO},
                          {"   Média geral = ", m}});

    // Capacity check (on the console), section 2 and the close.
    estabilidade::secao2Fator4(unit);
}

}  // namespace SOLUCAO75
