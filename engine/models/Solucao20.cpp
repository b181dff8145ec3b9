// Model 20: y = B(b) + g(j) + e, blocks fixed, the clones' genotypic effects
// g (variance Vg) and the residual (Ve); one plant per plot, no plot effect.
// Model 21 has the same numbers on plot means of lines or hybrids, under its
// own labels and without CVr; model 83 is the completely randomised form.
#include "models/Solucao20.h"

#include <cmath>

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Arvores.h"
#include "relatorio/Genotipos.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO20 {

namespace {
constexpr genotipos::Tabela TABELA{"Seleção de Clones", "  Ordem   Clone", "          g      u + g      Ganho Nova Média", 7};
}  // namespace

void RESOLVER20(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    const double b = static_cast<double>(CONSTANTES::NBLOCOS);
    const double n = ARVORES::ARVOREMAXIMA;  // 1: one plant per plot
    const double VF = VARA + VARRESIDUAL;
    const double H2G = VARA / VF;
    const double H2G_DP = RELATORIO::erroPadrao(8.0, H2G);
    const double H2MC = VARA / (VARRESIDUAL / (n * b) + VARA);
    const double CVGI = 100.0 * std::sqrt(VARA) / m;
    const double CVE = 100.0 * std::sqrt(VARRESIDUAL) / m;
    const double PEV = (1.0 - H2MC) * VARA;

    // Section 1: variance components and genetic parameters, or the given
    // proportion; then H2DADO rewritten for the next call.
    genotipos::secao1(unit,
                      {{"   Vg          = ", VARA},
                       {"   Ve          = ", VARRESIDUAL},
                       {"   Vf          = ", VF},
                       {"   h2g         = ", H2G, H2G_DP},
                       {"   h2mc        = ", H2MC},
                       {"   Acclon      = ", std::sqrt(H2MC)},
                       {"   CVgi%       = ", CVGI},
                       {"   CVe%        = ", CVE},
                       {"   CVr         = ", CVGI / CVE},
                       {"   PEV         = ", PEV},
                       {"   SEP         = ", std::sqrt(PEV)},
                       {"   Média geral = ", m}},
                      {{"   h2          = ", PARAMETROS::H2DADO}, {"   Média geral = ", m}});
    genotipos::h2dadoReescrever({});

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: the clones ranked by g.
    genotipos::secao2(unit, TABELA);

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO20
