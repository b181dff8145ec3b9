// Model 54: y = B(b) + A(g) + Q(gl) + e, one plant per plot; blocks fixed
// (each belongs to one location), genotypes A (variance Vg),
// genotype-by-location cells Q, the factor-4 levels (variance Vint), and the
// residual among plots, which holds the plot effect (Ve).
// Model 51's section 1 without the plot term; the last estimate label has no
// accent. Sections 2 on are the stability frame's.
#include "models/Solucao54.h"

#include <cmath>

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Arvores.h"
#include "relatorio/Estabilidade.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO54 {

void RESOLVER54(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    const double b = static_cast<double>(CONSTANTES::NBLOCOS);  // blocks of all locations
    const double l = estabilidade::locaisPorGenotipo();
    const double n = ARVORES::ARVOREMAXIMA;  // largest plant number
    const double VF = VARA + VARQ + VARRESIDUAL;
    const double H2G = VARA / VF;
    const double H2G_DP = RELATORIO::erroPadrao(8.0, H2G);
    const double H2MP = VARA / (VARA + VARQ / l + VARRESIDUAL / (n * b));
    const double ACGEN = std::sqrt(H2MP);
    const double RGLOC = VARA / (VARA + VARQ);

    // Section 1: variance components and genetic parameters, or the given
    // proportions.
    estabilidade::secao1(unit,
                         {{"   Vg          = ", VARA},
                          {"   Vint        = ", VARQ},
                          {"   Ve          = ", VARRESIDUAL},
                          {"   Vf          = ", VF},
                          {"   h2g         = ", H2G, H2G_DP},
                          {"   h2mg        = ", H2MP},
                          {"   Acgen       = ", ACGEN},
                          {"   c2int       = ", VARQ / VF},
                          {"   rgloc       = ", RGLOC},
                          {"   CVgi%       = ", 100.0 * std::sqrt(VARA) / m},
                          {"   CVe%        = ", 100.0 * std::sqrt(VARRESIDUAL) / m},
                          {"   Media geral = ", m}},
                         {{"   h2          = ", PARAMETROS::H2DADO},
                          {"   c21         = ", PARAMETROS::C21DADO},
                          {"   Média geral = ", m}});

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: as model 51.
    RELATORIO::SECAO2TITULO(unit);
    estabilidade::selecao(unit, estabilidade::ensaioFator4());

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO54
