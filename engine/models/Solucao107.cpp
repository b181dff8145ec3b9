// Model 107: y = B(b) + q·A(f) + C(p) + e, blocks fixed, the S1 families'
// effects A (variance Vg among families), plots C (Vparc) and the residual
// Ve within plots. The parents' population reproduces by a mixed mating
// system with selfing rate s: the S1 factor k = (3 - s)/2 turns Vg into the
// individual heritability and gives the within-family weight (k - 1) Vg / Ve.
#include "models/Solucao107.h"

#include <cmath>

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Arvores.h"
#include "relatorio/Linhagens.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO107 {

void RESOLVER107(int unit, double FATOREFEITO) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    const double m = SOLUCAO::MEDIAGERAL;
    const double b = static_cast<double>(CONSTANTES::NBLOCOS);
    const double n = ARVORES::ARVOREMAXIMA;  // plants per plot
    const double k = linhagens::fatorS1();
    const double VE = SOLUCAO::VARRESIDUAL;
    const double VF = (VARA + VARC) + VE;
    const double H2A = (VARA * k) / VF;
    const double H2A_DP = RELATORIO::erroPadrao(8.0 * k, H2A);
    const double H2MP = VARA / ((VARC / b + VARA) + VE / (n * b));
    const double ACPROG = std::sqrt(H2MP);
    const double H2AD = linhagens::pesoDentro(k, {PARAMETROS::C2DADO});

    // Section 1: variance components and genetic parameters, or the given
    // proportions (h2 of the family component, as the run holds it).
    RELATORIO::secao1Escrever(unit,
                              {{"   Vg          = ", VARA},
                               {"   Vparc       = ", VARC},
                               {"   Ve          = ", VE},
                               {"   Vf          = ", VF},
                               {"   h2a         = ", H2A, H2A_DP},
                               {"   c2parc      = ", VARC / VF},
                               {"   h2mp        = ", H2MP},
                               {"   Acprog      = ", ACPROG},
                               {"   h2ad        = ", H2AD},
                               {"   Média geral = ", m}},
                              {{"   h2          = ", PARAMETROS::H2DADO},
                               {"   c2          = ", PARAMETROS::C2DADO},
                               {"   Média geral = ", m}});

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: a = q·A(f) + h2ad·(y - ((q·A(f) + B(b)) + C(p))) of every
    // record ranked, then the families as lines by A(f).
    linhagens::secao2(unit, FATOREFEITO, H2AD,
                      {.parcela = true,
                       .populacao = false,
                       .tituloIndividuos = "Seleção de Indivíduos",
                       .cabecalhoRegistro = "  Ordem   Bloco Familia Individ",
                       .cabecalhoLinhagens = "          a      Ganho Nova Média"});

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO107
