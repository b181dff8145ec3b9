// Model 195: y = B(b) + A(g1) + C(g2) + Q(g3) + P(g4) + U(s) + e, the fixed
// effect B, four genetic entities (variances Vg1 to Vg4) and the random
// blocks U (Vbloc); every share is taken over one Vf of all six variances.
// Model 194's tables under their own titles; the g3 levels are ranked by
//   I(q) = MEDIAGERAL + b1 A(g1) + b2 C(g2) + b3 Q(q) + b4 P(g4),
// g1, g2 and g4 those the reader bound to the g3 level (a link "none"
// adds 0).
#include "models/Solucao195.h"

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Dados.h"
#include "dados/Fatores4.h"
#include "dados/Fatores5.h"
#include "dados/Individuos.h"
#include "relatorio/Fatorial.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO195 {

void RESOLVER195(int unit, double b1, double b2, double b3, double b4) {
    using RELATORIO::efeito;
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARP;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    using SOLUCAO::VARU;
    const double m = SOLUCAO::MEDIAGERAL;
    const double VF = ((((VARA + VARC) + VARQ) + VARU) + VARRESIDUAL) + VARP;

    // Section 1: the components and their shares of Vf, or the given
    // proportions.
    fatorial::secao1(unit,
                     {{"   Vg1         = ", VARA},
                      {"   Vg2         = ", VARC},
                      {"   Vg3         = ", VARQ},
                      {"   Vg4         = ", VARP},
                      {"   Vbloc       = ", VARU},
                      {"   Ve          = ", VARRESIDUAL},
                      {"   Vf          = ", VF},
                      {"   c2g1        = ", VARA / VF},
                      {"   c2g2        = ", VARC / VF},
                      {"   c2g3        = ", VARQ / VF},
                      {"   c2g4        = ", VARP / VF},
                      {"   Média geral = ", m}},
                     {{"   h2          = ", PARAMETROS::H2DADO},
                      {"   c2          = ", PARAMETROS::C2DADO},
                      {"   c21         = ", PARAMETROS::C21DADO},
                      {"   c22         = ", PARAMETROS::C22DADO},
                      {"   c24         = ", PARAMETROS::C24DADO},
                      {"   Média geral = ", m}});

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: g1, g2 and g3 by their effects, g4 by its effect with the
    // running mean alone, then the g3 levels by the index.
    RELATORIO::SECAO2TITULO(unit);
    const char* const colunas = "          g      u + g      Ganho Nova Média";
    fatorial::tabelasCruzamentos(
        unit,
        {{"Seleção por g1 ", "  Ordem   Clone", colunas},
         {"Seleção por g2 ", "  Ordem   Clone", colunas},
         {"Seleção por g3 ", "  Ordem Familia", colunas},
         {"Seleção por g4 ", "  Ordem Cruzam.", "        Vgc      Ganho "}},
        {CONSTANTES::NFATOR5, &FATORES5::FATOR5CODIGO, &INDIVIDUOS::INDIVIDUOFATOR5, [](int r) { return DADOS::P(r); }});
    fatorial::tabelaNiveis(
        unit, {"Seleção por b1 x g1 + b2 x g2 + b3 x g3 + b4 x g4", "  Ordem Cruzam.", "        Vgc Nova Media "},
        {CONSTANTES::NFATOR4, &FATORES4::FATOR4CODIGO, &INDIVIDUOS::INDIVIDUOFATOR4,
         [=](int q) {
             return b3 * DADOS::Q(q) + m + b1 * efeito(DADOS::A, FATORES4::FATOR4FAMILIA(q)) +
                    b2 * efeito(DADOS::C, FATORES4::FATOR4PARCELA(q)) +
                    b4 * efeito(DADOS::P, FATORES4::FATOR4FATOR5(q));
         }},
        false);

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO195
