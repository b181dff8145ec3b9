// Model 13: y = B(r) + q·A(f) + C(p) + Q(k) + P(m) + e in lattices at
// several locations, several plants per plot: complete replicates fixed
// (those of all locations together), the common parents' additive values A
// (variance Va), plots C (variance Vparc), the incomplete blocks Q (variance
// Vbloc, factor-4 column), the family-by-location cells P (variance Vint,
// factor-5 column), and a residual within plots that holds 0.75·Va and the
// environmental variance Ve. Every design term comes off a record's
// deviation; section 1 is the short list of the several-location models.
#include "models/Solucao13.h"

#include "Constantes.h"
#include "Parametros.h"
#include "relatorio/MeiosIrmaos.h"
#include "relatorio/Relatorio.h"
#include "solucao/Solucao.h"

namespace SOLUCAO13 {

namespace {
// The individuals' table heads the replicate "Repet."; the re-run leaves
// out d and g; a value that is not a finite number is reported.
constexpr meiosIrmaos::Colunas COLUNAS{.arvore = true,
                                       .dgNaReexecucao = false,
                                       .cabecalhoIndividuos = "  Ordem  Repet. Familia  Árvore",
                                       .avisos = true};
}  // namespace

void RESOLVER13(int unit, double FATOREFEITO) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARP;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    const double VE = VARRESIDUAL - 0.75 * VARA;
    const double VF = VARA + VARC + VARQ + VARP + VE;
    const double H2A = VARA / VF;
    const double H2A_DP = RELATORIO::erroPadrao(32.0, H2A);
    const double RGLOC = 0.25 * VARA / (0.25 * VARA + VARP);

    // Section 1: variance components and genetic parameters, or the given
    // proportions (c2 of the plots, c21 of the incomplete blocks, c22 of the
    // cells). rgloc is the genetic correlation of the families across
    // locations.
    meiosIrmaos::secao1(unit,
                        {{"   Va          = ", VARA},
                         {"   Vparc       = ", VARC},
                         {"   Vbloc       = ", VARQ},
                         {"   Vint        = ", VARP},
                         {"   Ve          = ", VE},
                         {"   Vf          = ", VF},
                         {"   h2a         = ", H2A, H2A_DP},
                         {"   c2parc      = ", VARC / VF},
                         {"   c2bloc      = ", VARQ / VF},
                         {"   c2int       = ", VARP / VF},
                         {"   rgloc       = ", RGLOC},
                         {"   Média geral = ", SOLUCAO::MEDIAGERAL}},
                        {{"   c2          = ", PARAMETROS::C2DADO},
                         {"   c21         = ", PARAMETROS::C21DADO},
                         {"   c22         = ", PARAMETROS::C22DADO}},
                        /* avisos = */ true);

    // Capacity check: the message in the error file, and the run stops.
    RELATORIO::CAPACIDADEVERIFICAR(CONSTANTES::UNIDADEERRO, unit);

    // Section 2: a = q·A(f) + H2DADO·(y - ((((q·A(f) + B(r)) + C(p)) + Q(k)) +
    // P(m))) of every record ranked; the tables of individuals (headed by the
    // replicate; the re-run leaves out d and g), parents, and both together.
    constexpr meiosIrmaos::Termos TERMOS{.C = true, .Q = true, .P = true};
    meiosIrmaos::valoresIndividuais(FATOREFEITO, TERMOS);
    meiosIrmaos::tabelas(unit, COLUNAS, meiosIrmaos::desvioComTermos(TERMOS));

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO13
