// Model 100: y = B(b) + A(m) + C(f) + Q(k) + P(p) + U(s) + e, blocks fixed,
// the males' general combining abilities A (variance Vgm), the females' C
// (Vgf), the crosses' specific effects Q (Vfm), the permanent plants
// measured repeatedly P (Vperm) and the plots U (Vparc).
// Non-inbred parents: the three heritabilities weigh their components by 4.
#include "models/Solucao100.h"

#include "Parametros.h"
#include "relatorio/Fatorial.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO100 {

void RESOLVER100(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARP;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    using SOLUCAO::VARU;
    const double m = SOLUCAO::MEDIAGERAL;
    const fatorial::ParametrosFatores p = fatorial::parametrosFatores({4.0, 4.0, 4.0});
    if (PARAMETROS::METODOANALISE == 'R') PARAMETROS::H2GDADO = p.H2G;

    // Section 1: variance components and genetic parameters (h2g from
    // H2GDADO, where it is kept), or the given proportions; then H2DADO holds
    // the within-plot weight.
    fatorial::secao1(unit,
                     {{"   Vgm         = ", VARA},
                      {"   Vgf         = ", VARC},
                      {"   Vfm         = ", VARQ},
                      {"   Vperm       = ", VARP},
                      {"   Vparc       = ", VARU},
                      {"   Ve          = ", VARRESIDUAL},
                      {"   Vf          = ", p.VF},
                      {"   c2m         = ", p.C2M, p.C2M_DP},
                      {"   c2f         = ", VARC / p.VF},
                      {"   c2fm        = ", VARQ / p.VF},
                      {"   c2perm      = ", VARP / p.VF},
                      {"   c2parc      = ", VARU / p.VF},
                      {"   r           = ", p.R},
                      {"   h2am        = ", p.H2AM},
                      {"   h2af        = ", p.H2AF},
                      {"   h2a         = ", p.H2A},
                      {"   h2dom       = ", p.H2DOM},
                      {"   h2g         = ", PARAMETROS::H2GDADO},
                      {"   Média geral = ", m}},
                     {{"   h2          = ", PARAMETROS::H2DADO},
                      {"   c2          = ", PARAMETROS::C2DADO},
                      {"   c21         = ", PARAMETROS::C21DADO},
                      {"   c22         = ", PARAMETROS::C22DADO},
                      {"   c24         = ", PARAMETROS::C24DADO},
                      {"   Média geral = ", m}});
    PARAMETROS::H2DADO = fatorial::pesoDentroParcela();

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: males, females, crosses by their specific effect and by
    // their genotypic value.
    RELATORIO::SECAO2TITULO(unit);
    const char* const colunas = "          g      u + g      Ganho Nova Média";
    fatorial::tabelasCruzamentos(unit, {{"Seleção de Machos ", "  Ordem   Clone", colunas},
                                        {"Seleção de Femeas ", "  Ordem   Clone", colunas},
                                        {"Seleção pela CEC ", "  Ordem Familia", colunas},
                                        {"Seleção de Cruzamentos", "  Ordem Cruzam.", "        Vgc Nova Media "}});

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO100
