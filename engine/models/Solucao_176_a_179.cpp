// Models 176 to 179: y = B(b) + q·A(f) + C(p) + Q(k) + e, blocks fixed, the
// progenies A (variance Vg), plots C (V2), factor-4 levels Q (V21) and the
// residual e (Ve), one measure per plant. COEFMODELO·Vg is the additive
// variance within a progeny of the generation (about 1/6, 1/14, 1/30 and
// 1/62 of Vg for S2 to S5, as the catalogue's single-precision constants
// 0.167, 0.071, 0.033, 0.016): a plant's deviation from its fitted effects
// is shrunk by h2ad = COEFMODELO·Vg/Ve.
#include "models/Solucao_176_a_179.h"

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Blocos.h"
#include "dados/Dados.h"
#include "dados/Familias.h"
#include "dados/Fatores4.h"
#include "dados/Individuos.h"
#include "relatorio/Covariavel.h"
#include "relatorio/Geracoes.h"
#include "relatorio/MeiosIrmaos.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO_176_A_179 {

void RESOLVER_176_A_179(int unit, double FATOREFEITO, double COEFMODELO) {
    using RELATORIO::efeito;
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    // The mean at the mean covariate (the general mean itself: these
    // models read no covariate).
    const covariavel::Ajuste aj = covariavel::ajustar();
    const double u = aj.BMEDIOCORR;
    const double VF = VARA + VARC + VARRESIDUAL + VARQ;
    const double h2 = PARAMETROS::H2DADO, c2 = PARAMETROS::C2DADO, c21 = PARAMETROS::C21DADO;

    // Section 1: the components and ratios with h2ad, or the given
    // proportions; the mean line (unaccented) in both. h2ad, also the
    // weight of the deviations, prints as computed; the weight itself is 0
    // with a warning when Ve is 0.
    RELATORIO::secao1Escrever(unit,
                              {{"   Vg          = ", VARA},
                               {"   V2          = ", VARC},
                               {"   V21         = ", VARQ},
                               {"   Ve          = ", VARRESIDUAL},
                               {"   Vf          = ", VF},
                               {"   h2a         = ", VARA / VF},
                               {"   c2          = ", VARC / VF},
                               {"   c21         = ", VARQ / VF},
                               {"   h2ad        = ", COEFMODELO * VARA / VARRESIDUAL},
                               {"   Media geral = ", u}},
                              {{"   h2          = ", h2},
                               {"   c2          = ", c2},
                               {"   c21         = ", c21},
                               {"   Media geral = ", u}});
    // The same ratio COEFMODELO·Vg/Ve on the scale of the given proportions.
    PARAMETROS::H2DADO = PARAMETROS::METODOANALISE == 'R'
                             ? geracoes::pesoDosRegistros(COEFMODELO * VARA, VARRESIDUAL, "Ve")
                             : geracoes::pesoDosRegistros(COEFMODELO * h2, 1.0 - h2 - c2 - c21, "1 - h2 - c2 - c21");
    const double w = PARAMETROS::H2DADO;

    // Capacity check: the message goes to the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: a = q·A(f) + h2ad·(y - (Q(k) + C(p) + q·A(f) + B(b) + βx)) of
    // every record ranked; the fitted effects are taken out of y and not
    // added back.
    RELATORIO::SECAO2TITULO(unit);
    meiosIrmaos::valoresIndividuais([FATOREFEITO, w](int i) {
        using namespace INDIVIDUOS;
        const double qa = FATOREFEITO * efeito(DADOS::A, INDIVIDUOFAMILIA(i));
        const double ajustado =  // Q(k) + C(p) + q·A(f) + B(b) + βx, summed in this order
            (((efeito(DADOS::Q, INDIVIDUOFATOR4(i)) + efeito(DADOS::C, INDIVIDUOPARCELA(i))) + qa) +
             efeito(DADOS::B, INDIVIDUOBLOCO(i))) +
            covariavel::termo(i);
        return qa + w * (INDIVIDUODIAMETRO(i) - ajustado);
    });
    RELATORIO::TABELATITULO(unit, "Selecao de Individuos ( Valor Aditivo )", 2,
                            {"  Ordem   Bloco Familia  Fator4  Árvore", "          f          a",
                             "        u+a      Ganho Nova Média"});
    RELATORIO::linhasTabela(unit, "Selecao de Individuos ( Valor Aditivo )", "(I7,TR1,3(A7,TR1),I7,TR1,8(F10.4,TR1))",
                            [u](const RELATORIO::Caminhada& c, std::vector<rt::Item>& itens) {
                                using namespace INDIVIDUOS;
                                const int i = c.I;
                                itens = {c.N, BLOCOS::BLOCOCODIGO(INDIVIDUOBLOCO(i)),
                                         FAMILIAS::FAMILIACODIGO(INDIVIDUOFAMILIA(i)),
                                         FATORES4::FATOR4CODIGO(INDIVIDUOFATOR4(i)), INDIVIDUOARVORE(i),
                                         INDIVIDUODIAMETRO(i), c.valor(), u + c.valor(), c.ganho(), u + c.ganho()};
                            });

    // The progenies ranked by their effect A (not q·A), in the slots after
    // the records.
    const int NI = CONSTANTES::NINDIVIDUOS;
    RELATORIO::slotsRanquear(NI + CONSTANTES::NFAMILIAS, NI + 1, CONSTANTES::NFAMILIAS, [](int f, int s) {
        INDIVIDUOS::INDIVIDUOCODIGO(s) = FAMILIAS::FAMILIACODIGO(f);
        INDIVIDUOS::INDIVIDUOFAMILIA(s) = f;
        return DADOS::A(f);
    });
    RELATORIO::TABELATITULO(unit, "Selecao de Progenies", 2, {"  Ordem Progenie", "         g      Ganho Nova Média"});
    RELATORIO::linhasTabela(unit, "Selecao de Progenies", "(I7,TR1,A7,TR1,5(F10.4,TR1))",
                            [u](const RELATORIO::Caminhada& c, std::vector<rt::Item>& itens) {
                                itens = {c.N, FAMILIAS::FAMILIACODIGO(INDIVIDUOS::INDIVIDUOFAMILIA(c.I)), c.valor(),
                                         c.ganho(), u + c.ganho()};
                            });
    // The channel stays open: the run control closes it at the end of the run.
}

}  // namespace SOLUCAO_176_A_179
