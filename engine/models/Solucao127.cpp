// Model 127: y = B(b) + beta·x + g(j) + C(p) + e, model 2 with a covariate x
// fitted as it was read (blocks fixed, the clones' genotypic effects g with
// variance Vg, plots C with Vparc, the residual within plots Ve). Its means are
// taken at the mean covariate (Covariavel.h); model 2's CVr line is absent.
#include "models/Solucao127.h"

#include <cmath>

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Arvores.h"
#include "relatorio/Covariavel.h"
#include "relatorio/Genotipos.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO127 {

namespace {
constexpr genotipos::Tabela TABELA{"Seleção de Clones", "  Ordem   Clone", "          g       u + g     Ganho Nova Média", 7};
}  // namespace

void RESOLVER127(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARRESIDUAL;
    const covariavel::Ajuste ajuste = covariavel::ajustar();
    const double m = ajuste.BMEDIOCORR;
    const double b = static_cast<double>(CONSTANTES::NBLOCOS);
    const double n = ARVORES::ARVOREMAXIMA;  // plants per plot
    const double VF = VARA + VARC + VARRESIDUAL;
    const double H2G = VARA / VF;
    const double H2G_DP = RELATORIO::erroPadrao(8.0, H2G);
    const double H2MP = VARA / (VARA + VARC / b + VARRESIDUAL / (n * b));
    const double ACPROG = std::sqrt(H2MP);
    const double PEV = (1.0 - H2MP) * VARA;

    // Section 1: variance components and genetic parameters, or the given
    // proportions; then the adjusted mean, the coefficient and the mean
    // covariate in place of the mean line.
    genotipos::secao1(unit,
                      {{"   Vg          = ", VARA},
                       {"   Vparc       = ", VARC},
                       {"   Ve          = ", VARRESIDUAL},
                       {"   Vf          = ", VF},
                       {"   h2g         = ", H2G, H2G_DP},
                       {"   h2aj        = ", VARA / (VARA + VARRESIDUAL)},
                       {"   c2parc      = ", VARC / VF},
                       {"   h2mc        = ", H2MP},
                       {"   Acclon      = ", ACPROG},
                       {"   CVgi%       = ", 100.0 * std::sqrt(VARA) / m},
                       {"   CVe%        = ", 100.0 * std::sqrt(VARRESIDUAL / n + VARC) / m},
                       {"   PEV         = ", PEV},
                       {"   SEP         = ", std::sqrt(PEV)}},
                      {{"   h2          = ", PARAMETROS::H2DADO}, {"   c2          = ", PARAMETROS::C2DADO}});
    covariavel::linhasEscrever(unit, ajuste);

    // Capacity check: on the console (model 2 writes it to the error file).
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: the clones ranked by g, the adjusted mean added.
    genotipos::secao2(unit, TABELA, ajuste.BMEDIOCORR);

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO127
