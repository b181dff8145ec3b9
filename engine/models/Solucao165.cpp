// Model 165: y = B(b) + a(i) + e, blocks fixed, the additive value a of
// every pedigree member (variance Va, covariances by the complete
// relationship matrix of the pedigree), members without records included.
#include "models/Solucao165.h"

#include <optional>

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Dados.h"
#include "dados/Familias.h"
#include "relatorio/ClonesAparentados.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO165 {

void RESOLVER165(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARRESIDUAL;
    const double VF = VARA + VARRESIDUAL;
    // h2g of the run, from the components (the model has no dominance block).
    if (clonesAparentados::estimada()) PARAMETROS::H2GDADO = (VARA + SOLUCAO::VARDOM) / VF;

    // Section 1: variance components and heritability, or the given h2.
    clonesAparentados::secao1(unit,
                              {{"   Va          = ", VARA},
                               {"   Ve          = ", VARRESIDUAL},
                               {"   Vf          = ", VF},
                               {"   h2a         = ", VARA / VF},
                               {"   Média geral = ", SOLUCAO::MEDIAGERAL}},
                              {{"   h2          = ", PARAMETROS::H2DADO}, {"   Média geral = ", SOLUCAO::MEDIAGERAL}});

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // The members' record counts are not used: cleared.
    for (int f = 1; f <= CONSTANTES::NFAMILIAS; ++f) FAMILIAS::FAMILIAINDIVIDUOS(f) = 0;

    // Section 2: every member ranked by a.
    clonesAparentados::selecaoIndividuos(unit, "       a      u + a      Ganho Nova Média",
                                         [](int f) { return std::optional<double>(DADOS::A(f)); });

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO165
