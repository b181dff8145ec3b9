// Model 105, general statistics, through the whole engine with its answers
// piped on standard input: the basic statistics against the worked values
// and closed forms, the zeros rule, the pairwise covariances, the six
// association matrices and the repeatability against correlations computed
// here, the dialogue's checks and the end of the input.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "runtime/Codigo.h"
#include "test_ferramentas_apoio.h"

namespace {

namespace ft = ferramentasTeste;
using Linhas = std::vector<std::string>;

// Model 105 on `dados` (a header line is put before it) with the answers given.
ft::Resultado rodar(const std::string& dados, const std::string& respostas, const std::string& zeros = "N") {
    return ft::rodarFerramenta(105, "tabela.txt", "Rotulo Valores\n" + dados, respostas, zeros);
}

// The value of variable `j` (1-based) in the section-2 row `rotulo`.
double estatistica(const Linhas& relatorio, const std::string& rotulo, int j = 1) {
    const int k = apoio::acharRotulo(relatorio, rotulo);
    if (k < 0) return std::nan("");
    return ft::campos(relatorio[static_cast<std::size_t>(k)], 10).at(static_cast<std::size_t>(j - 1));
}
std::string veredito(const Linhas& relatorio, const std::string& rotulo, int j = 1) {
    const int k = apoio::acharRotulo(relatorio, rotulo);
    if (k < 0) return "";
    return relatorio[static_cast<std::size_t>(k)].substr(static_cast<std::size_t>(10 * j), 10);
}

// One variable, one value a row after a label column.
std::string umaVariavel(const std::vector<double>& valores) {
    std::string t;
    int i = 0;
    for (double v : valores) t += "P" + std::to_string(++i) + " " + std::to_string(v) + "\n";
    return t;
}

TEST(Modelo105, BasicStatisticsOfTheExamples) {
    struct Caso {
        std::vector<double> valores;
        double media, variancia, maximo, minimo, a3, da3, ta3;
        const char* infa3;
        double a4, da4, ta4;
        const char* infa4;
    };
    const Caso casos[] = {
        {{1, 2, 3, 4, 10}, 4.0, 12.5, 10.0, 1.0, 1.1384, 1.0954, 1.0392, " Simetrica", -0.2120,
         2.1909, -0.0968, "  Mesocurt"},
        {{2, 3, 3, 3, 4, 4, 5, 30}, 6.75, (988.0 - 54.0 * 54.0 / 8.0) / 7.0, 30.0, 2.0, 2.2265, 0.8660,
         2.5710, " Assim.Pos", 3.0385, 1.7321, 1.7543, "  Mesocurt"},
    };
    for (const Caso& c : casos) {
        const ft::Resultado r = rodar(umaVariavel(c.valores), "1\n2\n");
        ASSERT_EQ(r.execucao.status, 0) << r.execucao.erro;
        const Linhas& l = r.relatorio;
        const double tol = 6e-5;
        EXPECT_NEAR(estatistica(l, "     Media"), c.media, tol);
        EXPECT_NEAR(estatistica(l, " Variancia"), c.variancia, tol);
        EXPECT_NEAR(estatistica(l, "    Desvio"), std::sqrt(c.variancia), tol);  // 3.5355 for the first
        EXPECT_NEAR(estatistica(l, "      CV %"), 100 * std::sqrt(c.variancia) / c.media, tol);  // 88.3883
        EXPECT_NEAR(estatistica(l, "    Maximo"), c.maximo, tol);
        EXPECT_NEAR(estatistica(l, "    Minimo"), c.minimo, tol);
        EXPECT_NEAR(estatistica(l, " Assim(a3)"), c.a3, tol);
        EXPECT_NEAR(estatistica(l, "Desvio(a3)"), c.da3, tol);
        EXPECT_NEAR(estatistica(l, "    t (a3)"), c.ta3, tol);
        EXPECT_EQ(veredito(l, "Infer (a3)"), c.infa3);
        EXPECT_NEAR(estatistica(l, "Curtos(a4)"), c.a4, tol);
        EXPECT_NEAR(estatistica(l, "Desvio(a4)"), c.da4, tol);
        EXPECT_NEAR(estatistica(l, "    t (a4)"), c.ta4, tol);
        EXPECT_EQ(veredito(l, "Infer (a4)"), c.infa4);
    }
}

TEST(Modelo105, ZerosCountOnlyWithRecord3S) {
    struct Caso {
        const char* zeros;
        double media, variancia, minimo;
    };
    for (const Caso& c : {Caso{"N", 3.0, 2.0, 2.0}, Caso{"S", 2.0, 4.0, 0.0}}) {
        const ft::Resultado r = rodar("a 0\nb 2\nc 4\n", "1\n2\n", c.zeros);
        ASSERT_EQ(r.execucao.status, 0) << r.execucao.erro;
        SCOPED_TRACE(c.zeros);
        EXPECT_DOUBLE_EQ(estatistica(r.relatorio, "     Media"), c.media);
        EXPECT_DOUBLE_EQ(estatistica(r.relatorio, " Variancia"), c.variancia);
        EXPECT_DOUBLE_EQ(estatistica(r.relatorio, "    Minimo"), c.minimo);
        EXPECT_DOUBLE_EQ(estatistica(r.relatorio, "    Maximo"), 4.0);
        // Every value is printed in section 1, the zero included.
        const Linhas linhas = apoio::linhasDaTabela(r.relatorio, "1. Valores Observados ");
        ASSERT_EQ(linhas.size(), 3u);
        EXPECT_EQ(linhas[0].substr(0, 14), "   1    0.0000");
    }
}

TEST(Modelo105, PairCovarianceUsesOnlyTheLinesWhereBothCount) {
    const ft::Resultado r = rodar("x 1 2\ny 0 4\nz 3 6\nw 5 0\n", "2\n2\n");
    ASSERT_EQ(r.execucao.status, 0) << r.execucao.erro;
    const auto c = ft::matriz(r.relatorio, "3. Matriz de Covariancia ");
    ASSERT_EQ(c.size(), 2u);
    EXPECT_DOUBLE_EQ(c[0][0], 4.0);
    EXPECT_DOUBLE_EQ(c[1][1], 4.0);
    EXPECT_DOUBLE_EQ(c[0][1], 4.0);  // rows 1 and 3 only: (20 - 4 x 8 / 2) / 1
    EXPECT_DOUBLE_EQ(c[1][0], 4.0);
}

// Pearson's correlation of two columns.
double correlacao(const std::vector<double>& x, const std::vector<double>& y) {
    const double n = static_cast<double>(x.size());
    double mx = 0, my = 0;
    for (std::size_t i = 0; i < x.size(); ++i) mx += x[i] / n, my += y[i] / n;
    double sxy = 0, sxx = 0, syy = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sxy += (x[i] - mx) * (y[i] - my);
        sxx += (x[i] - mx) * (x[i] - mx);
        syy += (y[i] - my) * (y[i] - my);
    }
    return sxy / std::sqrt(sxx * syy);
}
double variancia(const std::vector<double>& x) {
    const double n = static_cast<double>(x.size());
    double m = 0, s = 0;
    for (double v : x) m += v / n;
    for (double v : x) s += (v - m) * (v - m);
    return s / (n - 1);
}

