// Model 197: model 181's equation, y = B(b) + A(m) + C(f) + Q(k) + P(i) +
// U(s) + e, for parents of inbreeding Fm (males) and Ff (females) between 0
// and 1: the heritabilities weigh Vgm by 4/(1 + Fm), Vgf by 4/(1 + Ff) and
// Vcec by 4/((1 + Fm)(1 + Ff)). Fm = Ff = 0 gives model 100's factors,
// Fm = Ff = 1 model 181's, to the last bit.
#include "models/Solucao197.h"

#include "Parametros.h"
#include "models/Solucao181.h"

namespace SOLUCAO197 {

void RESOLVER197(int unit) {
    const double Fm = PARAMETROS::FGENITORESMACHOS, Ff = PARAMETROS::FGENITORES;
    SOLUCAO181::relatorio(unit, {4.0 / (1.0 + Fm), 4.0 / (1.0 + Ff), 4.0 / ((1.0 + Fm) * (1.0 + Ff))});
}

}  // namespace SOLUCAO197
