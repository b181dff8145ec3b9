// Model 108: y = B(b) + q·A(f) + e, blocks fixed, the S1 families' effects A
// (variance Vg among families) and the residual Ve of the plant, one plant
// per plot: no plot term. The parents' population reproduces by a mixed
// mating system with selfing rate s; k = (3 - s)/2 is the S1 factor.
// The report of model 107 without the plot: C2DADO still enters the given
// within-family weight although no c2 line is written.
#include "models/Solucao108.h"

#include <cmath>

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Arvores.h"
#include "relatorio/Linhagens.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO108 {

void RESOLVER108(int unit, double FATOREFEITO) {
    using SOLUCAO::VARA;
    const double m = SOLUCAO::MEDIAGERAL;
    const double b = static_cast<double>(CONSTANTES::NBLOCOS);
    const double n = ARVORES::ARVOREMAXIMA;
    const double k = linhagens::fatorS1();
    const double VE = SOLUCAO::VARRESIDUAL;
    const double VF = VARA + VE;
    const double H2A = (VARA * k) / VF;
    const double H2A_DP = RELATORIO::erroPadrao(8.0 * k, H2A);
    const double H2MP = VARA / (VARA + VE / (n * b));
    const double ACPROG = std::sqrt(H2MP);
    const double H2AD = linhagens::pesoDentro(k, {PARAMETROS::C2DADO});

    // Section 1: variance components and genetic parameters, or the given
    // proportion (h2 of the family component, as the run holds it).
    RELATORIO::secao1Escrever(unit,
                              {{"   Vg          = ", VARA},
                               {"   Ve          = ", VE},
                               {"   Vf          = ", VF},
                               {"   h2a         = ", H2A, H2A_DP},
                               {"   h2mp        = ", H2MP},
                               {"   Acprog      = ", ACPROG},
                               {"   h2ad        = ", H2AD},
                               {"   Média geral = ", m}},
                              {{"   h2          = ", PARAMETROS::H2DADO}, {"   Média geral = ", m}});

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: a = q·A(f) + h2ad·(y - (q·A(f) + B(b))) of every record
    // ranked, then the families as lines by A(f).
    linhagens::secao2(unit, FATOREFEITO, H2AD,
                      {.parcela = false,
                       .populacao = false,
                       .tituloIndividuos = "Seleção de Indivíduos",
                       .cabecalhoRegistro = "  Ordem   Bloco Familia   Indiv",
                       .cabecalhoLinhagens = "          a      Ganho Nova Média"});

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO108
