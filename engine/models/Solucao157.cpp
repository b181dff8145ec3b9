// Model 157: y = B(t) + e, the treatments fixed (their codes in the block
// column, solutions B) and one plant per plot (Ve), completely randomised.
// The family column is no factor of the design: its code is the number of
// repetitions r of every treatment (the reader holds every code to the same
// integer). The report gives the components, the analysis of variance
// rebuilt from them and the treatment means; no ranking. Model 156 is the
// same design with several plants per plot (a plot term and a Dentro row).
#include "models/Solucao157.h"

#include <cmath>

#include "Constantes.h"
#include "relatorio/Anova.h"
#include "relatorio/Genotipos.h"
#include "relatorio/Relatorio.h"
#include "solucao/Solucao.h"

namespace SOLUCAO157 {

void RESOLVER157(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    const int t = CONSTANTES::NBLOCOS;  // treatments
    const double VE = VARRESIDUAL;
    const double VF = VARRESIDUAL + VARA;

    // Section 1: variance components, or the general mean alone.
    genotipos::secao1(unit,
                      {{"   Ve          = ", VE},
                       {"   Vf          = ", VF},
                       {"   CVe%        = ", 100.0 * std::sqrt(VARRESIDUAL) / m},
                       {"   Média geral = ", m}},
                      {{"   Média geral = ", m}});

    // Analysis of variance; r is read after the heading.
    anova::cabecalho(unit);
    const int r = anova::repeticoesLer(unit);
    anova::linhas(unit, {anova::fixo(" Tratam. ", r, VARRESIDUAL),
                         anova::residuo("  Residuo", (t - 1) * (r - 1) + (r - 1), VARRESIDUAL)});

    // Treatment means.
    anova::medias(unit, "Medias de Tratamentos", " Tratam.     Valor");

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO157
