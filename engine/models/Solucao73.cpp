// Model 73: y = B(b) + q·A(f) + C(p) + Q(k) + P(l) + U(j) + e, blocks of all
// sites fixed, the common parents' additive values A (variance Va), plots C
// (Vparc), the permanent effects Q of the plants measured several times
// (Vperm), the family-by-site cells P (Vint), the incomplete blocks U
// (Vbloc), and a residual that holds 0.75·Va and the environmental variance
// Ve of one measurement.
// Its section 1 is model 65's with the incomplete blocks, and r comes
// before rgloc here.
#include "models/Solucao73.h"

#include "Constantes.h"
#include "Parametros.h"
#include "relatorio/MedidasRepetidas.h"
#include "relatorio/Permanentes.h"
#include "solucao/Solucao.h"

namespace SOLUCAO73 {

void RESOLVER73(int unit, double FATOREFEITO) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARP;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARU;
    permanentes::Grupo g(CONSTANTES::MAXFATOR4);
    const medidasRepetidas::Parametros p = medidasRepetidas::parametros(VARP + VARU);
    const double RGLOC = VARA / (VARA + 4.0 * VARP);  // genetic correlation across sites

    // Section 1: variance components and genetic parameters, or the given
    // proportions (none for the incomplete blocks).
    medidasRepetidas::secao1(unit,
                             {{"   Va          = ", VARA},
                              {"   Vparc       = ", VARC},
                              {"   Vperm       = ", VARQ},
                              {"   Vint        = ", VARP},
                              {"   Vbloc       = ", VARU},
                              {"   Ve          = ", p.VE},
                              {"   Vf          = ", p.VF},
                              {"   h2a         = ", p.H2A, p.H2A_DP},
                              {"   c2parc      = ", VARC / p.VF},
                              {"   c2perm      = ", VARQ / p.VF},
                              {"   c2int       = ", VARP / p.VF},
                              {"   c2bloc      = ", VARU / p.VF},
                              {"   r           = ", p.R, p.R_DP},
                              {"   rgloc       = ", RGLOC},
                              {"   Média geral = ", SOLUCAO::MEDIAGERAL}},
                             {{"   c2          = ", PARAMETROS::C2DADO},
                              {"   c21         = ", PARAMETROS::C21DADO},
                              {"   c22         = ", PARAMETROS::C22DADO}});

    // Section 2: capacity check on the console, the plants' values and the
    // three selection tables; the channel closed.
    medidasRepetidas::secao2(unit, FATOREFEITO, g, false);
}

}  // namespace SOLUCAO73
