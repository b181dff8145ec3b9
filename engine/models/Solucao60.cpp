// Model 60: y = B(b) + q·A(f) + e, blocks fixed, the F3 or S1 families'
// effects A (variance Va among lines) and the residual Ve of the plant; the
// records carry no plot. Model 59's report without the plot term: its reader
// holds the plants per plot at 1, so h2mp = Va / (Va + Ve / b) whatever the
// tree numbers, and CVe% takes the whole residual. The weight is 0.5 Va / Ve,
// or 0.5 h2 / (1 - h2) from the given proportion (no c2 enters it); the
// heterogeneous-variance run's call prints the main solution's h2 and forms
// the same weight from it.
#include "models/Solucao60.h"

#include <cmath>

#include "Parametros.h"
#include "relatorio/Linhagens.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO60 {

namespace {
// No plot term; the tree column is headed "Indiv".
constexpr linhagens::Forma FORMA{.parcela = false,
                                 .populacao = false,
                                 .tituloIndividuos = "Seleção de Indivíduos",
                                 .cabecalhoRegistro = "  Ordem   Bloco Familia   Indiv",
                                 .cabecalhoLinhagens = "          a      Ganho Nova Média"};
// h2a takes the family component whole (k = 1); the weight takes half of it.
constexpr double K_H2A = 1.0;
constexpr double K_PESO = 1.5;
}  // namespace

void RESOLVER60(int unit, double FATOREFEITO) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    const linhagens::Parametros p = linhagens::parametros(K_H2A, FORMA);
    const double h2ad = linhagens::pesoDentro(K_PESO, {});

    // Section 1: variance components and genetic parameters, or the given
    // proportion as the run holds it.
    RELATORIO::secao1Escrever(unit,
                              {{"   Va          = ", VARA},
                               {"   Ve          = ", p.VE},
                               {"   Vf          = ", p.VF},
                               {"   h2a         = ", p.H2A, p.H2A_DP},
                               {"   h2mp        = ", p.H2MP},
                               {"   Acprog      = ", p.ACPROG},
                               {"   h2ad        = ", h2ad},
                               {"   CVgi%       = ", 100.0 * std::sqrt(VARA) / m},
                               {"   CVe%        = ", 100.0 * std::sqrt(VARRESIDUAL) / m},
                               {"   Média geral = ", m}},
                              {{"   h2          = ", PARAMETROS::H2DADO}, {"   Média geral = ", m}});

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: a = q·A(f) + h2ad·(y - (q·A(f) + B(b))) of every record
    // ranked, then the families as lines by A(f).
    linhagens::secao2(unit, FATOREFEITO, h2ad, FORMA);

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO60
