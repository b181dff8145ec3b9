// Model 115: y = B(b) + A(g) + C(ga) + Q(gl) + e, blocks fixed (each belongs
// to one location), genotypes A (variance Vg), genotype-by-year levels C,
// read from the plot column (variance Vga), genotype-by-location cells Q,
// the factor-4 levels (variance Vgl), and the residual (Ve). Years are no
// entity of their own: the tree column numbers them. The model has no
// factor 5, so the triple-interaction variance Vgla (VARP) is 0 when
// estimated; three correlations still carry it as a term.
// Section 1 is the model's own; sections 2 on are the stability frame's,
// over the locations (years are not separated there).
#include "models/Solucao115.h"

#include <cmath>
#include <cstdint>

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Arvores.h"
#include "relatorio/Estabilidade.h"
#include "runtime/Vetor.h"
#include "solucao/Solucao.h"

namespace SOLUCAO115 {

void RESOLVER115(int unit) {
    const double Vg = SOLUCAO::VARA, Vga = SOLUCAO::VARC, Vgl = SOLUCAO::VARQ, Vgla = SOLUCAO::VARP,
                 Ve = SOLUCAO::VARRESIDUAL;
    const double a = static_cast<double>(CONSTANTES::NARVORES);  // years
    const double L = static_cast<double>(CONSTANTES::NLOCAIS);
    const double b = static_cast<double>(CONSTANTES::NBLOCOS);
    const double n = ARVORES::ARVOREMAXIMA;
    const double VF = Vg + Vga + Vgl + Ve;  // Vgla is no part of it
    const estabilidade::Parametros p = estabilidade::parametros(VF, Vga);

    // The heritability of a genotype's mean over the cells c = nc/ng per
    // genotype: Vga over c b, Vgl over c, Ve over n b c. In the first two
    // the counts pass through single precision (nc b as one product, in 64
    // bits so that it cannot overflow) and divide in double precision.
    const auto simples = [](std::int64_t k) { return static_cast<double>(static_cast<rt::RealSimples>(k)); };
    const double cb = simples(static_cast<std::int64_t>(CONSTANTES::NFATOR4) * CONSTANTES::NBLOCOS) /
                      simples(CONSTANTES::NFAMILIAS);
    const double c = estabilidade::celulasPorGenotipo();
    const double nbc = n * b * static_cast<double>(CONSTANTES::NFATOR4) / static_cast<double>(CONSTANTES::NFAMILIAS);
    const double H2MP = Vg / (Vga / cb + Vg + Vgl / c + Ve / nbc);
    // The estimated genotypic heritability is kept in H2GDADO (given
    // proportions leave it as it was).
    if (PARAMETROS::METODOANALISE == 'R') PARAMETROS::H2GDADO = p.H2G;

    // Section 1: variance components, h2g, the heritability of genotype
    // means and the genotypic correlations across locations and years, or
    // the given proportions.
    estabilidade::secao1(unit,
                         {{"   Vg          = ", Vg},
                          {"   Vga         = ", Vga},
                          {"   Vgl         = ", Vgl},
                          {"   Ve          = ", Ve},
                          {"   Vf          = ", VF},
                          {"   h2g         = ", p.H2G, p.H2G_DP},
                          {"   c2ga        = ", Vga / VF},
                          {"   c2gl        = ", Vgl / VF},
                          {"   h2mc        = ", H2MP},
                          {"   Acclon      = ", std::sqrt(H2MP)},
                          {"   rgl         = ", Vg / (Vg + Vgl)},
                          {"   rga         = ", Vg / (Vg + Vga)},
                          {"   rgl_a       = ", (Vg + Vga) / (Vg + Vga + Vgl)},
                          {"   rga_l       = ", (Vg + Vgl) / (Vg + Vga + Vgl)},
                          {"   rgl_ma      = ", (Vga / a + Vg + Vgla / a) / (Vg + Vgl + Vga / a + Vgla / a)},
                          {"   rga_ml      = ", (Vgl / L + Vg + Vgla / L) / (Vg + Vga + Vgl / L + Vgla / L)},
                          {"   rgla        = ", Vg / (Vg + Vga + Vgl + Vgla)},
                          {"   Média geral = ", SOLUCAO::MEDIAGERAL}},
                         {{"   h2          = ", PARAMETROS::H2DADO},
                          {"   c2          = ", PARAMETROS::C2DADO},
                          {"   c21         = ", PARAMETROS::C21DADO},
                          {"   Média geral = ", SOLUCAO::MEDIAGERAL}});

    // Capacity check (on the console), section 2 and the close.
    estabilidade::secao2Fator4(unit);
}

}  // namespace SOLUCAO115
