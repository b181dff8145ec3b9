// Model 138: y = B(b) + beta·x + q·A(f) + C(p) + Q(k) + e, half-sib
// progenies in a lattice at several locations, one plant per plot, a
// covariate x fitted as read: blocks fixed, the common parents' additive
// values A (Va), the incomplete blocks C named in the plot column (Vbloc),
// the family-by-location cells Q of the factor-4 column (Vint), and a
// residual that holds 0.75·Va and Ve. No line of family means or
// coefficients of variation; the covariate lines close section 1 on both
// runs, as in model 137.
#include "models/Solucao138.h"

#include "Parametros.h"
#include "relatorio/CovariavelMeiosIrmaos.h"
#include "relatorio/Relatorio.h"
#include "solucao/Solucao.h"

namespace SOLUCAO138 {

namespace {
using covariavelMeiosIrmaos::LinhasCovariavel;
using covariavelMeiosIrmaos::OrdemDesvio;
// Incomplete blocks and cells taken out of a and d; d adds the block
// first; the covariate lines after the branches.
constexpr covariavelMeiosIrmaos::Modelo MODELO{.parcela = true,
                                               .fator4 = true,
                                               .fator5 = false,
                                               .arvore = true,
                                               .plantasPorParcela = false,
                                               .ordemDesvio = OrdemDesvio::BlocoPrimeiro,
                                               .linhasCovariavel = LinhasCovariavel::AposRamos};
}  // namespace

void RESOLVER138(int unit, double FATOREFEITO) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    const covariavel::Ajuste ajuste = covariavel::ajustar();
    const double VE = VARRESIDUAL - 0.75 * VARA;
    const double VF = ((VARA + VARC) + VE) + VARQ;
    const double H2A = VARA / VF;
    const double H2A_DP = RELATORIO::erroPadrao(32.0, H2A);

    // Section 1: variance components and genetic parameters, or the given
    // proportions; then, on both runs, the covariate lines. rgloc is the
    // genetic correlation of the families across locations.
    covariavelMeiosIrmaos::secao1(unit, MODELO, ajuste,
                                  {{"   Va          = ", VARA},
                                   {"   Vbloc       = ", VARC},
                                   {"   Vint        = ", VARQ},
                                   {"   Ve          = ", VE},
                                   {"   Vf          = ", VF},
                                   {"   h2a         = ", H2A, H2A_DP},
                                   {"   c2bloc      = ", VARC / VF},
                                   {"   c2int       = ", VARQ / VF},
                                   {"   rgloc       = ", 0.25 * VARA / (0.25 * VARA + VARQ)}},
                                  {{"   c2          = ", PARAMETROS::C2DADO}, {"   c21         = ", PARAMETROS::C21DADO}});

    // Capacity check, section 2 and close.
    covariavelMeiosIrmaos::secao2(unit, MODELO, ajuste, FATOREFEITO);
}

}  // namespace SOLUCAO138
