// Model 192: y = B(b) + A(m) + C(f) + Q(k) + P(g) + U(s) + e, the fixed
// effect B, the male lines' general combining abilities A (variance Vgm),
// the female lines' C (Vgf), the crosses' specific combining abilities Q
// (Vcec), the parent lines grown per se P (Vgenitor) and the random blocks
// U (Vbloc). A cross plot's phenotypic variance (Vf-hib) holds Vgm, Vgf,
// Vcec, Vbloc and Ve; a parent line plot's (Vf-genitor) Vgenitor, Vbloc and
// Ve. No factor enters the ratios: h2a is the plain share of Vgm + Vgf.
#include "models/Solucao192.h"

#include "Parametros.h"
#include "relatorio/Fatorial.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO192 {

void RESOLVER192(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARP;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    using SOLUCAO::VARU;
    const double m = SOLUCAO::MEDIAGERAL;
    const double VF = VARA + VARC + VARQ + VARU + VARRESIDUAL;
    const double VF_GENITOR = VARP + VARU + VARRESIDUAL;
    const double C2M = VARA / VF;
    const double H2A = C2M + VARC / VF;
    const double H2DOM = VARQ / VF;

    // Section 1: variance components and ratios, or the given proportions.
    fatorial::secao1(unit,
                     {{"   Vgm         = ", VARA},
                      {"   Vgf         = ", VARC},
                      {"   Vcec        = ", VARQ},
                      {"   Vgenitor    = ", VARP},
                      {"   Vbloc       = ", VARU},
                      {"   Ve          = ", VARRESIDUAL},
                      {"   Vf-hib      = ", VF},
                      {"   Vf-genitor  = ", VF_GENITOR},
                      {"   c2m         = ", C2M},
                      {"   c2f         = ", VARC / VF},
                      {"   c2cec       = ", VARQ / VF},
                      {"   c2genitor   = ", VARP / VF_GENITOR},
                      {"   c2bloc      = ", VARU / VF},
                      {"   h2a         = ", H2A},
                      {"   h2dom       = ", H2DOM},
                      {"   h2g         = ", H2DOM + H2A},
                      {"   Média geral = ", m}},
                     {{"   h2          = ", PARAMETROS::H2DADO},
                      {"   c2          = ", PARAMETROS::C2DADO},
                      {"   c21         = ", PARAMETROS::C21DADO},
                      {"   c22         = ", PARAMETROS::C22DADO},
                      {"   c24         = ", PARAMETROS::C24DADO},
                      {"   Média geral = ", m}});

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: male lines, female lines, crosses by their specific
    // combining ability and by their predicted value.
    RELATORIO::SECAO2TITULO(unit);
    const char* const colunas = "          g      u + g      Ganho Nova Média";
    fatorial::tabelasCruzamentos(unit, {{"Seleção de Machos ", "  Ordem   Clone", colunas},
                                        {"Seleção de Femeas ", "  Ordem   Clone", colunas},
                                        {"Seleção pela CEC ", "  Ordem Familia", colunas},
                                        {"Seleção de Cruzamentos", "  Ordem Cruzam.", "        Vgc Nova Media "}});

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO192
