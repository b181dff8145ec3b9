// Model 108: y = B(b) + q·A(f) + e, blocks fixed, the S1 families' effects A
// (variance Vg among families) and the residual Ve of the plant, one plant
// per plot: no plot term. The parents' population reproduces by a mixed
// mating system with selfing rate s; k = (3 - s)/2 is the S1 factor.
// The report of model 107 without the plot: C2DADO still enters the given
// within-family weight although no c2 line is written.
#include "models/Solucao108.h"

#include "Parametros.h"
#include "relatorio/Linhagens.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO108 {

namespace {
// One plant per plot: no plot term; the tree column is headed "Indiv".
constexpr linhagens::Forma FORMA{.parcela = false,
                                 .populacao = false,
                                 .tituloIndividuos = "Seleção de Indivíduos",
                                 .cabecalhoRegistro = "  Ordem   Bloco Familia   Indiv",
                                 .cabecalhoLinhagens = "          a      Ganho Nova Média"};
}  // namespace

void relatorio(int unit, double FATOREFEITO, double k) {
    using SOLUCAO::VARA;
    const double m = SOLUCAO::MEDIAGERAL;
    const linhagens::Parametros p = linhagens::parametros(k, FORMA);

    // Section 1: variance components and genetic parameters, or the given
    // proportion (h2 as the run holds it: for S1 progenies, the family
    // component's share).
    RELATORIO::secao1Escrever(unit,
                              {{"   Vg          = ", VARA},
                               {"   Ve          = ", p.VE},
                               {"   Vf          = ", p.VF},
                               {"   h2a         = ", p.H2A, p.H2A_DP},
                               {"   h2mp        = ", p.H2MP},
                               {"   Acprog      = ", p.ACPROG},
                               {"   h2ad        = ", p.H2AD},
                               {"   Média geral = ", m}},
                              {{"   h2          = ", PARAMETROS::H2DADO}, {"   Média geral = ", m}});

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: a = q·A(f) + h2ad·(y - (q·A(f) + B(b))) of every record
    // ranked, then the families as lines by A(f).
    linhagens::secao2(unit, FATOREFEITO, p.H2AD, FORMA);

    RELATORIO::RELATORIOFECHAR(unit);
}

void RESOLVER108(int unit, double FATOREFEITO) { relatorio(unit, FATOREFEITO, linhagens::fatorS1()); }

}  // namespace SOLUCAO108
