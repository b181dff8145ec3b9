// Model 16: y = B(r) + g(j) + C(k) + e, replicates fixed, the clones'
// genotypic effects g (variance Vg), incomplete blocks C in the plot column
// (Vbloc) and the residual (Ve); a lattice, one plant per plot. Model 17 has
// the same numbers for lines or hybrids under its own labels, without CVr.
#include "models/Solucao16.h"

#include <cmath>

#include "Constantes.h"
#include "Parametros.h"
#include "relatorio/Genotipos.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO16 {

namespace {
constexpr genotipos::Tabela TABELA{"Seleção de Clones", "  Ordem   Clone", "          g      u + g      Ganho Nova Média", 7};
}  // namespace

void RESOLVER16(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    const double b = static_cast<double>(CONSTANTES::NBLOCOS);
    const double VF = VARA + VARC + VARRESIDUAL;
    const double H2G = VARA / VF;
    const double H2G_DP = RELATORIO::erroPadrao(8.0, H2G);
    const double H2MC = VARA / (VARRESIDUAL / b + VARA);
    const double CVGI = 100.0 * std::sqrt(VARA) / m;
    const double CVE = 100.0 * std::sqrt(VARRESIDUAL) / m;
    const double PEV = (1.0 - H2MC) * VARA;

    // Section 1: variance components and genetic parameters, or the given
    // proportions.
    genotipos::secao1(unit,
                      {{"   Vg          = ", VARA},
                       {"   Vbloc       = ", VARC},
                       {"   Ve          = ", VARRESIDUAL},
                       {"   Vf          = ", VF},
                       {"   h2g         = ", H2G, H2G_DP},
                       {"   c2bloc      = ", VARC / VF},
                       {"   h2mc        = ", H2MC},
                       {"   Acclon      = ", std::sqrt(H2MC)},
                       {"   CVgi%       = ", CVGI},
                       {"   CVe%        = ", CVE},
                       {"   CVr         = ", CVGI / CVE},
                       {"   PEV         = ", PEV},
                       {"   SEP         = ", std::sqrt(PEV)},
                       {"   Média geral = ", m}},
                      {{"   h2          = ", PARAMETROS::H2DADO},
                       {"   c2          = ", PARAMETROS::C2DADO},
                       {"   Média geral = ", m}});

    // Capacity check: on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: the clones ranked by g.
    genotipos::secao2(unit, TABELA);

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO16
