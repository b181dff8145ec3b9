// Model 152: y = B(b) + A(g) + C(p) + Q(gl) + P(k) + e, blocks fixed (each
// belongs to one location), genotypes A, the check among them (variance Vg),
// the single plant of the plot measured at every measurement C (its
// permanent effect, variance Vperm), genotype-by-location cells Q, the
// factor-4 levels (variance Vint), the random blocks of the lattice or of
// the augmented layout P, the factor-5 levels (variance Vbloc), and the
// residual (Ve). The tree number is the number of the measurement. Nothing
// singles out the check: it is ranked and measured as every genotype.
// Section 1 is the model's own; sections 2 on are the stability frame's.
#include "models/Solucao152.h"

#include <cmath>

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Arvores.h"
#include "relatorio/Estabilidade.h"
#include "solucao/Solucao.h"

namespace SOLUCAO152 {

void RESOLVER152(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARP;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    const double VF = VARA + VARC + VARQ + VARP + VARRESIDUAL;
    const estabilidade::Parametros p = estabilidade::parametros(VF, VARC);
    // The heritability of a genotype's mean, its denominator summed in this
    // order: the permanent term over the distinct measurement numbers, Vg,
    // the interaction over the cells per genotype, the residual over the
    // fixed blocks of the whole trial.
    const double H2MP = VARA / (VARC / static_cast<double>(CONSTANTES::NARVORES) + VARA +
                                VARQ / estabilidade::celulasPorGenotipo() +
                                VARRESIDUAL / static_cast<double>(CONSTANTES::NBLOCOS));
    const double CVE = 100.0 * std::sqrt(VARRESIDUAL / ARVORES::ARVOREMAXIMA + VARC) / m;

    // Section 1: variance components and genetic parameters, or the given
    // proportions.
    estabilidade::secao1(unit,
                         {{"   Vg          = ", VARA},
                          {"   Vperm       = ", VARC},
                          {"   Vint        = ", VARQ},
                          {"   Vbloc       = ", VARP},
                          {"   Ve          = ", VARRESIDUAL},
                          {"   Vf          = ", VF},
                          {"   h2g         = ", p.H2G, p.H2G_DP},
                          {"   h2mg        = ", H2MP},
                          {"   Acgen       = ", std::sqrt(H2MP)},
                          {"   r           = ", (VARA + VARC + VARQ) / VF},
                          {"   c2perm      = ", VARC / VF},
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

    // Capacity check (on the console), section 2 and the close.
    estabilidade::secao2Fator4(unit);
}

}  // namespace SOLUCAO152
