// Model 103, principal components, through the whole engine: two traits
// whose components are known in closed form (for a 2 x 2 correlation
// matrix the eigenvalues are 1 + r and 1 - r with the vectors (1, 1)/sqrt 2
// and (1, -1)/sqrt 2), compared up to the sign of each component; the data
// file with an identity correlation file; and the files it writes.
#include <gtest/gtest.h>

#include <filesystem>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "runtime/Codigo.h"
#include "test_ferramentas_apoio.h"

namespace {

namespace ft = ferramentasTeste;
using Linhas = std::vector<std::string>;

// The fields of row `linha` of the table under `titulo`, after its first
// `pular` characters (a row's label or code: a code shorter than 10
// characters is followed directly by the first field).
std::vector<double> linhaApos(const Linhas& l, const std::string& titulo, std::size_t linha, int pular = 10) {
    const Linhas linhas = apoio::linhasDaTabela(l, titulo);
    return linhas.size() > linha ? ft::campos(linhas[linha], pular) : std::vector<double>{};
}

// Equal up to the sign shared by the whole vector (taken at b's largest element).
void iguaisAteOSinal(const std::vector<double>& a, const std::vector<double>& b, double tol) {
    ASSERT_EQ(a.size(), b.size());
    std::size_t m = 0;
    for (std::size_t i = 1; i < b.size(); ++i)
        if (std::fabs(b[i]) > std::fabs(b[m])) m = i;
    const double s = a[m] * b[m] < 0 ? -1.0 : 1.0;
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], s * b[i], tol) << i;
}