TEST(Modelo105, AssociationMatricesAndRepeatability) {
    // Three variables after a label and an ignored column; a blank line and
    // a label holding a letter do not break the rows.
    const std::vector<std::vector<double>> v = {
        {5.1, 3.5, 1.4, 0.2, 4.9, 3.0}, {1.4, 1.3, 1.5, 1.7, 1.1, 1.9}, {12, 15, 11, 19, 13, 18}};
    std::string dados;
    for (int i = 0; i < 6; ++i) {
        dados += "Planta_" + std::string(1, static_cast<char>('A' + i)) + " 99 " + std::to_string(v[0][i]) + ", " +
                 std::to_string(v[1][i]) + " " + std::to_string(v[2][i]) + "\n";
        if (i == 2) dados += "\n";
    }
    const ft::Resultado r = rodar(dados, "3\n3\n");
    ASSERT_EQ(r.execucao.status, 0) << r.execucao.erro;
    const Linhas& l = r.relatorio;
    EXPECT_EQ(apoio::linhasDaTabela(l, "1. Valores Observados ").size(), 6u);

    double soma = 0;
    const auto cov = ft::matriz(l, "3. Matriz de Covariancia ");
    const auto cor = ft::matriz(l, "4. Matriz de Correlacao ");
    const auto inter = ft::matriz(l, "5. Matriz de Interacao");
    const auto esp = ft::matriz(l, "6. Matriz de Especificidade Média");
    const auto com = ft::matriz(l, "7. Matriz de Comunalidade");
    const auto razao = ft::matriz(l, "8. Matriz de Variancia Interacao/Covariancia");
    for (const auto* m : {&cov, &cor, &inter, &esp, &com, &razao}) ASSERT_EQ(m->size(), 3u);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            SCOPED_TRACE(std::to_string(i) + "," + std::to_string(j));
            const double r_ij = correlacao(v[i], v[j]);
            const double si = std::sqrt(variancia(v[i])), sj = std::sqrt(variancia(v[j]));
            const double c_ij = r_ij * si * sj;
            const double vi = 0.5 * variancia(v[i]) + 0.5 * variancia(v[j]) - c_ij;
            const double q = c_ij / (vi + c_ij);
            EXPECT_NEAR(cov[i][j], c_ij, 6e-5);
            EXPECT_NEAR(cor[i][j], r_ij, 6e-5);
            EXPECT_NEAR(inter[i][j], vi, 6e-5);
            EXPECT_NEAR(esp[i][j], vi / (si * sj), 6e-5);
            EXPECT_NEAR(com[i][j], q, 6e-5);
            EXPECT_NEAR(razao[i][j], (1 - q) / q, 2e-4);
            if (i != j) soma += r_ij;
        }
    }
    // The mean of the six off-diagonal correlations, in the last 15 columns
    // of the line, after the 34-character label and the 26-character reference.
    const int k = apoio::acharRotulo(l, "Repetibilidade Analise Estrutural ");
    ASSERT_GE(k, 0);
    const std::string& rep = l[static_cast<std::size_t>(k)];
    EXPECT_EQ(rt::nCaracteres(rep), 75);
    EXPECT_NEAR(std::stod(rep.substr(rep.size() - 15)), soma / 6, 6e-7);
    // Headings and rows are 255-character lines; the heading labels the
    // variables 01 to 03.
    const int h = apoio::acharRotulo(l, "  Genotipo");
    ASSERT_GE(h, 0);
    EXPECT_EQ(l[static_cast<std::size_t>(h)].size(), 255u);
    EXPECT_EQ(l[static_cast<std::size_t>(h)].substr(0, 40), "  Genotipo     Var01     Var02     Var03");
}

