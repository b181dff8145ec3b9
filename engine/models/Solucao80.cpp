// Model 80: y = B(b) + q·A(f) + C(p) + e in a completely randomised trial;
// every record keeps the block code it was read with, whose fixed effect is
// taken out of its deviation, and no count of blocks enters a formula.
#include "models/Solucao80.h"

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

namespace SOLUCAO80 {

void RESOLVER80(int unit, double FATOREFEITO) {
    using PARAMETROS::H2DADO;
    using RELATORIO::efeito;
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARRESIDUAL;
    using namespace INDIVIDUOS;
    const double q = FATOREFEITO;
    const double m = SOLUCAO::MEDIAGERAL;
    const double n = ARVORES::ARVOREMAXIMA;  // plants per plot
    const double VE = VARRESIDUAL - 0.75 * VARA;
    const double VF = VARA + VARC + VE;

    if (CONSTANTES::MODOBLUPHET == 0) RELATORIO::SECAO1TITULO(unit);
    switch (RELATORIO::SECAO1RAMO()) {
    case RELATORIO::Secao1::Estimada: {
        const double H2A = VARA / VF;
        RELATORIO::VALORESCREVER(unit, "   Va          = ", VARA);
        RELATORIO::VALORESCREVER(unit, "   Vparc       = ", VARC);
        RELATORIO::VALORESCREVER(unit, "   Ve          = ", VE);
        RELATORIO::VALORESCREVER(unit, "   Vf          = ", VF);
        RELATORIO::RAZAOESCREVER(unit, "   h2a         = ", H2A, RELATORIO::ERROPADRAO(32.0, H2A));
        RELATORIO::VALORESCREVER(unit, "   h2aj        = ", VARA / (VARA + VE));
        RELATORIO::VALORESCREVER(unit, "   c2parc      = ", VARC / VF);
        RELATORIO::VALORESCREVER(unit, "   h2ad        = ", 0.75 * VARA / (0.75 * VARA + VE));
        RELATORIO::VALORESCREVER(unit, "   CVgi%       = ", 100.0 * std::sqrt(VARA) / m);
        RELATORIO::VALORESCREVER(unit, "   CVgp%       = ", 100.0 * std::sqrt(0.25 * VARA) / m);
        // Residual of plot means: the whole residual variance, not Ve.
        RELATORIO::VALORESCREVER(unit, "   CVe%        = ", 100.0 * std::sqrt(VARRESIDUAL / n + VARC) / m);
        RELATORIO::VALORESCREVER(unit, "   Média geral = ", m);
        H2DADO = 0.75 * VARA / VARRESIDUAL;
        break;
    }
    case RELATORIO::Secao1::Dada: {
        const double h2 = H2DADO, c2 = PARAMETROS::C2DADO;
        RELATORIO::VALORESCREVER(unit, "   h2          = ", h2);
        RELATORIO::VALORESCREVER(unit, "   c2          = ", c2);
        RELATORIO::VALORESCREVER(unit, "   Média geral = ", m);
        H2DADO = 0.75 * h2 / (1.0 - 0.25 * h2 - c2);
        break;
    }
    case RELATORIO::Secao1::Omitida:
        H2DADO = 0.75 * VARA / VARRESIDUAL;
        break;
    }

    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    MEIOSIRMAOS::VALORESINDIVIDUAIS([&](int i) {
        const double qA = q * efeito(DADOS::A, INDIVIDUOFAMILIA(i));
        return qA + H2DADO * (INDIVIDUODIAMETRO(i) -
                              (qA + efeito(DADOS::B, INDIVIDUOBLOCO(i)) + efeito(DADOS::C, INDIVIDUOPARCELA(i))));
    });
    // d and g stay in the re-run of this model.
    MEIOSIRMAOS::TABELAS(unit, {.arvore = true, .dgNaReexecucao = true}, [](int i, double a) {
        return H2DADO * (INDIVIDUODIAMETRO(i) -
                         (efeito(DADOS::B, INDIVIDUOBLOCO(i)) + a + efeito(DADOS::C, INDIVIDUOPARCELA(i))));
    });
    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO80
