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
#include "relatorio/Relatorio.h"
#include "solucao/Solucao.h"

namespace SOLUCAO73 {

void RESOLVER73(int unit, double FATOREFEITO) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARP;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARU;
    permanentes::Grupo g(CONSTANTES::MAXFATOR4);
    const double VE = SOLUCAO::VARRESIDUAL - 0.75 * VARA;
    const double VF = VARA + VARC + VARQ + VARP + VE + VARU;
    const double H2A = VARA / VF;
    const double H2A_DP = RELATORIO::erroPadrao(32.0, H2A);
    const double R = (VARA + VARC + VARQ + VARP + VARU) / VF;  // repeatability
    const double R_DP = RELATORIO::erroPadrao(8.0, R);
    const double RGLOC = VARA / (VARA + 4.0 * VARP);  // genetic correlation across sites

    // Section 1: variance components and genetic parameters, or the given
    // proportions (none for the incomplete blocks).
    medidasRepetidas::secao1(unit,
                             {{"   Va          = ", VARA},
                              {"   Vparc       = ", VARC},
                              {"   Vperm       = ", VARQ},
                              {"   Vint        = ", VARP},
                              {"   Vbloc       = ", VARU},
                              {"   Ve          = ", VE},
                              {"   Vf          = ", VF},
                              {"   h2a         = ", H2A, H2A_DP},
                              {"   c2parc      = ", VARC / VF},
                              {"   c2perm      = ", VARQ / VF},
                              {"   c2int       = ", VARP / VF},
                              {"   c2bloc      = ", VARU / VF},
                              {"   r           = ", R, R_DP},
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
