// Model 59: y = B(b) + q·A(f) + C(p) + e, blocks fixed, the F3 or S1
// families' effects A (variance Va among lines), plots C (Vparc) and the
// residual Ve within plots. h2a is Va / Vf; a plant's value shrinks its
// deviation from the fitted effects by h2ad = 0.5 Va / Ve, or
// 0.5 h2 / (1 - h2 - c2) from the given proportions.
// The heterogeneous-variance run calls the report again in its given form:
// it prints under h2 the proportion the main solution left, whose weight
// 0.5 h2 / (1 - h2 - c2) is the first call's 0.5 Va / Ve; the weight itself
// is a value of the report, never kept as an h2.
#include "models/Solucao59.h"

#include <cmath>

#include "Parametros.h"
#include "dados/Arvores.h"
#include "relatorio/Linhagens.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO59 {

namespace {
// The records carry plots; the individuals' tree column is headed "Individ".
constexpr linhagens::Forma FORMA{.parcela = true,
                                 .populacao = false,
                                 .tituloIndividuos = "Seleção de Indivíduos",
                                 .cabecalhoRegistro = "  Ordem   Bloco Familia Individ",
                                 .cabecalhoLinhagens = "          a      Ganho Nova Média"};
// h2a takes the family component whole (k = 1); the weight takes half of it
// (k - 1 = 0.5).
constexpr double K_H2A = 1.0;
constexpr double K_PESO = 1.5;
}  // namespace

void RESOLVER59(int unit, double FATOREFEITO) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    const linhagens::Parametros p = linhagens::parametros(K_H2A, FORMA);
    const double h2ad = linhagens::pesoDentro(K_PESO, {PARAMETROS::C2DADO});

    // Section 1: variance components and genetic parameters, or the given
    // proportions as the run holds them.
    RELATORIO::secao1Escrever(
        unit,
        {{"   Va          = ", VARA},
         {"   Vparc       = ", VARC},
         {"   Ve          = ", p.VE},
         {"   Vf          = ", p.VF},
         {"   h2a         = ", p.H2A, p.H2A_DP},
         {"   h2aj        = ", VARA / (VARA + p.VE)},
         {"   c2parc      = ", VARC / p.VF},
         {"   h2mp        = ", p.H2MP},
         {"   Acprog      = ", p.ACPROG},
         {"   h2ad        = ", h2ad},
         {"   CVgi%       = ", 100.0 * std::sqrt(VARA) / m},
         {"   CVe%        = ", 100.0 * std::sqrt(VARC + VARRESIDUAL / ARVORES::ARVOREMAXIMA) / m},
         {"   Média geral = ", m}},
        {{"   h2          = ", PARAMETROS::H2DADO}, {"   c2          = ", PARAMETROS::C2DADO}, {"   Média geral = ", m}});

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: a = q·A(f) + h2ad·(y - ((q·A(f) + B(b)) + C(p))) of every
    // record ranked, then the families as lines by A(f).
    linhagens::secao2(unit, FATOREFEITO, h2ad, FORMA);

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO59
