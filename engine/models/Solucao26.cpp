// Model 26: y = B(r) + g(j) + C(k) + Q(c) + e on plot means, replicates fixed
// (those of every location), the lines' or hybrids' genotypic effects g
// (variance Vg), incomplete blocks C in the plot column (Vbloc),
// genotype-by-location cells Q (Vint) and the residual (Ve); a lattice,
// several locations, no location column.
#include "models/Solucao26.h"

#include <cmath>

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Arvores.h"
#include "relatorio/Genotipos.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO26 {

namespace {
// its heading spells "Limhagem" and stands one column short
constexpr genotipos::Tabela TABELA{"Seleção de Linhagens", "  Ordem Limhagem", "          g      u + g     Ganho Nova Média", 8};
}  // namespace

void RESOLVER26(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    const double b = static_cast<double>(CONSTANTES::NBLOCOS);
    const double n = ARVORES::ARVOREMAXIMA;  // plants per plot
    const double L = static_cast<double>(CONSTANTES::NFATOR4) / static_cast<double>(CONSTANTES::NFAMILIAS);  // locations per line
    const double VF = VARA + VARC + VARQ + VARRESIDUAL;
    const double H2G = VARA / VF;
    const double H2G_DP = RELATORIO::erroPadrao(8.0, H2G);
    const double H2MP = VARA / (VARC / b + VARA + VARQ / L + VARRESIDUAL / (n * b));
    const double ACPROG = std::sqrt(H2MP);
    const double H2AJ = VARA / (VARA + VARRESIDUAL);
    const double CVGI = 100.0 * std::sqrt(VARA) / m;
    const double CVE = 100.0 * std::sqrt(VARRESIDUAL) / m;
    const double CVR = CVGI / CVE;
    const double PEV = (1.0 - H2MP) * VARA;

    // Section 1: variance components and genetic parameters, or the given
    // proportions.
    genotipos::secao1(unit,
                      {{"   Vg          = ", VARA},
                       {"   Vbloc       = ", VARC},
                       {"   Vint        = ", VARQ},
                       {"   Ve          = ", VARRESIDUAL},
                       {"   Vf          = ", VF},
                       {"   h2g         = ", H2G, H2G_DP},
                       {"   c2bloc      = ", VARC / VF},
                       {"   c2int       = ", VARQ / VF},
                       {"   rgloc       = ", VARA / (VARA + VARQ)},
                       {"   h2mc        = ", H2MP},
                       {"   h2aj        = ", H2AJ},
                       {"   Acclon      = ", ACPROG},
                       {"   CVgi%       = ", CVGI},
                       {"   CVe%        = ", CVE},
                       {"   CVr         = ", CVR},
                       {"   PEV         = ", PEV},
                       {"   SEP         = ", std::sqrt(PEV)},
                       {"   Média geral = ", m}},
                      {{"   h2          = ", PARAMETROS::H2DADO},
                       {"   c2          = ", PARAMETROS::C2DADO},
                       {"   c21         = ", PARAMETROS::C21DADO},
                       {"   Média geral = ", m}});

    // Capacity check: on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: the lines ranked by g.
    genotipos::secao2(unit, TABELA);

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO26
