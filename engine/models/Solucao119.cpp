// Model 119: y = B(b) + beta·x + g(j) + e, unrelated clones in randomised
// blocks with one plant per plot and a covariate x fitted as it was read
// (blocks fixed, the clones' genotypic effects g with variance Vg, the
// residual Ve). Its means are taken at the mean covariate (Covariavel.h).
#include "models/Solucao119.h"

#include <cmath>

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Arvores.h"
#include "relatorio/Covariavel.h"
#include "relatorio/Genotipos.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO119 {

namespace {
constexpr genotipos::Tabela TABELA{"Seleção de Clones", "  Ordem   Clone", "          g      u + g      Ganho Nova Média", 7};
}  // namespace

void RESOLVER119(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARRESIDUAL;
    const covariavel::Ajuste ajuste = covariavel::ajustar();
    const double m = ajuste.BMEDIOCORR;
    const double b = static_cast<double>(CONSTANTES::NBLOCOS);
    const double n = ARVORES::ARVOREMAXIMA;  // 1: one plant per plot
    const double VE = VARRESIDUAL;
    const double VF = VARA + VARRESIDUAL;
    const double H2G = VARA / VF;
    if (PARAMETROS::METODOANALISE == 'R') PARAMETROS::H2GDADO = H2G;
    const double H2G_DP = RELATORIO::erroPadrao(8.0, H2G);
    const double H2MP = VARA / (VARA + VARRESIDUAL / (b * n));
    const double ACPROG = std::sqrt(H2MP);
    const double PEV = VARA * (1.0 - H2MP);

    // Section 1: variance components and genetic parameters, or the given
    // proportion; then the adjusted mean, the coefficient and the mean
    // covariate in place of the mean line, and H2DADO rewritten.
    genotipos::secao1(unit,
                      {{"   Vg          = ", VARA},
                       {"   Ve          = ", VE},
                       {"   Vf          = ", VF},
                       {"   h2g         = ", H2G, H2G_DP},
                       {"   h2mc        = ", H2MP},
                       {"   Acclon      = ", ACPROG},
                       {"   CVgi%       = ", 100.0 * std::sqrt(VARA) / m},
                       {"   CVe%        = ", 100.0 * std::sqrt(VARRESIDUAL) / m},
                       {"   PEV         = ", PEV},
                       {"   SEP         = ", std::sqrt(PEV)}},
                      {{"   h2          = ", PARAMETROS::H2DADO}});
    covariavel::linhasEscrever(unit, ajuste);
    genotipos::h2dadoReescrever({});

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: the clones ranked by g, the adjusted mean added.
    genotipos::secao2(unit, TABELA, ajuste.BMEDIOCORR);

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO119
