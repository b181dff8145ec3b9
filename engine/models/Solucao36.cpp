// Model 36: y = B(b) + q·(A(father) + A(mother)) + C(c) + e, blocks fixed,
// the parents' additive values A (variance Va), and, with one plant per
// plot, the plot column naming the cross: the crosses' specific combining
// ability sits in the plot block C (variance Vfam). The residual holds the
// within-family additive variance 0.5·Va and the environmental variance Ve.
// The diallel frame with the crosses in the plot block: no plot effect, so
// no Vparc or c2parc line, and c2 is the crosses' given proportion.
#include "models/Solucao36.h"

#include "Parametros.h"
#include "dados/Dados.h"
#include "dados/Individuos.h"
#include "relatorio/Dialelo.h"
#include "relatorio/Relatorio.h"
#include "solucao/Solucao.h"

namespace SOLUCAO36 {

void RESOLVER36(int unit, double FATOREFEITO) {
    using RELATORIO::efeito;
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARRESIDUAL;
    const double q = FATOREFEITO;
    const double VE = VARRESIDUAL - 0.5 * VARA;
    const double VF = VARA + VARC + VE;
    const double H2A = VARA / VF;
    const double H2A_DP = RELATORIO::erroPadrao(16.0, H2A);
    // The given proportion of Vfam (h2's line is the frame's).
    const meiosIrmaos::Proporcao dadas[] = {{"   c2          = ", PARAMETROS::C2DADO}};

    // Section 1: variance components and genetic parameters, or the given
    // proportions; r and k by the same choice.
    dialelo::secao1(unit,
                    {{"   Va          = ", VARA},
                     {"   Vfam        = ", VARC},
                     {"   Ve          = ", VE},
                     {"   Vf          = ", VF},
                     {"   h2a         = ", H2A, H2A_DP},
                     {"   h2g         = ", (VARA + 4.0 * VARC) / VF},
                     {"   c2fam       = ", VARC / VF},
                     {"   Média geral = ", SOLUCAO::MEDIAGERAL}},
                    dadas);
    const dialelo::Coeficientes rk = dialelo::coeficientes(VARC, PARAMETROS::C2DADO, dadas);

    // Capacity check, on the console, before any slot above the records is
    // written.
    const dialelo::Cruzamentos cruzamentos = dialelo::cruzamentosParcela();
    dialelo::capacidadeVerificar(unit, cruzamentos);

    // Section 2: the crosses (plots) ranked by Vgc, their CEC effects, the
    // plants ranked by a(i) with d(i) and g(i), the parents, and parents and
    // plants together.
    // a = q·S + r·(y - B(b) - C(c) - q·S)
    const auto aditivo = [q, r = rk.r](int i) {
        using namespace INDIVIDUOS;
        const double qS = q * dialelo::somaGenitores(i);
        return qS + r * (((INDIVIDUODIAMETRO(i) - efeito(DADOS::B, INDIVIDUOBLOCO(i))) -
                          efeito(DADOS::C, INDIVIDUOPARCELA(i))) -
                         qS);
    };
    // d = C(c) + k·(y - B(b) - a - C(c))
    const auto dominancia = [k = rk.k](int i, double a) {
        using namespace INDIVIDUOS;
        const double Cc = efeito(DADOS::C, INDIVIDUOPARCELA(i));
        return Cc + k * (((INDIVIDUODIAMETRO(i) - efeito(DADOS::B, INDIVIDUOBLOCO(i))) - a) - Cc);
    };
    dialelo::secao2(unit, cruzamentos, aditivo, dominancia);

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO36
