#include "ArquivoFamilias.h"

#include <cmath>

#include "Constantes.h"
#include "Dados.h"
#include "Familias.h"
#include "Individuos.h"
#include "Solucao.h"
#include "SolucaoMontagem.h"
#include "runtime/Formato.h"
#include "runtime/Unidades.h"

namespace ARQUIVOFAMILIAS {

void GRAVAR(const std::string& nome, double FATOREFEITO, double DIVISORVARIANCIA) {
    using CONSTANTES::NFAMILIAS;
    using CONSTANTES::NINDIVIDUOS;
    using FAMILIAS::FAMILIACODIGO;
    using FAMILIAS::FAMILIAPROXIMO;
    const double q = FATOREFEITO;
    const double d = DIVISORVARIANCIA;
    const double z196 = static_cast<double>(1.96f);  // the single-precision 1.96 of the limits

    rt::openUnitOrStop(ARQCOV, nome, rt::Abertura::Replace);

    // The general mean, adjusted to the mean covariate in a covariate model.
    double m = SOLUCAO::MEDIAGERAL;
    if (CONSTANTES::NFATOR7 > 0 && NINDIVIDUOS > 0) {
        double soma = 0.0;
        for (int i = 1; i <= NINDIVIDUOS; ++i) soma += INDIVIDUOS::INDIVIDUOFATOR7(i);
        const double COVMEDIO = soma / NINDIVIDUOS;
        m = SOLUCAO::MEDIAGERAL + SOLUCAO::BETACOVARIAVEL * COVMEDIO;
    }

    // Value lines in table order.
    for (int i = 1; i <= NFAMILIAS; ++i) rt::write(ARQCOV, "(A,TR1,F10.4)", {FAMILIACODIGO(i), DADOS::A(i) + m});

    // Ranking list in descending order of A; a unit goes after every listed
    // unit of equal or greater value, so ties keep table order.
    INDIVIDUOS::INDIVIDUOPRIMEIRO = 0;
    for (int i = 1; i <= NFAMILIAS; ++i) FAMILIAPROXIMO(i) = 0;
    for (int i = 1; i <= NFAMILIAS; ++i) {
        int J = INDIVIDUOS::INDIVIDUOPRIMEIRO;
        int JANTERIOR = 0;
        while (J >= 1 && !(DADOS::A(J) < DADOS::A(i))) {
            JANTERIOR = J;
            J = FAMILIAPROXIMO(J);
        }
        FAMILIAPROXIMO(i) = J;
        if (JANTERIOR != 0) {
            FAMILIAPROXIMO(JANTERIOR) = i;
        } else {
            INDIVIDUOS::INDIVIDUOPRIMEIRO = i;
        }
    }

    rt::write(ARQCOV, "(A)", {" "});
    rt::write(ARQCOV, "(A)", {" "});
    rt::write(ARQCOV, "(A)", {"  Ordem Genotipo         VG  Acuracia    LIIC      LSIC Med Fenot "});

    int N = 0;
    for (int j = INDIVIDUOS::INDIVIDUOPRIMEIRO; j != 0; j = FAMILIAPROXIMO(j)) {
        ++N;
        const double ACURACIA = 1.0 - SOLUCAO::FAMDIAGC22(j) * SOLUCAO::VARRESIDUAL / SOLUCAO::VARA;  // r2
        const double VG = q * DADOS::A(j) + m;
        const double s = std::sqrt((1.0 - ACURACIA) * SOLUCAO::VARA / d);
        const double LIIC = VG - z196 * s;
        const double LSIC = VG + z196 * s;
        // The mean of the observations that load the unit: q ZY / ZZ. A unit
        // without records (a parent known only from the pedigree) has none.
        const double zz = static_cast<double>(SOLUCAO::ZZ(j, j));
        if (zz != 0.0) {
            rt::write(ARQCOV, "(I7,TR1,A,TR1,5F10.4)",
                      {N, FAMILIACODIGO(j), VG, std::sqrt(ACURACIA), LIIC, LSIC, q * DADOS::ZY(j) / zz});
        } else {
            rt::write(ARQCOV, "(I7,TR1,A,TR1,4F10.4,A)",
                      {N, FAMILIACODIGO(j), VG, std::sqrt(ACURACIA), LIIC, LSIC, "          "});
        }
    }
    rt::closeUnit(ARQCOV);
}

}  // namespace ARQUIVOFAMILIAS
