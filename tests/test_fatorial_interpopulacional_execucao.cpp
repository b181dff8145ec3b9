// The interpopulation factorials 88 and 91 through the whole engine: the
// variance components and the males' BLUPs against an independent fit.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "test_relatorio_apoio.h"
#include "test_runcontrol_apoio.h"

namespace {

namespace fs = std::filesystem;

using apoio::linhasDaTabela;
using apoio::valorDoRotulo;

const fs::path DADOS = fs::path(TAVORAM_SOURCE_DIR) / "tests" / "data" / "interpopulacional";

// Model 91 on a lattice trial at two locations (4 males x 3 females, three
// replicates of three incomplete blocks per location, one plant per plot):
// the REML components and the males' BLUPs of lme4 (gerar91.R beside the
// data file), and the mean of the 72 records.
TEST(FatorialInterpopulacionalExecucao, Model91AgreesWithAnIndependentFit) {
    apoio::PastaTemporaria pasta;
    fs::copy_file(DADOS / "modelo91.txt", pasta / "modelo91.txt");
    runcontrol::ArquivoParametros par;
    par[1] = "modelo91.txt";
    par[2] = " 91";
    par[5] = "  1";
    for (int r : {7, 8, 9, 10, 12}) par[r] = "0.1";  // starting proportions: a component started at 0 stays there
    par[16] = "D  1.00E-0010";
    par.gravar(pasta / "Tavoram.dad");
    const auto execucao = apoio::executarMotor(pasta.caminho(), "Tavoram.dad");
    ASSERT_EQ(execucao.status, 0) << execucao.erro;
    const auto l = apoio::linhasDoArquivo(pasta / "modelo91_V01.Res");
    const struct {
        const char* rotulo;
        double valor;
    } componentes[] = {{"   Vgm         = ", 2.0451570173}, {"   Vgf         = ", 2.4090789734},
                       {"   Vfm         = ", 0.5882966515}, {"   Vfml        = ", 0.1312817637},
                       {"   Vbloc       = ", 1.1038589579}, {"   Ve          = ", 0.4598973676}};
    double vf = 0;
    for (const auto& c : componentes) {
        EXPECT_NEAR(valorDoRotulo(l, c.rotulo), c.valor, 2e-4) << c.rotulo;
        vf += c.valor;
    }
    EXPECT_NEAR(valorDoRotulo(l, "   c2gm        = "), 2.0451570173 / vf, 1e-4);
    EXPECT_NEAR(valorDoRotulo(l, "   Média geral = "), 36.31389, 1e-4);
    const struct {
        const char* macho;
        double g;
    } machos[] = {{"M4", 1.5884734436}, {"M3", 0.5000675345}, {"M2", -0.5407422588}, {"M1", -1.5477987192}};
    const auto tabela = linhasDaTabela(l, "Selecao de Genotipos ( Aditivo )");
    ASSERT_EQ(tabela.size(), 4u);
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(tabela[r].substr(8, 7), apoio::campoA7(machos[r].macho)) << r;
        EXPECT_NEAR(std::stod(tabela[r].substr(16, 10)), machos[r].g, 2e-4) << r;
    }
}

}  // namespace
