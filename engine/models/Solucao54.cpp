// Model 54: y = B(b) + A(g) + Q(gl) + e, one plant per plot; blocks fixed
// (each belongs to one location), genotypes A (variance Vg),
// genotype-by-location cells Q, the factor-4 levels (variance Vint), and the
// residual among plots, which holds the plot effect (Ve).
// Model 51's section 1 without the plot term; the last estimate label has no
// accent. Sections 2 on are the stability frame's.
#include "models/Solucao54.h"

#include <cmath>

#include "Parametros.h"
#include "relatorio/Estabilidade.h"
#include "solucao/Solucao.h"

namespace SOLUCAO54 {

void RESOLVER54(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    const double VF = VARA + VARQ + VARRESIDUAL;
    const estabilidade::Parametros p = estabilidade::parametros(VF, 0.0);  // no plot term
    const double CVE = 100.0 * std::sqrt(VARRESIDUAL) / m;

    // Section 1: variance components and genetic parameters, or the given
    // proportions.
    estabilidade::secao1(unit,
                         {{"   Vg          = ", VARA},
                          {"   Vint        = ", VARQ},
                          {"   Ve          = ", VARRESIDUAL},
                          {"   Vf          = ", VF},
                          {"   h2g         = ", p.H2G, p.H2G_DP},
                          {"   h2mg        = ", p.H2MP},
                          {"   Acgen       = ", p.ACGEN},
                          {"   c2int       = ", VARQ / VF},
                          {"   rgloc       = ", p.RGLOC},
                          {"   CVgi%       = ", p.CVGI},
                          {"   CVe%        = ", CVE},
                          {"   Media geral = ", m}},
                         {{"   h2          = ", PARAMETROS::H2DADO},
                          {"   c21         = ", PARAMETROS::C21DADO},
                          {"   Média geral = ", m}});

    // Capacity check (on the console), section 2 and the close, as in
    // every model of 51 to 54.
    estabilidade::secao2Fator4(unit);
}

}  // namespace SOLUCAO54
