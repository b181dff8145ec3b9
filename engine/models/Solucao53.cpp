// Model 53: y = B(b) + A(g) + C(p) + Q(gl) + P(k) + e, blocks fixed (each
// belongs to one location), genotypes A (variance Vg), plots C (variance
// Vparc), genotype-by-location cells Q, the factor-4 levels (variance Vint),
// incomplete blocks of the lattice P, the factor-5 levels (variance Vbloc),
// and the residual among plants of a plot (Ve).
// Model 51's section 1 with Vbloc added: it enters Vf and its proportion
// but not h2mg; the last estimate label has no accent. Sections 2 on are
// the stability frame's.
#include "models/Solucao53.h"

#include <cmath>

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Arvores.h"
#include "relatorio/Estabilidade.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO53 {

void RESOLVER53(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARP;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    const double b = static_cast<double>(CONSTANTES::NBLOCOS);  // blocks of all locations
    const double l = estabilidade::locaisPorGenotipo();
    const double n = ARVORES::ARVOREMAXIMA;  // plants per plot
    const double VF = VARA + VARC + VARQ + VARP + VARRESIDUAL;
    const double H2G = VARA / VF;
    const double H2G_DP = RELATORIO::erroPadrao(8.0, H2G);
    const double H2MP = VARA / (VARA + VARC / b + VARQ / l + VARRESIDUAL / (n * b));
    const double ACGEN = std::sqrt(H2MP);
    const double RGLOC = VARA / (VARA + VARQ);

    // Section 1: variance components and genetic parameters, or the given
    // proportions.
    estabilidade::secao1(unit,
                         {{"   Vg          = ", VARA},
                          {"   Vparc       = ", VARC},
                          {"   Vint        = ", VARQ},
                          {"   Vbloc       = ", VARP},
                          {"   Ve          = ", VARRESIDUAL},
                          {"   Vf          = ", VF},
                          {"   h2g         = ", H2G, H2G_DP},
                          {"   h2mg        = ", H2MP},
                          {"   Acgen       = ", ACGEN},
                          {"   c2parc      = ", VARC / VF},
                          {"   c2int       = ", VARQ / VF},
                          {"   c2bloc      = ", VARP / VF},
                          {"   rgloc       = ", RGLOC},
                          {"   CVgi%       = ", 100.0 * std::sqrt(VARA) / m},
                          {"   CVe%        = ", 100.0 * std::sqrt(VARRESIDUAL / n + VARC) / m},
                          {"   Media geral = ", m}},
                         {{"   h2          = ", PARAMETROS::H2DADO},
                          {"   c2          = ", PARAMETROS::C2DADO},
                          {"   c21         = ", PARAMETROS::C21DADO},
                          {"   c22         = ", PARAMETROS::C22DADO},
                          {"   Média geral = ", m}});

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: as model 51 (neither the plots nor the incomplete blocks
    // enter a genotypic value or a location mean).
    RELATORIO::SECAO2TITULO(unit);
    estabilidade::selecao(unit, estabilidade::ensaioFator4());

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO53
