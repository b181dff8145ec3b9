// Model 87: y = B(b) + A(m) + C(f) + Q(k) + e, blocks fixed, the males'
// general combining abilities A (variance Vgm), the females' C (Vgf), the
// crosses' specific combining abilities Q (Vcec), one plant per plot.
#include "models/Solucao87.h"

#include "Parametros.h"
#include "relatorio/Fatorial.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO87 {

void RESOLVER87(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    const fatorial::Parametros p = fatorial::parametros(false);

    // Section 1: variance components and genetic parameters, or the given
    // proportions.
    fatorial::secao1(unit,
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
                      {"   CVgp%       = ", p.CVGP},
                      {"   CVe%        = ", p.CVE},
                      {"   Média geral = ", m}},
                     {{"   h2          = ", PARAMETROS::H2DADO},
                      {"   c2          = ", PARAMETROS::C2DADO},
                      {"   c21         = ", PARAMETROS::C21DADO},
                      {"   Média geral = ", m}});

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: males, females, crosses by their specific combining ability
    // and by their genotypic value; every record with a, d and g.
    RELATORIO::SECAO2TITULO(unit);
    fatorial::tabelasCruzamentos(unit);
    fatorial::tabelaIndividuos(unit, false, "  Ordem   Bloco Familia  Árvore");

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO87
