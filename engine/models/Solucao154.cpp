// Model 154: y = B(b) + q·A(f) + C(p) + Q(k) + P(l) + e, blocks fixed, the
// common parents' additive values A (variance Va), plots C (Vparc), the
// permanent effects Q of the plants measured several times (Vperm), the
// populations (provenances) P (Vproc), and a residual that holds 0.75·Va and
// the environmental variance Ve of one measurement.
// Its section 1 is model 67's with the populations' labels (Vproc, c2proc
// for Vbloc, c2bloc); section 2 first ranks the populations.
#include "models/Solucao154.h"

#include "Constantes.h"
#include "Parametros.h"
#include "relatorio/MedidasRepetidas.h"
#include "relatorio/Permanentes.h"
#include "solucao/Solucao.h"

namespace SOLUCAO154 {

void RESOLVER154(int unit, double FATOREFEITO) {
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
                              {"   Vproc       = ", VARP},
                              {"   Ve          = ", p.VE},
                              {"   Vf          = ", p.VF},
                              {"   h2a         = ", p.H2A, p.H2A_DP},
                              {"   c2parc      = ", VARC / p.VF},
                              {"   c2perm      = ", VARQ / p.VF},
                              {"   c2proc      = ", VARP / p.VF},
                              {"   r           = ", p.R, p.R_DP},
                              {"   Média geral = ", SOLUCAO::MEDIAGERAL}},
                             {{"   c2          = ", PARAMETROS::C2DADO},
                              {"   c21         = ", PARAMETROS::C21DADO},
                              {"   c22         = ", PARAMETROS::C22DADO}});

    // Section 2: capacity check on the console, "Seleção de Procedencias"
    // under the section heading, the plants' values and the three selection
    // tables; the channel closed.
    medidasRepetidas::secao2(unit, FATOREFEITO, g, true);
}

}  // namespace SOLUCAO154
