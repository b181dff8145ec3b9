// Model 61: y = B(b) + q·A(f) + C(p) + Q(r) + e, blocks fixed, the F3 or S1
// families' effects A (variance Va among lines), plots C (Vparc), the
// populations Q (Vproc) and the residual Ve within plots. Model 59's report
// with the population term: no h2aj, h2mp or Acprog, and five tables
// (populations; individuals and lines with the population effect, then
// within populations). The weight is 0.5 Va / Ve, or
// 0.5 h2 / (1 - h2 - c2 - c21) from the given proportions; the
// heterogeneous-variance run's call prints the main solution's h2 and forms
// the same weight from it. Its reader refuses a family met in a second
// population, so a line's population is that of each of its plants.
#include "models/Solucao61.h"

#include <cmath>

#include "Parametros.h"
#include "dados/Arvores.h"
#include "relatorio/Linhagens.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO61 {

namespace {
// Plots and several populations; the individuals' title without the accent.
constexpr linhagens::Forma FORMA{.parcela = true,
                                 .populacao = true,
                                 .tituloIndividuos = "Seleção de Individuos",
                                 .cabecalhoRegistro = "  Ordem   Bloco Familia    Proc  Árvore",
                                 .cabecalhoLinhagens = "         a      Ganho Nova Média"};
// h2a takes the family component whole (k = 1); the weight takes half of it.
constexpr double K_H2A = 1.0;
constexpr double K_PESO = 1.5;
}  // namespace

void RESOLVER61(int unit, double FATOREFEITO) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    const linhagens::Parametros p = linhagens::parametros(K_H2A, FORMA);
    const double h2ad = linhagens::pesoDentro(K_PESO, {PARAMETROS::C2DADO, PARAMETROS::C21DADO});

    // Section 1: variance components and genetic parameters, or the given
    // proportions as the run holds them. h2ad is not printed: it is the
    // weight of section 2 alone.
    RELATORIO::secao1Escrever(unit,
                              {{"   Va          = ", VARA},
                               {"   Vparc       = ", VARC},
                               {"   Vproc       = ", VARQ},
                               {"   Ve          = ", p.VE},
                               {"   Vf          = ", p.VF},
                               {"   h2a         = ", p.H2A, p.H2A_DP},
                               {"   c2parc      = ", VARC / p.VF},
                               {"   c2proc      = ", VARQ / p.VF},
                               {"   CVgi%       = ", 100.0 * std::sqrt(VARA) / m},
                               {"   CVe%        = ", 100.0 * std::sqrt(VARC + VARRESIDUAL / ARVORES::ARVOREMAXIMA) / m},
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
    // populations.
    linhagens::secao2(unit, FATOREFEITO, h2ad, FORMA);

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO61
