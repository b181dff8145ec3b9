// Model 98: y = B(b) + A(m) + C(f) + Q(k) + e, blocks fixed, the male lines'
// general combining abilities A (variance Vgm), the female lines' C (Vgf),
// the crosses' specific combining abilities Q (Vcec), one plant per plot.
// Lines (inbreeding 1 in both populations): model 196's ratios at
// Fm = Ff = 1, h2am = 2 Vgm/Vf with its standard error sqrt(32 h2am / N).
#include "models/Solucao98.h"

#include "Parametros.h"
#include "relatorio/Fatorial.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO98 {

void RESOLVER98(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    const fatorial::Parametros p = fatorial::parametros(false, 1.0, 1.0);

    // Section 1: variance components and genetic parameters, or the given
    // proportions.
    fatorial::secao1(unit,
                     {{"   Vgm         = ", VARA},
                      {"   Vgf         = ", VARC},
                      {"   Va          = ", p.VA},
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

    // Section 2: male lines, female lines, crosses by their specific
    // combining ability and by their genotypic value.
    RELATORIO::SECAO2TITULO(unit);
    const char* const colunas = "         g      u + g      Ganho Nova Média";
    fatorial::tabelasCruzamentos(unit, {{"Seleção de Machos ", "  Ordem Linhagem", colunas},
                                        {"Seleção de Femeas ", "  Ordem Linhagem", colunas},
                                        {"Seleção pela CEC ", "  Ordem  Cruzam.", colunas},
                                        {"Seleção de Cruzamentos", "  Ordem Cruzam.", "        Vgc Nova Media "}});

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO98
