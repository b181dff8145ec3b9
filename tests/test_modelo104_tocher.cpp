// Tocher's clustering and its group table, on genotypes placed on a line
// (distance: the absolute difference of their positions) and on small
// matrices given by hand. The groups of every case are worked by hand from
// the method: the threshold is the largest nearest-neighbour distance, a
// group opens with the closest free pair and admits the free genotype of
// smallest mean distance while that mean does not exceed the threshold.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Constantes.h"
#include "dados/Familias.h"
#include "ferramentas/Divergencia.h"
#include "models/Solucao104.h"
#include "runtime/Codigo.h"
#include "runtime/Unidades.h"
#include "Tavoram_W.h"
#include "test_runcontrol_apoio.h"

namespace {

constexpr int RELATORIO = 96;

class Tocher : public apoio::TesteLimpo {
protected:
    // The genotype table with room for the work rows, and the distance matrix.
    void genotipos(const std::vector<std::string>& codigos) {
        const int n = static_cast<int>(codigos.size());
        CONSTANTES::MAXFAMILIAS = 2 * n;
        FAMILIAS::FAMILIAALOCAR();
        CONSTANTES::NFAMILIAS = 0;
        for (const std::string& c : codigos) FAMILIAS::FAMILIAADICIONAR(c);
        D.allocate(2 * n, 2 * n);
    }
    void naReta(const std::vector<double>& posicoes, std::vector<std::string> codigos = {}) {
        const int n = static_cast<int>(posicoes.size());
        if (codigos.empty())
            for (int i = 1; i <= n; ++i) codigos.push_back(std::string(1, static_cast<char>('A' + i - 1)));
        genotipos(codigos);
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j) D(i, j) = std::fabs(posicoes[i - 1] - posicoes[j - 1]);
    }
    // The group table as written, from the line after the section title.
    std::vector<std::string> tabela() {
        const auto arquivo = pasta / "relatorio.Res";
        rt::openUnit(RELATORIO, arquivo.string(), rt::Abertura::Replace);
        SOLUCAO104::ANALISEAGRUPAMENTO(RELATORIO, D);
        rt::closeUnit(RELATORIO);
        return apoio::linhasDoArquivo(arquivo);
    }

    rt::Matriz<double> D;
    apoio::PastaTemporaria pasta;
};

// A regular group's line: the number in 8 columns, each code after one
// blank, blank-filled to 2500 characters.
std::string grupo(const std::string& texto) { return texto + std::string(2500 - texto.size(), ' '); }
// The expected table: heading, regular groups, separator, leftovers.
std::vector<std::string> esperado(const std::vector<std::string>& grupos, const std::vector<std::string>& sobras = {}) {
    std::vector<std::string> r = {"", "   Grupo  Genotipos", ""};
    for (const auto& g : grupos) r.push_back(grupo(g));
    r.push_back("");
    for (const auto& s : sobras) r.push_back(s);
    return r;
}

struct Caso {
    const char* nome;
    std::vector<double> posicoes;
    std::vector<std::string> grupos, sobras;
};

