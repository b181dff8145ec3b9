// Model 168: y = B(b) + a(i) + C(p) + Q(k) + P(l) + e, blocks fixed, the
// additive value a of every pedigree member (variance Va, by the complete
// relationship matrix) and three further random factors C (variance V1),
// Q (variance V2) and P (variance V3).
#include "models/Solucao168.h"

#include <optional>

#include "Parametros.h"
#include "dados/Dados.h"
#include "relatorio/ClonesAparentados.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO168 {

void RESOLVER168(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARP;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    const double VF = VARA + VARC + VARQ + VARP + VARRESIDUAL;

    // Section 1: variance components and ratios, or the given proportions.
    clonesAparentados::secao1(unit,
                              {{"   Va          = ", VARA},
                               {"   V1          = ", VARC},
                               {"   V2          = ", VARQ},
                               {"   V3          = ", VARP},
                               {"   Ve          = ", VARRESIDUAL},
                               {"   Vf          = ", VF},
                               {"   h2a         = ", VARA / VF},
                               {"   c2          = ", VARC / VF},
                               {"   c21         = ", VARQ / VF},
                               {"   c22         = ", VARP / VF},
                               {"   Média geral = ", SOLUCAO::MEDIAGERAL}},
                              {{"   h2          = ", PARAMETROS::H2DADO},
                               {"   c2          = ", PARAMETROS::C2DADO},
                               {"   c21         = ", PARAMETROS::C21DADO},
                               {"   c22         = ", PARAMETROS::C22DADO},
                               {"   Média geral = ", SOLUCAO::MEDIAGERAL}});

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: every member ranked by a.
    clonesAparentados::selecaoIndividuos(unit, "       a      u + a      Ganho Nova Média",
                                         [](int f) { return std::optional<double>(DADOS::A(f)); });

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO168
