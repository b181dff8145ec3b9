// Model 148: y = B(b) + q·A(f) + C(p) + Q(k) + e, blocks fixed (those of all
// sites together), the full-sib families' genotypic effects A (variance Vg),
// plots C (Vparc), family-by-site cells Q (Vint, factor-4 column) and the
// variance within plots (Vdentro). A plant's value weighs its deviation from
// its fitted effects by w: 1.4·Vg/Vdentro as a potential clone and
// Vg/Vdentro as a potential parent (h2 / (1 - h2 - c2 - c21) in place of
// Vg/Vdentro with given proportions); the family-by-site effect is taken out
// of the deviation and not added back (the full-sib frame, IrmaosGermanos.h).
#include "models/Solucao148.h"

#include "Parametros.h"
#include "relatorio/Covariavel.h"
#include "relatorio/IrmaosGermanos.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO148 {

namespace {
constexpr irmaosGermanos::Textos TEXTOS{
    {"Selecao de Individuos ( Clones Potenciais )", "  Ordem   Bloco Familia     Int  Árvore",
     "          f          g", "        u+g      Ganho Nova Média", true},
    "Selecao de Progenies",
    "         g      Ganho Nova Média",
    {"Selecao de Individuos ( Genitores Potenciais )", "  Ordem   Bloco Familia     Int  Árvore",
     "          f          a", "        u+a      Ganho Nova Média", true}};
}  // namespace

void RESOLVER148(int unit, double FATOREFEITO) {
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
    irmaosGermanos::secao1(unit,
                           {{"   Vg          = ", VARA},
                            {"   Vparc       = ", VARC},
                            {"   Vint        = ", VARQ},
                            {"   Vdentro     = ", VE},
                            {"   Vf          = ", VF},
                            {"   h2a         = ", H2A, H2A_DP},
                            {"   c2parc      = ", VARC / VF},
                            {"   c2int       = ", VARQ / VF},
                            {"   h2ad        = ", VARA / VARRESIDUAL},
                            {"   rgloc       = ", RGLOC}},
                           {{"   h2          = ", H2DADO}, {"   c2          = ", C2DADO}, {"   c21         = ", C21DADO}});
    const double w = irmaosGermanos::pesoClone({H2DADO, C2DADO, C21DADO});
    RELATORIO::linhasConferidas(unit, {{"   Media geral = ", aj.BMEDIOCORR}});

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: potential clones, progenies (by A(f) itself, not q·A(f)),
    // potential parents.
    irmaosGermanos::secao2(unit, TEXTOS, FATOREFEITO, w, aj.BMEDIOCORR);

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO148