TEST_F(Tocher, GenotypesOnALine) {
    const std::vector<Caso> casos = {
        // Threshold: their distance; one group in genotype order.
        {"dois genotipos", {4, 1}, {"       1 A B"}, {}},
        // Every nearest-neighbour distance is 1: pairs {1, 3} and {2, 4}.
        {"0 10 1 11", {0, 10, 1, 11}, {"       1 A C", "       2 B D"}, {}},
        // Threshold 14 (genotype 5's neighbour). Group 1 admits 3 (mean 4.5)
        // and 4 (mean 4); 5 (mean 17) closes it. Pairs (6, 7) and (8, 9) tie
        // at 1: the lower opens group 2. Genotype 5 is left over.
        {"nove genotipos",
         {0, 1, 5, 6, 20, 40, 41, 100, 101},
         {"       1 A B C D", "       2 F G", "       3 H I"},
         {"       4   E"}},
        // Threshold 19. Group 1: 1, 2 and 5 (mean 12); 4 (mean 63/3 = 21)
        // closes it and the pair (3, 4) at 47 is beyond the threshold. The
        // leftovers go by their summed distance to group 1: 4 (63), 3 (78).
        {"cinco genotipos", {31, 25, 50, 3, 16}, {"       1 A B E"}, {"       2   D", "       3   C"}},
        // Genotype 1's neighbours 2 and 3 tie at 5: it takes 2; 3 (mean 7.5
        // against the threshold 5) is left over.
        {"empate do vizinho mais proximo", {5, 0, 10}, {"       1 A B"}, {"       2   C"}},
        // After group {1, 2} the pair (3, 4) lies exactly at the threshold 2
        // and opens group 2.
        {"par no limiar abre grupo", {0, 1, 10, 12}, {"       1 A B", "       2 C D"}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        apoio::reiniciarTudo();
        naReta(c.posicoes);
        EXPECT_EQ(tabela(), esperado(c.grupos, c.sobras));
    }
}

// All distances equal: every mean equals the threshold and is admitted.
TEST_F(Tocher, EqualDistancesFormOneGroup) {
    genotipos({"A", "B", "C", "D", "E"});
    for (int i = 1; i <= 5; ++i)
        for (int j = 1; j <= 5; ++j) D(i, j) = i == j ? 0.0 : 2.5;
    EXPECT_EQ(tabela(), esperado({"       1 A B C D E"}));
}

// A candidate whose mean equals the threshold joins: d(1,2) = 2, d(1,3) = 2,
// d(2,3) = 1; the threshold is 2; group 1 opens with 2 and 3 and genotype 1's
// mean distance to them is (2 + 2) / 2 = 2.
TEST_F(Tocher, MeanEqualToTheThresholdIsAdmitted) {
    genotipos({"A", "B", "C"});
    const double d[3][3] = {{0, 2, 2}, {2, 0, 1}, {2, 1, 0}};
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) D(i, j) = d[i - 1][j - 1];
    EXPECT_EQ(tabela(), esperado({"       1 A B C"}));
}

// The work rows below the genotypes hold each free genotype's summed
// distance to the growing group: five genotypes at 31, 25, 50, 3, 16.
TEST_F(Tocher, WorkRowsInTheMatrix) {
    naReta({31, 25, 50, 3, 16});
    const divergencia::Agrupamento a = divergencia::tocher(D);
    ASSERT_EQ(a.grupos.size(), 1u);
    EXPECT_EQ(a.grupos[0], (std::vector<int>{1, 2, 5}));
    EXPECT_EQ(a.sobras, (std::vector<int>{4, 3}));
    // Row 6: members 1 and 2; row 7: members 1, 2 and 5.
    EXPECT_EQ(D(6, 3), 19.0 + 25.0);
    EXPECT_EQ(D(6, 4), 28.0 + 22.0);
    EXPECT_EQ(D(6, 5), 15.0 + 9.0);
    EXPECT_EQ(D(7, 3), 44.0 + 34.0);
    EXPECT_EQ(D(7, 4), 50.0 + 13.0);
}

// Codes: each member's code follows one blank, its own leading blanks kept,
// its trailing blanks not shown; a leftover's code starts in column 12,
// after three blanks.
TEST_F(Tocher, CodesWithBlanks) {
    naReta({0, 1, 100}, {" X1", "Genotipo-15-car", "  Z"});
    EXPECT_EQ(tabela(), esperado({"       1  X1 Genotipo-15-car"}, {"       2     Z"}));
}

// A group too long for 2500 characters is written whole: 200 codes of 15
// characters after the 8-column number.
TEST_F(Tocher, LongGroupIsNotCut) {
    std::vector<std::string> codigos;
    for (int i = 1; i <= 200; ++i) {
        char c[16];
        std::snprintf(c, sizeof c, "GENOTIPO-%06d", i);
        codigos.push_back(c);
    }
    genotipos(codigos);
    for (int i = 1; i <= 200; ++i)
        for (int j = 1; j <= 200; ++j) D(i, j) = i == j ? 0.0 : 1.0;
    const auto linhas = tabela();
    ASSERT_EQ(linhas.size(), 5u);
    EXPECT_EQ(linhas[3].size(), 8u + 200u * 16u);
    EXPECT_EQ(linhas[3].substr(0, 24), "       1 GENOTIPO-000001");
    EXPECT_EQ(linhas[3].substr(linhas[3].size() - 16), " GENOTIPO-000200");
}

// Fewer than two genotypes: nothing to cluster, the genotype is left over.
TEST_F(Tocher, OneGenotypeAlone) {
    naReta({3});
    EXPECT_EQ(tabela(), esperado({}, {"       1   A"}));
}

}  // namespace
