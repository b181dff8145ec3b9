// Model 52: y = B(b) + A(g) + C(k) + Q(gl) + e, one plant per plot; blocks
// fixed (each belongs to one location), genotypes A (variance Vg),
// incomplete blocks of the lattice C, read from the plot column (variance
// Vbloc), genotype-by-location cells Q, the factor-4 levels (variance
// Vint), and the residual among plots (Ve).
// Model 51's section 1 with Vbloc in place of Vparc (h2mg divides it by the
// number of blocks alike), its proportion after Acgen and no plot term in
// CVe%; sections 2 on are the stability frame's.
#include "models/Solucao52.h"

#include <cmath>

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Arvores.h"
#include "relatorio/Estabilidade.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO52 {

void RESOLVER52(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    const double b = static_cast<double>(CONSTANTES::NBLOCOS);  // blocks of all locations
    const double l = estabilidade::locaisPorGenotipo();
    const double n = ARVORES::ARVOREMAXIMA;  // largest plant number
    const double VF = VARA + VARC + VARQ + VARRESIDUAL;
    const double H2G = VARA / VF;
    const double H2G_DP = RELATORIO::erroPadrao(8.0, H2G);
    const double H2MP = VARA / (VARA + VARC / b + VARQ / l + VARRESIDUAL / (n * b));
    const double ACGEN = std::sqrt(H2MP);

    // Section 1: variance components and genetic parameters, or the given
    // proportions.
    estabilidade::secao1(unit,
                         {{"   Vg          = ", VARA},
                          {"   Vbloc       = ", VARC},
                          {"   Vint        = ", VARQ},
                          {"   Ve          = ", VARRESIDUAL},
                          {"   Vf          = ", VF},
                          {"   h2g         = ", H2G, H2G_DP},
                          {"   h2mg        = ", H2MP},
                          {"   Acgen       = ", ACGEN},
                          {"   c2bloc      = ", VARC / VF},
                          {"   c2int       = ", VARQ / VF},
                          {"   rgloc       = ", VARA / (VARA + VARQ)},
                          {"   CVgi%       = ", 100.0 * std::sqrt(VARA) / m},
                          {"   CVe%        = ", 100.0 * std::sqrt(VARRESIDUAL) / m},
                          {"   Média geral = ", m}},
                         {{"   h2          = ", PARAMETROS::H2DADO},
                          {"   c2          = ", PARAMETROS::C2DADO},
                          {"   c21         = ", PARAMETROS::C21DADO},
                          {"   Média geral = ", m}});

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: as model 51 (the incomplete blocks enter no genotypic value
    // nor location mean).
    RELATORIO::SECAO2TITULO(unit);
    estabilidade::selecao(unit, estabilidade::ensaioFator4());

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO52
