// Model 84: y = B(b) + q·A(s) + e, one record per animal: the fixed-effect
// levels B (block column), the sires' additive values A (variance Va, the
// family column) and a residual that holds 0.75·Va (the animal's own
// Mendelian share) and the environmental variance Ve. The tree column is
// the animal's number.
#include "models/Solucao84.h"

#include "Constantes.h"
#include "Parametros.h"
#include "relatorio/MeiosIrmaos.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO84 {

namespace {
// The animals' table heads the fixed effect, the sire and the animal's
// number; the table of both generations gives no number; d and g on both
// runs.
constexpr meiosIrmaos::Colunas COLUNAS{.arvore = true,
                                       .dgNaReexecucao = true,
                                       .cabecalhoIndividuos = "  Ordem Ef.Fixo Genitor   Indiv",
                                       .avisos = true,
                                       .cabecalhoGeracoes = "  Ordem Ef.Fixo Genitor",
                                       .geracoesSemArvore = true};
}  // namespace

void RESOLVER84(int unit, double FATOREFEITO) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARRESIDUAL;
    const double VE = VARRESIDUAL - 0.75 * VARA;
    const double VF = VARA + VE;
    const double H2A = VARA / VF;
    const double H2A_DP = RELATORIO::erroPadrao(32.0, H2A);
    // The proportion as the run holds it: given, or the solution's last
    // iterate (the heterogeneous-variance run's call reads it so).
    const double h2 = PARAMETROS::H2DADO;

    // Section 1 on both calls: the components, or the given h2.
    RELATORIO::secao1Escrever(unit,
                              {{"   Va          = ", VARA},
                               {"   Ve          = ", VE},
                               {"   Vf          = ", VF},
                               {"   h2a         = ", H2A, H2A_DP},
                               {"   Média geral = ", SOLUCAO::MEDIAGERAL}},
                              {{"   h2          = ", h2}, {"   Média geral = ", SOLUCAO::MEDIAGERAL}});
    // The weight of the animal's deviation from its fitted effects.
    const double PESO = PARAMETROS::METODOANALISE == 'R' ? 0.75 * VARA / VARRESIDUAL : 0.75 * h2 / (1.0 - 0.25 * h2);

    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: a = q·A(s) + PESO·(y - (q·A(s) + B(b))) of every animal
    // ranked; the animals (d = 0.5·Va/Ve·(y - (B(b) + a))), the sires by A
    // and both together.
    meiosIrmaos::secao2ComCoeficiente(unit, COLUNAS, PESO, meiosIrmaos::valorComTermos(FATOREFEITO, {}),
                                      meiosIrmaos::desvioComTermos({}));

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO84
