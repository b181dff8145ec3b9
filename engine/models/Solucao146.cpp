// Model 146: y = B(b) + beta·x + q·A(f) + C(p) + Q(k) + e, model 145 at
// several locations: blocks fixed (those of all locations together), the
// covariate x fitted as read, the full-sib progenies' genotypic effects A
// (Vg), plots C (Vparc), progeny-by-location cells Q (Vint, the factor-4
// column) and the variance within plots (Vdentro). Means at the mean
// covariate (Covariavel.h); a plant's value weighs its deviation, cell and
// covariate term taken out, by 1.4·Vg/Vdentro as a potential clone and
// Vg/Vdentro as a potential parent (given proportions: 1.4·h2 /
// (1 - h2 - c2 - c21), and that over 1.4), the full-sib frame's
// (IrmaosGermanos.h).
#include "models/Solucao146.h"

#include "Parametros.h"
#include "relatorio/Covariavel.h"
#include "relatorio/IrmaosGermanos.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO146 {

namespace {
constexpr irmaosGermanos::Textos TEXTOS{
    {"Selecao de Individuos ( Clones Potenciais )", "  Ordem   Bloco Familia     Int  Árvore",
     "          f          g", "        u+g      Ganho Nova Média", true},
    "Selecao de Progenies",
    "         g      Ganho Nova Média",
    {"Selecao de Individuos ( Genitores Potenciais )", "  Ordem   Bloco Familia     Int  Árvore",
     "          f          a", "        u+a      Ganho Nova Média", true}};
}  // namespace

void RESOLVER146(int unit, double FATOREFEITO) {
    using PARAMETROS::C21DADO;
    using PARAMETROS::C2DADO;
    using PARAMETROS::H2DADO;
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    const covariavel::Ajuste ajuste = covariavel::ajustar();
    const double VE = VARRESIDUAL;
    const double VF = VARA + VARC + VE + VARQ;
    const double H2A = (VARA + VARA) / VF;
    const double H2A_DP = RELATORIO::erroPadrao(16.0, H2A);
    const double RGLOC = VARA / (VARA + VARQ);  // genetic correlation across locations

    // Section 1: the heading on the main run only; the components, the given
    // proportions, or nothing in the re-run; then the adjusted mean, the
    // coefficient and the mean covariate. H2DADO holds the clone weight.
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
    PARAMETROS::H2DADO = irmaosGermanos::pesoClone({H2DADO, C2DADO, C21DADO});
    covariavel::linhasEscrever(unit, ajuste);

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: potential clones, progenies (by A(f) itself, not q·A(f)),
    // potential parents, the plants with their cell's code under "Int";
    // H2DADO is left holding the parent weight.
    PARAMETROS::H2DADO = irmaosGermanos::secao2(unit, TEXTOS, FATOREFEITO, PARAMETROS::H2DADO, ajuste.BMEDIOCORR);

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO146
