// Model 155: y = B(b) + A(g) + C(gm) + Q(gl) + P(glm) + U(p) + e, blocks
// fixed (each belongs to one location), genotypes A (variance Vg),
// genotype-by-measurement levels C, read from the plot column (variance
// Vgm), genotype-by-location cells Q, the factor-4 levels (variance Vgl),
// genotype-by-location-by-measurement levels P, the factor-5 levels
// (variance Vglm), the plot's single plant U, the factor-6 levels measured
// at every measurement (its permanent effect, variance Vperm), and the
// residual (Ve). The tree number is the number of the measurement: every
// pair of measurements of a plant shares Vg, Vgl and Vperm alike.
// Section 1 is the model's own; sections 2 on are the stability frame's.
#include "models/Solucao155.h"

#include <cmath>

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Arvores.h"
#include "relatorio/Estabilidade.h"
#include "relatorio/Relatorio.h"
#include "solucao/Solucao.h"

namespace SOLUCAO155 {

void RESOLVER155(int unit) {
    const double Vg = SOLUCAO::VARA, Vgm = SOLUCAO::VARC, Vgl = SOLUCAO::VARQ, Vglm = SOLUCAO::VARP,
                 Vperm = SOLUCAO::VARU, Ve = SOLUCAO::VARRESIDUAL;
    const double L = static_cast<double>(CONSTANTES::NLOCAIS);
    const double b = static_cast<double>(CONSTANTES::NBLOCOS);
    const double m = ARVORES::ARVOREMAXIMA;                     // the largest measurement number
    const double n = static_cast<double>(CONSTANTES::NARVORES);  // the distinct measurement numbers
    // Vglm is printed and taken as a share of Vf, but is no part of it.
    const double VF = Vg + Vgm + Vgl + Vperm + Ve;
    const estabilidade::Parametros p = estabilidade::parametros(VF, Vgm);
    const double H2MP = Vg / (Vgl / L + Vg + Vgm / m + Vglm / (m * L) + Vperm / b + Ve / (m * b * L));
    const double R = (Vg + Vgl + Vperm) / VF;  // repeatability: what every pair of measurements shares

    // Section 1: variance components, genetic parameters and correlations,
    // or the given proportions.
    estabilidade::secao1(unit,
                         {{"   Vg          = ", Vg},
                          {"   Vgm         = ", Vgm},
                          {"   Vgl         = ", Vgl},
                          {"   Vglm        = ", Vglm},
                          {"   Vperm       = ", Vperm},
                          {"   Ve          = ", Ve},
                          {"   Vf          = ", VF},
                          {"   h2g         = ", p.H2G, p.H2G_DP},
                          {"   h2mg        = ", H2MP},
                          {"   Acgen       = ", std::sqrt(H2MP)},
                          {"   c2gl        = ", Vgl / VF},
                          {"   c2gm        = ", Vgm / VF},
                          {"   c2glm       = ", Vglm / VF},
                          {"   c2perm      = ", Vperm / VF},
                          {"   r           = ", R, RELATORIO::erroPadrao(8.0, R)},
                          {"   rgl         = ", Vg / (Vg + Vgl)},
                          {"   rgm         = ", Vg / (Vg + Vgm)},
                          {"   rgl_m       = ", (Vg + Vgm) / (Vg + Vgm + Vgl)},
                          {"   rgm_l       = ", (Vg + Vgl) / (Vg + Vgm + Vgl)},
                          {"   rgl_mm      = ", (Vgm / n + Vg + Vglm / n) / (Vg + Vgl + Vgm / n + Vglm / n)},
                          {"   rgm_ml      = ", (Vgl / L + Vg + Vglm / L) / (Vg + Vgm + Vgl / L + Vglm / L)},
                          {"   rglm        = ", Vg / (Vg + Vgm + Vgl + Vglm)},
                          {"   Media geral = ", SOLUCAO::MEDIAGERAL}},
                         {{"   h2          = ", PARAMETROS::H2DADO},
                          {"   c2          = ", PARAMETROS::C2DADO},
                          {"   c21         = ", PARAMETROS::C21DADO},
                          {"   c22         = ", PARAMETROS::C22DADO},
                          {"   Média geral = ", SOLUCAO::MEDIAGERAL}});

    // Capacity check (on the console), section 2 and the close.
    estabilidade::secao2Fator4(unit);
}

}  // namespace SOLUCAO155