TEST(Modelo103, TwoTraitsWithKnownComponents) {
    apoio::PastaTemporaria pasta;
    const std::vector<std::string> g = {"A", "B", "Cultivar_longo1"};
    const std::vector<double> x1 = {1, 2, 3}, x3 = {2, 4, 9};
    // The base ends at the last ".": pc.dados. Names cut at another "." are
    // not this data file's.
    apoio::escreverArquivo(pasta / "pc.dados.txt_V01.Fam", "");
    apoio::escreverArquivo(pasta / "pc_V01.Fam", "");
    apoio::escreverArquivo(pasta / "pc.dados_V01.Fam", ft::arquivoFam(g, x1));
    apoio::escreverArquivo(pasta / "pc.dados_V03.Fam", ft::arquivoFam(g, x3));
    ft::parametros(pasta.caminho(), 103, "pc.dados.txt");
    const auto execucao = ft::executar(pasta.caminho());
    ASSERT_EQ(execucao.status, 0) << execucao.erro;
    const Linhas l = apoio::linhasDoArquivo(pasta / "pc.dados.Res");

    // Statistics: means 2 and 5, variances 1 and 13, covariance 3.5.
    const double s1 = 1.0, s3 = std::sqrt(13.0), r = 3.5 / (s1 * s3);  // r = 0.9707
    EXPECT_EQ(l.at(static_cast<std::size_t>(apoio::acharRotulo(l, "  Genotipo"))).substr(0, 30),
              "  Genotipo     Var01     Var03");
    const Linhas valores = apoio::linhasDaTabela(l, "1. Valores Geneticos ");
    ASSERT_EQ(valores.size(), 3u);
    EXPECT_EQ(valores[2].substr(0, 30), "Cultivar_l    3.0000    9.0000");
    iguaisAteOSinal(ft::campos(l.at(static_cast<std::size_t>(apoio::acharRotulo(l, "     Media"))), 10), {2, 5}, 6e-5);
    iguaisAteOSinal(ft::campos(l.at(static_cast<std::size_t>(apoio::acharRotulo(l, "    Desvio"))), 10), {s1, s3}, 6e-5);
    EXPECT_EQ(ft::matriz(l, "2. Matriz de Covariancia "), (std::vector<std::vector<double>>{{1.0, 3.5}, {3.5, 13.0}}));
    const auto cor = ft::matriz(l, "3. Matriz de Correlacao ");
    ASSERT_EQ(cor.size(), 2u);
    EXPECT_NEAR(cor[0][1], r, 6e-5);
    EXPECT_EQ(apoio::linhasDaTabela(l, "2. Matriz de Covariancia ").at(1).substr(0, 10), "         3");

    // Standardised values, eigenvalues 1 + r and 1 - r, shares, scores and
    // loadings, each component up to its sign.
    std::vector<double> z1, z3;
    for (int i = 0; i < 3; ++i) z1.push_back((x1[i] - 2) / s1), z3.push_back((x3[i] - 5) / s3);
    for (std::size_t i = 0; i < 3; ++i) {
        const std::vector<double> z = linhaApos(l, "4. Valores Geneticos Padronizados", i, i < 2 ? 1 : 10);
        ASSERT_EQ(z.size(), 2u);
        EXPECT_NEAR(z[0], z1[i], 6e-5);  // -1, 0, 1
        EXPECT_NEAR(z[1], z3[i], 6e-5);  // -0.8321, -0.2774, 1.1094
    }
    const int ka = apoio::acharRotulo(l, " Autovalores");
    ASSERT_GE(ka, 0);
    iguaisAteOSinal(ft::campos(l[static_cast<std::size_t>(ka)], 12), {1 + r, 1 - r}, 6e-5);
    const double h = std::sqrt(0.5);
    // Under the heading of the eigenvectors and one empty line: one row per
    // variable, one column per component, no label.
    const int kv = apoio::acharRotulo(l, "     Avet01     Avet02");
    ASSERT_GE(kv, 0);
    const std::vector<double> v1 = ft::campos(l.at(static_cast<std::size_t>(kv + 2)), 0);
    const std::vector<double> v2 = ft::campos(l.at(static_cast<std::size_t>(kv + 3)), 0);
    iguaisAteOSinal({v1[0], v2[0]}, {h, h}, 6e-5);
    iguaisAteOSinal({v1[1], v2[1]}, {h, -h}, 6e-5);
    const Linhas proporcao = apoio::linhasDaTabela(l, "6. Proporcao explicada pelos Autovalores");
    ASSERT_EQ(proporcao.size(), 2u);
    EXPECT_EQ(proporcao[0].substr(0, 13), "            1");
    iguaisAteOSinal(ft::campos(proporcao[0], 13, 15), {(1 + r) / 2, (1 + r) / 2}, 6e-5);
    iguaisAteOSinal(ft::campos(proporcao[1], 13, 15), {(1 - r) / 2, 1.0}, 6e-5);
    const Linhas escores = apoio::linhasDaTabela(l, "7. Escores dos Componentes Principais ");
    ASSERT_EQ(escores.size(), 3u);
    std::vector<double> y1, y2, e1, e2;
    for (int i = 0; i < 3; ++i) {
        const std::vector<double> v = ft::campos(escores[static_cast<std::size_t>(i)], i < 2 ? 1 : 10);
        y1.push_back(v.at(0)), y2.push_back(v.at(1));
        e1.push_back(h * (z1[i] + z3[i])), e2.push_back(h * (z1[i] - z3[i]));  // -1.2955 -0.1961 1.4916
    }
    iguaisAteOSinal(y1, e1, 2e-4);
    iguaisAteOSinal(y2, e2, 2e-4);
    iguaisAteOSinal(linhaApos(l, "8. Correlacao entre Variaveis e Componentes Principais ", 0),
                    {std::sqrt(1 + r) * h, std::sqrt(1 + r) * h}, 6e-5);
    iguaisAteOSinal(linhaApos(l, "8. Correlacao entre Variaveis e Componentes Principais ", 1),
                    {std::sqrt(1 - r) * h, -std::sqrt(1 - r) * h}, 6e-5);
    const int kr = apoio::acharRotulo(l, "Repetibilidade Analise de Componentes Principais ");
    ASSERT_GE(kr, 0);
    const std::string& rep = l[static_cast<std::size_t>(kr)];
    EXPECT_EQ(rt::nCaracteres(rep), 49 + 19 + 15);
    EXPECT_NEAR(std::stod(rep.substr(rep.size() - 15)), r, 6e-7);  // 0.970725

    // The dispersion file: code in 10 columns, the two scores, ";" after each.
    const Linhas disp = apoio::linhasDoArquivo(pasta / "pc.dados_Disp.CSV");
    ASSERT_EQ(disp.size(), 3u);
    EXPECT_EQ(disp[2].size(), 255u);
    EXPECT_EQ(disp[2].substr(0, 11), "Cultivar_l;");
    const std::vector<double> d = ft::campos(disp[2].substr(0, 33), 11, 11);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_NEAR(std::fabs(d[0]), std::fabs(e1[2]), 2e-4);
    EXPECT_EQ(apoio::linhasDoArquivo(pasta / "pc.dados.txt_Autov.Dad").at(0), "   2");
}

