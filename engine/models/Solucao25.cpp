// Model 25: y = B(b) + g(j) + C(p) + e on plot means, blocks fixed (those of
// every location), the lines' or hybrids' genotypic effects g (variance Vg),
// genotype-by-location cells C in the plot column (Vint) and the residual
// (Ve); several locations, no location column.
#include "models/Solucao25.h"

#include <cmath>

#include "Constantes.h"
#include "Parametros.h"
#include "relatorio/Genotipos.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO25 {

namespace {
constexpr genotipos::Tabela TABELA{"Seleção de Linhagens", "  Ordem Linhagem", "          g      u + g      Ganho Nova Média", 8};
}  // namespace

void RESOLVER25(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    const double b = static_cast<double>(CONSTANTES::NBLOCOS);
    const double L = static_cast<double>(CONSTANTES::NPARCELAS) / static_cast<double>(CONSTANTES::NFAMILIAS);  // locations per line
    const double VF = VARA + VARC + VARRESIDUAL;
    const double H2G = VARA / VF;
    const double H2G_DP = RELATORIO::erroPadrao(8.0, H2G);
    const double H2MLIN = VARA / (VARC / L + VARA + VARRESIDUAL / b);
    const double ACLIN = std::sqrt(H2MLIN);

    // Section 1: variance components and genetic parameters, or the given
    // proportions.
    genotipos::secao1(unit,
                      {{"   Vg          = ", VARA},
                       {"   Vint        = ", VARC},
                       {"   Ve          = ", VARRESIDUAL},
                       {"   Vf          = ", VF},
                       {"   h2g         = ", H2G, H2G_DP},
                       {"   c2int       = ", VARC / VF},
                       {"   h2mlin      = ", H2MLIN},
                       {"   Aclin       = ", ACLIN},
                       {"   rgloc       = ", VARA / (VARA + VARC)},
                       {"   Média geral = ", m}},
                      {{"   h2          = ", PARAMETROS::H2DADO},
                       {"   c2          = ", PARAMETROS::C2DADO},
                       {"   Média geral = ", m}});

    // Capacity check: on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: the lines ranked by g.
    genotipos::secao2(unit, TABELA);

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO25
