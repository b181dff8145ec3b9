// Model 94: y = B(b) + g(j) + C(p) + e, blocks fixed, the clones' genotypic
// effects g (variance Vg), plots C (variance Vparc) and the plants within
// plots (Ve). Beside the clone parameters the report rebuilds the analysis of
// variance of plot means from the components (clones random, QM = b·Vg + e
// with e = Vparc + Ve/n) and lists the block means.
#include "models/Solucao94.h"

#include <cmath>

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Arvores.h"
#include "relatorio/Anova.h"
#include "relatorio/Genotipos.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO94 {

namespace {
// The clone ranking is the genotype frame's table with Ganho and Nova Média
// (its title keeps the word Genotipos).
constexpr genotipos::Tabela TABELA{"Seleção de Genotipos", "  Ordem  Genot.",
                                   "          g       u + g     Ganho Nova Média", 7};
}  // namespace

void RESOLVER94(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    const int b = CONSTANTES::NBLOCOS;
    const int f = CONSTANTES::NFAMILIAS;
    const double nb = static_cast<double>(b);
    const double n = ARVORES::ARVOREMAXIMA;  // plants per plot
    const double VF = VARRESIDUAL + VARC + VARA;
    const double H2G = VARA / VF;
    const double H2G_DP = RELATORIO::erroPadrao(8.0, H2G);
    const double H2MP = VARA / (VARA + VARC / nb + VARRESIDUAL / (n * nb));
    const double ACPROG = std::sqrt(H2MP);
    const double CVGI = 100.0 * std::sqrt(VARA) / m;
    const double CVE = 100.0 * std::sqrt(VARC + VARRESIDUAL / n) / m;
    const double RGBLOC = VARA / (VARC + VARA);
    const double e = VARC + VARRESIDUAL / n;  // residual mean square of plot means

    // Section 1: variance components and genetic parameters, or the given
    // proportions.
    genotipos::secao1(unit,
                      {{"   Vg          = ", VARA},
                       {"   Vparc       = ", VARC},
                       {"   Ve          = ", VARRESIDUAL},
                       {"   Vf          = ", VF},
                       {"   h2g         = ", H2G, H2G_DP},
                       {"   h2aj        = ", VARA / (VARRESIDUAL + VARA)},
                       {"   c2parc      = ", VARC / VF},
                       {"   h2mc        = ", H2MP},
                       {"   Acclon      = ", ACPROG},
                       {"   CVgi%       = ", CVGI},
                       {"   CVe%        = ", CVE},
                       {"   CVr         = ", CVGI / CVE},
                       {"   rgbloc      = ", RGBLOC},
                       {"   rggd        = ", nb * RGBLOC / (static_cast<double>(b - 1) * RGBLOC + 1.0)},
                       {"   Média geral = ", m}},
                      {{"   h2          = ", PARAMETROS::H2DADO},
                       {"   c2          = ", PARAMETROS::C2DADO},
                       {"   Média geral = ", m}});

    // Analysis of variance of plot means (the clone row keeps the word
    // Progenie of the progeny models' tables).
    anova::tabela(unit, {anova::fixo("Ef. Fixo ", f, e),
                         anova::aleatorio(" Progenie", f - 1, nb * VARA + VARC + VARRESIDUAL / n, e),
                         anova::residuo("  Residuo", (b - 1) * (f - 1), e),
                         anova::dentro("   Dentro", VARRESIDUAL)});

    // Block means.
    anova::medias(unit, "Medias dos Efeitos Fixos", "Ef. Fixo     Media");

    // Capacity check: model 94 writes its message to the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: the clones ranked by g.
    genotipos::secao2(unit, TABELA);

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO94
