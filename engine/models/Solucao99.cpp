// Model 99: y = B(t) + b(r) + e, the treatments fixed (their codes in the
// block column, solutions B), the replicate blocks random (their codes in the
// family column: solutions A, variance Vb) and one plant per plot (Ve). The
// report gives the components, the analysis of variance rebuilt from them
// (blocks random, QM = Ve + t·Vb) and the treatment means; no ranking.
#include "models/Solucao99.h"

#include <cmath>

#include "Constantes.h"
#include "Parametros.h"
#include "relatorio/Anova.h"
#include "relatorio/Genotipos.h"
#include "relatorio/Relatorio.h"
#include "solucao/Solucao.h"

namespace SOLUCAO99 {

void RESOLVER99(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    const int t = CONSTANTES::NBLOCOS;    // treatments
    const int r = CONSTANTES::NFAMILIAS;  // replicate blocks
    const double VE = VARRESIDUAL;
    const double VF = VARRESIDUAL + VARA;

    // Section 1: variance components, or the given proportion of the blocks.
    genotipos::secao1(unit,
                      {{"   Vb          = ", VARA},
                       {"   Ve          = ", VE},
                       {"   Vf          = ", VF},
                       {"   b2          = ", VARA / VF},
                       {"   CVe%        = ", 100.0 * std::sqrt(VARRESIDUAL) / m},
                       {"   Média geral = ", m}},
                      {{"   b2          = ", PARAMETROS::H2DADO}, {"   Média geral = ", m}});

    // Analysis of variance of single plants.
    anova::tabela(unit, {anova::aleatorio("Bloco    ", r - 1, VARRESIDUAL + static_cast<double>(t) * VARA, VARRESIDUAL),
                         anova::fixo(" Tratam. ", r, VARRESIDUAL),
                         anova::residuo("  Residuo", (t - 1) * (r - 1), VARRESIDUAL)});

    // Treatment means.
    anova::medias(unit, "Medias de Tratamentos", " Tratam.     Valor");

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO99
