// A REML iteration that ends without converging says so in the report's run
// summary, right under the deviance, in the error file and on the console,
// and ends the run with its own exit status.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "runtime/StatusSaida.h"
#include "test_runcontrol_apoio.h"

namespace {

TEST(ResumoExecucao, IterationWithoutConvergenceShowsInTheReport) {
    apoio::PastaTemporaria pasta;
    {
        // Model 1 layout: individual, family, block, plot, tree, trait.
        std::ofstream f(pasta / "dados.txt");
        f << "ind fam bloco parcela arvore altura\n";
        int n = 0;
        const double y[12] = {10.1, 11.3, 12.2, 13.0, 9.7, 10.8, 11.9, 12.4, 10.5, 11.1, 12.8, 13.3};
        for (int b = 1; b <= 2; ++b)
            for (int fam = 1; fam <= 3; ++fam)
                for (int arv = 1; arv <= 2; ++arv, ++n)
                    f << "I" << n << " F" << fam << " B" << b << " P" << b << fam << " " << arv << " " << y[n] << "\n";
    }
    runcontrol::ArquivoParametros par;
    par[2] = "  1";
    par[5] = "  1";
    par[16] = "D  1.00E-0300";  // a tolerance these data do not meet in 5000 iterations
    par.gravar(pasta / "Tavoram.dad");

    // Standard input is empty: the question after 5000 iterations is declined.
    const apoio::Execucao ex = apoio::executarMotor(pasta.caminho(), "Tavoram.dad");
    ASSERT_EQ(ex.status, rt::EXIT_NOT_CONVERGED) << ex.erro;
    const std::string aviso =
        "ATENÇÃO: o processo iterativo REML não convergiu em 5000 iterações; as estimativas são as da última iteração.";
    EXPECT_NE(ex.saida.find(aviso), std::string::npos);
    const auto linhas = apoio::linhasDoArquivo(pasta / "dados_V01.Res");
    // The warning sits right under the deviance, before the chi-square table.
    const int i = apoio::acharRotulo(linhas, "Deviance             : ");
    ASSERT_GE(i, 0);
    ASSERT_LT(i + 2, static_cast<int>(linhas.size()));
    EXPECT_EQ(linhas[i + 1], aviso);
    EXPECT_EQ(linhas[i + 2], "Valores Qui-Quadrado   ");
    // The error file gives the same reason, and nothing else.
    EXPECT_EQ(apoio::linhasDoArquivo(pasta / "dados.txt.Err"), std::vector<std::string>{aviso});
}

}  // namespace
