// Model 6: y = B(r) + q·A(f) + C(p) + Q(k) + e in a lattice: complete
// replicates fixed, the common parents' additive values A (variance Va),
// plots C (variance Vparc), the incomplete blocks Q within the replicates
// (variance Vbloc, factor-4 column), and a residual within plots that holds
// 0.75·Va and the environmental variance Ve. The incomplete blocks enter Vf
// and c2bloc and come off a record's deviation; the heritability of progeny
// means and CVe% keep the randomised-block form, without them.
#include "models/Solucao06.h"

#include <cmath>

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Arvores.h"
#include "relatorio/MeiosIrmaos.h"
#include "relatorio/Relatorio.h"
#include "solucao/Solucao.h"

namespace SOLUCAO06 {

namespace {
// The individuals' table heads the replicate "Repet."; the re-run leaves
// out d and g; a value that is not a finite number is reported.
constexpr meiosIrmaos::Colunas COLUNAS{.arvore = true,
                                       .dgNaReexecucao = false,
                                       .cabecalhoIndividuos = "  Ordem  Repet. Familia  Árvore",
                                       .avisos = true};
}  // namespace

void RESOLVER06(int unit, double FATOREFEITO) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    const double nb = static_cast<double>(CONSTANTES::NBLOCOS);  // replicates
    const double n = ARVORES::ARVOREMAXIMA;                      // plants per plot
    const double VE = VARRESIDUAL - 0.75 * VARA;
    const double VF = VARA + VARC + VE + VARQ;
    const double H2A = VARA / VF;
    const double H2A_DP = RELATORIO::erroPadrao(32.0, H2A);
    const double CVGI = 100.0 * std::sqrt(VARA) / m;
    const double CVGP = 100.0 * std::sqrt(0.25 * VARA) / m;
    const double CVE = 100.0 * std::sqrt(VARRESIDUAL / n + VARC) / m;
    const double CVR = CVGP / CVE;
    const double H2MP = 0.25 * VARA / (0.25 * VARA + VARC / nb + (0.75 * VARA + VE) / (n * nb));
    const double ACPROG = std::sqrt(H2MP);

    // Section 1: variance components and genetic parameters, or the given
    // proportions (c2 of the plots, c21 of the incomplete blocks).
    meiosIrmaos::secao1(unit,
                        {{"   Va          = ", VARA},
                         {"   Vparc       = ", VARC},
                         {"   Vbloc       = ", VARQ},
                         {"   Ve          = ", VE},
                         {"   Vf          = ", VF},
                         {"   h2a         = ", H2A, H2A_DP},
                         {"   h2aj        = ", VARA / (VARA + VE)},
                         {"   c2parc      = ", VARC / VF},
                         {"   c2bloc      = ", VARQ / VF},
                         {"   CVgi%       = ", CVGI},
                         {"   CVgp%       = ", CVGP},
                         {"   CVe%        = ", CVE},
                         {"   CVr         = ", CVR},
                         {"   h2mp        = ", H2MP},
                         {"   h2ad        = ", 0.75 * VARA / (0.75 * VARA + VE)},
                         {"   Acprog      = ", ACPROG},
                         {"   Média geral = ", m}},
                        {{"   c2          = ", PARAMETROS::C2DADO}, {"   c21         = ", PARAMETROS::C21DADO}},
                        /* avisos = */ true);

    // Capacity check: the message in the error file, and the run stops.
    RELATORIO::CAPACIDADEVERIFICAR(CONSTANTES::UNIDADEERRO, unit);

    // Section 2: a = q·A(f) + H2DADO·(y - (((q·A(f) + B(r)) + C(p)) + Q(k)))
    // of every record ranked; the tables of individuals (headed by the
    // replicate; the re-run leaves out d and g), parents, and both together.
    constexpr meiosIrmaos::Termos TERMOS{.C = true, .Q = true};
    meiosIrmaos::valoresIndividuais(FATOREFEITO, TERMOS);
    meiosIrmaos::tabelas(unit, COLUNAS, meiosIrmaos::desvioComTermos(TERMOS));

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO06
