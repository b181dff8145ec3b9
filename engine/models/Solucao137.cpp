// Model 137: y = B(b) + beta·x + q·A(f) + C(k) + e, half-sib progenies in a
// lattice with one plant per plot and a covariate x fitted as read: the
// replicates B fixed, the common parents' additive values A (Va), the
// incomplete blocks C named in the plot column (Vbloc), and a residual that
// holds 0.75·Va and Ve. h2mp takes Ve over the replicates alone; the
// covariate lines close section 1 on both runs, the re-run included.
#include "models/Solucao137.h"

#include <cmath>

#include "Constantes.h"
#include "Parametros.h"
#include "relatorio/CovariavelMeiosIrmaos.h"
#include "relatorio/Relatorio.h"
#include "solucao/Solucao.h"

namespace SOLUCAO137 {

namespace {
using covariavelMeiosIrmaos::LinhasCovariavel;
using covariavelMeiosIrmaos::OrdemDesvio;
// The incomplete block (plot column) taken out of a and d; d adds the
// replicate first; the covariate lines after the branches.
constexpr covariavelMeiosIrmaos::Modelo MODELO{.parcela = true,
                                               .fator4 = false,
                                               .fator5 = false,
                                               .arvore = true,
                                               .plantasPorParcela = false,
                                               .ordemDesvio = OrdemDesvio::BlocoPrimeiro,
                                               .linhasCovariavel = LinhasCovariavel::AposRamos};
}  // namespace

void RESOLVER137(int unit, double FATOREFEITO) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARRESIDUAL;
    const covariavel::Ajuste ajuste = covariavel::ajustar();
    const double m = ajuste.BMEDIOCORR;
    const double b = static_cast<double>(CONSTANTES::NBLOCOS);  // replicates
    const double VE = VARRESIDUAL - 0.75 * VARA;
    const double VF = (VARA + VARC) + VE;
    const double H2A = VARA / VF;
    const double H2A_DP = RELATORIO::erroPadrao(32.0, H2A);
    const double H2MP = (VARA * 0.25) / (VARA * 0.25 + VE / b);
    const double ACPROG = std::sqrt(H2MP);
    const double PEV = (1.0 - H2MP) * VARA * 0.25;

    // Section 1: variance components and genetic parameters, or the given
    // proportions; then, on both runs, the covariate lines.
    covariavelMeiosIrmaos::secao1(unit, MODELO, ajuste,
                                  {{"   Va          = ", VARA},
                                   {"   Vbloc       = ", VARC},
                                   {"   Ve          = ", VE},
                                   {"   Vf          = ", VF},
                                   {"   h2a         = ", H2A, H2A_DP},
                                   {"   c2bloc      = ", VARC / VF},
                                   {"   h2mp        = ", H2MP},
                                   {"   Acprog      = ", ACPROG},
                                   {"   CVgi%       = ", 100.0 * std::sqrt(VARA) / m},
                                   {"   CVgp%       = ", 100.0 * std::sqrt(VARA * 0.25) / m},
                                   {"   CVe%        = ", 100.0 * std::sqrt(VARRESIDUAL) / m},
                                   {"   PEV         = ", PEV},
                                   {"   SEP         = ", std::sqrt(PEV)}},
                                  {{"   c2          = ", PARAMETROS::C2DADO}});

    // Capacity check, section 2 and close.
    covariavelMeiosIrmaos::secao2(unit, MODELO, ajuste, FATOREFEITO);
}

}  // namespace SOLUCAO137
