// Model 160: y = B(b) + q·(A(father) + A(mother)) + q·(T(father, l) +
// T(mother, l)) + C(c) + Q(x) + P(p) + e at several locations l, one plant
// per plot, where some plants are full sibs (a cross of two parents of the
// diallel) and others half sibs (a parent of the diallel pollinated by
// unidentified fathers, who share one code in the father's column, and so
// one entry of the parents' table). Blocks fixed, A (Va), T (Vint(a)), Q
// (Vfam), C (Vint(d), named in the plot column), the factor-5 levels P
// (Vbloc), and a residual that holds 0.75·(Va + Vint(a)) of within-family
// additive variance besides Ve: a half-sib plant shares a quarter of its
// additive value with its family, a full-sib plant half of it. Model 161
// prints this report with the usual headings (Solucao161.cpp).
#include "models/Solucao160.h"
#include "models/AvisoMeiosIrmaos.h"

#include <string>

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Dados.h"
#include "dados/Familias.h"
#include "dados/Individuos.h"
#include "relatorio/Dialelo.h"
#include "relatorio/DialeloLocais.h"
#include "relatorio/Relatorio.h"
#include "runtime/Codigo.h"
#include "runtime/Parada.h"
#include "solucao/Solucao.h"

namespace SOLUCAO160 {

bool meioIrmao(int i) { return INDIVIDUOS::INDIVIDUOPAI(i) == 1; }

namespace {

// Which records the report takes for half sibs follows from the order of
// the data file (its first parent), not from a column of its own: a file
// that starts with a full-sib record would silently swap the ratios of the
// two kinds of plants. One line in the error file names the parent taken
// and the count of its records, so that the reading can be checked.
void meiosIrmaosAvisar() {
    using CONSTANTES::NINDIVIDUOS;
    if (CONSTANTES::NFAMILIAS < 1) return;
    int n = 0;
    for (int i = 1; i <= NINDIVIDUOS; ++i)
        if (meioIrmao(i)) ++n;
    rt::warn(std::string(AVISOMEIOSIRMAOS) + "genitor 1, terceira coluna, igual ao primeiro genitor do arquivo, " +
                 std::string(rt::semBrancosFinais(FAMILIAS::FAMILIACODIGO(1))) + "): " + std::to_string(n) +
                 " de " + std::to_string(NINDIVIDUOS) + "; os demais são de irmãos completos",
             CONSTANTES::UNIDADEERRO);
}

}  // namespace

void relatorio(int unit, double FATOREFEITO, const dialeloLocais::Cabecalhos& cabecalhos) {
    using PARAMETROS::C21DADO;
    using PARAMETROS::C22DADO;
    using PARAMETROS::C23DADO;
    using PARAMETROS::C2DADO;
    using PARAMETROS::H2DADO;
    using RELATORIO::efeito;
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARP;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    using SOLUCAO::VART;
    const double q = FATOREFEITO;
    const bool estimada = PARAMETROS::METODOANALISE == 'R';
    const double VE = VARRESIDUAL - 0.75 * (VARA + VART);
    const double VF = VARA + VARC + VE + VARQ + VART + VARP;
    const double h2a = VARA / VF;
    meiosIrmaosAvisar();

    // Section 1: variance components and genetic parameters, or the given
    // proportions.
    RELATORIO::secao1Escrever(
        unit,
        {{"   Va          = ", VARA},
         {"   Vint(d)     = ", VARC},
         {"   Vfam        = ", VARQ},
         {"   Vbloc       = ", VARP},
         {"   Vint(a)     = ", VART},
         {"   Ve          = ", VE},
         {"   Vf          = ", VF},
         {"   h2a         = ", h2a, RELATORIO::erroPadrao(16.0, h2a)},
         {"   h2g         = ", (VARA + 4.0 * VARQ) / VF},
         {"   c2int(d)    = ", VARC / VF},
         {"   c2fam       = ", VARQ / VF},
         {"   c2bloc      = ", VARP / VF},
         {"   c2int(a)    = ", VART / VF},
         {"   rgloc       = ", (0.5 * VARA + VARQ) / (0.5 * (VARA + VART) + VARQ + VARC)},
         {"   Média geral = ", SOLUCAO::MEDIAGERAL}},
        {{"   h2          = ", H2DADO},
         {"   c2          = ", C2DADO},
         {"   c21         = ", C21DADO},
         {"   c22         = ", C22DADO},
         {"   c23         = ", C23DADO},
         {"   Média geral = ", SOLUCAO::MEDIAGERAL}});

    // The shares of a plant's deviation credited to its additive value (r)
    // and to its dominance deviation (k), record by record: with estimated
    // components 0.75·Va and 4·Vfam over the residual for a half sib, 0.5·Va
    // and 3·Vfam for a full sib; with given proportions one pair for every
    // plant, 0.5·h2 and 3·c21 over the same denominator.
    const double residuo = 1.0 - 0.5 * (H2DADO + C23DADO) - C2DADO - C21DADO - C22DADO;
    const auto r = [estimada, residuo](int i) {
        if (!estimada) return 0.5 * H2DADO / residuo;
        return (meioIrmao(i) ? 0.75 : 0.5) * VARA / VARRESIDUAL;
    };
    const auto k = [estimada, residuo](int i) {
        if (!estimada) return 3.0 * C21DADO / residuo;
        return (meioIrmao(i) ? 4.0 : 3.0) * VARQ / VARRESIDUAL;
    };

    // Section 2: the crosses (factor 4) ranked by Vgc, their CEC effects, the
    // capacity check, the plants ranked by a(i) with d(i) and g(i), the
    // parents, and parents and plants together.
    // a = q·S + r·(y - (q·S + B(b) + C(c) + q·T + Q(x) + P(p))), S the sum
    // of the parents' A, T the sum of their cells at the plant's location.
    const auto aditivo = [q, r](int i) {
        using namespace INDIVIDUOS;
        const double qS = q * dialelo::somaGenitores(i);
        const double ajustado = ((((qS + efeito(DADOS::B, INDIVIDUOBLOCO(i))) + efeito(DADOS::C, INDIVIDUOPARCELA(i))) +
                                  q * dialeloLocais::somaCelulas(i)) +
                                 efeito(DADOS::Q, INDIVIDUOFATOR4(i))) +
                                efeito(DADOS::P, INDIVIDUOFATOR5(i));
        return qS + r(i) * (INDIVIDUODIAMETRO(i) - ajustado);
    };
    // d = k·(the plant's residual) + Q(x)
    const auto dominancia = [k](int i, double) {
        return k(i) * INDIVIDUOS::INDIVIDUODEV(i) + efeito(DADOS::Q, INDIVIDUOS::INDIVIDUOFATOR4(i));
    };
    dialeloLocais::secao2(unit, dialeloLocais::cruzamentos(), aditivo, dominancia, cabecalhos);

    // The parents' and the crosses' interactions with the locations; close.
    dialeloLocais::IMPRIMIRLOCAIS(unit, cabecalhos.locais);
}

// The CEC heading two blanks longer (28 characters) and that of the
// parents' interaction with the locations one blank shorter (41).
void RESOLVER160(int unit, double FATOREFEITO) {
    relatorio(unit, FATOREFEITO,
              {.cec = "Codigo                Efeito", .locais = "Local           Genitor           Aditivo"});
}

}  // namespace SOLUCAO160
