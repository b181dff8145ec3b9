// Model 10: y = B(r) + q·A(f) + C(c) + Q(k) + e in lattices at several
// locations, one plant per plot: complete replicates fixed (those of all
// locations together), the common parents' additive values A (variance
// Va), the incomplete blocks C (variance Vbloc, named in the plot column),
// the family-by-location cells Q (variance Vint, factor-4 column), and a
// residual that holds 0.75·Va and the environmental variance Ve. Both the
// incomplete block and the cell come off a record's deviation, so the
// interaction stays out of its additive value.
#include "models/Solucao10.h"

#include "Constantes.h"
#include "Parametros.h"
#include "relatorio/MeiosIrmaos.h"
#include "relatorio/Relatorio.h"
#include "solucao/Solucao.h"

namespace SOLUCAO10 {

namespace {
// The individuals' table heads the replicate "Repet."; the re-run leaves
// out d and g; a value that is not a finite number is reported.
constexpr meiosIrmaos::Colunas COLUNAS{.arvore = true,
                                       .dgNaReexecucao = false,
                                       .cabecalhoIndividuos = "  Ordem  Repet. Familia  Árvore",
                                       .avisos = true};
}  // namespace

void RESOLVER10(int unit, double FATOREFEITO) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    const double VE = VARRESIDUAL - 0.75 * VARA;
    const double VF = VARA + VARC + VE + VARQ;
    const double H2A = VARA / VF;
    const double H2A_DP = RELATORIO::erroPadrao(32.0, H2A);

    // Section 1: variance components and genetic parameters, or the given
    // proportions (c2 of the incomplete blocks, c21 of the cells). rgloc is
    // the genetic correlation of the families across locations.
    meiosIrmaos::secao1(unit,
                        {{"   Va          = ", VARA},
                         {"   Vbloc       = ", VARC},
                         {"   Vint        = ", VARQ},
                         {"   Ve          = ", VE},
                         {"   Vf          = ", VF},
                         {"   h2a         = ", H2A, H2A_DP},
                         {"   c2bloc      = ", VARC / VF},
                         {"   c2int       = ", VARQ / VF},
                         {"   rgloc       = ", 0.25 * VARA / (0.25 * VARA + VARQ)},
                         {"   Média geral = ", SOLUCAO::MEDIAGERAL}},
                        {{"   c2          = ", PARAMETROS::C2DADO}, {"   c21         = ", PARAMETROS::C21DADO}},
                        /* avisos = */ true);

    // Capacity check: the message in the error file, and the run stops.
    RELATORIO::CAPACIDADEVERIFICAR(CONSTANTES::UNIDADEERRO, unit);

    // Section 2: a = q·A(f) + H2DADO·(y - (((q·A(f) + B(r)) + C(c)) + Q(k)))
    // of every record ranked; the tables of individuals (headed by the
    // replicate; the re-run leaves out d and g), parents, and both together.
    constexpr meiosIrmaos::Termos TERMOS{.C = true, .Q = true};
    meiosIrmaos::valoresIndividuais(FATOREFEITO, TERMOS);
    meiosIrmaos::tabelas(unit, COLUNAS, meiosIrmaos::desvioComTermos(TERMOS));

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO10
