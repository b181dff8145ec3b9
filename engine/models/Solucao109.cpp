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

namespace {
// Plots and several populations; the individuals' title without the accent.
constexpr linhagens::Forma FORMA{.parcela = true,
                                 .populacao = true,
                                 .tituloIndividuos = "Seleção de Individuos",
                                 .cabecalhoRegistro = "  Ordem   Bloco Familia    Proc  Árvore",
                                 .cabecalhoLinhagens = "         a      Ganho Nova Média"};
}  // namespace

void relatorio(int unit, double FATOREFEITO, double k) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARQ;
    const double m = SOLUCAO::MEDIAGERAL;
    const linhagens::Parametros p = linhagens::parametros(k, FORMA);

    // Section 1: variance components and genetic parameters, or the given
    // proportions (h2 as the run holds it: for S1 progenies, the family
    // component's share).
    RELATORIO::secao1Escrever(unit,
                              {{"   Vg          = ", VARA},
                               {"   Vparc       = ", VARC},
                               {"   Vproc       = ", VARQ},
                               {"   Ve          = ", p.VE},
                               {"   Vf          = ", p.VF},
                               {"   h2a         = ", p.H2A, p.H2A_DP},
                               {"   c2parc      = ", VARC / p.VF},
                               {"   c2proc      = ", VARQ / p.VF},
                               {"   h2ad        = ", p.H2AD},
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
    linhagens::secao2(unit, FATOREFEITO, p.H2AD, FORMA);

    RELATORIO::RELATORIOFECHAR(unit);
}

void RESOLVER109(int unit, double FATOREFEITO) { relatorio(unit, FATOREFEITO, linhagens::fatorS1()); }

}  // namespace SOLUCAO109
