// Model 185: y = B(b) + A(k) + C(l) + Q(m) + e, blocks fixed, the host
// plants' effects A (variance Vplanta, family column), the pathogen
// isolates' effects C (variance Vpatogeno, plot column) and the effects of
// the plant-by-pathogen combinations Q (variance Vinteracao, factor-4
// column). The reader refuses a combination code met with another plant or
// pathogen, so each combination's plant and pathogen (FATOR4FAMILIA,
// FATOR4PARCELA) are those of all its records.
#include "models/Solucao185.h"

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Dados.h"
#include "dados/Familias.h"
#include "dados/Fatores4.h"
#include "dados/Individuos.h"
#include "dados/Parcelas.h"
#include "relatorio/Anova.h"
#include "relatorio/Genotipos.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO185 {

namespace {
// The three rankings: Ordem, the level's code cut to 9 characters, its
// effect and the second value.
constexpr anova::Ranking PLANTAS{"Efeito Planta", "  Ordem Ef.Planta", "         e1     u + e1"};
constexpr anova::Ranking PATOGENOS{"Efeito do Fungo ", "  Ordem Ef.Aleat.", "         c     u + c"};
constexpr anova::Ranking COMBINACOES{"Total = Planta + Fungo + Interacao", "  Ordem Planta-Fungo",
                                     "     Inter             Total "};
}  // namespace

void RESOLVER185(int unit) {
    using CONSTANTES::NFAMILIAS;
    using CONSTANTES::NFATOR4;
    using CONSTANTES::NPARCELAS;
    using INDIVIDUOS::INDIVIDUOFAMILIA;
    using INDIVIDUOS::INDIVIDUOPARCELA;
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    const double VF = VARA + VARC + VARQ + VARRESIDUAL;
    const double C2E1 = VARA / VF;
    const double C2E1_DP = RELATORIO::erroPadrao(8.0, C2E1);

    // Section 1: the components, heritabilities and correlations, or the
    // given proportions.
    genotipos::secao1(unit,
                      {{"   Vplanta     = ", VARA},
                       {"   Vpatogeno   = ", VARC},
                       {"   Vinteracao  = ", VARQ},
                       {"   Ve          = ", VARRESIDUAL},
                       {"   Vf          = ", VF},
                       {"   h2plan      = ", C2E1, C2E1_DP},
                       {"   h2pat       = ", VARC / VF},
                       {"   h2int       = ", VARQ / VF},
                       {"   rgplan      = ", VARA / (VARA + VARQ)},
                       {"   rgpat       = ", VARC / (VARC + VARQ)},
                       {"   Média geral = ", m}},
                      {{"   h2          = ", PARAMETROS::H2DADO},
                       {"   c2          = ", PARAMETROS::C2DADO},
                       {"   c21         = ", PARAMETROS::C21DADO},
                       {"   Média geral = ", m}});

    // The block solutions, in both modes, under their heading alone.
    anova::medias(unit, "", "Ef. Fixo     Media");

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: plants, pathogens and combinations, each ranked by its own
    // effect, every level listed, without gain.
    RELATORIO::SECAO2TITULO(unit);
    anova::ranqueamento(
        unit, PLANTAS, NFAMILIAS,
        [](int k, int s) {
            INDIVIDUOS::INDIVIDUOCODIGO(s) = FAMILIAS::FAMILIACODIGO(k);
            INDIVIDUOS::INDIVIDUOFAMILIA(s) = k;
            return DADOS::A(k);
        },
        [m](int s) {
            const int k = INDIVIDUOFAMILIA(s);
            return anova::Nivel{FAMILIAS::FAMILIACODIGO(k), DADOS::A(k) + m};
        });
    anova::ranqueamento(
        unit, PATOGENOS, NPARCELAS,
        [](int l, int s) {
            INDIVIDUOS::INDIVIDUOCODIGO(s) = PARCELAS::PARCELACODIGO(l);
            INDIVIDUOS::INDIVIDUOPARCELA(s) = l;
            return DADOS::C(l);
        },
        [m](int s) {
            const int l = INDIVIDUOPARCELA(s);
            return anova::Nivel{PARCELAS::PARCELACODIGO(l), DADOS::C(l) + m};
        });
    // Combinations ranked by the interaction alone; the total is the
    // combination's predicted value, mean + pathogen + plant added to it.
    anova::ranqueamento(
        unit, COMBINACOES, NFATOR4,
        [](int c, int s) {
            INDIVIDUOS::INDIVIDUOCODIGO(s) = FATORES4::FATOR4CODIGO(c);
            INDIVIDUOS::INDIVIDUOFATOR4(s) = c;
            INDIVIDUOS::INDIVIDUOFAMILIA(s) = FATORES4::FATOR4FAMILIA(c);
            INDIVIDUOS::INDIVIDUOPARCELA(s) = FATORES4::FATOR4PARCELA(c);
            return DADOS::Q(c);
        },
        [m](int s) {
            const double total = ((INDIVIDUOS::INDIVIDUOVALOR(s) + m) + RELATORIO::efeito(DADOS::C, INDIVIDUOPARCELA(s))) +
                                 RELATORIO::efeito(DADOS::A, INDIVIDUOFAMILIA(s));
            return anova::Nivel{FATORES4::FATOR4CODIGO(INDIVIDUOS::INDIVIDUOFATOR4(s)), total};
        });

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO185
