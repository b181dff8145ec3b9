// Model 198: y = B(b) + 0.5·(A(father) + A(mother)) + C(p) + Q(c) + e, a
// diallel among parents of inbreeding coefficient F in randomised blocks:
// blocks fixed, the parents' effects A (variance VARA; the additive variance
// among the crosses is VARA / (1 + F)), plots C (Vparc), the crosses'
// specific combining ability Q (Vfam) and the residual, which holds
// 0.5·(1 - F)·VARA of segregation within the crosses besides Ve. F enters
// section 1 only; the crosses' Vgc and the parents' a are those of the
// diallel frame. Model 189 is this report with F = 1.
#include "models/Solucao198.h"

#include "Parametros.h"
#include "relatorio/Dialelo.h"
#include "relatorio/Relatorio.h"
#include "solucao/Solucao.h"

namespace SOLUCAO198 {

void relatorio(int unit, double F) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    const double VE = VARRESIDUAL - (1.0 - F) * 0.5 * VARA;
    const double VF = VARA / (1.0 + F) + VARC + VE + VARQ;
    const double H2A = VARA / (1.0 + F) / VF;
    const double H2A_DP = RELATORIO::erroPadrao(1.0, H2A);
    // The given proportions of Vparc and Vfam (h2's line is the frame's).
    const meiosIrmaos::Proporcao dadas[] = {{"   c2          = ", PARAMETROS::C2DADO},
                                            {"   c21         = ", PARAMETROS::C21DADO}};

    // Section 1: variance components and genetic parameters, or the given
    // proportions (the same in both models, F not printed).
    dialelo::secao1(unit,
                    {{"   Va          = ", VARA / (1.0 + F)},
                     {"   Vparc       = ", VARC},
                     {"   Vfam        = ", VARQ},
                     {"   Ve          = ", VE},
                     {"   Vf          = ", VF},
                     {"   h2a         = ", H2A, H2A_DP},
                     {"   h2g         = ", (VARA / (1.0 + F) + 4.0 * VARQ / ((1.0 + F) * (1.0 + F))) / VF},
                     {"   c2parc      = ", VARC / VF},
                     {"   c2fam       = ", VARQ / VF},
                     {"   Média geral = ", SOLUCAO::MEDIAGERAL}},
                    dadas);

    // Section 2: the crosses (factor 4) ranked by Vgc, their CEC effects and
    // the parents ranked by a. A cross without one of its parents is named
    // in the error file.
    dialelo::Cruzamentos cruzamentos = dialelo::cruzamentosFator4();
    cruzamentos.contagem = nullptr;
    const dialelo::Disposicao disposicao{.avisarGenitorAusente = true};
    RELATORIO::SECAO2TITULO(unit);
    dialelo::tabelaCruzamentos(unit, cruzamentos, disposicao);
    dialelo::tabelaCEC(unit, cruzamentos, disposicao);
    dialelo::tabelaGenitores(unit, disposicao);

    RELATORIO::RELATORIOFECHAR(unit);
}

void RESOLVER198(int unit) { relatorio(unit, PARAMETROS::FGENITORES); }

}  // namespace SOLUCAO198
