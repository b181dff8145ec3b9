// Model 19: y = B(b) + q·A(f) + e, one plant per plot, no plot effect and
// no tree column.
#include "models/Solucao19.h"

#include <cmath>

#include "dados/Arvores.h"
#include "Constantes.h"
#include "dados/Dados.h"
#include "dados/Individuos.h"
#include "Parametros.h"
#include "relatorio/Relatorio.h"
#include "solucao/Solucao.h"
#include "relatorio/MeiosIrmaos.h"

namespace SOLUCAO19 {

void RESOLVER19(int unit, double FATOREFEITO) {
    using PARAMETROS::H2DADO;
    using RELATORIO::efeito;
    using SOLUCAO::VARA;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    const double nb = static_cast<double>(CONSTANTES::NBLOCOS);
    const double VE = VARRESIDUAL - 0.75 * VARA;
    const double VF = VARA + VE;
    // Heritability of family means over nb blocks (ARVOREMAXIMA is 1 here).
    const double H2MP = 0.25 * VARA / (0.25 * VARA + VARRESIDUAL / (ARVORES::ARVOREMAXIMA * nb));

    MEIOSIRMAOS::SECAO1(
        unit,
        [&] {
            const double H2A = VARA / VF;
            const double CVGP = 100.0 * std::sqrt(0.25 * VARA) / m;
            const double CVE = 100.0 * std::sqrt(VARRESIDUAL) / m;
            const double PEV = (1.0 - H2MP) * VARA * 0.25;
            RELATORIO::VALORESCREVER(unit, "   Va          = ", VARA);
            RELATORIO::VALORESCREVER(unit, "   Ve          = ", VE);
            RELATORIO::VALORESCREVER(unit, "   Vf          = ", VF);
            RELATORIO::RAZAOESCREVER(unit, "   h2a         = ", H2A, RELATORIO::ERROPADRAO(32.0, H2A));
            RELATORIO::VALORESCREVER(unit, "   h2mp        = ", H2MP);
            RELATORIO::VALORESCREVER(unit, "   Acprog      = ", std::sqrt(H2MP));
            RELATORIO::VALORESCREVER(unit, "   h2ad        = ", 0.75 * VARA / (0.75 * VARA + VE));
            RELATORIO::VALORESCREVER(unit, "   CVgi%       = ", 100.0 * std::sqrt(VARA) / m);
            RELATORIO::VALORESCREVER(unit, "   CVgp%       = ", CVGP);
            RELATORIO::VALORESCREVER(unit, "   CVe%        = ", CVE);
            RELATORIO::VALORESCREVER(unit, "   CVr         = ", CVGP / CVE);
            RELATORIO::VALORESCREVER(unit, "   PEV         = ", PEV);
            RELATORIO::VALORESCREVER(unit, "   SEP         = ", std::sqrt(PEV));
            RELATORIO::VALORESCREVER(unit, "   Média geral = ", m);
        },
        {});
    // No tree column; the re-run leaves out d and g.
    MEIOSIRMAOS::SECAO2(unit, {.arvore = false, .dgNaReexecucao = false}, MEIOSIRMAOS::VALORSEMPARCELA(FATOREFEITO),
                        [](int i, double a) {
                            using namespace INDIVIDUOS;
                            return H2DADO * (INDIVIDUODIAMETRO(i) - (efeito(DADOS::B, INDIVIDUOBLOCO(i)) + a));
                        });
}

}  // namespace SOLUCAO19
