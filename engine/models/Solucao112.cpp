// Model 112: y = B(b) + q·A(f) + C(p) + Q(r) + e, blocks fixed, the
// open-pollinated progenies' effects A (variance Vg among progenies), plots
// C (Vparc), the populations Q (Vproc) and the residual Ve within plots. The
// parents' populations reproduce by a mixed mating system with selfing rate s.
// The report of model 109 with the open-pollinated factor
// k = 4 / ((1 + s)(1 + s)) in place of the S1 factor; the two agree at s = 1.
#include "models/Solucao112.h"

#include "Parametros.h"
#include "relatorio/Linhagens.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO112 {

void RESOLVER112(int unit, double FATOREFEITO) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARQ;
    const double m = SOLUCAO::MEDIAGERAL;
    const double k = linhagens::fatorPolinizacaoAberta();
    const double VE = SOLUCAO::VARRESIDUAL;
    const double VF = ((VARA + VARC) + VE) + VARQ;
    const double H2A = (VARA * k) / VF;
    const double H2A_DP = RELATORIO::erroPadrao(8.0 * k, H2A);
    const double H2AD = linhagens::pesoDentro(k, {PARAMETROS::C2DADO, PARAMETROS::C21DADO});

    // Section 1: variance components and genetic parameters, or the given
    // proportions.
    RELATORIO::secao1Escrever(unit,
                              {{"   Vg          = ", VARA},
                               {"   Vparc       = ", VARC},
                               {"   Vproc       = ", VARQ},
                               {"   Ve          = ", VE},
                               {"   Vf          = ", VF},
                               {"   h2a         = ", H2A, H2A_DP},
                               {"   c2parc      = ", VARC / VF},
                               {"   c2proc      = ", VARQ / VF},
                               {"   h2ad        = ", H2AD},
                               {"   Média geral = ", m}},
                              {{"   h2          = ", PARAMETROS::H2DADO},
                               {"   c2          = ", PARAMETROS::C2DADO},
                               {"   c21         = ", PARAMETROS::C21DADO},
                               {"   Média geral = ", m}});

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: the five tables of model 109 (populations; individuals and
    // lines with the population effect, then within populations).
    linhagens::secao2(unit, FATOREFEITO, H2AD,
                      {.parcela = true,
                       .populacao = true,
                       .tituloIndividuos = "Seleção de Individuos",
                       .cabecalhoRegistro = "  Ordem   Bloco Familia    Proc  Árvore",
                       .cabecalhoLinhagens = "         a      Ganho Nova Média"});

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO112
