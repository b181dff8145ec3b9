// Model 57: y = B(b) + g(j) + C(p) + Q(r) + P(c) + e, blocks fixed, the
// clones' genotypic effects g (variance Vg), plots C (Vparc), rows Q (Vlinha),
// columns P (Vcoluna) and the residual within plots (Ve); several plants per
// plot.
#include "models/Solucao57.h"

#include <cmath>

#include "Constantes.h"
#include "Parametros.h"
#include "relatorio/Genotipos.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO57 {

namespace {
constexpr genotipos::Tabela TABELA{"Seleção de Clones", "  Ordem   Clone", "          g      u + g      Ganho Nova Média", 7};
}  // namespace

void RESOLVER57(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARP;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    const double VF = VARA + VARC + VARQ + VARP + VARRESIDUAL;
    const double H2G = VARA / VF;
    const double H2G_DP = RELATORIO::erroPadrao(8.0, H2G);

    // Section 1: variance components and genetic parameters, or the given
    // proportions. Then H2DADO rewritten for the next call.
    genotipos::secao1(unit,
                      {{"   Vg          = ", VARA},
                       {"   Vparc       = ", VARC},
                       {"   Vlinha      = ", VARQ},
                       {"   Vcoluna     = ", VARP},
                       {"   Ve          = ", VARRESIDUAL},
                       {"   Vf          = ", VF},
                       {"   h2g         = ", H2G, H2G_DP},
                       {"   h2aj        = ", VARA / (VARA + VARRESIDUAL)},
                       {"   c2parc      = ", VARC / VF},
                       {"   c2linha     = ", VARQ / VF},
                       {"   c2coluna    = ", VARP / VF},
                       {"   Média geral = ", m}},
                      {{"   h2          = ", PARAMETROS::H2DADO},
                       {"   c2          = ", PARAMETROS::C2DADO},
                       {"   Média geral = ", m}});
    genotipos::h2dadoReescrever({PARAMETROS::C2DADO, PARAMETROS::C21DADO, PARAMETROS::C22DADO});  // given-mode rewrite takes away c21 and c22 too, which it does not print

    // Capacity check: on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: the clones ranked by g.
    genotipos::secao2(unit, TABELA);

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO57
