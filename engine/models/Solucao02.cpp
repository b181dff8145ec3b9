// Model 2: y = B(b) + g(j) + C(p) + e, blocks fixed, the clones' genotypic
// effects g (variance Vg), plots C (variance Vparc) and the residual within
// plots (Ve); several plants per plot, one location.
#include "models/Solucao02.h"

#include <cmath>

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Arvores.h"
#include "relatorio/Genotipos.h"
#include "relatorio/Relatorio.h"
#include "solucao/Solucao.h"

namespace SOLUCAO02 {

namespace {
constexpr genotipos::Tabela TABELA{"Seleção de Clones", "  Ordem   Clone", "          g       u + g     Ganho Nova Média", 7};
}  // namespace

void RESOLVER02(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    const double b = static_cast<double>(CONSTANTES::NBLOCOS);
    const double n = ARVORES::ARVOREMAXIMA;  // plants per plot
    const double VF = (VARA + VARC) + VARRESIDUAL;
    const double H2G = VARA / VF;
    const double H2G_DP = RELATORIO::erroPadrao(8.0, H2G);
    const double H2MP = VARA / (VARC / b + VARA + VARRESIDUAL / (n * b));
    const double CVGI = 100.0 * std::sqrt(VARA) / m;
    const double CVE = 100.0 * std::sqrt(VARRESIDUAL / n + VARC) / m;
    const double PEV = (1.0 - H2MP) * VARA;

    // Section 1: variance components and genetic parameters, or the given
    // proportions.
    genotipos::secao1(unit,
                      {{"   Vg          = ", VARA},
                       {"   Vparc       = ", VARC},
                       {"   Ve          = ", VARRESIDUAL},
                       {"   Vf          = ", VF},
                       {"   h2g         = ", H2G, H2G_DP},
                       {"   h2aj        = ", VARA / (VARA + VARRESIDUAL)},
                       {"   c2parc      = ", VARC / VF},
                       {"   h2mc        = ", H2MP},
                       {"   Acclon      = ", std::sqrt(H2MP)},
                       {"   CVgi%       = ", CVGI},
                       {"   CVe%        = ", CVE},
                       {"   CVr         = ", CVGI / CVE},
                       {"   PEV         = ", PEV},
                       {"   SEP         = ", std::sqrt(PEV)},
                       {"   Média geral = ", m}},
                      {{"   h2          = ", PARAMETROS::H2DADO},
                       {"   c2          = ", PARAMETROS::C2DADO},
                       {"   Média geral = ", m}});

    // Capacity check: model 2 writes its message to the error file.
    RELATORIO::CAPACIDADEVERIFICAR(CONSTANTES::UNIDADEERRO, unit);

    // Section 2: the clones ranked by g.
    genotipos::secao2(unit, TABELA);

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO02
