// Model 132: y = B(b) + beta·x + q·A(f) + C(p) + Q(k) + e, half-sib
// progenies in randomised blocks at several locations, several plants per
// plot, a covariate x fitted as read: blocks fixed, the common parents'
// additive values A (Va), plots C (Vparc), the family-by-location cells Q of
// the factor-4 column (Vint), and a residual that holds 0.75·Va and Ve.
// Shares its formulas with model 4 (meiosIrmaos::parametrosFator4) and its
// report with the covariate half-sib frame; its means are taken at the mean
// covariate.
#include "models/Solucao132.h"

#include <cmath>

#include "Constantes.h"
#include "Parametros.h"
#include "relatorio/CovariavelMeiosIrmaos.h"
#include "relatorio/MeiosIrmaos.h"
#include "solucao/Solucao.h"

namespace SOLUCAO132 {

namespace {
using covariavelMeiosIrmaos::LinhasCovariavel;
using covariavelMeiosIrmaos::OrdemDesvio;
// Plots and cells taken out of a and d; d adds the block first.
constexpr covariavelMeiosIrmaos::Modelo MODELO{.parcela = true,
                                               .fator4 = true,
                                               .fator5 = false,
                                               .arvore = true,
                                               .plantasPorParcela = true,
                                               .ordemDesvio = OrdemDesvio::BlocoPrimeiro,
                                               .linhasCovariavel = LinhasCovariavel::NosRamos};
}  // namespace

void RESOLVER132(int unit, double FATOREFEITO) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARQ;
    const covariavel::Ajuste ajuste = covariavel::ajustar();
    const meiosIrmaos::ParametrosFator4 p =
        meiosIrmaos::parametrosFator4(static_cast<double>(CONSTANTES::NBLOCOS));

    // Section 1: variance components and genetic parameters, or the given
    // proportions, each closed by the covariate lines. rgloc is the genetic
    // correlation of the families across locations.
    covariavelMeiosIrmaos::secao1(unit, MODELO, ajuste,
                                  {{"   Va          = ", VARA},
                                   {"   Vparc       = ", VARC},
                                   {"   Vint        = ", VARQ},
                                   {"   Ve          = ", p.VE},
                                   {"   Vf          = ", p.VF},
                                   {"   h2a         = ", p.H2A, p.H2A_DP},
                                   {"   c2parc      = ", VARC / p.VF},
                                   {"   c2int       = ", VARQ / p.VF},
                                   {"   h2mp        = ", p.H2MP},
                                   {"   Acprog      = ", p.ACPROG},
                                   {"   h2ad        = ", 0.75 * VARA / (0.75 * VARA + p.VE)},
                                   {"   rgloc       = ", 0.25 * VARA / (0.25 * VARA + VARQ)},
                                   {"   PEV         = ", p.PEV},
                                   {"   SEP         = ", std::sqrt(p.PEV)}},
                                  {{"   c2          = ", PARAMETROS::C2DADO}, {"   c21         = ", PARAMETROS::C21DADO}});

    // Capacity check, section 2 and close.
    covariavelMeiosIrmaos::secao2(unit, MODELO, ajuste, FATOREFEITO);
}

}  // namespace SOLUCAO132
