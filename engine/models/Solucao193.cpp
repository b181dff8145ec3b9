// Model 193: y = B(b) + A(g) + C(p) + Q(k) + P(r) + U(s) + e, the fixed
// effect B, the genotypes (progenies) within their populations A (Vgen/pop,
// family column, e1 in the tables), the plots C (Vparc), the populations Q
// (Vpop, factor-4 column, e4), random blocks P (Vbloc, factor 5) and an
// interaction U (Vint, factor 6). Each genotype belongs to one population,
// FAMILIAFATOR4 (the reader refuses a genotype met in a second one).
// The repeatability repet sums the shares of the genotype, plot, population
// and block effects; h2tot those of the genotype and the population. Two
// labels are not 17 characters long (h2gen/pop 15, repet 18), so their
// values stand two columns left and one column right of the others.
#include "models/Solucao193.h"

#include <algorithm>

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Dados.h"
#include "dados/Familias.h"
#include "dados/Fatores4.h"
#include "dados/Individuos.h"
#include "relatorio/Anova.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO193 {

namespace {
// The three rankings: Ordem, the code cut to 9 characters, the value and
// the value plus the general mean, without gain.
constexpr anova::Ranking GENOTIPOS{"Efeito Genot dentro Pop", "  Ordem Ef.Aleat.", "        e1     u + e1"};
constexpr anova::Ranking POPULACOES{"Seleção de Pop", "  Ordem Ef.Aleat.", "        e4     u + e4"};
constexpr anova::Ranking TOTAL{"Seleção de Gen/Pop + Pop", "  Ordem Ef.Aleat.", "   e1 + e4    u + e1 + e4"};
}  // namespace

void RESOLVER193(int unit) {
    using CONSTANTES::NFAMILIAS;
    using CONSTANTES::NFATOR4;
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARP;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    using SOLUCAO::VARU;
    const double m = SOLUCAO::MEDIAGERAL;
    const double VF = VARA + VARC + VARQ + VARP + VARU + VARRESIDUAL;
    const double C2E1 = VARA / VF;
    const double C2E1_DP = RELATORIO::erroPadrao(8.0, C2E1);
    const double C2PARC = VARC / VF;
    const double H2POP = VARQ / VF;
    const double C2BLOC = VARP / VF;
    const double REPET = C2E1 + C2PARC + H2POP + C2BLOC;

    // Section 1: variance components and ratios, or the given proportions.
    RELATORIO::secao1Escrever(unit,
                              {{"   Vgen/pop    = ", VARA},
                               {"   Vparc       = ", VARC},
                               {"   Vpop        = ", VARQ},
                               {"   Vbloc       = ", VARP},
                               {"   Vint        = ", VARU},
                               {"   Ve          = ", VARRESIDUAL},
                               {"   Vf          = ", VF},
                               {"   h2gen/pop = ", C2E1, C2E1_DP},
                               {"   c2parc      = ", C2PARC},
                               {"   h2pop       = ", H2POP},
                               {"   c2bloc      = ", C2BLOC},
                               {"   c2int       = ", VARU / VF},
                               {"   repet        = ", REPET},
                               {"   h2tot       = ", (VARA + VARQ) / VF},
                               {"   Média geral = ", m}},
                              {{"   h2          = ", PARAMETROS::H2DADO},
                               {"   c2          = ", PARAMETROS::C2DADO},
                               {"   c21         = ", PARAMETROS::C21DADO},
                               {"   c22         = ", PARAMETROS::C22DADO},
                               {"   c24         = ", PARAMETROS::C24DADO},
                               {"   Média geral = ", m}});

    // The block solutions, in both modes, under their heading alone.
    anova::medias(unit, "", "Ef. Fixo     Media");

    // Capacity check, on the console: the genotypes' slots, and the
    // populations' where there are more populations than genotypes.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit, std::max(0, NFATOR4 - NFAMILIAS));

    // Section 2: the genotypes within their populations, the populations,
    // and genotype plus population, each ranked without gain.
    RELATORIO::SECAO2TITULO(unit);
    auto genotipo = [](int f, int s) {
        INDIVIDUOS::INDIVIDUOCODIGO(s) = FAMILIAS::FAMILIACODIGO(f);
        INDIVIDUOS::INDIVIDUOFAMILIA(s) = f;
    };
    auto linhaGenotipo = [m](int s) {
        return anova::Nivel{FAMILIAS::FAMILIACODIGO(INDIVIDUOS::INDIVIDUOFAMILIA(s)), m + INDIVIDUOS::INDIVIDUOVALOR(s)};
    };
    anova::ranqueamento(
        unit, GENOTIPOS, NFAMILIAS,
        [&](int f, int s) {
            genotipo(f, s);
            return DADOS::A(f);
        },
        linhaGenotipo);
    anova::ranqueamento(
        unit, POPULACOES, NFATOR4,
        [](int k, int s) {
            INDIVIDUOS::INDIVIDUOCODIGO(s) = FATORES4::FATOR4CODIGO(k);
            INDIVIDUOS::INDIVIDUOFATOR4(s) = k;
            return DADOS::Q(k);
        },
        [m](int s) {
            return anova::Nivel{FATORES4::FATOR4CODIGO(INDIVIDUOS::INDIVIDUOFATOR4(s)),
                                m + INDIVIDUOS::INDIVIDUOVALOR(s)};
        });
    anova::ranqueamento(
        unit, TOTAL, NFAMILIAS,
        [&](int f, int s) {
            genotipo(f, s);
            return RELATORIO::efeito(DADOS::Q, FAMILIAS::FAMILIAFATOR4(f)) + DADOS::A(f);
        },
        linhaGenotipo);

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO193
