// Model 194: y = B(b) + A(p1) + C(p2) + Q(k) + P(f) + U(s) + e, the fixed
// effect B, parent 1 A (variance Vpai1), parent 2 C (Vpai2), the F1 cross Q
// (VF1), the F2 population P (VF2) and the random blocks U (Vbloc). Each
// entity's share is taken over its own phenotypic variance: its component,
// Vbloc and Ve. The crosses are ranked by the index
//   I(k) = MEDIAGERAL + 0.5 b1 (A(p1) + C(p2)) + b2 Q(k) + b3 P(f),
// p1, p2 and f those the reader bound to the cross (FATOR4FAMILIA,
// FATOR4PARCELA, FATOR4FATOR5; a link "none" adds 0).
#include "models/Solucao194.h"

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

namespace SOLUCAO194 {

void RESOLVER194(int unit, double b1, double b2, double b3) {
    using RELATORIO::efeito;
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARP;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    using SOLUCAO::VARU;
    const double m = SOLUCAO::MEDIAGERAL;
    const double VF_F2 = (VARP + VARU) + VARRESIDUAL;
    const double VF_F1 = (VARQ + VARU) + VARRESIDUAL;
    const double VF_PAI1 = (VARA + VARU) + VARRESIDUAL;
    const double VF_PAI2 = (VARC + VARU) + VARRESIDUAL;

    // Section 1: the components and each entity's share of its own
    // phenotypic variance, or the given proportions.
    fatorial::secao1(unit,
                     {{"   Vpai1       = ", VARA},
                      {"   Vpai2       = ", VARC},
                      {"   VF1         = ", VARQ},
                      {"   VF2         = ", VARP},
                      {"   Vbloc       = ", VARU},
                      {"   Ve          = ", VARRESIDUAL},
                      {"   Vf-F2       = ", VF_F2},
                      {"   Vf-F1       = ", VF_F1},
                      {"   Vf-Pai1     = ", VF_PAI1},
                      {"   Vf-Pai2     = ", VF_PAI2},
                      {"   c2pai1      = ", VARA / VF_PAI1},
                      {"   c2pai2      = ", VARC / VF_PAI2},
                      {"   c2F1        = ", VARQ / VF_F1},
                      {"   c2F2        = ", VARP / VF_F2},
                      {"   Média geral = ", m}},
                     {{"   h2          = ", PARAMETROS::H2DADO},
                      {"   c2          = ", PARAMETROS::C2DADO},
                      {"   c21         = ", PARAMETROS::C21DADO},
                      {"   c22         = ", PARAMETROS::C22DADO},
                      {"   c24         = ", PARAMETROS::C24DADO},
                      {"   Média geral = ", m}});

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: parents 1 and 2 and the F1 by their effects, the F2 by its
    // effect with the running mean alone, then the F1 crosses by the index.
    RELATORIO::SECAO2TITULO(unit);
    const char* const colunas = "          g      u + g      Ganho Nova Média";
    fatorial::tabelasCruzamentos(
        unit,
        {{"Seleção de Pais1 ", "  Ordem   Clone", colunas},
         {"Seleção de Pais2 ", "  Ordem   Clone", colunas},
         {"Seleção pela F1 ", "  Ordem Familia", colunas},
         {"Seleção pela F2 ", "  Ordem Cruzam.", "        Vgc     Ganho "}},
        {CONSTANTES::NFATOR5, &FATORES5::FATOR5CODIGO, &INDIVIDUOS::INDIVIDUOFATOR5, [](int f) { return DADOS::P(f); }});
    fatorial::tabelaNiveis(
        unit,
        {"Seleção por b1 x 0.5 (Pai1 + Pai2) + b2 x F1 + b3 x F2", "  Ordem Cruzam.", "        Vgc Nova Media "},
        {CONSTANTES::NFATOR4, &FATORES4::FATOR4CODIGO, &INDIVIDUOS::INDIVIDUOFATOR4,
         [=](int k) {
             const double parental = efeito(DADOS::A, FATORES4::FATOR4FAMILIA(k)) +
                                     efeito(DADOS::C, FATORES4::FATOR4PARCELA(k));
             return b2 * DADOS::Q(k) + m + (b1 * 0.5) * parental + b3 * efeito(DADOS::P, FATORES4::FATOR4FATOR5(k));
         }},
        false);

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO194
