// Model 8: y = B(b) + q·A(f) + C(p) + Q(k) + e, blocks fixed, the common
// parents' additive values A (variance Va), plots C (variance Vparc), the
// permanent effects Q of the plants measured several times (variance
// Vperm), and a residual that holds 0.75·Va and the environmental variance
// Ve of one measurement.
#include "models/Solucao08.h"

#include "Constantes.h"
#include "Parametros.h"
#include "relatorio/MedidasRepetidas.h"
#include "relatorio/Permanentes.h"
#include "solucao/Solucao.h"

namespace SOLUCAO08 {

void RESOLVER08(int unit, double FATOREFEITO) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARQ;
    permanentes::Grupo g(CONSTANTES::MAXFATOR4);
    const medidasRepetidas::Parametros p = medidasRepetidas::parametros(0.0);  // no further component

    // Section 1: variance components, heritability and repeatability, or
    // the given proportions.
    medidasRepetidas::secao1(unit,
                             {{"   Va          = ", VARA},
                              {"   Vparc       = ", VARC},
                              {"   Vperm       = ", VARQ},
                              {"   Ve          = ", p.VE},
                              {"   Vf          = ", p.VF},
                              {"   h2a         = ", p.H2A, p.H2A_DP},
                              {"   r           = ", p.R, p.R_DP},
                              {"   c2parc      = ", VARC / p.VF},
                              {"   c2perm      = ", VARQ / p.VF},
                              {"   Média geral = ", SOLUCAO::MEDIAGERAL}},
                             {{"   c2          = ", PARAMETROS::C2DADO}, {"   c21         = ", PARAMETROS::C21DADO}});
    // Model 8 alone: the efficiency of repeated measurement after the
    // estimated lines of the main run.
    if (CONSTANTES::MODOBLUPHET == 0 && PARAMETROS::METODOANALISE == 'R') medidasRepetidas::eficiencia(unit, p.H2A, p.R);

    // Section 2: capacity check on the console, the plants' values and the
    // three selection tables; the channel closed.
    medidasRepetidas::secao2(unit, FATOREFEITO, g, false);
}

}  // namespace SOLUCAO08
