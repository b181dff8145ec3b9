// Model 106, selection under inbreeding, through the whole engine with its
// answers piped: the within-progeny and restricted listings against gains
// and effective sizes computed here, the round trip from model 1's
// individual-selection table, and the stops (no rows, a bad answer, the end
// of the input).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "test_ferramentas_apoio.h"
#include "test_relatorio_apoio.h"

namespace {

namespace ft = ferramentasTeste;
using Linhas = std::vector<std::string>;

// One row of an individual-selection table in its layout
// (I7,TR1,2(A7,TR1),I7,TR1,8(F10.4,TR1)), the columns after u+a left out.
struct Individuo {
    std::string bloco, familia;
    int arvore;
    double f, a, ua;
};
std::string linhaTabela(int ordem, const Individuo& i) {
    char b[128];
    std::snprintf(b, sizeof b, "%7d %-7.7s %-7.7s %7d %10.4f %10.4f %10.4f", ordem, i.bloco.c_str(), i.familia.c_str(),
                  i.arvore, i.f, i.a, i.ua);
    return b;
}

ft::Resultado rodar(const std::string& tabela, const std::string& respostas) {
    return ft::rodarFerramenta(106, "selecao.txt",
                               "  Ordem   Bloco Familia  Árvore          f          a        u+a\n" + tabela, respostas);
}

std::string tabela(const std::vector<Individuo>& individuos) {
    std::string t;
    int n = 0;
    for (const Individuo& i : individuos) t += linhaTabela(++n, i) + "\n";
    return t;
}

// A listed row: Ordem, block, family, tree, then f, a, u+a, Ganho, Nova Média, Ne.
struct Listada {
    int ordem;
    std::string familia;
    double a, ganho, novaMedia, ne;
};
Listada ler(const std::string& l) {
    const std::vector<double> v = ft::campos(l, 32, 11);
    return {std::stoi(l.substr(0, 7)), l.substr(16, 7), v.at(1), v.at(3), v.at(4), v.at(5)};
}

// The rows of the listing, the blank separator lines of the progeny blocks
// kept as empty entries.
std::vector<std::string> listagem(const Linhas& relatorio) {
    std::vector<std::string> r;
    const int k = apoio::acharRotulo(relatorio, "  Ordem   Bloco Familia  Árvore");
    if (k < 0) return r;
    for (std::size_t i = static_cast<std::size_t>(k) + 1; i < relatorio.size(); ++i)
        r.push_back(relatorio[i].find_first_not_of(' ') == std::string::npos ? "" : relatorio[i]);
    return r;
}

// Ne of a list: 4 Nf k / (k + 3 + s2k / k), the variance term dropped with
// one family.
double ne(const std::map<std::string, int>& porFamilia) {
    double N = 0, Nf = 0, soma2 = 0;
    for (const auto& [f, c] : porFamilia) N += c, Nf += 1, soma2 += static_cast<double>(c) * c;
    const double k = N / Nf;
    if (Nf == 1) return 4 * Nf * k / (k + 3);
    const double s2 = (soma2 - N * N / Nf) / (Nf - 1);
    return 4 * Nf * k / (k + 3 + s2 / k);
}

const std::vector<Individuo> trinta = {
    {"B1", "F1", 1, 10.0, 1.50, 11.50}, {"B1", "F2", 2, 9.0, 1.20, 11.20}, {"B2", "F1", 3, 8.0, 1.10, 11.10},
    {"B2", "F3", 4, 7.0, 0.90, 10.90},  {"B1", "F1", 5, 6.0, 0.80, 10.80}, {"B2", "F2", 6, 5.0, 0.80, 10.80},
    {"B1", "F1", 7, 4.0, 0.40, 10.40},  {"B2", "F1", 8, 3.0, 0.30, 10.30}, {"B1", "F3", 9, 2.0, -0.20, 9.80},
    {"B2", "F2", 10, 1.0, -0.50, 9.50},
};

TEST(Modelo106, WithinProgenies) {
    const ft::Resultado r = rodar(tabela(trinta), "d\n5\n");
    ASSERT_EQ(r.execucao.status, 0) << r.execucao.erro;
    // One block per family in order of first appearance (F1, F2, F3), each
    // after a line holding one blank; within a block the family's rows by a.
    const auto l = listagem(r.relatorio);
    const std::vector<std::vector<double>> aPorFamilia = {{1.5, 1.1, 0.8, 0.4, 0.3}, {1.2, 0.8, -0.5}, {0.9, -0.2}};
    const double u = 11.50 - 1.50;
    std::size_t k = 0;
    for (const auto& as : aPorFamilia) {
        ASSERT_LT(k, l.size());
        EXPECT_EQ(l[k++], "");
        double soma = 0;
        for (std::size_t j = 0; j < as.size(); ++j) {
            ASSERT_LT(k, l.size());
            const Listada x = ler(l[k++]);
            soma += as[j];
            const double n = static_cast<double>(j + 1);
            EXPECT_EQ(x.ordem, static_cast<int>(j + 1));
            EXPECT_DOUBLE_EQ(x.a, as[j]);
            EXPECT_NEAR(x.ganho, soma / n, 6e-5);
            EXPECT_NEAR(x.novaMedia, u + soma / n, 6e-5);
            EXPECT_NEAR(x.ne, 4 * n / (n + 3), 6e-5);  // 1.0000, 1.6000, 2.0000, 2.2857, 2.5000
        }
    }
    EXPECT_EQ(k, l.size());
}

TEST(Modelo106, RestrictionAtNmax) {
    // At most two rows a family (the first two of each in the file), the
    // best six of them listed together.
    const ft::Resultado r = rodar(tabela(trinta), "r\n2\n6\n");
    ASSERT_EQ(r.execucao.status, 0) << r.execucao.erro;
    std::vector<Individuo> admitidos;
    std::map<std::string, int> contagem;
    for (const Individuo& i : trinta)
        if (contagem[i.familia]++ < 2) admitidos.push_back(i);
    std::stable_sort(admitidos.begin(), admitidos.end(),
                     [](const Individuo& x, const Individuo& y) { return x.a > y.a; });
    const auto l = listagem(r.relatorio);
    ASSERT_EQ(l.size(), 6u);
    std::map<std::string, int> listados;
    double soma = 0;
    for (std::size_t j = 0; j < l.size(); ++j) {
        const Listada x = ler(l[j]);
        soma += admitidos[j].a;
        listados[admitidos[j].familia] += 1;
        SCOPED_TRACE(l[j]);
        EXPECT_EQ(x.familia, admitidos[j].familia + std::string(5, ' '));
        EXPECT_DOUBLE_EQ(x.a, admitidos[j].a);
        EXPECT_NEAR(x.ganho, soma / static_cast<double>(j + 1), 6e-5);
        EXPECT_NEAR(x.ne, ne(listados), 6e-5);
    }
}

TEST(Modelo106, EffectiveSizeOfTheExamples) {
    // Rows of families A and B (and C) in descending a, every row admitted.
    struct Caso {
        std::vector<std::string> familias;
        double ne;
    };
    const Caso casos[] = {{{"A", "B"}, 2.0},           {{"A", "A", "B"}, 2.4828}, {{"A", "A", "B", "B"}, 3.2},
                          {{"A", "A", "A", "B"}, 2.6667}, {{"A", "B", "C"}, 3.0}};
    for (const Caso& c : casos) {
        std::vector<Individuo> v;
        double a = 5.0;
        for (const std::string& f : c.familias) v.push_back({"B1", f, 1, 1.0, a, a + 10}), a -= 1.0;
        const ft::Resultado r = rodar(tabela(v), "r\n9\n9\n");
        ASSERT_EQ(r.execucao.status, 0) << r.execucao.erro;
        const auto l = listagem(r.relatorio);
        ASSERT_EQ(l.size(), c.familias.size());
        EXPECT_NEAR(ler(l.front()).ne, 1.0, 6e-5);
        EXPECT_NEAR(ler(l.back()).ne, c.ne, 6e-5);
    }
}

TEST(Modelo106, ZeroCutsAndBlankLines) {
    // nind total 0: the head only; a blank line among the rows is no individual.
    const std::string comBranco = tabela({trinta[0], trinta[1]}) + "\n" + tabela({trinta[2]});
    ft::Resultado r = rodar(comBranco, "R\n3\n0\n");
    ASSERT_EQ(r.execucao.status, 0) << r.execucao.erro;
    EXPECT_TRUE(listagem(r.relatorio).empty());
    r = rodar(comBranco, "x\n3\n9\n");
    ASSERT_EQ(r.execucao.status, 0) << r.execucao.erro;
    EXPECT_EQ(listagem(r.relatorio).size(), 3u);
    EXPECT_NE(apoio::acharRotulo(r.relatorio, "Componentes de Média ( BLUP Individual ) "), -1);
}

TEST(Modelo106, StopsWithTheirMessages) {
    struct Caso {
        std::string tabela, respostas, texto;
    };
    const Caso casos[] = {
        {"", "d\n1\n", "sem linhas de indivíduos"},
        {tabela(trinta), "d\nmuitos\n", "nind / progenie"},
        {tabela(trinta), "r\n2\n", "nind total"},
        {tabela(trinta), "", "Selecao dentro de Progenie"},
        {tabela({trinta[0]}) + "      2 B1      F1            1    abc\n", "d\n1\n", "selecao.txt, linha 3"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        const ft::Resultado r = rodar(c.tabela, c.respostas);
        EXPECT_NE(r.execucao.status, 0);
        EXPECT_NE(r.erros.find(c.texto), std::string::npos) << r.erros;
        EXPECT_EQ(std::count(r.erros.begin(), r.erros.end(), '\n'), 1) << r.erros;
    }
}

TEST(Modelo106, RoundTripOfModel1sTable) {
    // Model 1 on the balanced trial; its individual-selection rows become
    // model 106's table. With every row admitted and listed, the restricted
    // listing gives model 1's own Ganho, Nova Média and Ne.
    apoio::PastaTemporaria pasta;
    {
        std::string dados = "Individuo Familia Bloco Parcela Arvore Altura\n";
        int i = 0;
        for (int f = 0; f < apoio::FAM; ++f)
            for (int b = 0; b < apoio::NB; ++b)
                for (int k = 0; k < apoio::NPL; ++k) {
                    char linha[96];
                    std::snprintf(linha, sizeof linha, "%d M%d B%d P%d%d %d %.1f\n", ++i, f + 1, b + 1, f + 1, b + 1,
                                  k + 1, apoio::Y[f][b][k]);
                    dados += linha;
                }
        apoio::escreverArquivo(pasta / "ensaio.txt", dados);
    }
    runcontrol::ArquivoParametros par;
    par[1] = "ensaio.txt";
    par[2] = "  1";
    par[5] = "  1";
    par[16] = "D  1.00E-0012";
    par.gravar(pasta / "Tavoram.dad");
    const auto modelo1 = ft::executar(pasta.caminho());
    ASSERT_EQ(modelo1.status, 0) << modelo1.erro;
    const Linhas relatorio1 = apoio::linhasDoArquivo(pasta / "ensaio_V01.Res");
    const Linhas linhas1 = apoio::linhasDaTabela(relatorio1, "Seleção de Indivíduos");
    ASSERT_EQ(linhas1.size(), static_cast<std::size_t>(apoio::FAM * apoio::NB * apoio::NPL));

    std::string copia = "Tabela copiada do relatorio\n";
    for (const std::string& l : linhas1) copia += l + "\n";
    apoio::escreverArquivo(pasta / "copia.txt", copia);
    ft::parametros(pasta.caminho(), 106, "copia.txt");
    const auto execucao = ft::executar(pasta.caminho(), "r\n1000\n1000\n");
    ASSERT_EQ(execucao.status, 0) << execucao.erro;
    const Linhas l = listagem(apoio::linhasDoArquivo(pasta / "copia.Res"));
    ASSERT_EQ(l.size(), linhas1.size());
    for (std::size_t k = 0; k < l.size(); ++k) {
        SCOPED_TRACE(l[k]);
        EXPECT_EQ(l[k].substr(0, 64), linhas1[k].substr(0, 64));  // Ordem to u+a as copied
        const std::vector<double> x = ft::campos(l[k], 64, 11), y = ft::campos(linhas1[k], 64, 11);
        EXPECT_NEAR(x.at(0), y.at(0), 2e-4);  // Ganho, from the rounded a
        EXPECT_NEAR(x.at(1), y.at(1), 3e-4);  // Nova Média, u from the rounded row 1
        EXPECT_DOUBLE_EQ(x.at(2), y.at(2));   // Ne
    }
}

}  // namespace
