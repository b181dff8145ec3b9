// Model 74: y = B(b) + g(j) + C(k) + e, the block column a fixed level (one
// for the whole trial as a rule), the genotypes g random with the check
// among them (variance Vg), the augmented blocks C, read from the plot
// column (variance Vbloc), and the residual among plots (Ve).
// The check is not set apart: it is ranked with the genotypes under test.
#include "models/Solucao74.h"

#include <cmath>

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Arvores.h"
#include "relatorio/Genotipos.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO74 {

namespace {
constexpr genotipos::Tabela TABELA{"Seleção de Genotipos", "  Ordem Genotipo",
                                   "          g      u + g      Ganho Nova Média", 7};
}  // namespace

void RESOLVER74(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    // h2mgen divides by the number of fixed levels b (1 in the usual
    // augmented trial) as well as by the plants per plot n.
    const double b = static_cast<double>(CONSTANTES::NBLOCOS);
    const double n = ARVORES::ARVOREMAXIMA;
    const double VF = VARA + VARC + VARRESIDUAL;
    const double H2G = VARA / VF;
    const double H2G_DP = RELATORIO::erroPadrao(8.0, H2G);
    const double H2MP = VARA / (VARA + VARC / b + VARRESIDUAL / (n * b));
    const double H2AJ = VARA / (VARA + VARRESIDUAL);
    const double ACPROG = std::sqrt(H2MP);

    // Section 1: variance components and genetic parameters, or the given
    // proportions.
    genotipos::secao1(unit,
                      {{"   Vg          = ", VARA},
                       {"   Vbloc       = ", VARC},
                       {"   Ve          = ", VARRESIDUAL},
                       {"   Vf          = ", VF},
                       {"   h2g         = ", H2G, H2G_DP},
                       {"   c2bloc      = ", VARC / VF},
                       {"   h2mgen      = ", H2MP},
                       {"   h2mgenaj    = ", H2AJ},
                       {"   Acgen       = ", ACPROG},
                       {"   Média geral = ", m}},
                      {{"   h2          = ", PARAMETROS::H2DADO},
                       {"   c2          = ", PARAMETROS::C2DADO},
                       {"   Média geral = ", m}});

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: every genotype, the check included, ranked by g.
    genotipos::secao2(unit, TABELA);

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO74
