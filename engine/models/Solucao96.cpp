// Model 96: y = B(b) + g(j) + e, unrelated clones in randomised blocks with
// one plant per plot: blocks fixed, the clones' genotypic effects g
// (variance Vg) and the residual (Ve). The analysis of variance is rebuilt
// from the components; the clones are ranked through the genotype frame.
#include "models/Solucao96.h"

#include <cmath>

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Arvores.h"
#include "relatorio/Anova.h"
#include "relatorio/Genotipos.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO96 {

namespace {
constexpr genotipos::Tabela TABELA{"Seleção de Genotipos", "  Ordem  Genot.",
                                   "          g      u + g      Ganho Nova Média", 7};
}  // namespace

void RESOLVER96(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    const double nb = static_cast<double>(CONSTANTES::NBLOCOS);
    const double n = ARVORES::ARVOREMAXIMA;  // 1: one plant per plot
    const double VE = VARRESIDUAL;
    const double VF = VARA + VE;
    const double H2MP = VARA / (VARA + VE / (n * nb));
    const double H2G = VARA / VF;
    const double H2G_DP = RELATORIO::erroPadrao(8.0, H2G);
    const double CVGI = 100.0 * std::sqrt(VARA) / m;
    const double CVE = 100.0 * std::sqrt(VARRESIDUAL) / m;

    // Section 1: variance components and genetic parameters, or the given
    // proportion; both runs write it whole and H2DADO is left as it is.
    genotipos::secao1(unit,
                      {{"   Vg          = ", VARA},
                       {"   Ve          = ", VE},
                       {"   Vf          = ", VF},
                       {"   h2g         = ", H2G, H2G_DP},
                       {"   h2mc        = ", H2MP},
                       {"   Acclon      = ", std::sqrt(H2MP)},
                       {"   CVgi%       = ", CVGI},
                       {"   CVe%        = ", CVE},
                       {"   CVr         = ", CVGI / CVE},
                       {"   Média geral = ", m}},
                      {{"   h2          = ", PARAMETROS::H2DADO}, {"   Média geral = ", m}});

    // Analysis of variance of single plants, from the components: the
    // clones' expectation b·Vg + VARRESIDUAL; no within-plot row.
    const int c = CONSTANTES::NFAMILIAS;
    anova::tabela(unit, {anova::fixo("Ef. Fixo ", c, VARRESIDUAL),
                         anova::aleatorio(" Progenie", c - 1, nb * VARA + VARRESIDUAL, VARRESIDUAL),
                         anova::residuo("  Residuo", (c - 1) * (CONSTANTES::NBLOCOS - 1), VARRESIDUAL)});
    anova::medias(unit, "Medias dos Efeitos Fixos", "Ef. Fixo     Valor");

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: the clones ranked by g.
    genotipos::secao2(unit, TABELA);

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO96
