// Model 43: y = B(b) + q·(A(father) + A(mother)) + C(c) + e, one plant per
// plot in randomised blocks: blocks fixed, the parents' additive values A
// (variance Va, related through the pedigree), the plot column naming the
// cross, so the crosses' specific combining ability sits in the plot block C
// (variance Vfam), and a residual among the plants of a cross that holds the
// within-family additive variance 0.5·Va besides Ve. Model 35's report with
// the crosses in the plot block: no Vbloc or c2bloc line, c2 the crosses'
// given proportion, and the blocks under Bloco of the plot genotypic values.
#include "models/Solucao43.h"

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Blocos.h"
#include "dados/Dados.h"
#include "dados/Individuos.h"
#include "relatorio/Dialelo.h"
#include "relatorio/Relatorio.h"
#include "solucao/Solucao.h"

namespace SOLUCAO43 {

void RESOLVER43(int unit, double FATOREFEITO) {
    using RELATORIO::efeito;
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARRESIDUAL;
    const double q = FATOREFEITO;
    const double VE = VARRESIDUAL - 0.5 * VARA;
    const double VF = VARA + VARC + VE;
    const double H2A = VARA / VF;
    const double H2A_DP = RELATORIO::erroPadrao(16.0, H2A);
    // The heritability of the cross means over the blocks, with the whole
    // residual as the plant-to-plant variation.
    const double H2FAM = (0.5 * VARA + VARC) / (0.5 * VARA + VARC + VARRESIDUAL / CONSTANTES::NBLOCOS);
    // The given proportion of Vfam (h2's line is the frame's).
    const meiosIrmaos::Proporcao dadas[] = {{"   c2          = ", PARAMETROS::C2DADO}};

    // Section 1: variance components and genetic parameters, or the given
    // proportions; the within-cross ratio r and the dominance ratio by the
    // same choice.
    dialelo::secao1(unit,
                    {{"   Va          = ", VARA},
                     {"   Vfam        = ", VARC},
                     {"   Ve          = ", VE},
                     {"   Vf          = ", VF},
                     {"   h2a         = ", H2A, H2A_DP},
                     {"   h2g         = ", (VARA + 4.0 * VARC) / VF},
                     {"   c2fam       = ", VARC / VF},
                     {"   h2fam       = ", H2FAM},
                     {"   Média geral = ", SOLUCAO::MEDIAGERAL}},
                    dadas);
    const dialelo::Coeficientes rk = dialelo::coeficientes(VARC, PARAMETROS::C2DADO, dadas);

    // Capacity check, before any slot above the records is written.
    dialelo::Cruzamentos cruzamentos = dialelo::cruzamentosParcela();
    cruzamentos.contagem = nullptr;
    dialelo::capacidadeVerificar(unit, cruzamentos);

    // Section 2: the crosses (plots) ranked by Vgc, their CEC effects, the
    // plants ranked by a(i) with d(i) and g(i), the parents, and parents and
    // plants together. A cross without one of its parents is named in the
    // error file.
    const dialelo::Disposicao disposicao{.avisarGenitorAusente = true};
    // a = q·S + r·(y - (q·S + B(b) + C(c)))
    const auto aditivo = [q, r = rk.r](int i) {
        using namespace INDIVIDUOS;
        const double qS = q * dialelo::somaGenitores(i);
        return qS + r * (INDIVIDUODIAMETRO(i) -
                         ((qS + efeito(DADOS::B, INDIVIDUOBLOCO(i))) + efeito(DADOS::C, INDIVIDUOPARCELA(i))));
    };
    // d = C(c) + k·(y - (B(b) + a + C(c)))
    const auto dominancia = [k = rk.k](int i, double a) {
        using namespace INDIVIDUOS;
        const double Cc = efeito(DADOS::C, INDIVIDUOPARCELA(i));
        return Cc + k * (INDIVIDUODIAMETRO(i) - ((efeito(DADOS::B, INDIVIDUOBLOCO(i)) + a) + Cc));
    };
    dialelo::secao2(unit, cruzamentos, aditivo, dialelo::dominancia(dominancia), disposicao);

    // The crosses ranked by g relative to the best, then every plant (its
    // own plot) by its genotypic value, under its cross and block.
    dialelo::tabelaBlupis(unit, cruzamentos, disposicao);
    dialelo::tabelaValoresParcela(unit, cruzamentos, VARC, [](int i) -> const rt::Codigo& {
        return BLOCOS::BLOCOCODIGO(INDIVIDUOS::INDIVIDUOBLOCO(i));
    });

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO43
