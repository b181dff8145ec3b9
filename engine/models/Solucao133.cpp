// Model 133: y = B(b) + beta·x + q·A(f) + C(p) + Q(k) + e, half-sib
// progenies in a lattice with several plants per plot and a covariate x
// fitted as read: the replicates B fixed, the common parents' additive
// values A (Va), plots C (Vparc), the incomplete blocks Q of the factor-4
// column (Vbloc), and a residual that holds 0.75·Va and Ve. The incomplete
// block enters Vf and is taken out of a and d; h2mp, h2ad and the
// coefficients of variation are model 131's.
#include "models/Solucao133.h"

#include <cmath>

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Arvores.h"
#include "relatorio/CovariavelMeiosIrmaos.h"
#include "relatorio/Relatorio.h"
#include "solucao/Solucao.h"

namespace SOLUCAO133 {

namespace {
using covariavelMeiosIrmaos::LinhasCovariavel;
using covariavelMeiosIrmaos::OrdemDesvio;
// Plots and incomplete blocks taken out of a and d; d adds the replicate first.
constexpr covariavelMeiosIrmaos::Modelo MODELO{.parcela = true,
                                               .fator4 = true,
                                               .fator5 = false,
                                               .arvore = true,
                                               .plantasPorParcela = true,
                                               .ordemDesvio = OrdemDesvio::BlocoPrimeiro,
                                               .linhasCovariavel = LinhasCovariavel::NosRamos};
}  // namespace

void RESOLVER133(int unit, double FATOREFEITO) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    const covariavel::Ajuste ajuste = covariavel::ajustar();
    const double m = ajuste.BMEDIOCORR;
    const double b = static_cast<double>(CONSTANTES::NBLOCOS);  // replicates
    const double n = ARVORES::ARVOREMAXIMA;                     // plants per plot
    const double VE = VARRESIDUAL - 0.75 * VARA;
    const double VF = ((VARA + VARC) + VE) + VARQ;
    const double H2A = VARA / VF;
    const double H2A_DP = RELATORIO::erroPadrao(32.0, H2A);
    const double H2MP = 0.25 * VARA / ((0.25 * VARA + VARC / b) + (0.75 * VARA + VE) / (n * b));
    const double ACPROG = std::sqrt(H2MP);

    // Section 1: variance components and genetic parameters (the accuracy
    // line after h2ad, in lower case), or the given proportions, each closed
    // by the covariate lines.
    covariavelMeiosIrmaos::secao1(unit, MODELO, ajuste,
                                  {{"   Va          = ", VARA},
                                   {"   Vparc       = ", VARC},
                                   {"   Vbloc       = ", VARQ},
                                   {"   Ve          = ", VE},
                                   {"   Vf          = ", VF},
                                   {"   h2a         = ", H2A, H2A_DP},
                                   {"   c2parc      = ", VARC / VF},
                                   {"   c2bloc      = ", VARQ / VF},
                                   {"   CVgi%       = ", 100.0 * std::sqrt(VARA) / m},
                                   {"   CVgp%       = ", 100.0 * std::sqrt(0.25 * VARA) / m},
                                   {"   CVe%        = ", 100.0 * std::sqrt(VARRESIDUAL / n + VARC) / m},
                                   {"   h2mp        = ", H2MP},
                                   {"   h2ad        = ", 0.75 * VARA / (0.75 * VARA + VE)},
                                   {"   acprog      = ", ACPROG}},
                                  {{"   c2          = ", PARAMETROS::C2DADO}, {"   c21         = ", PARAMETROS::C21DADO}});

    // Capacity check, section 2 and close.
    covariavelMeiosIrmaos::secao2(unit, MODELO, ajuste, FATOREFEITO);
}

}  // namespace SOLUCAO133
