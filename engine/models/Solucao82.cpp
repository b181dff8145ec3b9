// Model 82: y = B(b) + q·A(f) + e in a completely randomised trial, one
// plant per plot; the record's block solution is taken out of its deviation
// and no count of blocks or plants enters a formula.
#include "models/Solucao82.h"

#include <cmath>

#include "Constantes.h"
#include "dados/Dados.h"
#include "dados/Individuos.h"
#include "Parametros.h"
#include "relatorio/Relatorio.h"
#include "solucao/Solucao.h"
#include "relatorio/MeiosIrmaos.h"

namespace SOLUCAO82 {

void RESOLVER82(int unit, double FATOREFEITO) {
    using PARAMETROS::H2DADO;
    using RELATORIO::efeito;
    using SOLUCAO::VARA;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    const double VE = VARRESIDUAL - 0.75 * VARA;
    const double VF = VARA + VE;

    MEIOSIRMAOS::SECAO1(
        unit,
        [&] {
            const double H2A = VARA / VF;
            RELATORIO::VALORESCREVER(unit, "   Va          = ", VARA);
            RELATORIO::VALORESCREVER(unit, "   Ve          = ", VE);
            RELATORIO::VALORESCREVER(unit, "   Vf          = ", VF);
            RELATORIO::RAZAOESCREVER(unit, "   h2a         = ", H2A, RELATORIO::ERROPADRAO(32.0, H2A));
            RELATORIO::VALORESCREVER(unit, "   h2ad        = ", 0.75 * VARA / (0.75 * VARA + VE));
            RELATORIO::VALORESCREVER(unit, "   CVgi%       = ", 100.0 * std::sqrt(VARA) / m);
            RELATORIO::VALORESCREVER(unit, "   CVgp%       = ", 100.0 * std::sqrt(0.25 * VARA) / m);
            RELATORIO::VALORESCREVER(unit, "   CVe%        = ", 100.0 * std::sqrt(VARRESIDUAL) / m);
            RELATORIO::VALORESCREVER(unit, "   Média geral = ", m);
        },
        {});
    // One heading only: d and g stay in the re-run.
    MEIOSIRMAOS::SECAO2(unit, {.arvore = false, .dgNaReexecucao = true}, MEIOSIRMAOS::VALORSEMPARCELA(FATOREFEITO),
                        [](int i, double a) {
                            using namespace INDIVIDUOS;
                            return H2DADO * (INDIVIDUODIAMETRO(i) - efeito(DADOS::B, INDIVIDUOBLOCO(i)) - a);
                        });
}

}  // namespace SOLUCAO82
