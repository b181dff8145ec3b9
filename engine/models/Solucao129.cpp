// Model 129: y = B(r) + beta·x + g(j) + C(p) + Q(k) + P(c) + e, model 12 with a
// covariate x fitted as it was read (replicates fixed, the clones' genotypic
// effects g with variance Vg, plots C with Vparc, incomplete blocks Q with
// Vbloc, clone-by-location cells P with Vint, the residual Ve). Its means are
// taken at the mean covariate (Covariavel.h); model 12's h2mc and
// coefficients of variation are absent.
#include "models/Solucao129.h"

#include "Constantes.h"
#include "Parametros.h"
#include "relatorio/Covariavel.h"
#include "relatorio/Genotipos.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO129 {

namespace {
constexpr genotipos::Tabela TABELA{"Seleção de Clones", "  Ordem   Clone", "          g      u + g      Ganho Nova Média", 7};
}  // namespace

void RESOLVER129(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARP;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    const double VF = VARA + VARC + VARQ + VARP + VARRESIDUAL;
    const covariavel::Ajuste ajuste = covariavel::ajustar();
    const double H2G = VARA / VF;
    const double H2G_DP = RELATORIO::erroPadrao(8.0, H2G);
    const double RGLOC = VARA / (VARA + VARP);

    // Section 1: variance components and genetic parameters, or the given
    // proportions; then the adjusted mean, the coefficient and the mean
    // covariate in place of the mean line.
    genotipos::secao1(unit,
                      {{"   Vg          = ", VARA},
                       {"   Vparc       = ", VARC},
                       {"   Vbloc       = ", VARQ},
                       {"   Vint        = ", VARP},
                       {"   Ve          = ", VARRESIDUAL},
                       {"   Vf          = ", VF},
                       {"   h2g         = ", H2G, H2G_DP},
                       {"   c2parc      = ", VARC / VF},
                       {"   c2bloc      = ", VARQ / VF},
                       {"   c2int       = ", VARP / VF},
                       {"   rgloc       = ", RGLOC}},
                      {{"   h2          = ", PARAMETROS::H2DADO},
                       {"   c2          = ", PARAMETROS::C2DADO},
                       {"   c21         = ", PARAMETROS::C21DADO},
                       {"   c22         = ", PARAMETROS::C22DADO}});
    covariavel::linhasEscrever(unit, ajuste);

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: the clones ranked by g, the adjusted mean added.
    genotipos::secao2(unit, TABELA, ajuste.BMEDIOCORR);

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO129
