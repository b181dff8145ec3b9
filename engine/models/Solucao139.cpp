// Model 139: y = B(b) + beta·x + A(m) + C(f) + Q(k) + P(p) + e, several
// plants per plot at one location: blocks fixed, the covariate x fitted as
// read, the males' general combining abilities A (variance Vgm, the family
// column), the females' C (Vgf, the plot column), the crosses' specific
// combining abilities Q (Vcec, factor 4) and the plots P (Vparc, factor 5).
// The factorial frame's tables (Fatorial.h) with the means at the mean
// covariate (Covariavel.h) and the covariate term taken out of each record's
// deviation; a record's weights are ka = (Vgm + Vgf)/Ve and kd = 3 Vcec/Ve,
// or (h2 + c2)/(1 - h2 - c2 - c21 - c22) and 3 c21/(1 - h2 - c2 - c21 - c22).
#include "models/Solucao139.h"

#include <cmath>

#include "Parametros.h"
#include "dados/Arvores.h"
#include "dados/Dados.h"
#include "dados/Individuos.h"
#include "relatorio/Covariavel.h"
#include "relatorio/Fatorial.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO139 {

void RESOLVER139(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARP;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    const covariavel::Ajuste ajuste = covariavel::ajustar();
    const double m = ajuste.BMEDIOCORR;
    const fatorial::Parametros p = fatorial::parametros(true);  // Vf with the plots

    // Section 1 (its heading on both runs): variance components and genetic
    // parameters, or the given proportions; then the adjusted mean, the
    // coefficient and the mean covariate.
    RELATORIO::secao1Escrever(
        unit,
        {{"   Vgm         = ", VARA},
         {"   Vgf         = ", VARC},
         {"   Va          = ", 2.0 * (VARA + VARC)},
         {"   Vcec        = ", VARQ},
         {"   Vparc       = ", VARP},
         {"   Ve          = ", VARRESIDUAL},
         {"   Vf          = ", p.VF},
         {"   h2am        = ", p.H2AM, p.H2AM_DP},
         {"   h2af        = ", p.H2AF},
         {"   c2cec       = ", VARQ / p.VF},
         {"   h2dom       = ", p.H2DOM},
         {"   h2a         = ", p.H2A},
         {"   h2g         = ", p.H2G},
         {"   c2parc      = ", VARP / p.VF},
         {"   CVgi%       = ", 100.0 * std::sqrt(VARA + VARC) / m},
         {"   CVe%        = ", 100.0 * std::sqrt(VARRESIDUAL / ARVORES::ARVOREMAXIMA + VARP) / m}},
        {{"   h2          = ", PARAMETROS::H2DADO},
         {"   c2          = ", PARAMETROS::C2DADO},
         {"   c21         = ", PARAMETROS::C21DADO},
         {"   c22         = ", PARAMETROS::C22DADO}});
    covariavel::linhasEscrever(unit, ajuste);

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: males, females, crosses by their specific combining ability
    // and by their genotypic value; every record with a, d and g, its
    // deviation from B(b) + (A(m) + C(f)) + beta·x + P(p) + Q(k) in that order.
    RELATORIO::SECAO2TITULO(unit);
    fatorial::tabelasCruzamentos(unit, m, "  Ordem   Clone");
    fatorial::tabelaIndividuos(unit, true, "  Ordem   Bloco Familia  Árvore", m, [](int i) {
        using namespace INDIVIDUOS;
        using RELATORIO::efeito;
        const double s = efeito(DADOS::A, INDIVIDUOFAMILIA(i)) + efeito(DADOS::C, INDIVIDUOPARCELA(i));
        return (((efeito(DADOS::B, INDIVIDUOBLOCO(i)) + s) + covariavel::termo(i)) +
                efeito(DADOS::P, INDIVIDUOFATOR5(i))) +
               efeito(DADOS::Q, INDIVIDUOFATOR4(i));
    });

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO139
