// Model 19: y = B(b) + q·A(f) + e, one plant per plot, no plot effect and
// no tree column.
#include "models/Solucao19.h"

#include <cmath>

#include "Arvores.h"
#include "Constantes.h"
#include "Dados.h"
#include "Individuos.h"
#include "Parametros.h"
#include "Relatorio.h"
#include "Solucao.h"
#include "models/MeiosIrmaos.h"
#include "runtime/Unidades.h"

namespace SOLUCAO19 {

void RESOLVER19(int unit, double FATOREFEITO) {
    using PARAMETROS::H2DADO;
    using RELATORIO::efeito;
    using SOLUCAO::VARA;
    using SOLUCAO::VARRESIDUAL;
    using namespace INDIVIDUOS;
    const double q = FATOREFEITO;
    const double m = SOLUCAO::MEDIAGERAL;
    const double nb = static_cast<double>(CONSTANTES::NBLOCOS);
    const double VE = VARRESIDUAL - 0.75 * VARA;
    const double VF = VARA + VE;
    // Heritability of family means over nb blocks (ARVOREMAXIMA is 1 here).
    const double H2MP = 0.25 * VARA / (0.25 * VARA + VARRESIDUAL / (ARVORES::ARVOREMAXIMA * nb));

    if (CONSTANTES::MODOBLUPHET == 0) RELATORIO::SECAO1TITULO(unit);
    switch (RELATORIO::SECAO1RAMO()) {
    case RELATORIO::Secao1::Estimada: {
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
        H2DADO = 0.75 * VARA / VARRESIDUAL;
        break;
    }
    case RELATORIO::Secao1::Dada: {
        const double h2 = H2DADO;
        RELATORIO::VALORESCREVER(unit, "   h2          = ", h2);
        RELATORIO::VALORESCREVER(unit, "   Média geral = ", m);
        H2DADO = 0.75 * h2 / (1.0 - 0.25 * h2);
        break;
    }
    case RELATORIO::Secao1::Omitida:
        H2DADO = 0.75 * VARA / VARRESIDUAL;
        break;
    }

    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    MEIOSIRMAOS::VALORESINDIVIDUAIS([&](int i) {
        const double qA = q * efeito(DADOS::A, INDIVIDUOFAMILIA(i));
        return qA + H2DADO * (INDIVIDUODIAMETRO(i) - qA - efeito(DADOS::B, INDIVIDUOBLOCO(i)));
    });
    // The re-run leaves out d and g.
    MEIOSIRMAOS::TABELAS(unit, {.arvore = false, .dgNaReexecucao = false}, [](int i, double a) {
        return H2DADO * (INDIVIDUODIAMETRO(i) - (efeito(DADOS::B, INDIVIDUOBLOCO(i)) + a));
    });
    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO19
