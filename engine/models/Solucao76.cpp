// Model 76: y = B(t) + g(j) + C(k) + e, the checks fixed levels t of the
// block column (the genotypes under test share a level of their own), the
// genotypes g random (variance Vg), the augmented blocks C, read from the
// plot column (variance Vbloc), and the residual among plots (Ve).
// Model 74's report with three differences: the h2g line carries no
// standard error, h2mgen divides by no block count, and the checks' means
// (their fixed solutions) come before the capacity check.
#include "models/Solucao76.h"

#include <cmath>

#include "Parametros.h"
#include "dados/Arvores.h"
#include "relatorio/Anova.h"
#include "relatorio/Genotipos.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO76 {

namespace {
constexpr genotipos::Tabela TABELA{"Seleção de Genotipos", "  Ordem Genotipo",
                                   "          g      u + g      Ganho Nova Média", 7};
}  // namespace

void RESOLVER76(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    const double n = ARVORES::ARVOREMAXIMA;  // plants per plot
    const double VF = VARA + VARC + VARRESIDUAL;
    const double H2G = VARA / VF;
    const double H2MP = VARA / (VARA + VARC + VARRESIDUAL / n);
    const double H2AJ = VARA / (VARA + VARRESIDUAL);
    const double ACPROG = std::sqrt(H2MP);

    // Section 1: variance components and genetic parameters, or the given
    // proportions.
    genotipos::secao1(unit,
                      {{"   Vg          = ", VARA},
                       {"   Vbloc       = ", VARC},
                       {"   Ve          = ", VARRESIDUAL},
                       {"   Vf          = ", VF},
                       {"   h2g         = ", H2G},
                       {"   c2bloc      = ", VARC / VF},
                       {"   h2mgen      = ", H2MP},
                       {"   h2mgenaj    = ", H2AJ},
                       {"   Acgen       = ", ACPROG},
                       {"   Média geral = ", m}},
                      {{"   h2          = ", PARAMETROS::H2DADO},
                       {"   c2          = ", PARAMETROS::C2DADO},
                       {"   Média geral = ", m}});

    // The checks' means: every level of the block column with its fixed
    // solution, in table order, in both modes.
    anova::medias(unit, "Medias das Testemunhas ", " Testem.     Valor");

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: every genotype ranked by g.
    genotipos::secao2(unit, TABELA);

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO76
