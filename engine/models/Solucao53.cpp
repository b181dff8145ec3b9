// Model 53: y = B(b) + A(g) + C(p) + Q(gl) + P(k) + e, blocks fixed (each
// belongs to one location), genotypes A (variance Vg), plots C (variance
// Vparc), genotype-by-location cells Q, the factor-4 levels (variance Vint),
// incomplete blocks of the lattice P, the factor-5 levels (variance Vbloc),
// and the residual among plants of a plot (Ve).
// Model 51's section 1 with Vbloc added: it enters Vf and its proportion
// but not h2mg; the last estimate label has no accent. Sections 2 on are
// the stability frame's (neither plots nor incomplete blocks enter a
// genotypic value or a location mean).
#include "models/Solucao53.h"

#include <cmath>

#include "Parametros.h"
#include "dados/Arvores.h"
#include "relatorio/Estabilidade.h"
#include "solucao/Solucao.h"

namespace SOLUCAO53 {

void RESOLVER53(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARP;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    const double VF = VARA + VARC + VARQ + VARP + VARRESIDUAL;
    const estabilidade::Parametros p = estabilidade::parametros(VF, VARC);
    const double CVE = 100.0 * std::sqrt(VARRESIDUAL / ARVORES::ARVOREMAXIMA + VARC) / m;

    // Section 1: variance components and genetic parameters, or the given
    // proportions.
    estabilidade::secao1(unit,
                         {{"   Vg          = ", VARA},
                          {"   Vparc       = ", VARC},
                          {"   Vint        = ", VARQ},
                          {"   Vbloc       = ", VARP},
                          {"   Ve          = ", VARRESIDUAL},
                          {"   Vf          = ", VF},
                          {"   h2g         = ", p.H2G, p.H2G_DP},
                          {"   h2mg        = ", p.H2MP},
                          {"   Acgen       = ", p.ACGEN},
                          {"   c2parc      = ", VARC / VF},
                          {"   c2int       = ", VARQ / VF},
                          {"   c2bloc      = ", VARP / VF},
                          {"   rgloc       = ", p.RGLOC},
                          {"   CVgi%       = ", p.CVGI},
                          {"   CVe%        = ", CVE},
                          {"   Media geral = ", m}},
                         {{"   h2          = ", PARAMETROS::H2DADO},
                          {"   c2          = ", PARAMETROS::C2DADO},
                          {"   c21         = ", PARAMETROS::C21DADO},
                          {"   c22         = ", PARAMETROS::C22DADO},
                          {"   Média geral = ", m}});

    // Capacity check (on the console), section 2 and the close, as in
    // every model of 51 to 54.
    estabilidade::secao2Fator4(unit);
}

}  // namespace SOLUCAO53
