// Model 110: y = B(b) + q·A(f) + C(p) + e, blocks fixed, the open-pollinated
// progenies' effects A (variance Vg among progenies), plots C (Vparc) and
// the residual Ve within plots. The parents' population reproduces by a
// mixed mating system with selfing rate s.
// The report of model 107 with the open-pollinated factor
// k = 4 / ((1 + s)(1 + s)) in place of the S1 factor; the two agree at s = 1.
#include "models/Solucao110.h"

#include "Parametros.h"
#include "relatorio/Linhagens.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO110 {

namespace {
// The records carry plots; the individuals' tree column is headed "Individ".
constexpr linhagens::Forma FORMA{.parcela = true,
                                 .populacao = false,
                                 .tituloIndividuos = "Seleção de Indivíduos",
                                 .cabecalhoRegistro = "  Ordem   Bloco Familia Individ",
                                 .cabecalhoLinhagens = "          a      Ganho Nova Média"};
}  // namespace

void RESOLVER110(int unit, double FATOREFEITO) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    const double m = SOLUCAO::MEDIAGERAL;
    const linhagens::Parametros p = linhagens::parametros(linhagens::fatorPolinizacaoAberta(), FORMA);

    // Section 1: variance components and genetic parameters, or the given
    // proportions.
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
    // record ranked, then the progenies as lines by A(f).
    linhagens::secao2(unit, FATOREFEITO, p.H2AD, FORMA);

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO110
