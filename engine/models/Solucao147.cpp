// Model 147: y = B(b) + q·A(f) + C(p) + e, blocks fixed, the full-sib
// families' effects A (variance Vg), plots C (variance Vparc) and the
// variance within plots (Vdentro, the residual as it stands: full-sib
// families leave no within-family share to take out of it). A plant's value
// is its family's share plus its deviation from the fitted effects, weighed
// by 1.4·Vg/Vdentro as a potential clone and by Vg/Vdentro as a potential
// parent (h2 / (1 - h2 - c2) in place of Vg/Vdentro with given proportions):
//   value(i) = q·A(f) + r·(y - B(b) - q·A(f) - C(p)).
#include "models/Solucao147.h"

#include <cmath>

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Arvores.h"
#include "dados/Dados.h"
#include "dados/Individuos.h"
#include "relatorio/MeiosIrmaos.h"
#include "relatorio/Relatorio.h"
#include "solucao/Solucao.h"

namespace SOLUCAO147 {

namespace {

// The weight of the potential clones over that of the potential parents: a
// single-precision 1.4 (1.399999976158142), as the values have always been
// computed.
const double FATORCLONE = static_cast<double>(1.4f);

// A plant's value with the weight r that H2DADO holds when the ranking is
// built.
meiosIrmaos::ValorIndividual valorDaPlanta(double q) {
    return [q](int i) {
        using namespace INDIVIDUOS;
        using RELATORIO::efeito;
        const double qA = q * efeito(DADOS::A, INDIVIDUOFAMILIA(i));
        const double desvio =
            ((INDIVIDUODIAMETRO(i) - efeito(DADOS::B, INDIVIDUOBLOCO(i))) - qA) - efeito(DADOS::C, INDIVIDUOPARCELA(i));
        return qA + PARAMETROS::H2DADO * desvio;
    };
}

}  // namespace

void RESOLVER147(int unit, double FATOREFEITO) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARRESIDUAL;
    const double nb = static_cast<double>(CONSTANTES::NBLOCOS);
    const double n = ARVORES::ARVOREMAXIMA;  // plants per plot: the largest tree number
    const double VE = VARRESIDUAL;
    const double VF = VARA + VARC + VE;
    const double H2A = (VARA + VARA) / VF;
    const double H2A_DP = RELATORIO::erroPadrao(16.0, H2A);
    const double H2MP = VARA / (VARA + VARC / nb + VE / (n * nb));
    const double ACPROG = std::sqrt(H2MP);

    // Section 1: the heading on the main run only; the components, the given
    // proportions, or nothing in the re-run; then the mean line in every
    // case. H2DADO is left holding the potential clones' weight.
    if (CONSTANTES::MODOBLUPHET == 0) RELATORIO::SECAO1TITULO(unit);
    switch (RELATORIO::secao1Ramo()) {
    case RELATORIO::Secao1::Estimada:
        PARAMETROS::H2DADO = VARA / VARRESIDUAL;
        RELATORIO::linhasConferidas(unit, {{"   Vg          = ", VARA},
                                           {"   Vparc       = ", VARC},
                                           {"   Vdentro     = ", VE},
                                           {"   Vf          = ", VF},
                                           {"   h2a         = ", H2A, H2A_DP},
                                           {"   c2parc      = ", VARC / VF},
                                           {"   h2mp        = ", H2MP},
                                           {"   Acprog      = ", ACPROG},
                                           {"   h2ad        = ", PARAMETROS::H2DADO}});
        PARAMETROS::H2DADO = FATORCLONE * PARAMETROS::H2DADO;
        break;
    case RELATORIO::Secao1::Dada: {
        // Vdentro / Vf = 1 - h2 - c2.
        const double h2 = PARAMETROS::H2DADO, c2 = PARAMETROS::C2DADO;
        RELATORIO::linhasConferidas(unit, {{"   h2          = ", h2}, {"   c2          = ", c2}});
        PARAMETROS::H2DADO = FATORCLONE * h2 / ((1.0 - h2) - c2);
        break;
    }
    case RELATORIO::Secao1::Omitida:
        PARAMETROS::H2DADO = FATORCLONE * VARA / VARRESIDUAL;
        break;
    }
    RELATORIO::linhasConferidas(unit, {{"   Media geral = ", SOLUCAO::MEDIAGERAL}});

    // Capacity check: the message in the error file, and the run stops.
    RELATORIO::CAPACIDADEVERIFICAR(CONSTANTES::UNIDADEERRO, unit);

    // Section 2: every plant as a potential clone (g), the progenies by
    // their own effect A(f) (not q·A(f)), every plant as a potential parent
    // (a); no effective size. The tree number stands under "Individ".
    meiosIrmaos::valoresIndividuais(valorDaPlanta(FATOREFEITO));
    RELATORIO::SECAO2TITULO(unit);
    meiosIrmaos::tabelaIndividuos(unit, "Seleção de Indivíduos ( Clones Potenciais )",
                                  {"  Ordem   Bloco Familia Individ", "          f          g",
                                   "        u+g      Ganho Nova Média"});

    RELATORIO::tabelaGenitores(unit, "Seleção de Progenies",
                               {"  Ordem Progenie", "          g      Ganho Nova Média"}, /* avisos = */ true);

    // The potential parents' weight: Vg/Vdentro from the components, or the
    // clones' weight over the same single-precision 1.4.
    PARAMETROS::H2DADO = PARAMETROS::METODOANALISE == 'R' ? VARA / VARRESIDUAL : PARAMETROS::H2DADO / FATORCLONE;
    meiosIrmaos::valoresIndividuais(valorDaPlanta(FATOREFEITO));
    meiosIrmaos::tabelaIndividuos(unit, "Seleção de Indivíduos ( Genitores Potenciais )",
                                  {"  Ordem   Bloco Familia Individ", "          f          a",
                                   "        u+a      Ganho Nova Média"});

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO147
