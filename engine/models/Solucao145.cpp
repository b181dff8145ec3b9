// Model 145: y = B(b) + beta·x + q·A(f) + C(p) + e, blocks fixed, the
// covariate x fitted as read, the full-sib progenies' genotypic effects A
// (variance Vg), plots C (Vparc) and the variance within plots (Vdentro).
// Means at the mean covariate (Covariavel.h); a plant's value weighs its
// deviation from everything fitted to it, covariate term included, by the
// clone weight 1.4·Vg/Vdentro or the parent weight Vg/Vdentro (given
// proportions: 1.4·h2 / (1 - h2 - c2), and that over 1.4), the full-sib
// frame's (IrmaosGermanos.h).
#include "models/Solucao145.h"

#include <cmath>

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Arvores.h"
#include "relatorio/Covariavel.h"
#include "relatorio/IrmaosGermanos.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO145 {

namespace {
constexpr irmaosGermanos::Textos TEXTOS{
    {"Seleção de Indivíduos ( Clones Potenciais )", "  Ordem   Bloco Familia Individ", "          f          g",
     "        u+g      Ganho Nova Média", false},
    "Seleção de Progenies",
    "          g      Ganho Nova Média",
    {"Seleção de Indivíduos ( Genitores Potenciais )", "  Ordem   Bloco Familia Individ", "          f          a",
     "        u+a      Ganho Nova Média", false}};
}  // namespace

void RESOLVER145(int unit, double FATOREFEITO) {
    using PARAMETROS::C2DADO;
    using PARAMETROS::H2DADO;
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARRESIDUAL;
    const covariavel::Ajuste ajuste = covariavel::ajustar();
    const double b = static_cast<double>(CONSTANTES::NBLOCOS);
    const double n = ARVORES::ARVOREMAXIMA;  // plants per plot
    const double VE = VARRESIDUAL;
    const double VF = VARA + VARC + VE;
    const double H2A = (VARA + VARA) / VF;
    const double H2A_DP = RELATORIO::erroPadrao(16.0, H2A);
    const double H2MP = VARA / (VARA + VARC / b + VE / (n * b));  // heritability of progeny means
    const double ACPROG = std::sqrt(H2MP);

    // Section 1: the heading on the main run only; the components, the given
    // proportions, or nothing in the re-run; then the adjusted mean, the
    // coefficient and the mean covariate. H2DADO holds the clone weight.
    irmaosGermanos::secao1(unit,
                           {{"   Vg          = ", VARA},
                            {"   Vparc       = ", VARC},
                            {"   Vdentro     = ", VE},
                            {"   Vf          = ", VF},
                            {"   h2a         = ", H2A, H2A_DP},
                            {"   c2parc      = ", VARC / VF},
                            {"   h2mp        = ", H2MP},
                            {"   Acprog      = ", ACPROG},
                            {"   h2ad        = ", VARA / VARRESIDUAL}},
                           {{"   h2          = ", H2DADO}, {"   c2          = ", C2DADO}});
    PARAMETROS::H2DADO = irmaosGermanos::pesoClone({H2DADO, C2DADO});
    covariavel::linhasEscrever(unit, ajuste);

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: potential clones, progenies (by A(f) itself, not q·A(f)),
    // potential parents; H2DADO is left holding the parent weight.
    PARAMETROS::H2DADO = irmaosGermanos::secao2(unit, TEXTOS, FATOREFEITO, PARAMETROS::H2DADO, ajuste.BMEDIOCORR);

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO145
