// Model 52: y = B(b) + A(g) + C(k) + Q(gl) + e, one plant per plot; blocks
// fixed (each belongs to one location), genotypes A (variance Vg),
// incomplete blocks of the lattice C, read from the plot column (variance
// Vbloc), genotype-by-location cells Q, the factor-4 levels (variance
// Vint), and the residual among plots (Ve).
// Model 51's section 1 with Vbloc in place of Vparc (h2mg divides it by the
// number of blocks alike), its proportion after Acgen and no plot term in
// CVe%; sections 2 on are the stability frame's (the incomplete blocks enter
// no genotypic value nor location mean).
#include "models/Solucao52.h"

#include <cmath>

#include "Parametros.h"
#include "relatorio/Estabilidade.h"
#include "solucao/Solucao.h"

namespace SOLUCAO52 {

void RESOLVER52(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    const double VF = VARA + VARC + VARQ + VARRESIDUAL;
    const estabilidade::Parametros p = estabilidade::parametros(VF, VARC);
    const double CVE = 100.0 * std::sqrt(VARRESIDUAL) / m;

    // Section 1: variance components and genetic parameters, or the given
    // proportions.
    estabilidade::secao1(unit,
                         {{"   Vg          = ", VARA},
                          {"   Vbloc       = ", VARC},
                          {"   Vint        = ", VARQ},
                          {"   Ve          = ", VARRESIDUAL},
                          {"   Vf          = ", VF},
                          {"   h2g         = ", p.H2G, p.H2G_DP},
                          {"   h2mg        = ", p.H2MP},
                          {"   Acgen       = ", p.ACGEN},
                          {"   c2bloc      = ", VARC / VF},
                          {"   c2int       = ", VARQ / VF},
                          {"   rgloc       = ", p.RGLOC},
                          {"   CVgi%       = ", p.CVGI},
                          {"   CVe%        = ", CVE},
                          {"   Média geral = ", m}},
                         {{"   h2          = ", PARAMETROS::H2DADO},
                          {"   c2          = ", PARAMETROS::C2DADO},
                          {"   c21         = ", PARAMETROS::C21DADO},
                          {"   Média geral = ", m}});

    // Capacity check (on the console), section 2 and the close, as in
    // every model of 51 to 54.
    estabilidade::secao2Fator4(unit);
}

}  // namespace SOLUCAO52
