// Model 101, selection index, through the whole engine on three small
// genotypic-value files with the answers piped: the additive,
// multiplicative and rank-mean indices and their rankings computed here,
// the genotype missing from one file left out, the answers asked again, the
// unknown index letter and the end of the input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "test_ferramentas_apoio.h"

namespace {

namespace ft = ferramentasTeste;
using Linhas = std::vector<std::string>;

// Five genotypes over traits 1, 2 and 4 (no file for trait 3). G6 has a
// line in trait 1's file only, and G2 two lines in trait 2's file (the
// later one counts).
const std::vector<std::string> codigos = {"G1", "G2", "G3", "G4", "G5"};
const std::vector<int> tracos = {1, 2, 4};
const std::vector<std::vector<double>> x = {
    {10.5, 12.0, 9.0, 11.25, 13.5},  // trait 1
    {3.2, 2.8, 4.1, 3.6, 2.5},       // trait 2
    {101, 95, 99, 110, 97},          // trait 4
};

struct Execucao101 {
    apoio::Execucao execucao;
    Linhas relatorio;
    std::string erros;
};

Execucao101 rodar(const std::string& tipo, const std::string& respostas) {
    apoio::PastaTemporaria pasta;
    for (std::size_t k = 0; k < tracos.size(); ++k) {
        std::vector<std::pair<std::string, double>> linhas;
        for (std::size_t g = 0; g < codigos.size(); ++g) {
            if (k == 1 && g == 1) linhas.push_back({"G2", -50.0});
            linhas.push_back({codigos[g], x[k][g]});
        }
        if (k == 0) linhas.push_back({"G6", 8.0});
        char nome[32];
        std::snprintf(nome, sizeof nome, "ensaio_V%02d.Fam", tracos[k]);
        apoio::escreverArquivo(pasta / nome, ft::arquivoFam(linhas));
    }
    ft::parametros(pasta.caminho(), 101, "ensaio.txt", tipo);
    Execucao101 r;
    r.execucao = ft::executar(pasta.caminho(), respostas);
    r.relatorio = apoio::linhasDoArquivo(pasta / "ensaio.Res");
    r.erros = apoio::textoDoArquivo(pasta / "ensaio.txt.Err");
    return r;
}

double media(const std::vector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size()); }
double desvio(const std::vector<double>& v) {
    const double m = media(v);
    double s = 0;
    for (double a : v) s += (a - m) * (a - m);
    return std::sqrt(s / static_cast<double>(v.size() - 1));
}

// The additive index of weights p (one per trait): the sum of each weight
// times the trait's value over its standard deviation.
std::vector<double> indiceAditivo(const double (&peso)[3]) {
    std::vector<double> indice(codigos.size(), 0.0);
    for (std::size_t k = 0; k < 3; ++k)
        for (std::size_t g = 0; g < codigos.size(); ++g) indice[g] += peso[k] * x[k][g] / desvio(x[k]);
    return indice;
}

// How many times `texto` holds `palavra`.
int ocorrencias(const std::string& texto, const std::string& palavra) {
    int n = 0;
    for (std::size_t p = texto.find(palavra); p != std::string::npos; p = texto.find(palavra, p + 1)) ++n;
    return n;
}

// The ranking expected from the indices: stable, descending or ascending.
void conferirSelecao(const Linhas& relatorio, const std::vector<double>& indice, bool crescente) {
    std::vector<int> ordem(indice.size());
    std::iota(ordem.begin(), ordem.end(), 0);
    std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) {
        return crescente ? indice[static_cast<std::size_t>(a)] < indice[static_cast<std::size_t>(b)]
                         : indice[static_cast<std::size_t>(a)] > indice[static_cast<std::size_t>(b)];
    });
    const Linhas linhas = apoio::linhasDaTabela(relatorio, "Selecao de Genotipos ");
    ASSERT_EQ(linhas.size(), indice.size());
    const double m = media(indice);
    double soma = 0;
    for (std::size_t n = 0; n < linhas.size(); ++n) {
        const std::string& l = linhas[n];
        SCOPED_TRACE(l);
        const std::size_t g = static_cast<std::size_t>(ordem[n]);
        soma += indice[g];
        const double ganho = soma / static_cast<double>(n + 1);
        EXPECT_EQ(std::stoi(l.substr(0, 7)), static_cast<int>(n + 1));
        EXPECT_EQ(l.substr(8, 15), codigos[g] + std::string(13, ' '));
        const std::vector<double> v = ft::campos(l, 23, 11);
        EXPECT_NEAR(v.at(0), indice[g], 6e-5);
        EXPECT_NEAR(v.at(1), ganho, 6e-5);
        EXPECT_NEAR(v.at(2), crescente ? (1 / (ganho / m) - 1) * 100 : (ganho / m - 1) * 100, 6e-5);
    }
}

