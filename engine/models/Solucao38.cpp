// Model 38: y = B(b) + q·(A(father) + A(mother)) + C(p) + Q(c) + P(e) + e,
// replicates fixed, the parents' additive values A (variance Va), plots C
// (variance Vparc), the crosses' specific combining ability Q (variance
// Vfam), the lattice's incomplete blocks P (variance Vbloc), and a residual
// that holds the within-family additive variance 0.5·Va and the
// environmental variance Ve. The diallel frame of model 33 with the
// incomplete blocks added; model 45 writes this same report (Solucao45.cpp).
#include "models/Solucao38.h"

#include "Parametros.h"
#include "dados/Dados.h"
#include "dados/Individuos.h"
#include "relatorio/Dialelo.h"
#include "relatorio/Relatorio.h"
#include "solucao/Solucao.h"

namespace SOLUCAO38 {

void RESOLVER38(int unit, double FATOREFEITO) {
    using RELATORIO::efeito;
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARP;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    const double q = FATOREFEITO;
    const double VE = VARRESIDUAL - 0.5 * VARA;
    const double VF = VARA + VARC + VE + VARQ + VARP;
    const double H2A = VARA / VF;
    const double H2A_DP = RELATORIO::erroPadrao(16.0, H2A);
    // The given proportions of Vparc, Vfam and Vbloc (h2's line is the frame's).
    const meiosIrmaos::Proporcao dadas[] = {{"   c2          = ", PARAMETROS::C2DADO},
                                            {"   c21         = ", PARAMETROS::C21DADO},
                                            {"   c22         = ", PARAMETROS::C22DADO}};

    // Section 1: variance components and genetic parameters, or the given
    // proportions; r and k by the same choice.
    dialelo::secao1(unit,
                    {{"   Va          = ", VARA},
                     {"   Vparc       = ", VARC},
                     {"   Vfam        = ", VARQ},
                     {"   Vbloc       = ", VARP},
                     {"   Ve          = ", VE},
                     {"   Vf          = ", VF},
                     {"   h2a         = ", H2A, H2A_DP},
                     {"   h2g         = ", (VARA + 4.0 * VARQ) / VF},
                     {"   c2parc      = ", VARC / VF},
                     {"   c2fam       = ", VARQ / VF},
                     {"   c2bloc      = ", VARP / VF},
                     {"   Média geral = ", SOLUCAO::MEDIAGERAL}},
                    dadas);
    const dialelo::Coeficientes rk = dialelo::coeficientes(VARQ, PARAMETROS::C21DADO, dadas);

    // Capacity check, on the console, before any slot above the records is
    // written (so it counts the crosses' slots too).
    const dialelo::Cruzamentos cruzamentos = dialelo::cruzamentosFator4();
    dialelo::capacidadeVerificar(unit, cruzamentos);

    // Section 2: the crosses (factor 4) ranked by Vgc, their CEC effects, the
    // plants ranked by a(i) with d(i) and g(i), the parents, and parents and
    // plants together.
    // a = q·S + r·(y - (q·S + B(b) + C(p) + Q(c) + P(e)))
    const auto aditivo = [q, r = rk.r](int i) {
        using namespace INDIVIDUOS;
        const double qS = q * dialelo::somaGenitores(i);
        return qS + r * (INDIVIDUODIAMETRO(i) -
                         ((((qS + efeito(DADOS::B, INDIVIDUOBLOCO(i))) + efeito(DADOS::C, INDIVIDUOPARCELA(i))) +
                           efeito(DADOS::Q, INDIVIDUOFATOR4(i))) +
                          efeito(DADOS::P, INDIVIDUOFATOR5(i))));
    };
    // d = Q(c) + k·(y - (B(b) + a + C(p) + Q(c) + P(e)))
    const auto dominancia = [k = rk.k](int i, double a) {
        using namespace INDIVIDUOS;
        const double Qc = efeito(DADOS::Q, INDIVIDUOFATOR4(i));
        return Qc + k * (INDIVIDUODIAMETRO(i) -
                         ((((efeito(DADOS::B, INDIVIDUOBLOCO(i)) + a) + efeito(DADOS::C, INDIVIDUOPARCELA(i))) + Qc) +
                          efeito(DADOS::P, INDIVIDUOFATOR5(i))));
    };
    dialelo::secao2(unit, cruzamentos, aditivo, dominancia);

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO38
