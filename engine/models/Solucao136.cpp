// Model 136: y = B(b) + beta·x + q·A(f) + C(p) + e, half-sib progenies in
// randomised blocks at several locations, one plant per plot, a covariate x
// fitted as read: blocks fixed, the common parents' additive values A (Va),
// the family-by-location cells C named in the plot column (Vint), and a
// residual that holds 0.75·Va and Ve. Shares its formulas with model 22
// (meiosIrmaos::parametrosInteracao) and its report with the covariate
// half-sib frame; its means are taken at the mean covariate.
#include "models/Solucao136.h"

#include "Parametros.h"
#include "relatorio/CovariavelMeiosIrmaos.h"
#include "relatorio/MeiosIrmaos.h"
#include "solucao/Solucao.h"

namespace SOLUCAO136 {

namespace {
using covariavelMeiosIrmaos::LinhasCovariavel;
using covariavelMeiosIrmaos::OrdemDesvio;
// The cell (plot column) taken out of a and d; d adds the block first.
constexpr covariavelMeiosIrmaos::Modelo MODELO{.parcela = true,
                                               .fator4 = false,
                                               .fator5 = false,
                                               .arvore = true,
                                               .plantasPorParcela = false,
                                               .ordemDesvio = OrdemDesvio::BlocoPrimeiro,
                                               .linhasCovariavel = LinhasCovariavel::NosRamos};
}  // namespace

void RESOLVER136(int unit, double FATOREFEITO) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    const covariavel::Ajuste ajuste = covariavel::ajustar();
    const meiosIrmaos::ParametrosInteracao p = meiosIrmaos::parametrosInteracao();

    // Section 1: variance components and genetic parameters, or the given
    // proportions, each closed by the covariate lines. rgloc is the genetic
    // correlation of the families across locations.
    covariavelMeiosIrmaos::secao1(unit, MODELO, ajuste,
                                  {{"   Va          = ", VARA},
                                   {"   Vint        = ", VARC},
                                   {"   Ve          = ", p.VE},
                                   {"   Vf          = ", p.VF},
                                   {"   h2a         = ", p.H2A, p.H2A_DP},
                                   {"   c2int       = ", VARC / p.VF},
                                   {"   rgloc       = ", 0.25 * VARA / (0.25 * VARA + VARC)}},
                                  {{"   c2          = ", PARAMETROS::C2DADO}});

    // Capacity check, section 2 and close.
    covariavelMeiosIrmaos::secao2(unit, MODELO, ajuste, FATOREFEITO);
}

}  // namespace SOLUCAO136
