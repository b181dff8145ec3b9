// Model 140: y = B(b) + beta·x + A(m) + C(f) + Q(k) + e, one plant per plot
// at one location: blocks fixed, the covariate x fitted as read, the males'
// general combining abilities A (variance Vgm, the family column), the
// females' C (Vgf, the plot column) and the crosses' specific combining
// abilities Q (Vcec, factor 4). Model 139's report without its plots: no
// Vparc nor c2parc, no c22 among the given proportions nor in ka (kd keeps
// it), and nothing but the residual in CVe%.
#include "models/Solucao140.h"

#include <cmath>

#include "Parametros.h"
#include "dados/Dados.h"
#include "dados/Individuos.h"
#include "relatorio/Covariavel.h"
#include "relatorio/Fatorial.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO140 {

void RESOLVER140(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    const covariavel::Ajuste ajuste = covariavel::ajustar();
    const double m = ajuste.BMEDIOCORR;
    const fatorial::Parametros p = fatorial::parametros(false);

    // Section 1 (its heading on both runs): variance components and genetic
    // parameters, or the given proportions; then the adjusted mean, the
    // coefficient and the mean covariate.
    RELATORIO::secao1Escrever(unit,
                              {{"   Vgm         = ", VARA},
                               {"   Vgf         = ", VARC},
                               {"   Va          = ", 2.0 * (VARA + VARC)},
                               {"   Vcec        = ", VARQ},
                               {"   Ve          = ", VARRESIDUAL},
                               {"   Vf          = ", p.VF},
                               {"   h2am        = ", p.H2AM, p.H2AM_DP},
                               {"   h2af        = ", p.H2AF},
                               {"   c2cec       = ", VARQ / p.VF},
                               {"   h2dom       = ", p.H2DOM},
                               {"   h2a         = ", p.H2A},
                               {"   h2g         = ", p.H2G},
                               {"   CVgi%       = ", 100.0 * std::sqrt(VARA + VARC) / m},
                               {"   CVe%        = ", 100.0 * std::sqrt(VARRESIDUAL) / m}},
                              {{"   h2          = ", PARAMETROS::H2DADO},
                               {"   c2          = ", PARAMETROS::C2DADO},
                               {"   c21         = ", PARAMETROS::C21DADO}});
    covariavel::linhasEscrever(unit, ajuste);

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: model 139's tables; each record's deviation from
    // beta·x + B(b) + (A(m) + C(f)) + Q(k) in that order.
    RELATORIO::SECAO2TITULO(unit);
    fatorial::tabelasCruzamentos(unit, m, "  Ordem   Clone");
    fatorial::tabelaIndividuos(unit, false, "  Ordem   Bloco Familia  Árvore", m, [](int i) {
        using namespace INDIVIDUOS;
        using RELATORIO::efeito;
        const double s = efeito(DADOS::A, INDIVIDUOFAMILIA(i)) + efeito(DADOS::C, INDIVIDUOPARCELA(i));
        return ((covariavel::termo(i) + efeito(DADOS::B, INDIVIDUOBLOCO(i))) + s) + efeito(DADOS::Q, INDIVIDUOFATOR4(i));
    });

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO140
