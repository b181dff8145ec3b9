// Model 196: model 98's equation, y = B(b) + A(m) + C(f) + Q(k) + e, for
// parents of inbreeding Fm (males) and Ff (females) between 0 and 1: Va and
// the heritabilities weigh Vgm by 2/(1 + Fm) and 4/(1 + Fm), Vgf by
// 2/(1 + Ff) and 4/(1 + Ff), Vcec by 4/((1 + Fm)(1 + Ff)). At Fm = Ff = 1
// section 1 is model 98's without the standard error of h2am; the rankings
// are model 98's whatever Fm and Ff.
#include "models/Solucao196.h"

#include "Parametros.h"
#include "relatorio/Fatorial.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO196 {

void RESOLVER196(int unit) {
    using SOLUCAO::VARC;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    const double VGM = SOLUCAO::VARA;
    const fatorial::Parametros p = fatorial::parametros(false, PARAMETROS::FGENITORESMACHOS, PARAMETROS::FGENITORES);
    // The estimated Va replaces Vgm in VARA for the rest of the run (the
    // accuracies of the genotypic-value file take it).
    if (PARAMETROS::METODOANALISE == 'R') SOLUCAO::VARA = p.VA;

    // Section 1: variance components and genetic parameters, or the given
    // proportions.
    fatorial::secao1(unit,
                     {{"   Vgm         = ", VGM},
                      {"   Vgf         = ", VARC},
                      {"   Va          = ", p.VA},
                      {"   Vcec        = ", VARQ},
                      {"   Ve          = ", VARRESIDUAL},
                      {"   Vf          = ", p.VF},
                      {"   h2am        = ", p.H2AM},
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

    // Section 2: model 98's four rankings.
    RELATORIO::SECAO2TITULO(unit);
    const char* const colunas = "         g      u + g      Ganho Nova Média";
    fatorial::tabelasCruzamentos(unit, {{"Seleção de Machos ", "  Ordem Linhagem", colunas},
                                        {"Seleção de Femeas ", "  Ordem Linhagem", colunas},
                                        {"Seleção pela CEC ", "  Ordem  Cruzam.", colunas},
                                        {"Seleção de Cruzamentos", "  Ordem Cruzam.", "        Vgc Nova Media "}});

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO196
