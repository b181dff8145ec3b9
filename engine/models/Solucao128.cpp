// Model 128: y = B(b) + beta·x + g(j) + C(p) + Q(c) + e, unrelated clones in
// randomised blocks at several locations, several plants per plot, with a
// covariate x fitted as it was read (blocks fixed, the clones' genotypic
// effects g with variance Vg, plots C with Vparc, clone-by-location cells Q in
// the factor-4 column with Vint, the residual Ve). The cells per clone,
// NFATOR4/NFAMILIAS, stand for the locations in h2mc. Its means are taken at
// the mean covariate (Covariavel.h).
#include "models/Solucao128.h"

#include <cmath>

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Arvores.h"
#include "relatorio/Covariavel.h"
#include "relatorio/Genotipos.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO128 {

namespace {
constexpr genotipos::Tabela TABELA{"Seleção de Clones", "  Ordem   Clone", "          g      u + g     Ganho Nova Média", 7};
}  // namespace

void RESOLVER128(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    const covariavel::Ajuste ajuste = covariavel::ajustar();
    const double b = static_cast<double>(CONSTANTES::NBLOCOS);
    const double n = ARVORES::ARVOREMAXIMA;  // plants per plot
    const double locais = static_cast<double>(CONSTANTES::NFATOR4) / static_cast<double>(CONSTANTES::NFAMILIAS);
    const double VF = VARA + VARC + VARQ + VARRESIDUAL;
    const double H2G = VARA / VF;
    if (PARAMETROS::METODOANALISE == 'R') PARAMETROS::H2GDADO = H2G;
    const double H2G_DP = RELATORIO::erroPadrao(8.0, H2G);
    const double H2MP = VARA / (VARA + VARC / b + VARQ / locais + VARRESIDUAL / (b * n));
    const double ACPROG = std::sqrt(H2MP);
    const double PEV = VARA * (1.0 - H2MP);

    // Section 1: variance components and genetic parameters, or the given
    // proportions; then the adjusted mean, the coefficient and the mean
    // covariate in place of the mean line.
    genotipos::secao1(unit,
                      {{"   Vg          = ", VARA},
                       {"   Vparc       = ", VARC},
                       {"   Vint        = ", VARQ},
                       {"   Ve          = ", VARRESIDUAL},
                       {"   Vf          = ", VF},
                       {"   h2g         = ", H2G, H2G_DP},
                       {"   c2parc      = ", VARC / VF},
                       {"   c2int       = ", VARQ / VF},
                       {"   h2mc        = ", H2MP},
                       {"   Acclon      = ", ACPROG},
                       {"   rgloc       = ", VARA / (VARA + VARQ)},
                       {"   PEV         = ", PEV},
                       {"   SEP         = ", std::sqrt(PEV)}},
                      {{"   h2          = ", PARAMETROS::H2DADO},
                       {"   c2          = ", PARAMETROS::C2DADO},
                       {"   c21         = ", PARAMETROS::C21DADO}});
    covariavel::linhasEscrever(unit, ajuste);

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: the clones ranked by g, the adjusted mean added.
    genotipos::secao2(unit, TABELA, ajuste.BMEDIOCORR);

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO128
