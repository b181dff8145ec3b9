// Model 78: y = B(b) + A(g) + C(k) + Q(gs) + P(i) + e, blocks fixed (each
// belongs to one harvest), genotypes A (variance Vg), incomplete blocks of
// the lattice C, read from the plot column (variance Vbloc),
// genotype-by-harvest cells Q, the factor-4 levels (variance Vgm), the plant
// measured at every harvest P, the factor-5 levels (variance Vperm), and the
// residual (Ve).
// Model 79's section 1 with Vbloc and c2bloc in place of Vparc and c2parc;
// sections 2 on are the stability frame's with the harvests' texts.
#include "models/Solucao78.h"

#include "Parametros.h"
#include "relatorio/Estabilidade.h"
#include "solucao/Solucao.h"

namespace SOLUCAO78 {

void RESOLVER78(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARP;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    const double VF = VARA + VARC + VARQ + VARP + VARRESIDUAL;
    const estabilidade::Parametros p = estabilidade::parametros(VF, VARC);
    const double R = (VARA + VARC + VARP) / VF;  // repeatability: what a plant's measures share

    // Section 1: variance components and genetic parameters, or the given
    // proportions.
    estabilidade::secao1(unit,
                         {{"   Vg          = ", VARA},
                          {"   Vbloc       = ", VARC},
                          {"   Vgm         = ", VARQ},
                          {"   Vperm       = ", VARP},
                          {"   Ve          = ", VARRESIDUAL},
                          {"   Vf          = ", VF},
                          {"   h2g         = ", p.H2G, p.H2G_DP},
                          {"   r           = ", R},
                          {"   c2bloc      = ", VARC / VF},
                          {"   c2gm        = ", VARQ / VF},
                          {"   c2perm      = ", VARP / VF},
                          {"   rgmed       = ", p.RGLOC},
                          {"   Media geral = ", m}},
                         {{"   h2          = ", PARAMETROS::H2DADO},
                          {"   c2          = ", PARAMETROS::C2DADO},
                          {"   c21         = ", PARAMETROS::C21DADO},
                          {"   c22         = ", PARAMETROS::C22DADO},
                          {"   Média geral = ", m}});

    // Capacity check (on the console), section 2 over the harvests and the
    // close.
    estabilidade::secao2Fator4(unit, estabilidade::textosSafras(" Média das Safras", "  Safra      Media"));
}

}  // namespace SOLUCAO78