TEST(Modelo103, DataFileWithTheCorrelationsRead) {
    apoio::PastaTemporaria pasta;
    // Three variables, correlations 0 (uncorrelated): every eigenvalue 1.
    apoio::escreverArquivo(pasta / "tabela.txt", "3\nA 1 2 3\nB, 4, 5, 6\n\n'Linha C' 2\n 9 1\nD 7 7 7\n'' 1 1 1\nE 0 0 0\n");
    apoio::escreverArquivo(pasta / "tabela_Cor.Txt", "0.0 0.0 9.9\n0\n");
    ft::parametros(pasta.caminho(), 103, "tabela.txt");
    const auto execucao = ft::executar(pasta.caminho());
    ASSERT_EQ(execucao.status, 0) << execucao.erro;
    const Linhas l = apoio::linhasDoArquivo(pasta / "tabela.Res");
    const Linhas valores = apoio::linhasDaTabela(l, "1. Valores Geneticos ");
    ASSERT_EQ(valores.size(), 4u);  // the blank code ends the table
    EXPECT_EQ(valores[2].substr(0, 17), "Linha C    2.0000");
    EXPECT_EQ(ft::matriz(l, "3. Matriz de Correlacao "),
              (std::vector<std::vector<double>>{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}));
    const Linhas proporcao = apoio::linhasDaTabela(l, "6. Proporcao explicada pelos Autovalores");
    ASSERT_EQ(proporcao.size(), 3u);
    const double acumulado[3] = {0.3333, 0.6667, 1.0};
    for (int k = 0; k < 3; ++k) EXPECT_EQ(ft::campos(proporcao[static_cast<std::size_t>(k)], 13, 15), (std::vector<double>{0.3333, acumulado[k]}));
    EXPECT_NEAR(apoio::valorDoRotulo(l, "Repetibilidade Analise de Componentes Principais (Autovalor Máx.) : "), 0.0, 1e-12);
    // Three or more components: the dispersion file holds the first three.
    const Linhas disp = apoio::linhasDoArquivo(pasta / "tabela_Disp.CSV");
    ASSERT_EQ(disp.size(), 4u);
    EXPECT_EQ(std::count(disp[0].begin(), disp[0].end(), ';'), 4);
}

TEST(Modelo103, CorrelationFileMissingOrShort) {
    for (const bool curto : {false, true}) {
        apoio::PastaTemporaria pasta;
        apoio::escreverArquivo(pasta / "tabela.txt", "3\nA 1 2 3\nB 4 5 6\nC 2 9 1\n");
        if (curto) apoio::escreverArquivo(pasta / "tabela_Cor.Txt", "0.5 0.1\n");
        ft::parametros(pasta.caminho(), 103, "tabela.txt");
        const auto execucao = ft::executar(pasta.caminho());
        EXPECT_NE(execucao.status, 0);
        const std::string erros = apoio::textoDoArquivo(pasta / "tabela.txt.Err");
        EXPECT_NE(erros.find("tabela_Cor.Txt"), std::string::npos) << erros;
        // The stop came after sections 1 and 2; a stopped run keeps no report.
        EXPECT_FALSE(std::filesystem::exists(pasta / "tabela.Res"));
    }
}

}  // namespace
