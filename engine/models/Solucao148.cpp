// Model 148: y = B(b) + q·A(f) + C(p) + Q(k) + e, blocks fixed (those of all
// sites together), the full-sib families' genotypic effects A (variance Vg),
// plots C (Vparc), family-by-site cells Q (Vint, factor-4 column) and the
// variance within plots (Vdentro). A plant's value weighs its deviation from
// its fitted effects by w: 1.4·Vg/Vdentro as a potential clone and
// Vg/Vdentro as a potential parent (h2 / (1 - h2 - c2 - c21) in place of
// Vg/Vdentro with given proportions); the family-by-site effect is taken out
// of the deviation and not added back.
#include "models/Solucao148.h"

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Blocos.h"
#include "dados/Dados.h"
#include "dados/Familias.h"
#include "dados/Fatores4.h"
#include "dados/Individuos.h"
#include "relatorio/Covariavel.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO148 {

namespace {

// The weight of the potential clones over that of the potential parents: a
// single-precision 1.4, as the values have always been computed.
const double FATORCLONE = static_cast<double>(1.4f);

// The rows of the two individual tables: Ordem, block, family and cell
// codes, tree, then y, the value, value + mean, Ganho and Nova Média.
constexpr const char* LINHAINDIVIDUO = "(I7,TR1,3(A7,TR1),I7,TR1,8(F10.4,TR1))";
constexpr const char* LINHAPROGENIE = "(I7,TR1,A7,TR1,5(F10.4,TR1))";

// The records ranked by value(i) = q·A(f) + w·(y - fitted effects), under
// `titulo`; `valor` and `valorMaisMedia` head the value's two columns.
void tabelaIndividuos(int unit, double q, double w, double media, const char* titulo, const char* valor,
                      const char* valorMaisMedia) {
    using namespace INDIVIDUOS;
    RELATORIO::slotsRanquear(CONSTANTES::NINDIVIDUOS, 1, CONSTANTES::NINDIVIDUOS, [q, w](int i, int) {
        const double qA = q * RELATORIO::efeito(DADOS::A, INDIVIDUOFAMILIA(i));
        const double ajustado = (((covariavel::termo(i) + RELATORIO::efeito(DADOS::B, INDIVIDUOBLOCO(i))) + qA) +
                                 RELATORIO::efeito(DADOS::C, INDIVIDUOPARCELA(i))) +
                                RELATORIO::efeito(DADOS::Q, INDIVIDUOFATOR4(i));
        return qA + w * (INDIVIDUODIAMETRO(i) - ajustado);
    });
    RELATORIO::TABELATITULO(unit, titulo, 2,
                            {"  Ordem   Bloco Familia     Int  Árvore", valor, valorMaisMedia});
    RELATORIO::linhasTabela(unit, titulo, LINHAINDIVIDUO, [media](const RELATORIO::Caminhada& c, auto& itens) {
        const int i = c.I;
        itens = {c.N,
                 BLOCOS::BLOCOCODIGO(INDIVIDUOBLOCO(i)),
                 FAMILIAS::FAMILIACODIGO(INDIVIDUOFAMILIA(i)),
                 FATORES4::FATOR4CODIGO(INDIVIDUOFATOR4(i)),
                 INDIVIDUOARVORE(i),
                 INDIVIDUODIAMETRO(i),
                 c.valor(),
                 c.valor() + media,
                 c.ganho(),
                 c.ganho() + media};
    });
}

}  // namespace

void RESOLVER148(int unit, double FATOREFEITO) {
    using CONSTANTES::NFAMILIAS;
    using CONSTANTES::NINDIVIDUOS;
    using PARAMETROS::C21DADO;
    using PARAMETROS::C2DADO;
    using PARAMETROS::H2DADO;
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    const covariavel::Ajuste aj = covariavel::ajustar();  // no covariate column: BMEDIOCORR is MEDIAGERAL
    const double VE = VARRESIDUAL;
    const double VF = ((VARA + VARC) + VARRESIDUAL) + VARQ;
    const double H2A = 2.0 * VARA / VF;
    const double H2A_DP = RELATORIO::erroPadrao(16.0, H2A);
    const double RGLOC = VARA / (VARA + VARQ);

    // Section 1: the heading on the main run only; the components, the given
    // proportions, or nothing in the re-run. w is the potential clones'
    // weight.
    if (CONSTANTES::MODOBLUPHET == 0) RELATORIO::SECAO1TITULO(unit);
    double w = 0.0;
    switch (RELATORIO::secao1Ramo()) {
    case RELATORIO::Secao1::Estimada:
        RELATORIO::linhasConferidas(unit, {{"   Vg          = ", VARA},
                                           {"   Vparc       = ", VARC},
                                           {"   Vint        = ", VARQ},
                                           {"   Vdentro     = ", VE},
                                           {"   Vf          = ", VF},
                                           {"   h2a         = ", H2A, H2A_DP},
                                           {"   c2parc      = ", VARC / VF},
                                           {"   c2int       = ", VARQ / VF},
                                           {"   h2ad        = ", VARA / VARRESIDUAL},
                                           {"   rgloc       = ", RGLOC}});
        w = VARA / VARRESIDUAL * FATORCLONE;
        break;
    case RELATORIO::Secao1::Omitida:
        w = FATORCLONE * VARA / VARRESIDUAL;
        break;
    case RELATORIO::Secao1::Dada:
        RELATORIO::linhasConferidas(unit, {{"   h2          = ", H2DADO},
                                           {"   c2          = ", C2DADO},
                                           {"   c21         = ", C21DADO}});
        w = H2DADO * FATORCLONE / (((1.0 - H2DADO) - C2DADO) - C21DADO);
        break;
    }
    RELATORIO::linhasConferidas(unit, {{"   Media geral = ", aj.BMEDIOCORR}});

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: potential clones, progenies, potential parents.
    RELATORIO::SECAO2TITULO(unit);
    tabelaIndividuos(unit, FATOREFEITO, w, aj.BMEDIOCORR, "Selecao de Individuos ( Clones Potenciais )",
                     "          f          g", "        u+g      Ganho Nova Média");

    // The families ranked by their own solution A(f) (not q·A(f)).
    RELATORIO::slotsRanquear(NINDIVIDUOS + NFAMILIAS, NINDIVIDUOS + 1, NFAMILIAS, [](int f, int s) {
        INDIVIDUOS::INDIVIDUOCODIGO(s) = FAMILIAS::FAMILIACODIGO(f);
        INDIVIDUOS::INDIVIDUOFAMILIA(s) = f;
        return DADOS::A(f);
    });
    RELATORIO::TABELATITULO(unit, "Selecao de Progenies", 2, {"  Ordem Progenie", "         g      Ganho Nova Média"});
    RELATORIO::linhasTabela(unit, "Selecao de Progenies", LINHAPROGENIE,
                            [&aj](const RELATORIO::Caminhada& c, auto& itens) {
                                itens = {c.N, FAMILIAS::FAMILIACODIGO(INDIVIDUOS::INDIVIDUOFAMILIA(c.I)), c.valor(),
                                         c.ganho(), c.ganho() + aj.BMEDIOCORR};
                            });

    // The potential parents' weight: Vg/Vdentro, or the clones' weight over
    // the same single-precision 1.4.
    w = PARAMETROS::METODOANALISE == 'R' ? VARA / VARRESIDUAL : w / FATORCLONE;
    tabelaIndividuos(unit, FATOREFEITO, w, aj.BMEDIOCORR, "Selecao de Individuos ( Genitores Potenciais )",
                     "          f          a", "        u+a      Ganho Nova Média");

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO148