TEST(Modelo101, AdditiveIndex) {
    // "maior 1", "menor 2" (weight typed without a point: 2), "maior 0.5";
    // an unknown word first and "menor" without its weight, asked again.
    const Execucao101 r = rodar("a", "mais 1\nmaior 1\nmenor\nmenor 2\nmaior 0.5\n");
    ASSERT_EQ(r.execucao.status, 0) << r.execucao.erro;
    conferirSelecao(r.relatorio, indiceAditivo({1, -2, 0.5}), false);
    // The table of values: heading, five rows, then the statistics rows.
    const Linhas valores = apoio::linhasDaTabela(r.relatorio, "Valores Geneticos ");
    ASSERT_EQ(valores.size(), 5u);
    EXPECT_EQ(valores[1].substr(0, 32), "G2   12.0000    2.8000   95.0000");  // the later line of G2 counts
    const int k = apoio::acharRotulo(r.relatorio, " Genotipo");
    ASSERT_GE(k, 0);
    EXPECT_EQ(r.relatorio[static_cast<std::size_t>(k)].substr(0, 39), " Genotipo Var.    1 Var.    2 Var.    4");
    const int d = apoio::acharRotulo(r.relatorio, "    Desvio");
    ASSERT_GE(d, 0);
    const std::vector<double> s = ft::campos(r.relatorio[static_cast<std::size_t>(d)], 10);
    for (std::size_t t = 0; t < 3; ++t) EXPECT_NEAR(s.at(t), desvio(x[t]), 6e-5);
    // The genotype of trait 1 alone is listed and left out.
    EXPECT_NE(r.erros.find("G6"), std::string::npos) << r.erros;
    EXPECT_NE(r.erros.find("ensaio_V02.Fam"), std::string::npos) << r.erros;
    EXPECT_EQ(ocorrencias(r.execucao.saida, "Peso da Variavel"), 5);  // traits 1 and 2 asked twice
}

// A weight typed with a decimal comma, as the forms take numbers: "0,5" is
// 0.5 and "2,0" is 2; a text with two commas, or a comma and a point, is no
// number and is asked again.
TEST(Modelo101, WeightWithADecimalComma) {
    const Execucao101 r = rodar("A", "maior 1\nmenor 2,0\nmaior 0,5,1\nmaior 1,234.5\nmaior 0,5\n");
    ASSERT_EQ(r.execucao.status, 0) << r.execucao.erro;
    conferirSelecao(r.relatorio, indiceAditivo({1, -2, 0.5}), false);
    EXPECT_EQ(ocorrencias(r.execucao.saida, "Resposta inválida"), 2);  // trait 4 asked three times
}

TEST(Modelo101, MultiplicativeIndexWithoutQuestions) {
    const Execucao101 r = rodar("M", "");
    ASSERT_EQ(r.execucao.status, 0) << r.execucao.erro;
    std::vector<double> indice(codigos.size(), 1.0);
    for (std::size_t k = 0; k < 3; ++k)
        for (std::size_t g = 0; g < codigos.size(); ++g) indice[g] *= x[k][g];
    conferirSelecao(r.relatorio, indice, false);
    EXPECT_NE(apoio::acharRotulo(r.relatorio, "  Ordem Genitor             Indice   Ganho   Ganho %"), -1);
}

