/*
 * Computes the mean covariate and the general mean shifted to it, prints both with the
 * coefficient, and gives the covariate term of a single record; NFATOR7 = 1 switches the
 * adjustment on.
 */
#include "relatorio/Covariavel.h"

#include "Constantes.h"
#include "dados/Individuos.h"
#include "relatorio/Genotipos.h"
#include "solucao/Solucao.h"

namespace covariavel {

Ajuste ajustar() {
    Ajuste a;
    if (CONSTANTES::NFATOR7 == 1) {
        double soma = 0.0;
        for (int i = 1; i <= CONSTANTES::NINDIVIDUOS; ++i) soma = soma + INDIVIDUOS::INDIVIDUOFATOR7(i);
        a.COVMEDIO = soma / static_cast<double>(CONSTANTES::NINDIVIDUOS);
        // Covariates 2, 4 and 6 with BETACOVARIAVEL = 0.5 and MEDIAGERAL = 10 give COVMEDIO = 4
        // and BMEDIOCORR = 12.
        a.BMEDIOCORR = SOLUCAO::BETACOVARIAVEL * a.COVMEDIO + SOLUCAO::MEDIAGERAL;
    } else {
        a.BMEDIOCORR = SOLUCAO::MEDIAGERAL;
    }
    return a;
}

void linhasEscrever(int unit, const Ajuste& ajuste) {
    genotipos::linhasEscrever(unit, {{"   Media geral = ", ajuste.BMEDIOCORR},
                                     {"   Beta        = ", SOLUCAO::BETACOVARIAVEL},
                                     {"   Media Cov   = ", ajuste.COVMEDIO}});
}

double termo(int i) {
    return CONSTANTES::NFATOR7 == 1 ? SOLUCAO::BETACOVARIAVEL * INDIVIDUOS::INDIVIDUOFATOR7(i) : 0.0;
}

}  // namespace covariavel
