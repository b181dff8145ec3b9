// Model 15: y = B(r) + q·A(f) + C(k) + e in a lattice with one plant per
// plot: complete replicates fixed, the common parents' additive values A
// (variance Va), the incomplete blocks C within the replicates (variance
// Vbloc, named in the plot column), and a residual that holds 0.75·Va and
// the environmental variance Ve. The incomplete blocks enter Vf and c2bloc
// and come off a record's deviation; h2mp, its accuracy and PEV have
// neither an incomplete-block nor a within-family term (0.25·Va against
// Ve over the replicates).
#include "models/Solucao15.h"

#include <cmath>

#include "Constantes.h"
#include "Parametros.h"
#include "relatorio/MeiosIrmaos.h"
#include "relatorio/Relatorio.h"
#include "solucao/Solucao.h"

namespace SOLUCAO15 {

namespace {
// The individuals' table heads the replicate "Repet."; the re-run leaves
// out d and g; a value that is not a finite number is reported.
constexpr meiosIrmaos::Colunas COLUNAS{.arvore = true,
                                       .dgNaReexecucao = false,
                                       .cabecalhoIndividuos = "  Ordem  Repet. Familia  Árvore",
                                       .avisos = true};
}  // namespace

void RESOLVER15(int unit, double FATOREFEITO) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    const double nb = static_cast<double>(CONSTANTES::NBLOCOS);  // replicates
    const double VE = VARRESIDUAL - 0.75 * VARA;
    const double VF = VARA + VARC + VE;
    const double H2A = VARA / VF;
    const double H2A_DP = RELATORIO::erroPadrao(32.0, H2A);
    const double H2MP = 0.25 * VARA / (0.25 * VARA + VE / nb);
    const double ACPROG = std::sqrt(H2MP);
    const double PEV = (1.0 - H2MP) * 0.25 * VARA;

    // Section 1: variance components and genetic parameters, or the given
    // proportions (c2 of the incomplete blocks).
    meiosIrmaos::secao1(unit,
                        {{"   Va          = ", VARA},
                         {"   Vbloc       = ", VARC},
                         {"   Ve          = ", VE},
                         {"   Vf          = ", VF},
                         {"   h2a         = ", H2A, H2A_DP},
                         {"   c2bloc      = ", VARC / VF},
                         {"   h2mp        = ", H2MP},
                         {"   Acprog      = ", ACPROG},
                         {"   CVgi%       = ", 100.0 * std::sqrt(VARA) / m},
                         {"   CVgp%       = ", 100.0 * std::sqrt(0.25 * VARA) / m},
                         {"   CVe%        = ", 100.0 * std::sqrt(VARRESIDUAL) / m},
                         {"   PEV         = ", PEV},
                         {"   SEP         = ", std::sqrt(PEV)},
                         {"   Média geral = ", m}},
                        {{"   c2          = ", PARAMETROS::C2DADO}},
                        /* avisos = */ true);

    // Capacity check: the message in the error file, and the run stops.
    RELATORIO::CAPACIDADEVERIFICAR(CONSTANTES::UNIDADEERRO, unit);

    // Section 2: a = q·A(f) + H2DADO·(y - ((q·A(f) + B(r)) + C(k))) of every
    // record ranked; the tables of individuals (headed by the replicate; the
    // re-run leaves out d and g), parents, and both together.
    constexpr meiosIrmaos::Termos TERMOS{.C = true};
    meiosIrmaos::valoresIndividuais(FATOREFEITO, TERMOS);
    meiosIrmaos::tabelas(unit, COLUNAS, meiosIrmaos::desvioComTermos(TERMOS));

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO15