TEST(Modelo101, MeanOfTheRanks) {
    // Trait 1 "maior" (rank 1 the largest), trait 2 "menor" (rank 1 the
    // smallest), trait 4 "nula": the index is the mean of two ranks.
    const Execucao101 r = rodar("R", "maior\nmenor\nnula\n");
    ASSERT_EQ(r.execucao.status, 0) << r.execucao.erro;
    auto postos = [](const std::vector<double>& v, bool maior) {
        std::vector<double> p(v.size());
        for (std::size_t g = 0; g < v.size(); ++g) {
            int r = 1;
            for (std::size_t h = 0; h < v.size(); ++h)
                if (maior ? v[h] > v[g] : v[h] < v[g]) ++r;
            p[g] = r;
        }
        return p;
    };
    const std::vector<double> p1 = postos(x[0], true), p2 = postos(x[1], false);
    std::vector<double> indice(codigos.size());
    for (std::size_t g = 0; g < codigos.size(); ++g) indice[g] = (p1[g] + p2[g]) / 2;
    conferirSelecao(r.relatorio, indice, true);
    // The table shows the ranks, 0 for the trait answered "nula", and no
    // statistics rows.
    const Linhas valores = apoio::linhasDaTabela(r.relatorio, "Valores Geneticos ");
    ASSERT_EQ(valores.size(), 5u);
    for (std::size_t g = 0; g < codigos.size(); ++g) {
        const std::vector<double> v = ft::campos(valores[g], 2);
        ASSERT_EQ(v.size(), 3u);
        EXPECT_EQ(v[0], p1[g]);
        EXPECT_EQ(v[1], p2[g]);
        EXPECT_EQ(v[2], 0.0);
    }
    EXPECT_EQ(apoio::acharRotulo(r.relatorio, "     Media"), -1);
    EXPECT_NE(apoio::acharRotulo(r.relatorio, "  Ordem Genitor         Rank-Medio       Ganho    Ganho %"), -1);
}

TEST(Modelo101, StopsWithTheirMessages) {
    struct Caso {
        const char* tipo;
        const char* respostas;
        const char* texto;
    };
    for (const Caso& c : {Caso{"X", "", "tipo de índice \"X\""}, Caso{"A", "maior 1\n", "Peso da Variavel  2"},
                          Caso{"R", "maior\nmenor\n", "Direcao ( maior, menor, nula )  4"}}) {
        SCOPED_TRACE(c.texto);
        const Execucao101 r = rodar(c.tipo, c.respostas);
        EXPECT_NE(r.execucao.status, 0);
        EXPECT_NE(r.erros.find(c.texto), std::string::npos) << r.erros;
    }
}

// A trial of two traits with one trait's file missing, first or last: the
// index is built on the other trait alone, the run completes, and the error
// file and the report name the missing file wherever it stands.
TEST(Modelo101, MissingTraitFileIsNamedWhateverItsPosition) {
    struct Caso {
        int presente;  // the trait whose file exists
        int faltante;  // the trait without a file
    };
    const std::vector<double> valores = {10.5, 12.0, 9.0};
    for (const Caso& c : {Caso{1, 2}, Caso{2, 1}}) {
        SCOPED_TRACE(c.faltante);
        apoio::PastaTemporaria pasta;
        char nome[32];
        std::snprintf(nome, sizeof nome, "ensaio_V%02d.Fam", c.presente);
        apoio::escreverArquivo(pasta / nome, ft::arquivoFam({"G1", "G2", "G3"}, valores));
        runcontrol::ArquivoParametros par;
        par[1] = "ensaio.txt";
        par[2] = "101";
        par[3] = "M";  // the product of the traits: no questions
        par[5] = "  2";
        par.gravar(pasta / "Tavoram.dad");
        const apoio::Execucao e = ft::executar(pasta.caminho());
        ASSERT_EQ(e.status, 0) << e.erro;
        std::snprintf(nome, sizeof nome, "ensaio_V%02d.Fam", c.faltante);
        const std::string aviso = "Aviso: variável " + std::to_string(c.faltante) +
                                  " sem arquivo de valores genotípicos (" + nome +
                                  " não encontrado); a análise usa as variáveis " + std::to_string(c.presente);
        EXPECT_EQ(apoio::linhasDoArquivo(pasta / "ensaio.txt.Err"), Linhas{aviso});
        const Linhas relatorio = apoio::linhasDoArquivo(pasta / "ensaio.Res");
        const int k = apoio::acharLinha(relatorio, aviso);
        ASSERT_GT(k, 0);
        EXPECT_EQ(relatorio[static_cast<std::size_t>(k - 1)], "");
        // The index of one trait is its value: the ranking G2, G1, G3.
        const Linhas selecao = apoio::linhasDaTabela(relatorio, "Selecao de Genotipos ");
        ASSERT_EQ(selecao.size(), 3u);
        EXPECT_EQ(apoio::campos(selecao[0]).at(1), "G2");
        EXPECT_EQ(apoio::campos(selecao[2]).at(1), "G3");
        EXPECT_EQ(apoio::campos(selecao[0]).at(2), "12.0000");
    }
}

}  // namespace
