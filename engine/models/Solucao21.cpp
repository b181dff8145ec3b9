// Model 21: y = B(b) + g(j) + e on plot means, blocks fixed, the lines' or
// hybrids' genotypic effects g (variance Vg) and the residual (Ve). The
// numbers of model 20 under its own labels, without CVr, the code printed
// one character wider.
#include "models/Solucao21.h"

#include <cmath>

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Arvores.h"
#include "relatorio/Genotipos.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO21 {

namespace {
constexpr genotipos::Tabela TABELA{"Seleção de Linhagens", "  Ordem Linhagem", "          g      u + g      Ganho Nova Média", 8};
}  // namespace

void RESOLVER21(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    const double b = static_cast<double>(CONSTANTES::NBLOCOS);
    const double n = ARVORES::ARVOREMAXIMA;  // 1: one mean per plot
    const double VF = VARA + VARRESIDUAL;
    const double H2G = VARA / VF;
    const double H2G_DP = RELATORIO::erroPadrao(8.0, H2G);
    const double H2ML = VARA / (VARRESIDUAL / (n * b) + VARA);
    const double PEV = (1.0 - H2ML) * VARA;

    // Section 1: variance components and genetic parameters, or the given
    // proportion; then H2DADO rewritten for the next call.
    genotipos::secao1(unit,
                      {{"   Vg          = ", VARA},
                       {"   Ve          = ", VARRESIDUAL},
                       {"   Vf          = ", VF},
                       {"   h2g         = ", H2G, H2G_DP},
                       {"   h2ml        = ", H2ML},
                       {"   Aclinh      = ", std::sqrt(H2ML)},
                       {"   CVgi%       = ", 100.0 * std::sqrt(VARA) / m},
                       {"   CVe%        = ", 100.0 * std::sqrt(VARRESIDUAL) / m},
                       {"   PEV         = ", PEV},
                       {"   SEP         = ", std::sqrt(PEV)},
                       {"   Média geral = ", m}},
                      {{"   h2          = ", PARAMETROS::H2DADO}, {"   Média geral = ", m}});
    genotipos::h2dadoReescrever({});

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: the lines ranked by g.
    genotipos::secao2(unit, TABELA);

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO21
