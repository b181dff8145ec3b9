// Models 170 to 175: y = B(b) + q·A(f) + C(p) + Q(k) + P(l) + U(u) + e, the
// fixed effects B, the families A (variance Va), plots C (Vparc), the
// permanent effects Q of the plants measured several times (Vperm), an
// interaction P (Vint), random blocks U (Vbloc) and the residual of one
// measurement (Ve). COEFMODELO·Va is the additive variance within a family
// of the generation: 1 for full-sib families (S0), then 1/2, 1/6, 1/14,
// 1/30 and 1/62 for S1 to S5 as the catalogue's single-precision constants
// 0.5, 0.167, 0.071, 0.033, 0.016. The permanent effect Q(k) carries the
// plant's within-family additive deviation, shrunk by w = COEFMODELO·Va/Vperm.
#include "models/Solucao_170_a_175.h"

#include <cmath>

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Individuos.h"
#include "relatorio/Geracoes.h"
#include "relatorio/Permanentes.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO_170_A_175 {

void RESOLVER_170_A_175(int unit, double FATOREFEITO, double COEFMODELO) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARP;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARU;
    const double m = SOLUCAO::MEDIAGERAL;
    const double VE = SOLUCAO::VARRESIDUAL;
    const double VF = VARA + VARC + VARQ + VARP + VE + VARU;
    const double VAT = (1.0 + COEFMODELO) * VARA;  // additive variance among the plants of the generation
    const double H2A = VARA / VF;
    const double R = (VARA + VARC + VARQ + VARU) / VF;  // repeatability: what a plant keeps over its measures

    // Section 1: the generation's components and parameters, or the given
    // proportions (no line for the block's own proportion).
    RELATORIO::secao1Escrever(unit,
                              {{"   Vat         = ", VAT},
                               {"   Vparc       = ", VARC},
                               {"   Vperm       = ", VARQ},
                               {"   Vint        = ", VARP},
                               {"   Vbloc       = ", VARU},
                               {"   Ve          = ", VE},
                               {"   Vf          = ", VF},
                               {"   h2a         = ", H2A, RELATORIO::erroPadrao(8.0, H2A)},
                               {"   h2ad        = ", COEFMODELO * VARA / (VE + VARQ)},
                               {"   h2atc       = ", VAT / (VE + VAT)},
                               {"   c2parc      = ", VARC / VF},
                               {"   c2perm      = ", VARQ / VF},
                               {"   c2int       = ", VARP / VF},
                               {"   c2bloc      = ", VARU / VF},
                               {"   r           = ", R, RELATORIO::erroPadrao(8.0, R)},
                               {"   rgmed       = ", VARA / (VARA + VARP)},
                               {"   Média geral = ", m}},
                              {{"   h2          = ", PARAMETROS::H2DADO},
                               {"   c2          = ", PARAMETROS::C2DADO},
                               {"   c21         = ", PARAMETROS::C21DADO},
                               {"   c22         = ", PARAMETROS::C22DADO},
                               {"   Média geral = ", m}});
    // The weight w of the permanent effect in the records' values, from the
    // components or on the scale of the given proportions (c21 is the
    // permanent plant's); 0 with a warning when its divisor is 0.
    PARAMETROS::H2DADO = PARAMETROS::METODOANALISE == 'R'
                             ? geracoes::pesoDosRegistros(COEFMODELO * VARA, VARQ, "Vperm")
                             : geracoes::pesoDosRegistros(PARAMETROS::H2DADO * COEFMODELO, PARAMETROS::C21DADO, "c21");

    // Capacity check: the message goes to the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: a = q·A(f) + w·Q(k) of every record, averaged per plant and
    // the plants ranked (no Ne, d or g columns); the families ranked by A.
    permanentes::Grupo g(CONSTANTES::MAXFATOR4);
    permanentes::agrupar(g, FATOREFEITO, unit);
    RELATORIO::SECAO2TITULO(unit);
    permanentes::tabelaIndividuos(unit, g, false);
    double somaGenitores = m;
    for (int s : RELATORIO::tabelaGenitores(unit)) somaGenitores += INDIVIDUOS::INDIVIDUOVALOR(s);
    if (!std::isfinite(somaGenitores)) RELATORIO::avisoNaoFinito("Seleção de Genitores");

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO_170_A_175
