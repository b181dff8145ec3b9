// Model 121: y = B(i) + e1(k) + e, the user's fixed effect (its codes in the
// block column, solutions B: each level's estimated mean), random effect 1
// (the family column, solutions A, variance V1) and the residual (Ve). The
// report gives the components, the means of the fixed levels and the levels
// of random effect 1 ranked by their effects, without gain.
#include "models/Solucao121.h"

#include <cmath>

#include "Constantes.h"
#include "Parametros.h"
#include "relatorio/Anova.h"
#include "relatorio/Genotipos.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO121 {

namespace {
constexpr anova::Ranking RANKING{"Efeito Aleatorio 1", "  Ordem Ef. Aleat", "         e1     u + e1 "};
}  // namespace

void RESOLVER121(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    const double VE = VARRESIDUAL;
    const double VF = VARA + VARRESIDUAL;
    const double C2E1 = VARA / VF;
    const double C2E1_DP = RELATORIO::erroPadrao(8.0, C2E1);
    // Variance of a difference between two fixed-level means, the levels of
    // random effect 1 taken as the records behind each mean.
    const double VARD = 2.0 * VARRESIDUAL / static_cast<double>(CONSTANTES::NFAMILIAS);

    // Section 1: variance components, or the given proportion of effect 1.
    genotipos::secao1(unit,
                      {{"   V1          = ", VARA},
                       {"   Ve          = ", VE},
                       {"   Vf          = ", VF},
                       {"   c2e1        = ", C2E1, C2E1_DP},
                       {"   CV1%        = ", 100.0 * std::sqrt(VARA) / m},
                       {"   CVe%        = ", 100.0 * std::sqrt(VARRESIDUAL) / m},
                       {"   Vard        = ", VARD},
                       {"   Sed         = ", std::sqrt(VARD)},
                       {"   Média geral = ", m}},
                      {{"   h2          = ", PARAMETROS::H2DADO}, {"   Média geral = ", m}});

    // The fixed-level means, the capacity check and random effect 1 ranked.
    anova::secao2Generica(unit, RANKING);
}

}  // namespace SOLUCAO121
