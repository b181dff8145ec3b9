// Model 109: y = B(b) + q·A(f) + C(p) + Q(r) + e, blocks fixed, the S1
// families' effects A (variance Vg among families), plots C (Vparc), the
// populations Q (Vproc) and the residual Ve within plots. The parents'
// populations reproduce by a mixed mating system with selfing rate s;
// k = (3 - s)/2 is the S1 factor.
// The report of model 107 with the population term: no h2mp or Acprog, and
// five tables (populations; individuals and lines with the population effect
// and within populations).
#include "models/Solucao109.h"

#include "Parametros.h"
#include "relatorio/Linhagens.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO109 {

void RESOLVER109(int unit, double FATOREFEITO) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARQ;
    const double m = SOLUCAO::MEDIAGERAL;
    const double k = linhagens::fatorS1();
    const double VE = SOLUCAO::VARRESIDUAL;
    const double VF = ((VARA + VARC) + VE) + VARQ;
    const double H2A = (VARA * k) / VF;
    const double H2A_DP = RELATORIO::erroPadrao(8.0 * k, H2A);
    const double H2AD = linhagens::pesoDentro(k, {PARAMETROS::C2DADO, PARAMETROS::C21DADO});

    // Section 1: variance components and genetic parameters, or the given
    // proportions (h2 of the family component, as the run holds it).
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

    // Section 2: the populations by Q(r); every record by
    // q·A(f) + h2ad·(y - (((q·A(f) + B(b)) + C(p)) + Q(r))) + Q(r); the
    // families by A(f) + Q of their population; then both again within
    // populations. Its individuals' title is written without the accent.
    linhagens::secao2(unit, FATOREFEITO, H2AD,
                      {.parcela = true,
                       .populacao = true,
                       .tituloIndividuos = "Seleção de Individuos",
                       .cabecalhoRegistro = "  Ordem   Bloco Familia    Proc  Árvore",
                       .cabecalhoLinhagens = "         a      Ganho Nova Média"});

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO109
