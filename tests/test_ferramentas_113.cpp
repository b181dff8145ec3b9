// Model 113, spatial autocorrelation, through the whole engine: the worked
// 2 x 2 grid, a 3 x 3 grid and a grid with missing rows against the sums of
// neighbour products computed here, and the stops of a file out of row order
// or with a row or column out of range.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "test_ferramentas_apoio.h"

namespace {

namespace ft = ferramentasTeste;
using Linhas = std::vector<std::string>;

ft::Resultado rodar(const std::string& registros) {
    return ft::rodarFerramenta(113, "grade.txt", "Linha Coluna Valor\n" + registros);
}

struct Esperado {
    double media, variancia, covCol, rCol, epCol, covLin, rLin, epLin;
};

void conferir(const Linhas& l, const Esperado& e) {
    const double tol = 6e-7;
    EXPECT_NEAR(apoio::valorDoRotulo(l, "Media                         : "), e.media, tol);
    EXPECT_NEAR(apoio::valorDoRotulo(l, "Variancia                     : "), e.variancia, tol);
    EXPECT_NEAR(apoio::valorDoRotulo(l, "Autocovariancia entre Colunas : "), e.covCol, tol);
    EXPECT_NEAR(apoio::valorDoRotulo(l, "Autocorrelacao entre Colunas  : "), e.rCol, tol);
    EXPECT_NEAR(apoio::valorDoRotulo(l, "DWCol entre Colunas           : "), (1 - e.rCol) * 2, tol);
    EXPECT_NEAR(apoio::valorDoRotulo(l, "Autovariancia entre Linhas    : "), e.covLin, tol);
    EXPECT_NEAR(apoio::valorDoRotulo(l, "Autocorrelacao entre Linhas   : "), e.rLin, tol);
    EXPECT_NEAR(apoio::valorDoRotulo(l, "DWLin entre Linhas            : "), (1 - e.rLin) * 2, tol);
    // The standard error after " +- ", in 9 columns.
    const int kc = apoio::acharRotulo(l, "Autocorrelacao entre Colunas  : ");
    const int kl = apoio::acharRotulo(l, "Autocorrelacao entre Linhas   : ");
    ASSERT_GE(kc, 0);
    ASSERT_GE(kl, 0);
    EXPECT_EQ(l[static_cast<std::size_t>(kc)].substr(47, 4), " +- ");
    EXPECT_NEAR(std::stod(l[static_cast<std::size_t>(kc)].substr(51, 9)), e.epCol, tol);
    EXPECT_NEAR(std::stod(l[static_cast<std::size_t>(kl)].substr(51, 9)), e.epLin, tol);
}

TEST(Modelo113, TwoByTwoGridOfTheExample) {
    const ft::Resultado r = rodar("1 1 1\n1 2 2\n2 1 3\n2 2 4\n");
    ASSERT_EQ(r.execucao.status, 0) << r.execucao.erro;
    conferir(r.relatorio, {2.5, 5.0 / 3.0, 7.0, 4.2, 0.707107, 5.5, 3.3, 0.707107});
}

// Expected values of a grid given as rows (number -> values by column), in
// file order. A row's horizontal pairs count when the next row in the file
// is numbered one higher, or, for the last row, when the row before it is
// numbered one lower; the vertical pairs of two successive rows count when
// their numbers differ by one. The divisors take the full rectangle.
Esperado calcular(const std::map<int, std::vector<double>>& grade) {
    int R = grade.rbegin()->first;
    int C = 0;
    double S = 0, SS = 0;
    for (const auto& [i, v] : grade) {
        C = std::max(C, static_cast<int>(v.size()));
        for (double x : v) S += x, SS += x * x;
    }
    auto horizontais = [&](int i) {
        double s = 0;
        const auto& v = grade.at(i);
        for (std::size_t c = 0; c + 1 < v.size(); ++c) s += v[c] * v[c + 1];
        return s;
    };
    double h = 0, vert = 0;
    for (auto it = grade.begin(); it != grade.end(); ++it) {
        const int i = it->first;
        const auto proxima = std::next(it);
        const bool ultima = proxima == grade.end();
        if ((!ultima && proxima->first == i + 1) || (ultima && grade.count(i - 1))) h += horizontais(i);
        if (!ultima && proxima->first == i + 1)
            for (std::size_t c = 0; c < it->second.size(); ++c) vert += it->second[c] * proxima->second[c];
    }
    const double n = static_cast<double>(R) * C;
    const double var = (SS - S * S / n) / (n - 1);
    const double mc = static_cast<double>(C - 1) * R, ml = static_cast<double>(R - 1) * C;
    return {S / n, var, h / mc, h / mc / var, std::sqrt(1 / mc), vert / ml, vert / ml / var, std::sqrt(1 / ml)};
}

TEST(Modelo113, ThreeByThreeGridInAnyColumnOrder) {
    const std::map<int, std::vector<double>> grade = {{1, {2.5, 3.1, 4.0}}, {2, {1.2, 5.5, 2.2}}, {3, {3.3, 0.7, 6.1}}};
    // Columns of a row in any order; one record over two lines.
    const ft::Resultado r = rodar("1 3 4.0\n1 1 2.5\n1 2 3.1\n2 2 5.5\n2 1\n 1.2\n2 3 2.2\n3 3 6.1\n3,2,0.7\n3 1 3.3\n");
    ASSERT_EQ(r.execucao.status, 0) << r.execucao.erro;
    conferir(r.relatorio, calcular(grade));
}

TEST(Modelo113, MissingRowsLeaveOutThePairsWithoutANeighbour) {
    // Rows 1, 2, 4 and 5: the divisors are those of five full rows, the
    // horizontal pairs of row 2 and the pairs across rows 2 and 4 are left out.
    const std::map<int, std::vector<double>> grade = {
        {1, {1, 2, 3}}, {2, {4, 5, 6}}, {4, {7, 8, 9}}, {5, {2, 4, 1}}};
    std::string registros;
    for (const auto& [i, v] : grade)
        for (std::size_t c = 0; c < v.size(); ++c)
            registros += std::to_string(i) + " " + std::to_string(c + 1) + " " + std::to_string(v[c]) + "\n";
    const ft::Resultado r = rodar(registros);
    ASSERT_EQ(r.execucao.status, 0) << r.execucao.erro;
    conferir(r.relatorio, calcular(grade));
}

TEST(Modelo113, FileOutOfOrderStopsWithAMessage) {
    const ft::Resultado r = rodar("1 1 1\n2 1 3\n1 2 2\n");
    EXPECT_NE(r.execucao.status, 0);
    EXPECT_EQ(r.erros, "Arquivo nao esta ordenado\n");
    EXPECT_EQ(apoio::acharRotulo(r.relatorio, "Media"), -1);
}

TEST(Modelo113, RowOrColumnOutOfRangeNamesTheLine) {
    struct Caso {
        const char* registros;
        const char* texto;
    };
    for (const Caso& c : {Caso{"1 1 1\n1 0 2\n", "grade.txt, linha 3"}, Caso{"1 20001 2\n", "grade.txt, linha 2"},
                          Caso{"0 1 2\n", "grade.txt, linha 2"}, Caso{"1 1 2\n2 1 x\n", "grade.txt, linha 3"}}) {
        SCOPED_TRACE(c.registros);
        const ft::Resultado r = rodar(c.registros);
        EXPECT_NE(r.execucao.status, 0);
        EXPECT_NE(r.erros.find(c.texto), std::string::npos) << r.erros;
    }
}

}  // namespace
