// Model 89: y = B(b) + A(g) + C(w) + Q(h) + P(l) + U(p) + e over several
// locations, blocks fixed, the genetic units' additive values A (Va), and
// the random groups of the plot column (Val), factor 4 (Vfm), factor 5 (Vfml)
// and factor 6 (Vparc), several plants per plot. One ranking: the genetic
// units by A.
// Shares section 1's shape and the table of levels with models 87 and 90
// (the factorial frame); unlike them it leaves the within-plot weight
// 0.75 Va/Ve in H2DADO.
#include "models/Solucao89.h"

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Dados.h"
#include "dados/Familias.h"
#include "dados/Individuos.h"
#include "relatorio/Fatorial.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO89 {

void RESOLVER89(int unit) {
    using PARAMETROS::C21DADO;
    using PARAMETROS::C22DADO;
    using PARAMETROS::C24DADO;
    using PARAMETROS::C2DADO;
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARP;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    using SOLUCAO::VARU;
    const double m = SOLUCAO::MEDIAGERAL;
    const double VF = VARA + VARC + VARQ + VARP + VARU + VARRESIDUAL;
    const double H2G = VARA / VF;
    const double H2G_DP = RELATORIO::erroPadrao(8.0, H2G);
    const double h = PARAMETROS::H2DADO;  // the given h2, as it stands on entry

    // Section 1: variance components and ratios, or the given proportions
    // (on both runs); then H2DADO holds the within-plot weight 0.75 Va/Ve.
    fatorial::secao1(unit,
                     {{"   Va          = ", VARA},
                      {"   Val         = ", VARC},
                      {"   Vfm         = ", VARQ},
                      {"   Vfml        = ", VARP},
                      {"   Vparc       = ", VARU},
                      {"   Ve          = ", VARRESIDUAL},
                      {"   Vf          = ", VF},
                      {"   h2a         = ", H2G, H2G_DP},
                      {"   c2al        = ", VARC / VF},
                      {"   c2fm        = ", VARQ / VF},
                      {"   c2fml       = ", VARP / VF},
                      {"   c2parc      = ", VARU / VF},
                      {"   Média geral = ", m}},
                     {{"   h2          = ", h},
                      {"   c2          = ", C2DADO},
                      {"   c21         = ", C21DADO},
                      {"   c22         = ", C22DADO},
                      {"   c24         = ", C24DADO},
                      {"   Média geral = ", m}});
    PARAMETROS::H2DADO = fatorial::pesoDentroParcela();

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: the genetic units ranked by A itself.
    RELATORIO::SECAO2TITULO(unit);
    fatorial::tabelaNiveis(unit, "Selecao de Genotipos ( Aditivo )", "  Ordem Genotipo",
                           "         g      u + g      Ganho Nova Média", CONSTANTES::NFAMILIAS,
                           FAMILIAS::FAMILIACODIGO, INDIVIDUOS::INDIVIDUOFAMILIA, [](int f) { return DADOS::A(f); },
                           true);

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO89
