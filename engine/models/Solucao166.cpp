// Model 166: y = B(b) + a(i) + C(p) + e, blocks fixed, the additive value a
// of every pedigree member (variance Va, by the complete relationship
// matrix) and one further random factor C (variance V1).
// Models 167 and 168 add a second and a third factor; the lines they share
// are the same.
#include "models/Solucao166.h"

#include <optional>

#include "Parametros.h"
#include "dados/Dados.h"
#include "relatorio/ClonesAparentados.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO166 {

void RESOLVER166(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARRESIDUAL;
    const double VF = VARA + VARC + VARRESIDUAL;

    // Section 1: variance components and ratios, or the given proportions.
    clonesAparentados::secao1(unit,
                              {{"   Va          = ", VARA},
                               {"   V1          = ", VARC},
                               {"   Ve          = ", VARRESIDUAL},
                               {"   Vf          = ", VF},
                               {"   h2a         = ", VARA / VF},
                               {"   c2          = ", VARC / VF},
                               {"   Média geral = ", SOLUCAO::MEDIAGERAL}},
                              {{"   h2          = ", PARAMETROS::H2DADO},
                               {"   c2          = ", PARAMETROS::C2DADO},
                               {"   Média geral = ", SOLUCAO::MEDIAGERAL}});

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: every member ranked by a.
    clonesAparentados::selecaoIndividuos(unit, "       a      u + a      Ganho Nova Média",
                                         [](int f) { return std::optional<double>(DADOS::A(f)); });

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO166
