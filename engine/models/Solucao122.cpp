// Model 122: y = B(i) + e1(k) + e2(l) + e, the user's fixed effect (its codes
// in the block column, solutions B: each level's estimated mean), random
// effect 1 (the family column, solutions A, variance V1), random effect 2
// (the plot column, solutions C, variance V2) and the residual (Ve). Random
// effect 2 shows only through V2 and c2e2; its levels are not ranked. Model
// 121 is the same report with one random effect (it adds CVe%).
#include "models/Solucao122.h"

#include <cmath>

#include "Constantes.h"
#include "Parametros.h"
#include "relatorio/Anova.h"
#include "relatorio/Genotipos.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO122 {

namespace {
constexpr anova::Ranking RANKING{"Efeito Aleatorio 1 ", "  Ordem Ef.Aleat.", "         e1      u + e1"};
}  // namespace

void RESOLVER122(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    const double VF = VARRESIDUAL + VARC + VARA;
    const double C2E1 = VARA / VF;
    const double C2E1_DP = RELATORIO::erroPadrao(8.0, C2E1);
    // Variance of a difference between two fixed-level means, the levels of
    // random effect 1 taken as the records behind each mean.
    const double VARD = 2.0 * VARRESIDUAL / static_cast<double>(CONSTANTES::NFAMILIAS);

    // Section 1: variance components, or the given proportions of effects 1 and 2.
    genotipos::secao1(unit,
                      {{"   V1          = ", VARA},
                       {"   V2          = ", VARC},
                       {"   Ve          = ", VARRESIDUAL},
                       {"   Vf          = ", VF},
                       {"   c2e1        = ", C2E1, C2E1_DP},
                       {"   c2e2        = ", VARC / VF},
                       {"   CV1%        = ", 100.0 * std::sqrt(VARA) / m},
                       {"   Vard        = ", VARD},
                       {"   Sed         = ", std::sqrt(VARD)},
                       {"   Média geral = ", m}},
                      {{"   h2          = ", PARAMETROS::H2DADO},
                       {"   c2          = ", PARAMETROS::C2DADO},
                       {"   Média geral = ", m}});

    // The fixed-level means, the capacity check and random effect 1 ranked.
    anova::secao2Generica(unit, RANKING);
}

}  // namespace SOLUCAO122
