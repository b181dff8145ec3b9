// Model 86: y = B(b) + q·A(s) + C(g) + e, one record per animal: the
// fixed-effect levels B (block column), the sires' additive values A
// (variance Va, the family column), the groups C the animal shares beyond
// its sire, its dam within the sire or a common environment (variance
// Vfem/mac, the plot column), and a residual. Under the dam-within-sire
// reading Vfem/mac = Va/4 + Vd/4, so Vd = 4·Vfem/mac - Va is the dominance
// variance: a group's effect carries Va/(4·Vfem/mac) of additive value into
// a, and the rest, (Vfem/mac - Va/4)/Vfem/mac, into d. Vd comes out
// negative when Vfem/mac < Va/4, and so do the weights of d: printed as
// they are.
#include "models/Solucao86.h"

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Dados.h"
#include "dados/Individuos.h"
#include "relatorio/MeiosIrmaos.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO86 {

namespace {
// The animals' table and the table of both generations head the fixed
// effect, the sire and the animal's number "Indiv."; d and g on both runs.
constexpr meiosIrmaos::Colunas COLUNAS{.arvore = true,
                                       .dgNaReexecucao = true,
                                       .cabecalhoIndividuos = "  Ordem Ef.Fixo Genitor  Indiv.",
                                       .avisos = true,
                                       .cabecalhoGeracoes = "  Ordem Ef.Fixo Genitor  Indiv."};

// The animal's deviation from its fitted effects, y - ((q·A(s) + B(b)) + C(g)).
double desvio(int i, double q) {
    using namespace INDIVIDUOS;
    return INDIVIDUODIAMETRO(i) - ((q * RELATORIO::efeito(DADOS::A, INDIVIDUOFAMILIA(i)) +
                                    RELATORIO::efeito(DADOS::B, INDIVIDUOBLOCO(i))) +
                                   RELATORIO::efeito(DADOS::C, INDIVIDUOPARCELA(i)));
}
double grupo(int i) { return RELATORIO::efeito(DADOS::C, INDIVIDUOS::INDIVIDUOPARCELA(i)); }
}  // namespace

void RESOLVER86(int unit, double FATOREFEITO) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARRESIDUAL;
    const double VE = VARRESIDUAL - 0.75 * VARA;
    const double VF = VARA + VARC + VE;
    const double H2A = VARA / VF;
    const double H2A_DP = RELATORIO::erroPadrao(32.0, H2A);
    const double VD = 4.0 * VARC - VARA;
    const double H2G = (VD + VARA) / VF;
    // The proportions as the run holds them: given, or the solution's last
    // iterates (the heterogeneous-variance run's call reads them so).
    const double h2 = PARAMETROS::H2DADO;

    // Section 1 on both calls: the components, or the given h2 and c2.
    RELATORIO::secao1Escrever(unit,
                              {{"   Va          = ", VARA},
                               {"   Vfem/mac    = ", VARC},
                               {"   Vd          = ", VD},
                               {"   Ve          = ", VE},
                               {"   Vf          = ", VF},
                               {"   h2a         = ", H2A, H2A_DP},
                               {"   h2g         = ", H2G},
                               {"   c2fem/mac   = ", VARC / VF},
                               {"   Média geral = ", SOLUCAO::MEDIAGERAL}},
                              {{"   h2          = ", h2},
                               {"   c2          = ", PARAMETROS::C2DADO},
                               {"   Média geral = ", SOLUCAO::MEDIAGERAL}});
    // The weight of the animal's deviation in a, and in d.
    const double PESO = PARAMETROS::METODOANALISE == 'R' ? 0.5 * VARA / VARRESIDUAL
                                                         : 0.5 * h2 / (1.0 - 0.25 * h2 - PARAMETROS::C2DADO);
    const double PESOD = 3.0 * (VARC - 0.25 * VARA) / VARRESIDUAL;

    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: a = (q·A(s) + C(g)·Va/(4·Vfem/mac)) + PESO·desvio of every
    // animal ranked; the animals (d = C(g)·(Vfem/mac - Va/4)/Vfem/mac +
    // PESOD·desvio, from the fitted effects, not from a), the sires by A and
    // both together.
    const double q = FATOREFEITO;
    meiosIrmaos::secao2ComCoeficiente(
        unit, COLUNAS, PESO,
        [q, PESO](int i) {
            return (q * RELATORIO::efeito(DADOS::A, INDIVIDUOS::INDIVIDUOFAMILIA(i)) + grupo(i) * VARA / (4.0 * VARC)) +
                   PESO * desvio(i, q);
        },
        [q, PESOD](int i, double) { return grupo(i) * (VARC - 0.25 * VARA) / VARC + PESOD * desvio(i, q); });

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO86
