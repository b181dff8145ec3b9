// Model 131: y = B(b) + beta·x + q·A(f) + C(p) + e, half-sib progenies in
// randomised blocks with several plants per plot and a covariate x fitted
// as read: blocks fixed, the common parents' additive values A (variance
// Va), plots C (Vparc), and a residual that holds the within-family
// additive variance 0.75·Va and the environmental variance Ve. Its means are
// taken at the mean covariate (Covariavel.h); it is the first row of the
// covariate half-sib frame (CovariavelMeiosIrmaos.h).
#include "models/Solucao131.h"

#include <cmath>

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Arvores.h"
#include "relatorio/CovariavelMeiosIrmaos.h"
#include "relatorio/Relatorio.h"
#include "solucao/Solucao.h"

namespace SOLUCAO131 {

namespace {
using covariavelMeiosIrmaos::LinhasCovariavel;
using covariavelMeiosIrmaos::OrdemDesvio;
// Plots taken out of a and d; d adds the covariate term first.
constexpr covariavelMeiosIrmaos::Modelo MODELO{.parcela = true,
                                               .fator4 = false,
                                               .fator5 = false,
                                               .arvore = true,
                                               .plantasPorParcela = true,
                                               .ordemDesvio = OrdemDesvio::CovariavelPrimeiro,
                                               .linhasCovariavel = LinhasCovariavel::NosRamos};
}  // namespace

void RESOLVER131(int unit, double FATOREFEITO) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARRESIDUAL;
    const covariavel::Ajuste ajuste = covariavel::ajustar();
    const double m = ajuste.BMEDIOCORR;
    const double b = static_cast<double>(CONSTANTES::NBLOCOS);
    const double n = ARVORES::ARVOREMAXIMA;  // plants per plot
    const double VE = VARRESIDUAL - 0.75 * VARA;
    const double VF = (VARA + VARC) + VE;
    const double H2MP = 0.25 * VARA / ((0.25 * VARA + VARC / b) + (0.75 * VARA + VE) / (n * b));
    const double ACPROG = std::sqrt(H2MP);
    const double H2A = VARA / VF;
    const double H2A_DP = RELATORIO::erroPadrao(32.0, H2A);
    const double PEV = (1.0 - H2MP) * VARA * 0.25;

    // Section 1: variance components and genetic parameters, or the given
    // proportions, each closed by the mean at the mean covariate, the
    // coefficient and the mean covariate.
    covariavelMeiosIrmaos::secao1(unit, MODELO, ajuste,
                                  {{"   Va          = ", VARA},
                                   {"   Vparc       = ", VARC},
                                   {"   Ve          = ", VE},
                                   {"   Vf          = ", VF},
                                   {"   h2a         = ", H2A, H2A_DP},
                                   {"   h2aj        = ", VARA / (VARA + VE)},
                                   {"   c2parc      = ", VARC / VF},
                                   {"   h2mp        = ", H2MP},
                                   {"   Acprog      = ", ACPROG},
                                   {"   h2ad        = ", 0.75 * VARA / (0.75 * VARA + VE)},
                                   {"   CVgi%       = ", 100.0 * std::sqrt(VARA) / m},
                                   {"   CVgp%       = ", 100.0 * std::sqrt(0.25 * VARA) / m},
                                   {"   CVe%        = ", 100.0 * std::sqrt(VARRESIDUAL / n + VARC) / m},
                                   {"   PEV         = ", PEV},
                                   {"   SEP         = ", std::sqrt(PEV)}},
                                  {{"   c2          = ", PARAMETROS::C2DADO}});

    // Capacity check, section 2 (a, d and g around the mean at the mean
    // covariate) and close.
    covariavelMeiosIrmaos::secao2(unit, MODELO, ajuste, FATOREFEITO);
}

}  // namespace SOLUCAO131
