// Model 107: y = B(b) + q·A(f) + C(p) + e, blocks fixed, the S1 families'
// effects A (variance Vg among families), plots C (Vparc) and the residual
// Ve within plots. The parents' population reproduces by a mixed mating
// system with selfing rate s: the S1 factor k = (3 - s)/2 turns Vg into the
// individual heritability and gives the within-family weight (k - 1) Vg / Ve.
#include "models/Solucao107.h"

#include "Parametros.h"
#include "relatorio/Linhagens.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO107 {

namespace {
// The records carry plots; the individuals' tree column is headed "Individ".
constexpr linhagens::Forma FORMA{.parcela = true,
                                 .populacao = false,
                                 .tituloIndividuos = "Seleção de Indivíduos",
                                 .cabecalhoRegistro = "  Ordem   Bloco Familia Individ",
                                 .cabecalhoLinhagens = "          a      Ganho Nova Média"};
}  // namespace

void relatorio(int unit, double FATOREFEITO, double k) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    const double m = SOLUCAO::MEDIAGERAL;
    const linhagens::Parametros p = linhagens::parametros(k, FORMA);

    // Section 1: variance components and genetic parameters, or the given
    // proportions (h2 as the run holds it: for S1 progenies, the family
    // component's share).
    RELATORIO::secao1Escrever(unit,
                              {{"   Vg          = ", VARA},
                               {"   Vparc       = ", VARC},
                               {"   Ve          = ", p.VE},
                               {"   Vf          = ", p.VF},
                               {"   h2a         = ", p.H2A, p.H2A_DP},
                               {"   c2parc      = ", VARC / p.VF},
                               {"   h2mp        = ", p.H2MP},
                               {"   Acprog      = ", p.ACPROG},
                               {"   h2ad        = ", p.H2AD},
                               {"   Média geral = ", m}},
                              {{"   h2          = ", PARAMETROS::H2DADO},
                               {"   c2          = ", PARAMETROS::C2DADO},
                               {"   Média geral = ", m}});

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: a = q·A(f) + h2ad·(y - ((q·A(f) + B(b)) + C(p))) of every
    // record ranked, then the families as lines by A(f).
    linhagens::secao2(unit, FATOREFEITO, p.H2AD, FORMA);

    RELATORIO::RELATORIOFECHAR(unit);
}

void RESOLVER107(int unit, double FATOREFEITO) { relatorio(unit, FATOREFEITO, linhagens::fatorS1()); }

}  // namespace SOLUCAO107
