// Model 51: y = B(b) + A(g) + C(p) + Q(gl) + e, blocks fixed (each belongs
// to one location, so they carry the location effects), genotypes A
// (variance Vg), plots C (variance Vparc), genotype-by-location cells Q, the
// factor-4 levels (variance Vint), and the residual among plants of a plot
// (Ve).
// Sections 2 on are the stability frame's (estabilidade::selecao), as in
// models 52 to 54; only section 1 is the model's own.
#include "models/Solucao51.h"

#include <cmath>

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Arvores.h"
#include "relatorio/Estabilidade.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO51 {

void RESOLVER51(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    const double b = static_cast<double>(CONSTANTES::NBLOCOS);  // blocks of all locations
    const double l = estabilidade::locaisPorGenotipo();
    const double n = ARVORES::ARVOREMAXIMA;  // plants per plot
    const double VF = VARA + VARC + VARQ + VARRESIDUAL;
    const double H2G = VARA / VF;
    const double H2G_DP = RELATORIO::erroPadrao(8.0, H2G);
    const double H2MP = VARA / (VARA + VARC / b + VARQ / l + VARRESIDUAL / (n * b));
    const double ACGEN = std::sqrt(H2MP);

    // Section 1: variance components and genetic parameters, or the given
    // proportions.
    estabilidade::secao1(unit,
                         {{"   Vg          = ", VARA},
                          {"   Vparc       = ", VARC},
                          {"   Vint        = ", VARQ},
                          {"   Ve          = ", VARRESIDUAL},
                          {"   Vf          = ", VF},
                          {"   h2g         = ", H2G, H2G_DP},
                          {"   c2parc      = ", VARC / VF},
                          {"   c2int       = ", VARQ / VF},
                          {"   h2mg        = ", H2MP},
                          {"   Acgen       = ", ACGEN},
                          {"   rgloc       = ", VARA / (VARA + VARQ)},
                          {"   CVgi%       = ", 100.0 * std::sqrt(VARA) / m},
                          {"   CVe%        = ", 100.0 * std::sqrt(VARRESIDUAL / n + VARC) / m},
                          {"   Média geral = ", m}},
                         {{"   h2          = ", PARAMETROS::H2DADO},
                          {"   c2          = ", PARAMETROS::C2DADO},
                          {"   c21         = ", PARAMETROS::C21DADO},
                          {"   Média geral = ", m}});

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: genotypes over all and within each location, MHVG, PRVG,
    // MHPRVG, the genotype-by-location effects and the location means.
    RELATORIO::SECAO2TITULO(unit);
    estabilidade::selecao(unit, estabilidade::ensaioFator4());

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO51
