// Model 90: y = B(r) + A(m) + C(f) + Q(k) + P(s) + e, replicates fixed, the
// males' general combining abilities A (Vgm), the females' C (Vgf), the
// crosses' specific combining abilities Q (Vcec) and the incomplete blocks
// within replicates P (Vbloc), one plant per plot. Model 87's report with
// the lattice switch: Vbloc in Vf and among the lines, c22 among the given
// proportions, each record's incomplete block taken off its residual, and
// the replicate column named "Repet.".
#include "models/Solucao90.h"

#include "Parametros.h"
#include "relatorio/Fatorial.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO90 {

void RESOLVER90(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARP;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    const fatorial::Parametros p = fatorial::parametros(true);

    // Section 1: variance components and genetic parameters, or the given
    // proportions.
    fatorial::secao1(unit,
                     {{"   Vgm         = ", VARA},
                      {"   Vgf         = ", VARC},
                      {"   Va          = ", 2.0 * (VARA + VARC)},
                      {"   Vcec        = ", VARQ},
                      {"   Vbloc       = ", VARP},
                      {"   Ve          = ", VARRESIDUAL},
                      {"   Vf          = ", p.VF},
                      {"   h2am        = ", p.H2AM, p.H2AM_DP},
                      {"   h2af        = ", p.H2AF},
                      {"   c2cec       = ", VARQ / p.VF},
                      {"   h2dom       = ", p.H2DOM},
                      {"   h2a         = ", p.H2A},
                      {"   h2g         = ", p.H2G},
                      {"   c2bloc      = ", VARP / p.VF},
                      {"   CVgp%       = ", p.CVGP},
                      {"   CVe%        = ", p.CVE},
                      {"   Média geral = ", m}},
                     {{"   h2          = ", PARAMETROS::H2DADO},
                      {"   c2          = ", PARAMETROS::C2DADO},
                      {"   c21         = ", PARAMETROS::C21DADO},
                      {"   c22         = ", PARAMETROS::C22DADO},
                      {"   Média geral = ", m}});

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: model 87's tables; each record's residual also takes off
    // its incomplete block, and the replicates stand under "Repet.".
    RELATORIO::SECAO2TITULO(unit);
    fatorial::tabelasCruzamentos(unit);
    fatorial::tabelaIndividuos(unit, true, "  Ordem  Repet. Familia  Árvore");

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO90
