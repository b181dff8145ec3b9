// Model 134: y = B(b) + beta·x + q·A(f) + C(p) + Q(k) + P(l) + e, half-sib
// progenies in a lattice at several locations, several plants per plot, a
// covariate x fitted as read: the replicates B fixed, the common parents'
// additive values A (Va), plots C (Vparc), the incomplete blocks Q of the
// factor-4 column (Vbloc), the family-by-location cells P of the factor-5
// column (Vint), and a residual that holds 0.75·Va and Ve. Model 133's
// lattice lines with the interaction's beside them, and no line of family
// means or coefficients of variation.
#include "models/Solucao134.h"

#include "Parametros.h"
#include "relatorio/CovariavelMeiosIrmaos.h"
#include "relatorio/Relatorio.h"
#include "solucao/Solucao.h"

namespace SOLUCAO134 {

namespace {
using covariavelMeiosIrmaos::LinhasCovariavel;
using covariavelMeiosIrmaos::OrdemDesvio;
// Plots, incomplete blocks and cells taken out of a and d; d adds the
// replicate first.
constexpr covariavelMeiosIrmaos::Modelo MODELO{.parcela = true,
                                               .fator4 = true,
                                               .fator5 = true,
                                               .arvore = true,
                                               .plantasPorParcela = false,
                                               .ordemDesvio = OrdemDesvio::BlocoPrimeiro,
                                               .linhasCovariavel = LinhasCovariavel::NosRamos};
}  // namespace

void RESOLVER134(int unit, double FATOREFEITO) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARP;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    const covariavel::Ajuste ajuste = covariavel::ajustar();
    const double VE = VARRESIDUAL - 0.75 * VARA;
    const double VF = (((VARA + VARC) + VARQ) + VARP) + VE;
    const double H2A = VARA / VF;
    const double H2A_DP = RELATORIO::erroPadrao(32.0, H2A);
    const double RGLOC = 0.25 * VARA / (0.25 * VARA + VARP);

    // Section 1: variance components and genetic parameters, or the given
    // proportions, each closed by the covariate lines.
    covariavelMeiosIrmaos::secao1(unit, MODELO, ajuste,
                                  {{"   Va          = ", VARA},
                                   {"   Vparc       = ", VARC},
                                   {"   Vbloc       = ", VARQ},
                                   {"   Vint        = ", VARP},
                                   {"   Ve          = ", VE},
                                   {"   Vf          = ", VF},
                                   {"   h2a         = ", H2A, H2A_DP},
                                   {"   c2parc      = ", VARC / VF},
                                   {"   c2bloc      = ", VARQ / VF},
                                   {"   c2int       = ", VARP / VF},
                                   {"   rgloc       = ", RGLOC}},
                                  {{"   c2          = ", PARAMETROS::C2DADO},
                                   {"   c21         = ", PARAMETROS::C21DADO},
                                   {"   c22         = ", PARAMETROS::C22DADO}});

    // Capacity check, section 2 and close.
    covariavelMeiosIrmaos::secao2(unit, MODELO, ajuste, FATOREFEITO);
}

}  // namespace SOLUCAO134
