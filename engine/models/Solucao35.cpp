// Model 35: y = B(r) + q·(A(father) + A(mother)) + C(e) + Q(c) + e, one
// plant per plot in a lattice: replicates fixed, the parents' additive
// values A (variance Va), the incomplete blocks in the plot column C
// (variance Vbloc), the crosses' specific combining ability in factor 4 Q
// (variance Vfam), and a residual among the plants of a cross that holds the
// within-family additive variance 0.5·Va besides Ve. Model 42 prints this
// report (Solucao42.h).
#include "models/Solucao35.h"

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Dados.h"
#include "dados/Individuos.h"
#include "dados/Parcelas.h"
#include "relatorio/Dialelo.h"
#include "relatorio/Relatorio.h"
#include "solucao/Solucao.h"

namespace SOLUCAO35 {

void RESOLVER35(int unit, double FATOREFEITO) {
    using RELATORIO::efeito;
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    const double q = FATOREFEITO;
    const double VE = VARRESIDUAL - 0.5 * VARA;
    const double VF = VARA + VARC + VE + VARQ;
    const double H2A = VARA / VF;
    const double H2A_DP = RELATORIO::erroPadrao(16.0, H2A);
    // The heritability of the cross means over the replicates takes the
    // whole residual as the plant-to-plant variation and leaves the
    // incomplete blocks out.
    const double H2FAM = (0.5 * VARA + VARQ) / (0.5 * VARA + VARQ + VARRESIDUAL / CONSTANTES::NBLOCOS);
    // The given proportions of Vbloc and Vfam (h2's line is the frame's).
    const meiosIrmaos::Proporcao dadas[] = {{"   c2          = ", PARAMETROS::C2DADO},
                                            {"   c21         = ", PARAMETROS::C21DADO}};

    // Section 1: variance components and genetic parameters, or the given
    // proportions; the within-cross ratio r and the dominance ratio by the
    // same choice.
    dialelo::secao1(unit,
                    {{"   Va          = ", VARA},
                     {"   Vbloc       = ", VARC},
                     {"   Vfam        = ", VARQ},
                     {"   Ve          = ", VE},
                     {"   Vf          = ", VF},
                     {"   h2a         = ", H2A, H2A_DP},
                     {"   h2g         = ", (VARA + 4.0 * VARQ) / VF},
                     {"   c2bloc      = ", VARC / VF},
                     {"   c2fam       = ", VARQ / VF},
                     {"   h2fam       = ", H2FAM},
                     {"   Média geral = ", SOLUCAO::MEDIAGERAL}},
                    dadas);
    const dialelo::Coeficientes rk = dialelo::coeficientes(VARQ, PARAMETROS::C21DADO, dadas);

    // Section 2: the crosses (factor 4) ranked by Vgc, their CEC effects, the
    // capacity check, the plants ranked by a(i) with d(i) and g(i), the
    // parents, and parents and plants together. A cross without one of its
    // parents is named in the error file.
    dialelo::Cruzamentos cruzamentos = dialelo::cruzamentosFator4();
    cruzamentos.contagem = nullptr;
    const dialelo::Disposicao disposicao{.capacidadeAposCEC = true, .avisarGenitorAusente = true};
    // a = q·S + r·(y - (q·S + B(r) + C(e) + Q(c)))
    const auto aditivo = [q, r = rk.r](int i) {
        using namespace INDIVIDUOS;
        const double qS = q * dialelo::somaGenitores(i);
        return qS + r * (INDIVIDUODIAMETRO(i) -
                         (((qS + efeito(DADOS::B, INDIVIDUOBLOCO(i))) + efeito(DADOS::C, INDIVIDUOPARCELA(i))) +
                          efeito(DADOS::Q, INDIVIDUOFATOR4(i))));
    };
    // d = Q(c) + k·(y - (B(r) + a + C(e) + Q(c)))
    const auto dominancia = [k = rk.k](int i, double a) {
        using namespace INDIVIDUOS;
        const double Qc = efeito(DADOS::Q, INDIVIDUOFATOR4(i));
        return Qc + k * (INDIVIDUODIAMETRO(i) -
                         (((efeito(DADOS::B, INDIVIDUOBLOCO(i)) + a) + efeito(DADOS::C, INDIVIDUOPARCELA(i))) + Qc));
    };
    dialelo::secao2(unit, cruzamentos, aditivo, dialelo::dominancia(dominancia), disposicao);

    // The crosses ranked by g relative to the best, then every plant (its
    // own plot) by its genotypic value, under its cross and incomplete block.
    dialelo::tabelaBlupis(unit, cruzamentos, disposicao);
    dialelo::tabelaValoresParcela(unit, cruzamentos, VARQ, [](int i) -> const rt::Codigo& {
        return PARCELAS::PARCELACODIGO(INDIVIDUOS::INDIVIDUOPARCELA(i));
    });

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO35
