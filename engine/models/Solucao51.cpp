// Model 51: y = B(b) + A(g) + C(p) + Q(gl) + e, blocks fixed (each belongs
// to one location, so they carry the location effects), genotypes A
// (variance Vg), plots C (variance Vparc), genotype-by-location cells Q, the
// factor-4 levels (variance Vint), and the residual among plants of a plot
// (Ve).
// Sections 2 on are the stability frame's (estabilidade::secao2Fator4), as
// in models 52 to 54; only section 1 is the model's own.
#include "models/Solucao51.h"

#include <cmath>

#include "Parametros.h"
#include "dados/Arvores.h"
#include "relatorio/Estabilidade.h"
#include "solucao/Solucao.h"

namespace SOLUCAO51 {

void RESOLVER51(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    const double VF = VARA + VARC + VARQ + VARRESIDUAL;
    const estabilidade::Parametros p = estabilidade::parametros(VF, VARC);
    const double CVE = 100.0 * std::sqrt(VARRESIDUAL / ARVORES::ARVOREMAXIMA + VARC) / m;

    // Section 1: variance components and genetic parameters, or the given
    // proportions.
    estabilidade::secao1(unit,
                         {{"   Vg          = ", VARA},
                          {"   Vparc       = ", VARC},
                          {"   Vint        = ", VARQ},
                          {"   Ve          = ", VARRESIDUAL},
                          {"   Vf          = ", VF},
                          {"   h2g         = ", p.H2G, p.H2G_DP},
                          {"   c2parc      = ", VARC / VF},
                          {"   c2int       = ", VARQ / VF},
                          {"   h2mg        = ", p.H2MP},
                          {"   Acgen       = ", p.ACGEN},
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

}  // namespace SOLUCAO51
