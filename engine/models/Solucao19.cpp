// Model 19: y = B(b) + q·A(f) + e, half-sib progenies in randomised blocks
// with one plant per plot: blocks fixed, the common parents' additive
// values A (variance Va), and a residual that holds 0.75·Va and the
// environmental variance Ve; no plot effect and no tree column.
#include "models/Solucao19.h"

#include <cmath>

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Arvores.h"
#include "dados/Dados.h"
#include "dados/Individuos.h"
#include "relatorio/MeiosIrmaos.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO19 {

void RESOLVER19(int unit, double FATOREFEITO) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    const double nb = static_cast<double>(CONSTANTES::NBLOCOS);
    const double VE = VARRESIDUAL - 0.75 * VARA;
    const double VF = VARA + VE;
    const double H2A = VARA / VF;
    const double H2A_DP = RELATORIO::erroPadrao(32.0, H2A);
    // Heritability of family means over nb blocks (ARVOREMAXIMA is 1 here).
    const double H2MP = 0.25 * VARA / (0.25 * VARA + VARRESIDUAL / (ARVORES::ARVOREMAXIMA * nb));
    const double ACPROG = std::sqrt(H2MP);
    const double CVGP = 100.0 * std::sqrt(0.25 * VARA) / m;
    const double CVE = 100.0 * std::sqrt(VARRESIDUAL) / m;
    const double PEV = (1.0 - H2MP) * VARA * 0.25;

    // Section 1: variance components and genetic parameters, or the given
    // proportion h2 alone.
    meiosIrmaos::secao1(unit,
                        {{"   Va          = ", VARA},
                         {"   Ve          = ", VE},
                         {"   Vf          = ", VF},
                         {"   h2a         = ", H2A, H2A_DP},
                         {"   h2mp        = ", H2MP},
                         {"   Acprog      = ", ACPROG},
                         {"   h2ad        = ", 0.75 * VARA / (0.75 * VARA + VE)},
                         {"   CVgi%       = ", 100.0 * std::sqrt(VARA) / m},
                         {"   CVgp%       = ", CVGP},
                         {"   CVe%        = ", CVE},
                         {"   CVr         = ", CVGP / CVE},
                         {"   PEV         = ", PEV},
                         {"   SEP         = ", std::sqrt(PEV)},
                         {"   Média geral = ", m}},
                        {});

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: a = q·A(f) + H2DADO·(y - q·A(f) - B(b)) of every record
    // ranked; the tables of individuals (no tree column; the re-run leaves
    // out d and g), parents, and both together.
    meiosIrmaos::valoresIndividuais(meiosIrmaos::valorSemParcela(FATOREFEITO));
    meiosIrmaos::tabelas(unit, {.arvore = false, .dgNaReexecucao = false}, [](int i, double a) {
        // d = H2DADO·(y - (B(b) + a))
        return PARAMETROS::H2DADO *
               (INDIVIDUOS::INDIVIDUODIAMETRO(i) - (RELATORIO::efeito(DADOS::B, INDIVIDUOS::INDIVIDUOBLOCO(i)) + a));
    });

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO19
