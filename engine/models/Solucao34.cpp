// Model 34: y = B(b) + q·(A(father) + A(mother)) + q·(T(father, l) +
// T(mother, l)) + C(c) + Q(x) + e at several locations l, one plant per
// plot: blocks fixed, the parents' additive values A (variance Va) and
// their cells at each location T (Vint(a)), the crosses' specific combining
// ability Q (Vfam) and their cells at each location C (Vint(d), named in
// the plot column), and a residual that holds the within-family additive
// variance 0.5·(Va + Vint(a)) besides the environmental variance Ve. Model
// 41 prints this report with its own headings (Solucao41.cpp).
#include "models/Solucao34.h"

#include "Parametros.h"
#include "dados/Dados.h"
#include "dados/Individuos.h"
#include "relatorio/Dialelo.h"
#include "relatorio/DialeloLocais.h"
#include "relatorio/Relatorio.h"
#include "solucao/Solucao.h"

namespace SOLUCAO34 {

void relatorio(int unit, double FATOREFEITO, const dialeloLocais::Cabecalhos& cabecalhos) {
    using PARAMETROS::C21DADO;
    using PARAMETROS::C23DADO;
    using PARAMETROS::C2DADO;
    using PARAMETROS::H2DADO;
    using RELATORIO::efeito;
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    using SOLUCAO::VART;
    const double q = FATOREFEITO;
    const bool estimada = PARAMETROS::METODOANALISE == 'R';
    const double VE = VARRESIDUAL - 0.5 * (VARA + VART);
    const double VF = VARA + VARC + VE + VARQ + VART;
    const double h2a = VARA / VF;

    // Section 1: variance components and genetic parameters, or the given
    // proportions (no factor-5 block: the c22 of the parameter file plays no
    // part).
    RELATORIO::secao1Escrever(
        unit,
        {{"   Va          = ", VARA},
         {"   Vint(d)     = ", VARC},
         {"   Vfam        = ", VARQ},
         {"   Vint(a)     = ", VART},
         {"   Ve          = ", VE},
         {"   Vf          = ", VF},
         {"   h2a         = ", h2a, RELATORIO::erroPadrao(16.0, h2a)},
         {"   h2g         = ", (VARA + 4.0 * VARQ) / VF},
         {"   c2int(d)    = ", VARC / VF},
         {"   c2int(a)    = ", VART / VF},
         {"   c2fam       = ", VARQ / VF},
         {"   rgloc       = ", (0.5 * VARA + VARQ) / (0.5 * (VARA + VART) + VARQ + VARC)},
         {"   Média geral = ", SOLUCAO::MEDIAGERAL}},
        {{"   h2          = ", H2DADO},
         {"   c2          = ", C2DADO},
         {"   c21         = ", C21DADO},
         {"   c23         = ", C23DADO},
         {"   Média geral = ", SOLUCAO::MEDIAGERAL}});

    // The share of a plant's deviation credited to its additive value (H2A)
    // and to its dominance deviation (k): 0.5·Va and 3·Vfam over the model's
    // residual, or the same from the given proportions, whose denominator is
    // that residual over Vf.
    const double residuo = 1.0 - 0.5 * H2DADO - C2DADO - C21DADO - 0.5 * C23DADO;
    const double H2A = estimada ? 0.5 * VARA / VARRESIDUAL : 0.5 * H2DADO / residuo;
    const double k = estimada ? 3.0 * VARQ / VARRESIDUAL : 3.0 * C21DADO / residuo;

    // Section 2: the crosses (factor 4) ranked by Vgc, their CEC effects, the
    // capacity check, the plants ranked by a(i) with d(i) and g(i), the
    // parents, and parents and plants together.
    // a = q·S + H2A·(y - (q·S + B(b) + C(c) + q·T + Q(x))), S the sum of the
    // parents' A, T the sum of their cells at the plant's location: the
    // cells come off y but do not enter a, a value over all locations.
    const auto aditivo = [q, H2A](int i) {
        using namespace INDIVIDUOS;
        const double qS = q * dialelo::somaGenitores(i);
        const double ajustado = (((qS + efeito(DADOS::B, INDIVIDUOBLOCO(i))) + efeito(DADOS::C, INDIVIDUOPARCELA(i))) +
                                 q * dialeloLocais::somaCelulas(i)) +
                                efeito(DADOS::Q, INDIVIDUOFATOR4(i));
        return qS + H2A * (INDIVIDUODIAMETRO(i) - ajustado);
    };
    // d = k·(the plant's residual in the main solution) + Q(x)
    const auto dominancia = [k](int i, double) {
        return k * INDIVIDUOS::INDIVIDUODEV(i) + efeito(DADOS::Q, INDIVIDUOS::INDIVIDUOFATOR4(i));
    };
    dialeloLocais::secao2(unit, dialeloLocais::cruzamentos(), aditivo, dominancia, cabecalhos);

    // The parents' and the crosses' interactions with the locations; close.
    dialeloLocais::IMPRIMIRLOCAIS(unit, cabecalhos.locais);
}

void RESOLVER34(int unit, double FATOREFEITO) { relatorio(unit, FATOREFEITO, {}); }

}  // namespace SOLUCAO34
