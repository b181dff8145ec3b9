// Model 117: y = B(b) + A(pop) + C(prog) + Q(ind) + e for the score y of a
// gene copy (its mean is the allele frequency p): blocks fixed, populations
// in the genetic block (Vpop), progenies in the plot block (Vprog),
// individuals in factor 4 (Vind) and the gene copies within an individual
// in the residual (Vgen). Vtot is their sum and each share its quotient:
//   Fst = c2pop, Fis = (Vprog + Vind) / (Vprog + Vind + Vgen), Fit = 1 - c2gen,
//   Teta = c2pop + c2prog (coancestry within progenies).
// Shares the selfing rate, the effective sizes and the frequency table with
// model 118 (geneticaPopulacoes); differs in the population level and in
// counting the progenies as plots.
#include "models/Solucao117.h"

#include "Constantes.h"
#include "Parametros.h"
#include "relatorio/GeneticaPopulacoes.h"
#include "relatorio/Relatorio.h"
#include "runtime/Formato.h"
#include "solucao/Solucao.h"

namespace SOLUCAO117 {

void RESOLVER117(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    using RELATORIO::VALORESCREVER;

    // 1. Total and shares.
    const double VF = VARA + VARC + VARQ + VARRESIDUAL;
    const double C2POP = VARA / VF;
    const double C2PROG = VARC / VF;
    const double C2GEN = VARRESIDUAL / VF;

    // 2-3. Section 1: the components, or the given proportions.
    RELATORIO::SECAO1TITULO(unit);
    if (PARAMETROS::METODOANALISE == 'R') {
        VALORESCREVER(unit, "   Vpop              = ", VARA);
        VALORESCREVER(unit, "   Vprog             = ", VARC);
        VALORESCREVER(unit, "   Vind              = ", VARQ);
        VALORESCREVER(unit, "   Vgen              = ", VARRESIDUAL);
        VALORESCREVER(unit, "   Vtot              = ", VF);
        VALORESCREVER(unit, "   c2pop             = ", C2POP);
        VALORESCREVER(unit, "   c2prog            = ", C2PROG);
        VALORESCREVER(unit, "   c2ind             = ", VARQ / VF);
        VALORESCREVER(unit, "   c2gen             = ", C2GEN);
        VALORESCREVER(unit, "   Freq. Alelica (p) = ", SOLUCAO::MEDIAGERAL);
    } else {
        VALORESCREVER(unit, "   h2          = ", PARAMETROS::H2DADO);
        VALORESCREVER(unit, "   c2          = ", PARAMETROS::C2DADO);
        VALORESCREVER(unit, "   c21         = ", PARAMETROS::C21DADO);
        VALORESCREVER(unit, "   Média geral = ", SOLUCAO::MEDIAGERAL);
    }

    // 4-5. Section 2: fixation indices, coancestry, selfing, effective sizes
    // (the progenies are the plots).
    const double FIS = (VARC + VARQ) / (VARC + VARQ + VARRESIDUAL);
    const double TETA = C2POP + C2PROG;
    rt::write(unit, "(/,/,/,A)", {"2. Genetica de Populacoes "});
    VALORESCREVER(unit, "   Fst  = ", C2POP);
    VALORESCREVER(unit, "   Fis  = ", FIS);
    VALORESCREVER(unit, "   Fit  = ", 1.0 - C2GEN);
    VALORESCREVER(unit, "   Teta = ", TETA);
    geneticaPopulacoes::reproducao(unit, FIS, TETA, CONSTANTES::NPARCELAS);

    // 6-11. Section 3: the allele frequency of each population.
    geneticaPopulacoes::frequencias(unit, "3. Frequencia Alelica por Populacao ", "  Ordem Populac");
}

}  // namespace SOLUCAO117
