// Model 169: y = B(b) + a(i) + C(p) + Q(k) + P(l) + e, blocks fixed, the
// additive value a of every pedigree member (variance Va, by the complete
// relationship matrix), the clone within its family C (variance
// Vclone/fam), the family Q (variance Vfam) and the incomplete block P
// (variance Vbloc). A member's genotypic value is g = a + C(its clone) +
// Q(its family); Vclone/fam - 3·Vfam is the epistatic variance.
#include "models/Solucao169.h"

#include <optional>

#include "Parametros.h"
#include "dados/Dados.h"
#include "dados/Familias.h"
#include "relatorio/ClonesAparentados.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO169 {

void RESOLVER169(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARP;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    const double VF = VARA + VARC + VARQ + VARP + VARRESIDUAL;
    const double H2A = VARA / VF;
    const double H2A_DP = RELATORIO::erroPadrao(16.0, H2A);
    const double C2EPIST = (VARC - 3.0 * VARQ) / VF;

    // Section 1: variance components and ratios, or the given proportions.
    clonesAparentados::secao1(unit,
                              {{"   Va          = ", VARA},
                               {"   Vclone/fam  = ", VARC},
                               {"   Vfam        = ", VARQ},
                               {"   Vbloc       = ", VARP},
                               {"   Ve          = ", VARRESIDUAL},
                               {"   Vf          = ", VF},
                               {"   h2a         = ", H2A, H2A_DP},
                               {"   h2g         = ", (VARA + 4.0 * VARQ) / VF},
                               {"   c2epist     = ", C2EPIST},
                               {"   c2fam       = ", VARQ / VF},
                               {"   c2bloc      = ", VARP / VF},
                               {"   h2epist     = ", 4.0 * C2EPIST},
                               {"   Média geral = ", SOLUCAO::MEDIAGERAL}},
                              {{"   h2          = ", PARAMETROS::H2DADO},
                               {"   c2          = ", PARAMETROS::C2DADO},
                               {"   c21         = ", PARAMETROS::C21DADO},
                               {"   c22         = ", PARAMETROS::C22DADO},
                               {"   Média geral = ", SOLUCAO::MEDIAGERAL}});

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: the members with a clone and a family ranked by
    // g = A(f) + C(clone) + Q(family); a member without records has neither.
    clonesAparentados::selecaoIndividuos(unit, "       g      u + g      Ganho Nova Média", [](int f) {
        const int q = FAMILIAS::FAMILIAFATOR4(f), p = FAMILIAS::FAMILIAPARCELA(f);
        if (q < 1 || p < 1) return std::optional<double>();
        return std::optional<double>(DADOS::A(f) + DADOS::C(p) + DADOS::Q(q));
    });

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO169
