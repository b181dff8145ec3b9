// Model 82: y = B(b) + q·A(f) + e in a completely randomised trial, one
// plant per plot; the record's block solution is taken out of its deviation
// and no count of blocks or plants enters a formula.
#include "models/Solucao82.h"

#include <cmath>

#include "Parametros.h"
#include "dados/Dados.h"
#include "dados/Individuos.h"
#include "relatorio/MeiosIrmaos.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO82 {

void RESOLVER82(int unit, double FATOREFEITO) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    const double VE = VARRESIDUAL - 0.75 * VARA;
    const double VF = VARA + VE;
    const double H2A = VARA / VF;
    const double H2A_DP = RELATORIO::erroPadrao(32.0, H2A);

    // Section 1: variance components and genetic parameters, or the given
    // proportion h2 alone.
    meiosIrmaos::secao1(unit,
                        {{"   Va          = ", VARA},
                         {"   Ve          = ", VE},
                         {"   Vf          = ", VF},
                         {"   h2a         = ", H2A, H2A_DP},
                         {"   h2ad        = ", 0.75 * VARA / (0.75 * VARA + VE)},
                         {"   CVgi%       = ", 100.0 * std::sqrt(VARA) / m},
                         {"   CVgp%       = ", 100.0 * std::sqrt(0.25 * VARA) / m},
                         {"   CVe%        = ", 100.0 * std::sqrt(VARRESIDUAL) / m},
                         {"   Média geral = ", m}},
                        {});

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: a = q·A(f) + H2DADO·(y - q·A(f) - B(b)) of every record
    // ranked; the tables of individuals (no tree column), parents, and both
    // together. d and g stay in the re-run of this model.
    meiosIrmaos::valoresIndividuais(meiosIrmaos::valorSemParcela(FATOREFEITO));
    meiosIrmaos::tabelas(unit, {.arvore = false, .dgNaReexecucao = true}, [](int i, double a) {
        // d = H2DADO·(y - B(b) - a)
        return PARAMETROS::H2DADO *
               (INDIVIDUOS::INDIVIDUODIAMETRO(i) - RELATORIO::efeito(DADOS::B, INDIVIDUOS::INDIVIDUOBLOCO(i)) - a);
    });

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO82
