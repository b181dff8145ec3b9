// Model 3: y = B(b) + g(j) + C(p) + Q(k) + e, blocks fixed (the replicates of
// every location), the clones' genotypic effects g (variance Vg), plots C
// (Vparc), clone-by-location cells Q (Vint) and the residual within plots
// (Ve); several plants per plot, several locations, no location column.
#include "models/Solucao03.h"

#include <cmath>

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Arvores.h"
#include "relatorio/Genotipos.h"
#include "relatorio/Relatorio.h"
#include "solucao/Solucao.h"

namespace SOLUCAO03 {

namespace {
constexpr genotipos::Tabela TABELA{"Seleção de Clones", "  Ordem   Clone", "          g      u + g     Ganho Nova Média", 7};
}  // namespace

void RESOLVER03(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    const double b = static_cast<double>(CONSTANTES::NBLOCOS);
    const double n = ARVORES::ARVOREMAXIMA;  // plants per plot
    const double L = static_cast<double>(CONSTANTES::NFATOR4) / static_cast<double>(CONSTANTES::NFAMILIAS);  // locations per clone
    const double VF = VARA + VARC + VARQ + VARRESIDUAL;
    const double H2G = VARA / VF;
    const double H2G_DP = RELATORIO::erroPadrao(8.0, H2G);
    const double H2MP = VARA / (VARA + VARC / b + VARQ / L + VARRESIDUAL / (n * b));
    const double ACPROG = std::sqrt(H2MP);
    const double PEV = (1.0 - H2MP) * VARA;

    // Section 1: variance components and genetic parameters, or the given
    // proportions.
    genotipos::secao1(unit,
                      {{"   Vg          = ", VARA},
                       {"   Vparc       = ", VARC},
                       {"   Vint        = ", VARQ},
                       {"   Ve          = ", VARRESIDUAL},
                       {"   Vf          = ", VF},
                       {"   h2g         = ", H2G, H2G_DP},
                       {"   c2parc      = ", VARC / VF},
                       {"   c2int       = ", VARQ / VF},
                       {"   h2mc        = ", H2MP},
                       {"   Acclon      = ", ACPROG},
                       {"   rgloc       = ", VARA / (VARA + VARQ)},
                       {"   PEV         = ", PEV},
                       {"   SEP         = ", std::sqrt(PEV)},
                       {"   CVgi%       = ", 100.0 * std::sqrt(VARA) / m},
                       {"   CVe%        = ", 100.0 * std::sqrt(VARRESIDUAL / n + VARC) / m},
                       {"   Média geral = ", m}},
                      {{"   h2          = ", PARAMETROS::H2DADO},
                       {"   c2          = ", PARAMETROS::C2DADO},
                       {"   c21         = ", PARAMETROS::C21DADO},
                       {"   Média geral = ", m}});

    // Capacity check: model 3 writes its message to the error file.
    RELATORIO::CAPACIDADEVERIFICAR(CONSTANTES::UNIDADEERRO, unit);

    // Section 2: the clones ranked by g.
    genotipos::secao2(unit, TABELA);

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO03
