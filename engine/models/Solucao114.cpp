// Model 114: y = B(b) + A(g) + C(ga) + Q(gl) + P(gla) + e, blocks fixed
// (each belongs to one location), genotypes A (variance Vg), genotype-by-year
// levels C, read from the plot column (variance Vga), genotype-by-location
// cells Q, the factor-4 levels (variance Vgl), genotype-by-location-by-year
// levels P, the factor-5 levels (variance Vgla), and the residual (Ve).
// Years are no entity of their own: the tree column numbers them, and their
// count is the number of distinct tree numbers.
// Section 1 is the model's own; sections 2 on are the stability frame's,
// over the locations (years are not separated there).
#include "models/Solucao114.h"

#include "Constantes.h"
#include "Parametros.h"
#include "relatorio/Estabilidade.h"
#include "solucao/Solucao.h"

namespace SOLUCAO114 {

void RESOLVER114(int unit) {
    const double Vg = SOLUCAO::VARA, Vga = SOLUCAO::VARC, Vgl = SOLUCAO::VARQ, Vgla = SOLUCAO::VARP,
                 Ve = SOLUCAO::VARRESIDUAL;
    const double t = static_cast<double>(CONSTANTES::NARVORES);  // years
    const double L = static_cast<double>(CONSTANTES::NLOCAIS);
    const double VF = Vg + Vga + Vgl + Vgla + Ve;
    const estabilidade::Parametros p = estabilidade::parametros(VF, Vga);
    // The estimated genotypic heritability is kept in H2GDADO (given
    // proportions leave it as it was).
    if (PARAMETROS::METODOANALISE == 'R') PARAMETROS::H2GDADO = p.H2G;

    // Section 1: variance components, h2g and the genotypic correlations
    // across locations and years, or the given proportions.
    estabilidade::secao1(unit,
                         {{"   Vg          = ", Vg},
                          {"   Vga         = ", Vga},
                          {"   Vgl         = ", Vgl},
                          {"   Vgla        = ", Vgla},
                          {"   Ve          = ", Ve},
                          {"   Vf          = ", VF},
                          {"   h2g         = ", p.H2G, p.H2G_DP},
                          {"   c2ga        = ", Vga / VF},
                          {"   c2gl        = ", Vgl / VF},
                          {"   c2gla       = ", Vgla / VF},
                          {"   rgl         = ", Vg / (Vg + Vgl)},
                          {"   rga         = ", Vg / (Vg + Vga)},
                          {"   rgl_a       = ", (Vg + Vga) / (Vg + Vga + Vgl)},
                          {"   rga_l       = ", (Vg + Vgl) / (Vg + Vga + Vgl)},
                          {"   rgl_ma      = ", (Vga / t + Vg + Vgla / t) / (Vg + Vgl + Vga / t + Vgla / t)},
                          {"   rga_ml      = ", (Vgl / L + Vg + Vgla / L) / (Vg + Vga + Vgl / L + Vgla / L)},
                          {"   rgla        = ", Vg / (Vg + Vga + Vgl + Vgla)},
                          {"   Media geral = ", SOLUCAO::MEDIAGERAL}},
                         {{"   h2          = ", PARAMETROS::H2DADO},
                          {"   c2          = ", PARAMETROS::C2DADO},
                          {"   c21         = ", PARAMETROS::C21DADO},
                          {"   c22         = ", PARAMETROS::C22DADO},
                          {"   Média geral = ", SOLUCAO::MEDIAGERAL}});

    // Capacity check (on the console), section 2 and the close.
    estabilidade::secao2Fator4(unit);
}

}  // namespace SOLUCAO114
