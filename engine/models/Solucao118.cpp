// Model 118: y = B(b) + A(prog) + C(ind) + e for the score y of a gene copy
// (its mean is the allele frequency p): blocks fixed, progenies in the
// genetic block (Vprog), individuals in the plot block (Vind) and the gene
// copies within an individual in the residual (Vgen). Vtot is their sum and
// each share its quotient:
//   Fis = (Vprog + Vind) / (Vprog + Vind + Vgen), Teta = c2prog.
// Model 117 without the population level: shares the selfing rate, the
// effective sizes and the frequency table with it (geneticaPopulacoes), and
// counts the progenies as genetic units.
#include "models/Solucao118.h"

#include "Constantes.h"
#include "Parametros.h"
#include "relatorio/GeneticaPopulacoes.h"
#include "relatorio/Relatorio.h"
#include "runtime/Formato.h"
#include "solucao/Solucao.h"

namespace SOLUCAO118 {

void RESOLVER118(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARRESIDUAL;
    using RELATORIO::VALORESCREVER;

    // 1. Total and shares.
    const double VF = VARA + VARC + VARRESIDUAL;
    const double C2PROG = VARA / VF;
    const double C2IND = VARC / VF;
    const double C2GEN = VARRESIDUAL / VF;

    // 2-3. Section 1: the components, or the given proportions.
    RELATORIO::SECAO1TITULO(unit);
    if (PARAMETROS::METODOANALISE == 'R') {
        VALORESCREVER(unit, "   Vprog             = ", VARA);
        VALORESCREVER(unit, "   Vind              = ", VARC);
        VALORESCREVER(unit, "   Vgen              = ", VARRESIDUAL);
        VALORESCREVER(unit, "   Vtot              = ", VF);
        VALORESCREVER(unit, "   c2prog            = ", C2PROG);
        VALORESCREVER(unit, "   c2ind             = ", C2IND);
        VALORESCREVER(unit, "   c2gen             = ", C2GEN);
        VALORESCREVER(unit, "   Freq. Alelica (p) = ", SOLUCAO::MEDIAGERAL);
    } else {
        VALORESCREVER(unit, "   h2          = ", PARAMETROS::H2DADO);
        VALORESCREVER(unit, "   c2          = ", PARAMETROS::C2DADO);
        VALORESCREVER(unit, "   Média geral = ", SOLUCAO::MEDIAGERAL);
    }

    // 4-5. Section 2: fixation index, coancestry, selfing, effective sizes
    // (the progenies are the genetic units).
    const double FIS = (VARA + VARC) / (VARA + VARC + VARRESIDUAL);
    const double TETA = C2PROG;
    rt::write(unit, "(/,/,/,A)", {"2. Genetica de Populacoes "});
    VALORESCREVER(unit, "   Fis  = ", FIS);
    VALORESCREVER(unit, "   Teta = ", TETA);
    geneticaPopulacoes::reproducao(unit, FIS, TETA, CONSTANTES::NFAMILIAS);

    // 6-11. Section 3: the allele frequency of each progeny.
    geneticaPopulacoes::frequencias(unit, "3. Frequencia Alelica por Progenie ", "  Ordem Progen.");
}

}  // namespace SOLUCAO118
