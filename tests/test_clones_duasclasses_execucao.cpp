// Clones with two fixed classifications (blocks nested in sites, the site in
// the plot column), run from the command line: the genotypic-value files of
// both runs add the same mean as the report they go with, so every clone's
// value in `_V01.Fam` and `_Het_V01.Fam` is its "u + g" in the report and in
// the second run's report (in the `.Het` file).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "runtime/StatusSaida.h"
#include "test_runcontrol_apoio.h"

namespace {

namespace fs = apoio::fs;
using apoio::campos;
using apoio::linhasDoArquivo;

// 8 clones in 4 blocks, blocks B1-B2 in site S1 and B3-B4 in site S2 (the
// plot column), one plot of each clone per block, 2 plants per plot. Site
// S2 is 10 higher: the block solutions alone, which carry a deviation once
// the sites take their dependence, are far from the trial's mean.
void gravarEnsaio(const fs::path& arquivo) {
    std::ofstream f(arquivo, std::ios::binary);
    f << "ind clone bloco local arvore altura\n";
    int n = 0;
    for (int b = 1; b <= 4; ++b)
        for (int c = 1; c <= 8; ++c)
            for (int a = 1; a <= 2; ++a) {
                const double y = 10.0 + (b > 2 ? 10.0 : 0.0) + 0.3 * b + 0.8 * std::sin(c * 2.1) +
                                 0.6 * std::sin((b * 37 + c * 11 + a * 5) * 1.3);
                f << "I" << ++n << " C" << c << " B" << b << " S" << (b > 2 ? 2 : 1) << " " << a << " " << y
                  << "\n";
            }
}

// Clone -> the field `coluna` of its row in the report table "Seleção de
// Clones" that begins at or after line `desde`.
std::map<std::string, std::string> colunaDaTabela(const std::vector<std::string>& linhas, int desde, int coluna) {
    std::map<std::string, std::string> r;
    for (const std::string& l : apoio::linhasDaTabela(linhas, "Seleção de Clones", desde)) {
        const std::vector<std::string> c = campos(l);
        if (c.size() > static_cast<std::size_t>(coluna)) r[c[1]] = c[static_cast<std::size_t>(coluna)];
    }
    return r;
}

// Clone -> value of the value lines of a genotypic-value file (up to the
// first line of one blank).
std::map<std::string, std::string> valoresDoArquivo(const fs::path& p) {
    std::map<std::string, std::string> r;
    for (const std::string& l : linhasDoArquivo(p)) {
        if (l == " ") break;
        const std::vector<std::string> c = campos(l);
        if (c.size() == 2) r[c[0]] = c[1];
    }
    return r;
}

TEST(ClonesDuasClasses, TheGenotypicValueFilesAddTheReportsMean) {
    apoio::PastaTemporaria pasta;
    gravarEnsaio(pasta / "dados.txt");
    runcontrol::ArquivoParametros par;
    par[2] = "120";
    par[5] = "  1";
    par[23] = "S";
    par.gravar(pasta / "Tavoram.dad");
    ASSERT_EQ(apoio::executarMotor(pasta.caminho(), "Tavoram.dad").status, rt::EXIT_COMPLETED);

    struct Caso {
        const char* relatorio;
        const char* familias;
    } casos[] = {{"dados_V01.Res", "dados_V01.Fam"}, {"dados_V01.Het", "dados_Het_V01.Fam"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.familias);
        const std::vector<std::string> linhas = linhasDoArquivo(pasta / c.relatorio);
        // The second run's report is the last one in the .Het file.
        int desde = 0;
        for (int k = apoio::acharRotulo(linhas, "Seleção de Clones"); k >= 0;
             k = apoio::acharRotulo(linhas, "Seleção de Clones", k + 1))
            desde = k;
        const std::map<std::string, std::string> g = colunaDaTabela(linhas, desde, 2);
        const std::map<std::string, std::string> ug = colunaDaTabela(linhas, desde, 3);
        ASSERT_EQ(ug.size(), 8u);
        // The report's own mean: u + g less g, the same for every clone, is
        // the mean of the paired fixed effects (Média geral), well above the
        // first site's level.
        const double media = std::stod(ug.begin()->second) - std::stod(g.begin()->second);
        EXPECT_GT(media, 14.0);
        for (const auto& [clone, valor] : ug) EXPECT_NEAR(std::stod(valor) - std::stod(g.at(clone)), media, 2e-4);

        // Every value line of the file is the clone's u + g, to the digit.
        EXPECT_EQ(valoresDoArquivo(pasta / c.familias), ug);
        // And so is the ranking's genotypic value (its third field).
        const std::vector<std::string> fam = linhasDoArquivo(pasta / c.familias);
        int ranking = 0;
        for (std::size_t k = 0; k < fam.size(); ++k) {
            const std::vector<std::string> f = campos(fam[k]);
            if (f.size() >= 3 && ug.count(f[1]) && f[0] == std::to_string(ranking + 1)) {
                EXPECT_EQ(f[2], ug.at(f[1])) << fam[k];
                ++ranking;
            }
        }
        EXPECT_EQ(ranking, 8);
    }
}

}  // namespace
