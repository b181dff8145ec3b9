// Models 117 and 118, population genetics, through the whole engine in
// given mode: the shares, fixation indices, coancestry, selfing rate and
// effective sizes follow from the given proportions by hand; the allele
// frequency table ranks the same values that the genotypic-value file lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "test_ferramentas_apoio.h"

namespace {

namespace ft = ferramentasTeste;
using Linhas = std::vector<std::string>;

// Scored gene copies: 2 populations x 2 progenies x 10 individuals (tree
// numbers 1 to 10) x 2 copies, the copy number as the block. Model 117's
// records carry the population, block, progeny and individual; model 118's
// the progeny, block and individual.
std::string amostra(bool comPopulacao) {
    std::string t = comPopulacao ? "Registro Populacao Bloco Progenie Individuo Arvore Alelo\n"
                                 : "Registro Progenie Bloco Individuo Arvore Alelo\n";
    int r = 0;
    for (int p = 1; p <= 2; ++p)
        for (int g = 1; g <= 2; ++g)
            for (int i = 1; i <= 10; ++i)
                for (int c = 1; c <= 2; ++c) {
                    const int alelo = (p * 7 + g * 3 + i * 5 + c + p * i) % 3 == 0 ? 1 : 0;
                    const std::string prog = "G" + std::to_string(p) + std::to_string(g);
                    const std::string ind = prog + "I" + std::to_string(i);
                    const std::string bloco = "B" + std::to_string(c);
                    t += std::to_string(++r) + " ";
                    if (comPopulacao)
                        t += "Pop" + std::to_string(p) + " " + bloco + " " + prog + " " + ind;
                    else
                        t += prog + " " + bloco + " " + ind;
                    t += " " + std::to_string(i) + " " + std::to_string(alelo) + "\n";
                }
    return t;
}

struct Execucao {
    apoio::Execucao execucao;
    Linhas relatorio;
    Linhas familias;  // the genotypic-value file
};

Execucao rodar(int modelo, bool comPopulacao, const std::string& c21) {
    apoio::PastaTemporaria pasta;
    apoio::escreverArquivo(pasta / "alelos.txt", amostra(comPopulacao));
    runcontrol::ArquivoParametros par;
    par[1] = "alelos.txt";
    par[2] = std::to_string(modelo);
    par[3] = "S";  // a score of 0 is data
    par[4] = "B";  // given proportions
    par[5] = "  1";
    par[7] = "0.1";
    par[8] = "0.1";
    par[9] = c21;
    par[17] = "2.5";
    par.gravar(pasta / "Tavoram.dad");
    Execucao r;
    r.execucao = ft::executar(pasta.caminho());
    r.relatorio = apoio::linhasDoArquivo(pasta / "alelos_V01.Res");
    r.familias = apoio::linhasDoArquivo(pasta / "alelos_V01.Fam");
    return r;
}

// The frequency table agrees with the value lines of the genotypic-value
// file (A + mean of each population or progeny), in descending order.
void conferirFrequencias(const Execucao& r, const std::string& titulo, std::size_t n) {
    const Linhas tabela = apoio::linhasDaTabela(r.relatorio, titulo);
    ASSERT_EQ(tabela.size(), n);
    std::map<std::string, double> valores;
    for (std::size_t k = 0; k < n; ++k) {
        const std::string& l = r.familias.at(k);
        valores[l.substr(0, 7)] = std::stod(l.substr(16, 10));
    }
    double anterior = INFINITY;
    for (std::size_t k = 0; k < n; ++k) {
        const std::string& l = tabela[k];
        SCOPED_TRACE(l);
        EXPECT_EQ(std::stoi(l.substr(0, 7)), static_cast<int>(k + 1));
        const double p = std::stod(l.substr(16, 10));
        EXPECT_DOUBLE_EQ(p, valores.at(l.substr(8, 7)));
        EXPECT_LE(p, anterior);
        anterior = p;
    }
}

TEST(Modelo117, GivenModeOfTheExample) {
    const Execucao r = rodar(117, true, "0.1");
    ASSERT_EQ(r.execucao.status, 0) << r.execucao.erro;
    const Linhas& l = r.relatorio;
    EXPECT_NEAR(apoio::valorDoRotulo(l, "   h2          = "), 0.1, 1e-12);
    EXPECT_NEAR(apoio::valorDoRotulo(l, "   c2          = "), 0.1, 1e-12);
    EXPECT_NEAR(apoio::valorDoRotulo(l, "   c21         = "), 0.1, 1e-12);
    EXPECT_EQ(apoio::acharRotulo(l, "   Vpop"), -1);
    // Vpop = Vprog = Vind = 0.1 V and Vgen = 0.7 V.
    const struct {
        const char* rotulo;
        double valor;
    } esperados[] = {{"   Fst  = ", 0.1},
                     {"   Fis  = ", 0.2 / 0.9},
                     {"   Fit  = ", 0.3},
                     {"   Teta = ", 0.2},
                     {"   S    = ", 0.4 / 0.9 / (1 + 0.2 / 0.9)},
                     {"   t    = ", 1 - 0.4 / 0.9 / (1 + 0.2 / 0.9)},
                     {"   Nef  = ", 10 / (1 + 2 * 0.2 * 9)},  // 2.173913
                     {"   Net  = ", 4 * 10 / (1 + 2 * 0.2 * 9)}};
    for (const auto& e : esperados) EXPECT_NEAR(apoio::valorDoRotulo(l, e.rotulo), e.valor, 6e-7) << e.rotulo;
    EXPECT_LT(apoio::acharRotulo(l, "2. Genetica de Populacoes "), apoio::acharRotulo(l, "   Fst  = "));
    conferirFrequencias(r, "3. Frequencia Alelica por Populacao ", 2);
    EXPECT_NE(apoio::acharRotulo(l, "  Ordem Populac          p"), -1);
}

TEST(Modelo118, GivenModeOfTheExample) {
    const Execucao r = rodar(118, false, "0");
    ASSERT_EQ(r.execucao.status, 0) << r.execucao.erro;
    const Linhas& l = r.relatorio;
    EXPECT_EQ(apoio::acharRotulo(l, "   c21         = "), -1);
    EXPECT_EQ(apoio::acharRotulo(l, "   Fst  = "), -1);
    EXPECT_EQ(apoio::acharRotulo(l, "   Fit  = "), -1);
    // Vprog = Vind = 0.1 V and Vgen = 0.8 V.
    const struct {
        const char* rotulo;
        double valor;
    } esperados[] = {{"   Fis  = ", 0.2},        {"   Teta = ", 0.1},      {"   S    = ", 0.4 / 1.2},
                     {"   t    = ", 1 - 0.4 / 1.2}, {"   Nef  = ", 3.5714286}, {"   Net  = ", 4 * 10 / (1 + 2 * 0.1 * 9)}};
    for (const auto& e : esperados) EXPECT_NEAR(apoio::valorDoRotulo(l, e.rotulo), e.valor, 6e-7) << e.rotulo;
    conferirFrequencias(r, "3. Frequencia Alelica por Progenie ", 4);
    EXPECT_NE(apoio::acharRotulo(l, "  Ordem Progen.          p"), -1);
}

}  // namespace
