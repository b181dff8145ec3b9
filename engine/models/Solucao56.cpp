// Model 56: y = B(b) + q·A(f) + C(p) + Q(r) + P(c) + e, blocks fixed, the
// common parents' additive values A (variance Va), plots C (Vparc), rows Q
// (Vlinha, factor-4 column) and columns P (Vcoluna, factor-5 column), and a
// residual that holds 0.75·Va and the environmental variance Ve.
// Uses the half-sib tables (individuals with Ne, d and g; parents; both
// generations). Where it departs from the half-sib models: section 1 comes
// from METODOANALISE alone, so the heterogeneous-variance run prints the
// given proportions (H2DADO as it stands) with its heading, d and g stay in
// that run's individual table, and no parameter value changes.
#include "models/Solucao56.h"

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Dados.h"
#include "dados/Individuos.h"
#include "relatorio/MeiosIrmaos.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO56 {

namespace {

// The effects of record i other than its family's: block, plot, row and
// column, taken out of y one after the other.
double semEfeitos(int i, double x) {
    using namespace INDIVIDUOS;
    using RELATORIO::efeito;
    return (((x - efeito(DADOS::B, INDIVIDUOBLOCO(i))) - efeito(DADOS::C, INDIVIDUOPARCELA(i))) -
            efeito(DADOS::Q, INDIVIDUOFATOR4(i))) -
           efeito(DADOS::P, INDIVIDUOFATOR5(i));
}

}  // namespace

void RESOLVER56(int unit, double FATOREFEITO) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARP;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    const double h2 = PARAMETROS::H2DADO;  // the frame's coefficients pass through it; it is given back at the end
    const double c2 = PARAMETROS::C2DADO, c21 = PARAMETROS::C21DADO, c22 = PARAMETROS::C22DADO;
    const double VE = VARRESIDUAL - 0.75 * VARA;
    const double VF = VARA + VARC + VARQ + VARP + VE;
    const double H2A = VARA / VF;
    const double H2A_DP = RELATORIO::erroPadrao(32.0, H2A);

    // Section 1: variance components and genetic parameters, or the given
    // proportions (on both runs, by METODOANALISE alone).
    RELATORIO::secao1Escrever(unit,
                              {{"   Va          = ", VARA},
                               {"   Vparc       = ", VARC},
                               {"   Vlinha      = ", VARQ},
                               {"   Vcoluna     = ", VARP},
                               {"   Ve          = ", VE},
                               {"   Vf          = ", VF},
                               {"   h2a         = ", H2A, H2A_DP},
                               {"   h2aj        = ", VARA / (VARA + VE)},
                               {"   c2parc      = ", VARC / VF},
                               {"   c2linha     = ", VARQ / VF},
                               {"   c2coluna    = ", VARP / VF},
                               {"   Média geral = ", SOLUCAO::MEDIAGERAL}},
                              {{"   h2          = ", h2},
                               {"   c2          = ", c2},
                               {"   c21         = ", c21},
                               {"   c22         = ", c22},
                               {"   Média geral = ", SOLUCAO::MEDIAGERAL}});
    // The weight of a plant's within-family deviation.
    const double w = PARAMETROS::METODOANALISE == 'R' ? 0.75 * VARA / VARRESIDUAL
                                                      : 0.75 * h2 / ((((1.0 - 0.25 * h2) - c2) - c21) - c22);

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: a = q·A(f) + w·(y - q·A(f) - B(b) - C(p) - Q(r) - P(c)) of
    // every record ranked; d = v·(y - B(b) - a - C(p) - Q(r) - P(c)), v the
    // frame's 0.5·Va/Ve in H2DADO.
    meiosIrmaos::valoresIndividuais([FATOREFEITO, w](int i) {
        const double qA = FATOREFEITO * RELATORIO::efeito(DADOS::A, INDIVIDUOS::INDIVIDUOFAMILIA(i));
        return qA + w * semEfeitos(i, INDIVIDUOS::INDIVIDUODIAMETRO(i) - qA);
    });
    meiosIrmaos::tabelas(unit, {.arvore = true, .dgNaReexecucao = true}, [](int i, double a) {
        using namespace INDIVIDUOS;
        using RELATORIO::efeito;
        const double resto = (((INDIVIDUODIAMETRO(i) - efeito(DADOS::B, INDIVIDUOBLOCO(i))) - a) -
                              efeito(DADOS::C, INDIVIDUOPARCELA(i))) -
                             efeito(DADOS::Q, INDIVIDUOFATOR4(i)) - efeito(DADOS::P, INDIVIDUOFATOR5(i));
        return PARAMETROS::H2DADO * resto;
    });
    PARAMETROS::H2DADO = h2;

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO56
