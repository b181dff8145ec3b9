// Model 58: y = B(b) + g(j) + C(r) + Q(c) + e, blocks fixed, the clones'
// genotypic effects g (variance Vg), rows C in the plot column (Vlinha),
// columns Q in the factor-4 column (Vcoluna) and the residual (Ve); one plant
// per plot.
#include "models/Solucao58.h"

#include <cmath>

#include "Constantes.h"
#include "Parametros.h"
#include "relatorio/Genotipos.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO58 {

namespace {
constexpr genotipos::Tabela TABELA{"Seleção de Genotipos", "  Ordem Genotipo", "         g      u + g     Ganho Nova Média", 7};
}  // namespace

void RESOLVER58(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    const double VF = VARA + VARC + VARQ + VARRESIDUAL;
    const double H2G = VARA / VF;
    const double H2G_DP = RELATORIO::erroPadrao(8.0, H2G);

    // Section 1: variance components and genetic parameters, or the given
    // proportions.
    genotipos::secao1(unit,
                      {{"   Vg          = ", VARA},
                       {"   Vlinha      = ", VARC},
                       {"   Vcoluna     = ", VARQ},
                       {"   Ve          = ", VARRESIDUAL},
                       {"   Vf          = ", VF},
                       {"   h2g         = ", H2G, H2G_DP},
                       {"   h2aj        = ", VARA / (VARA + VARRESIDUAL)},
                       {"   c2linha     = ", VARC / VF},
                       {"   c2coluna    = ", VARQ / VF},
                       {"   Média geral = ", m}},
                      {{"   h2          = ", PARAMETROS::H2DADO},
                       {"   c2          = ", PARAMETROS::C2DADO},
                       {"   c21         = ", PARAMETROS::C21DADO},
                       {"   Média geral = ", m}});

    // Capacity check: on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: the clones ranked by g.
    genotipos::secao2(unit, TABELA);

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO58
