// Model 102, genetic covariances and correlations, through the whole engine
// on genotypic-value files: the six matrices against covariances and
// correlations computed here, traits labelled by their numbers, a genotype
// missing from one file left out, and a single trait.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "test_ferramentas_apoio.h"

namespace {

namespace ft = ferramentasTeste;
using Linhas = std::vector<std::string>;

// Report and error text are read while the run's folder is still in scope, so a test can inspect
// them after rodar returns.
struct Execucao102 {
    apoio::Execucao execucao;
    Linhas relatorio;
    std::string erros;
};

// Files of the traits numbered `tracos`, genotypes A to E (F also in the
// last file, missing from the others).
Execucao102 rodar(const std::vector<int>& tracos, const std::vector<std::vector<double>>& x) {
    apoio::PastaTemporaria pasta;
    for (std::size_t k = 0; k < tracos.size(); ++k) {
        std::vector<std::string> codigos = {"A", "B", "C", "D", "E"};
        std::vector<double> valores = x[k];
        // With two or more traits the last file also gets F. Its 1000.0 is so far from the other
        // values that letting it into that trait's statistics would break the expected matrices. A
        // single trait gets no F, since no other file could lack it.
        if (k + 1 == tracos.size() && tracos.size() > 1) codigos.push_back("F"), valores.push_back(1000.0);
        char nome[32];
        // The trait number is padded to two digits, so trait 5 is written to dados_V05.Fam.
        std::snprintf(nome, sizeof nome, "dados_V%02d.Fam", tracos[k]);
        apoio::escreverArquivo(pasta / nome, ft::arquivoFam(codigos, valores));
    }
    ft::parametros(pasta.caminho(), 102, "dados.txt");
    Execucao102 r;
    r.execucao = ft::executar(pasta.caminho());
    r.relatorio = apoio::linhasDoArquivo(pasta / "dados.Res");
    r.erros = apoio::textoDoArquivo(pasta / "dados.txt.Err");
    return r;
}

// Sample covariance with divisor n - 1. Passing the same vector twice gives the variance. Both
// vectors need the same length, of at least two, because b is indexed by a's size.
double covariancia(const std::vector<double>& a, const std::vector<double>& b) {
    const double n = static_cast<double>(a.size());
    double ma = 0, mb = 0, s = 0;
    for (std::size_t i = 0; i < a.size(); ++i) ma += a[i] / n, mb += b[i] / n;
    for (std::size_t i = 0; i < a.size(); ++i) s += (a[i] - ma) * (b[i] - mb);
    return s / (n - 1);
}

TEST(Modelo102, SixMatricesOfTraitsOneTwoAndFive) {
    const std::vector<int> tracos = {1, 2, 5};
    const std::vector<std::vector<double>> x = {
        {10.2, 11.5, 9.8, 12.1, 10.9}, {0.45, 0.52, 0.41, 0.60, 0.47}, {33.0, 30.5, 35.2, 29.9, 31.4}};
    const Execucao102 r = rodar(tracos, x);
    ASSERT_EQ(r.execucao.status, 0) << r.execucao.erro;
    const Linhas& l = r.relatorio;
    // The order here must match esperadas, as k indexes the titles, the parsed matrices and the
    // expected values alike.
    const char* titulos[6] = {"Matriz de Covariancia Genetica ", "Matriz de Correlacao Genetica ",
                              "Matriz de Variância da Interação ", "Matriz de Especificidade Média ",
                              "Matriz de Comunalidade ", "Matriz de Variancia Interacao/Covariancia"};
    std::vector<std::vector<std::vector<double>>> m;
    for (const char* t : titulos) m.push_back(ft::matriz(l, t));
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            SCOPED_TRACE(std::to_string(i) + "," + std::to_string(j));
            const double c = covariancia(x[i], x[j]);
            const double si = std::sqrt(covariancia(x[i], x[i])), sj = std::sqrt(covariancia(x[j], x[j]));
            // Half the variance of the difference between the two traits, hence 0 on the diagonal.
            // Traits 1 and 5 have variances 0.875 and 4.565 and c = -1.91, so vi = 2.72 + 1.91 =
            // 4.63.
            const double vi = 0.5 * si * si + 0.5 * sj * sj - c;
            // vi + c is the mean of the two variances, so q is 1 on the diagonal and takes the
            // sign of c: -1.91 / 2.72 = -0.7022 for traits 1 and 5. The last matrix, (1 - q) / q,
            // equals vi / c, here -2.4241.
            const double q = c / (vi + c);
            const double esperadas[6] = {c, c / (si * sj), vi, vi / (si * sj), q, (1 - q) / q};
            for (int k = 0; k < 6; ++k) {
                // Stops the test before the indexing below if a table was not found whole.
                ASSERT_EQ(m[static_cast<std::size_t>(k)].size(), 3u);
                // The relative part takes over above magnitude 6, as for traits 2 and 5, whose
                // last ratio is about -17.3.
                const double tol = std::max(6e-5, std::fabs(esperadas[k]) * 1e-5);
                EXPECT_NEAR(m[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)][static_cast<std::size_t>(j)],
                            esperadas[k], tol)
                    << titulos[k];
            }
        }
    // Five empty lines before the first title; rows and columns labelled 1, 2, 5.
    const int k = apoio::acharRotulo(l, titulos[0]);
    // Keeps k - e from going negative in the loop below.
    ASSERT_GE(k, 5);
    for (int e = 1; e <= 5; ++e) EXPECT_EQ(l[static_cast<std::size_t>(k - e)].find_first_not_of(' '), std::string::npos);
    const int h = apoio::acharRotulo(l, " Variavel");
    // Nine characters of heading plus ten for each of the three traits.
    EXPECT_EQ(l[static_cast<std::size_t>(h)].substr(0, 39), " Variavel Var.    1 Var.    2 Var.    5");
    const Linhas linhas = apoio::linhasDaTabela(l, titulos[0]);
    EXPECT_EQ(linhas[2].substr(0, 10), "         5");
    // F, in trait 5's file only, is listed and left out.
    EXPECT_NE(r.erros.find("Genótipo F ausente do arquivo dados_V01.Fam"), std::string::npos) << r.erros;
}

TEST(Modelo102, OneTraitAlone) {
    const std::vector<double> v = {4.0, 6.0, 5.0, 9.0, 1.0};
    const Execucao102 r = rodar({3}, {v});
    ASSERT_EQ(r.execucao.status, 0) << r.execucao.erro;
    // One trait leaves only the diagonal case: variance 34 / 4 = 8.5, correlation and q of 1, and
    // vi with both its ratios 0.
    const double esperadas[6] = {covariancia(v, v), 1.0, 0.0, 0.0, 1.0, 0.0};
    const char* titulos[6] = {"Matriz de Covariancia Genetica ", "Matriz de Correlacao Genetica ",
                              "Matriz de Variância da Interação ", "Matriz de Especificidade Média ",
                              "Matriz de Comunalidade ", "Matriz de Variancia Interacao/Covariancia"};
    for (int k = 0; k < 6; ++k) {
        const auto m = ft::matriz(r.relatorio, titulos[k]);
        ASSERT_EQ(m.size(), 1u) << titulos[k];
        EXPECT_NEAR(m[0].at(0), esperadas[k], 6e-5) << titulos[k];
    }
    // The row is labelled with the trait's number, 3, and not with its position, 1.
    EXPECT_NE(apoio::acharRotulo(r.relatorio, "         3"), -1);
}

}  // namespace
