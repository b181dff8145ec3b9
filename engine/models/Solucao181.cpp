// Model 181: y = B(b) + A(m) + C(f) + Q(k) + P(i) + U(s) + e, the fixed
// effect of the design B, the male lines' general combining abilities A
// (variance Vgm), the female lines' C (Vgf), the crosses' specific effects
// Q (Vcec), the genotype-by-environment term P (Vint) and the random blocks
// U (Vbloc).
// Lines: the males' and females' heritabilities weigh their components by 2,
// the specific effect by 1. Model 197 prints this report with the factors of
// its parents' inbreeding.
#include "models/Solucao181.h"

#include "Parametros.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO181 {

void relatorio(int unit, const fatorial::Fatores& k) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARP;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    using SOLUCAO::VARU;
    const double m = SOLUCAO::MEDIAGERAL;
    const fatorial::ParametrosFatores p = fatorial::parametrosFatores(k);
    if (PARAMETROS::METODOANALISE == 'R') PARAMETROS::H2GDADO = p.H2G;

    // Section 1: variance components and genetic parameters (h2g from
    // H2GDADO, where it is kept), or the given proportions; then H2DADO holds
    // the within-plot weight. Four labels are not 17 characters long, which
    // moves their values one or two columns.
    fatorial::secao1(unit,
                     {{"   Vgm         = ", VARA},
                      {"   Vgf         = ", VARC},
                      {"   Vcec        = ", VARQ},
                      {"   Vint       = ", VARP},
                      {"   Vbloc       = ", VARU},
                      {"   Ve          = ", VARRESIDUAL},
                      {"   Vf          = ", p.VF},
                      {"   c2m         = ", p.C2M},
                      {"   c2f         = ", VARC / p.VF},
                      {"   c2cec        = ", VARQ / p.VF},
                      {"   c2int      = ", VARP / p.VF},
                      {"   c2bloc    = ", VARU / p.VF},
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

void RESOLVER181(int unit) { relatorio(unit, {2.0, 2.0, 1.0}); }

}  // namespace SOLUCAO181
