// Model 67: y = B(b) + q·A(f) + C(p) + Q(k) + P(l) + e, replicates fixed,
// the common parents' additive values A (variance Va), plots C (Vparc), the
// permanent effects Q of the plants measured several times (Vperm), the
// incomplete blocks of the lattice P (Vbloc), and a residual that holds
// 0.75·Va and the environmental variance Ve of one measurement.
// Its section 1 is model 154's with the lattice's labels (Vbloc, c2bloc
// for Vproc, c2proc); model 154 also ranks its populations.
#include "models/Solucao67.h"

#include "Constantes.h"
#include "Parametros.h"
#include "relatorio/MedidasRepetidas.h"
#include "relatorio/Permanentes.h"
#include "solucao/Solucao.h"

namespace SOLUCAO67 {

void RESOLVER67(int unit, double FATOREFEITO) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARP;
    using SOLUCAO::VARQ;
    permanentes::Grupo g(CONSTANTES::MAXFATOR4);
    const medidasRepetidas::Parametros p = medidasRepetidas::parametros(VARP);

    // Section 1: variance components and genetic parameters, or the given
    // proportions.
    medidasRepetidas::secao1(unit,
                             {{"   Va          = ", VARA},
                              {"   Vparc       = ", VARC},
                              {"   Vperm       = ", VARQ},
                              {"   Vbloc       = ", VARP},
                              {"   Ve          = ", p.VE},
                              {"   Vf          = ", p.VF},
                              {"   h2a         = ", p.H2A, p.H2A_DP},
                              {"   c2parc      = ", VARC / p.VF},
                              {"   c2perm      = ", VARQ / p.VF},
                              {"   c2bloc      = ", VARP / p.VF},
                              {"   r           = ", p.R, p.R_DP},
                              {"   Média geral = ", SOLUCAO::MEDIAGERAL}},
                             {{"   c2          = ", PARAMETROS::C2DADO},
                              {"   c21         = ", PARAMETROS::C21DADO},
                              {"   c22         = ", PARAMETROS::C22DADO}});

    // Section 2: capacity check on the console, the plants' values and the
    // three selection tables; the channel closed.
    medidasRepetidas::secao2(unit, FATOREFEITO, g, false);
}

}  // namespace SOLUCAO67