TEST(Modelo105, InvalidAnswerIsAskedAgain) {
    // 0 and 30 variables, then 2; first column 0 and 3 (the rows hold three
    // fields, so 2 variables fit from column 1 or 2), then 2.
    const ft::Resultado r = rodar("a 1 2\nb 3 5\nc 4 4\n", "0\n30\n2\n0\n3\n2\n");
    ASSERT_EQ(r.execucao.status, 0) << r.execucao.erro;
    auto vezes = [&](const std::string& texto) {
        int n = 0;
        for (std::size_t p = r.execucao.saida.find(texto); p != std::string::npos;
             p = r.execucao.saida.find(texto, p + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(vezes("Numero de variaveis : "), 3);
    EXPECT_EQ(vezes("Iniciar a partir de qual coluna "), 3);
    EXPECT_NEAR(estatistica(r.relatorio, "     Media", 1), 8.0 / 3.0, 6e-5);  // column 2: 1, 3, 4
}

TEST(Modelo105, EndOfInputEndsWithOneLineInTheErrorFile) {
    for (const std::string respostas : {"", "2\n"}) {
        const ft::Resultado r = rodar("a 1 2\nb 3 5\n", respostas);
        SCOPED_TRACE(respostas);
        EXPECT_NE(r.execucao.status, 0);
        ASSERT_FALSE(r.erros.empty());
        EXPECT_EQ(r.erros.find('\n'), r.erros.size() - 1) << r.erros;  // one line
        EXPECT_NE(r.erros.find(respostas.empty() ? "Numero de variaveis" : "Iniciar a partir de qual coluna"),
                  std::string::npos);
    }
}

TEST(Modelo105, UnreadableValueNamesFileAndLine) {
    const ft::Resultado r = rodar("a 1 2\n\nb 3 x5\n", "2\n2\n");
    EXPECT_NE(r.execucao.status, 0);
    EXPECT_NE(r.erros.find("tabela.txt, linha 4"), std::string::npos) << r.erros;
    EXPECT_NE(r.erros.find("x5"), std::string::npos) << r.erros;
}

}  // namespace
