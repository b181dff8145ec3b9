// The assembled equations solved at given variance ratios: on balanced
// randomised blocks the mixed-model equations have a closed form, the block
// means for the blocks and the shrunken family deviations for the units.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "test_montagem.h"

using namespace montagem_teste;

namespace {

using MontagemSolucao = MontagemTeste;

TEST_F(MontagemSolucao, BalancedBlocksAtAGivenRatio) {
    // y(i, j): block i, family j, one record each.
    const double y[3][4] = {{10, 12, 9, 14}, {11, 13, 8, 15}, {12, 11, 10, 13}};
    const int nb = 3, nf = 4;
    struct Caso {
        double q, lambda;
    };
    for (const Caso k : {Caso{1.0, 2.0}, Caso{0.5, 3.0}, Caso{0.5, 0.25}}) {
        SCOPED_TRACE(k.q);
        SCOPED_TRACE(k.lambda);
        Ensaio e;
        e.NB = nb;
        e.NF = nf;
        for (int i = 0; i < nb; ++i)
            for (int j = 0; j < nf; ++j) e.regs.push_back({.b = i + 1, .f = j + 1, .y = y[i][j]});
        preparar(e);
        double q = k.q;
        SOLUCAO::MATRIZMONTAR(q);

        // The working copy with the ratio on the unit diagonals, then solve.
        FATORACAO::copiarLadoAparaY();
        for (int j = 1; j <= nf; ++j) FATORACAO::YDIAGONAL(nb + j) += k.lambda;
        const std::vector<double> rhs = lerLadoDireito();
        for (int i = 1; i <= FATORACAO::NEQUACOES; ++i) FATORACAO::YSOLUCAO(i) = rhs[static_cast<std::size_t>(i - 1)];
        FATORACAO::FATORA();
        FATORACAO::RESOLV();

        // Block i: its mean. Family j: q b (mean_j - overall mean) / (q^2 b + lambda).
        double geral = 0;
        for (const auto& linha : y)
            for (double v : linha) geral += v;
        geral /= nb * nf;
        for (int i = 0; i < nb; ++i) {
            double media = 0;
            for (int j = 0; j < nf; ++j) media += y[i][j];
            EXPECT_NEAR(FATORACAO::YSOLUCAO(i + 1), media / nf, 1e-12);
        }
        for (int j = 0; j < nf; ++j) {
            double media = 0;
            for (int i = 0; i < nb; ++i) media += y[i][j];
            media /= nb;
            const double esperado = k.q * nb * (media - geral) / (k.q * k.q * nb + k.lambda);
            EXPECT_NEAR(FATORACAO::YSOLUCAO(nb + j + 1), esperado, 1e-12);
        }
    }
}

}  // namespace
