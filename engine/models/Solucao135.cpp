// Model 135: y = B(b) + beta·x + q·A(f) + e, half-sib progenies in
// randomised blocks with one plant per plot and a covariate x fitted as
// read: blocks fixed, the common parents' additive values A (Va), and a
// residual that holds 0.75·Va and Ve. Its reader reads no tree number, so
// the plants per plot are 1. Its means are taken at the mean covariate.
#include "models/Solucao135.h"

#include <cmath>

#include "Constantes.h"
#include "dados/Arvores.h"
#include "relatorio/CovariavelMeiosIrmaos.h"
#include "relatorio/Relatorio.h"
#include "solucao/Solucao.h"

namespace SOLUCAO135 {

namespace {
using covariavelMeiosIrmaos::LinhasCovariavel;
using covariavelMeiosIrmaos::OrdemDesvio;
// No random term beside the family; no tree column.
constexpr covariavelMeiosIrmaos::Modelo MODELO{.parcela = false,
                                               .fator4 = false,
                                               .fator5 = false,
                                               .arvore = false,
                                               .plantasPorParcela = false,
                                               .ordemDesvio = OrdemDesvio::CovariavelPrimeiro,
                                               .linhasCovariavel = LinhasCovariavel::NosRamos};
}  // namespace

void RESOLVER135(int unit, double FATOREFEITO) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARRESIDUAL;
    const covariavel::Ajuste ajuste = covariavel::ajustar();
    const double m = ajuste.BMEDIOCORR;
    const double b = static_cast<double>(CONSTANTES::NBLOCOS);
    const double n = ARVORES::ARVOREMAXIMA;  // 1: one plant per plot
    const double VE = VARRESIDUAL - 0.75 * VARA;
    const double VF = VARA + VE;
    const double H2A = VARA / VF;
    const double H2A_DP = RELATORIO::erroPadrao(32.0, H2A);
    const double H2MP = 0.25 * VARA / (0.25 * VARA + VARRESIDUAL / (n * b));
    const double ACPROG = std::sqrt(H2MP);
    const double PEV = (1.0 - H2MP) * (0.25 * VARA);

    // Section 1: variance components and genetic parameters, or the given
    // h2 alone, each closed by the covariate lines.
    covariavelMeiosIrmaos::secao1(unit, MODELO, ajuste,
                                  {{"   Va          = ", VARA},
                                   {"   Ve          = ", VE},
                                   {"   Vf          = ", VF},
                                   {"   h2a         = ", H2A, H2A_DP},
                                   {"   h2mp        = ", H2MP},
                                   {"   Acprog      = ", ACPROG},
                                   {"   h2ad        = ", 0.75 * VARA / (0.75 * VARA + VE)},
                                   {"   CVgi%       = ", 100.0 * std::sqrt(VARA) / m},
                                   {"   CVgp%       = ", 100.0 * std::sqrt(0.25 * VARA) / m},
                                   {"   CVe%        = ", 100.0 * std::sqrt(VARRESIDUAL) / m},
                                   {"   PEV         = ", PEV},
                                   {"   SEP         = ", std::sqrt(PEV)}},
                                  {});

    // Capacity check, section 2 (no tree column) and close.
    covariavelMeiosIrmaos::secao2(unit, MODELO, ajuste, FATOREFEITO);
}

}  // namespace SOLUCAO135
