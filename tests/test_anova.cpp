// The analysis-of-variance frame with the run-wide results set directly:
// the table's rows and their layouts worked by hand, the fixed source's sum
// of squares against its deviation form, the means of the fixed levels with
// and without a title, the ranking without gain (ties, codes cut to 9
// characters, the slots it leaves), and values that are not finite.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "relatorio/Anova.h"
#include "test_relatorio_apoio.h"

namespace {

using apoio::campoF;
using apoio::campoI;

class Anova : public apoio::TesteLimpo {};

const std::string CABECALHO = "       FV         GL         SQ         QM          F";

// Blocks (the fixed levels) with their codes and solutions; the general mean
// is their mean, as the solution leaves it.
void instalarBlocos(const std::vector<std::string>& codigos, const std::vector<double>& B, int familias = 1) {
    apoio::Ensaio e;
    e.blocos = codigos;
    for (int k = 1; k <= familias; ++k) e.familias.push_back("F" + std::to_string(k));
    e.registros.push_back({1, 1, 0, 1, 10.0});
    apoio::instalar(e);
    double soma = 0.0;
    for (std::size_t j = 0; j < B.size(); ++j) {
        DADOS::B(static_cast<int>(j) + 1) = B[j];
        soma += B[j];
    }
    SOLUCAO::MEDIAGERAL = soma / static_cast<double>(B.size());
}

// The expected rows, laid out with printf.
std::string linhaFonte(const std::string& fonte, int GL, double SQ, double QM, double F) {
    return fonte + " " + campoI(GL, 10) + " " + campoF(SQ, 10, 4) + " " + campoF(QM, 10, 4) + " " + campoF(F, 10, 4);
}
std::string linhaResiduo(const std::string& fonte, int GL, double SQ, double QM) {
    return fonte + " " + campoI(GL, 10) + " " + campoF(SQ, 10, 4) + " " + campoF(QM, 10, 4) + "          -";
}

// ---- the table ------------------------------------------------------------------

TEST_F(Anova, TableOfPlotMeansWorkedByHand) {
    // Three blocks 10, 12, 14 (mean 12) each over 4 clones: SQ = 4·(4 + 0 + 4) = 32.
    instalarBlocos({"B1", "B2", "B3"}, {10.0, 12.0, 14.0}, 4);
    const double e = 2.0;
    apoio::Canais canais;
    anova::tabela(apoio::RELATORIO, {anova::fixo("Ef. Fixo ", 4, e), anova::aleatorio(" Progenie", 3, 10.0, e),
                                     anova::residuo("  Residuo", 6, e), anova::dentro("   Dentro", 1.5)});
    const std::vector<std::string> esperadas = {
        "",
        CABECALHO,
        linhaFonte("Ef. Fixo ", 2, 32.0, 16.0, 8.0),
        linhaFonte(" Progenie", 3, 30.0, 10.0, 5.0),
        linhaResiduo("  Residuo", 6, 12.0, 2.0),
        "   Dentro          -          -     1.5000          -",
    };
    EXPECT_EQ(canais.linhasRelatorio(), esperadas);
    EXPECT_TRUE(canais.linhasErro().empty());
    // Every column ends where the heading's title ends.
    for (std::size_t k = 2; k < esperadas.size(); ++k) EXPECT_EQ(esperadas[k].size(), CABECALHO.size());
}

TEST_F(Anova, RowsFollowFromOneAnother) {
    instalarBlocos({"T1", "T2", "T3", "T4"}, {3.0, 5.0, 8.0, 4.0});
    const double m = 5.0, r = 3.0, e = 1.25;
    // The deviation form of the fixed sum of squares: r·Σ (B - m)².
    const double sq = r * ((3 - m) * (3 - m) + 0.0 + (8 - m) * (8 - m) + (4 - m) * (4 - m));
    struct Caso {
        const char* nome;
        anova::Linha linha;
        anova::Tipo tipo;
        int GL;
        double SQ, QM, F;
    };
    const Caso casos[] = {
        {"fixed", anova::fixo(" Tratam. ", 3, e), anova::Tipo::Fonte, 3, sq, sq / 3, sq / 3 / e},
        {"random", anova::aleatorio("Bloco    ", 2, 7.5, e), anova::Tipo::Fonte, 2, 15.0, 7.5, 6.0},
        {"residual", anova::residuo("  Residuo", 9, e), anova::Tipo::Residuo, 9, 11.25, e, 0.0},
        {"within", anova::dentro("   Dentro", 0.75), anova::Tipo::Dentro, 0, 0.0, 0.75, 0.0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(c.linha.tipo, c.tipo);
        EXPECT_EQ(c.linha.GL, c.GL);
        EXPECT_NEAR(c.linha.SQ, c.SQ, 1e-12);
        EXPECT_NEAR(c.linha.QM, c.QM, 1e-12);
        EXPECT_NEAR(c.linha.F, c.F, 1e-12);
    }
    EXPECT_NEAR(anova::somaQuadradosFixos(3), sq, 1e-12);
}

TEST_F(Anova, SingleFixedLevelPrintsNaNAndWarns) {
    // One block: GL 0 and SQ 0, so QM and F are 0/0.
    instalarBlocos({"B1"}, {12.0}, 3);
    apoio::Canais canais;
    anova::tabela(apoio::RELATORIO, {anova::fixo("Ef. Fixo ", 3, 2.0), anova::aleatorio(" Progenie", 2, 5.0, 2.0),
                                     anova::residuo("  Residuo", 0, 2.0)});
    const auto linhas = canais.linhasRelatorio();
    ASSERT_EQ(linhas.size(), 5u);
    EXPECT_EQ(linhas[2], "Ef. Fixo  " + campoI(0, 10) + " " + campoF(0.0, 10, 4) + "        NaN        NaN");
    EXPECT_EQ(linhas[3], linhaFonte(" Progenie", 2, 10.0, 5.0, 2.5));
    EXPECT_EQ(linhas[4], linhaResiduo("  Residuo", 0, 0.0, 2.0));
    // One warning, naming the fixed source alone.
    const auto erro = canais.linhasErro();
    ASSERT_EQ(erro.size(), 1u);
    EXPECT_NE(erro[0].find("Ef. Fixo"), std::string::npos);
}

TEST_F(Anova, HeadingAndRowsCanBeWrittenApart) {
    // A model that reads a value between the heading and the rows writes
    // the same table as in one call.
    instalarBlocos({"T1", "T2"}, {4.0, 6.0});
    apoio::Canais canais;
    anova::cabecalho(apoio::RELATORIO);
    anova::linhas(apoio::RELATORIO, {anova::fixo(" Tratam. ", 2, 1.0), anova::residuo("  Residuo", 2, 1.0)});
    const std::vector<std::string> esperadas = {"", CABECALHO, linhaFonte(" Tratam. ", 1, 4.0, 4.0, 4.0),
                                                linhaResiduo("  Residuo", 2, 2.0, 1.0)};
    EXPECT_EQ(canais.linhasRelatorio(), esperadas);
}

// ---- the means of the fixed levels --------------------------------------------------

TEST_F(Anova, MeansWithAndWithoutTitle) {
    instalarBlocos({"BLOCO-LONGO-1", "B2"}, {10.25, -3.5});
    struct Caso {
        std::string titulo, cabecalho;
        std::vector<std::string> antes;
    };
    const Caso casos[] = {
        {"Medias de Tratamentos", " Tratam.     Valor", {"", "", "", "Medias de Tratamentos", "", "", " Tratam.     Valor"}},
        {"", "Ef. Fixo     Media", {"", "", "Ef. Fixo     Media"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cabecalho);
        apoio::Canais canais;
        anova::medias(apoio::RELATORIO, c.titulo, c.cabecalho);
        std::vector<std::string> esperadas = c.antes;
        esperadas.push_back(" BLOCO-L " + campoF(10.25, 10, 4));
        esperadas.push_back(" B2      " + campoF(-3.5, 10, 4));
        EXPECT_EQ(canais.linhasRelatorio(), esperadas);
    }
}

TEST_F(Anova, MeanThatIsNotFiniteWarnsNamingTheTable) {
    instalarBlocos({"B1", "B2"}, {1.0, 2.0});
    DADOS::B(2) = std::numeric_limits<double>::quiet_NaN();
    apoio::Canais canais;
    anova::medias(apoio::RELATORIO, "Medias dos Efeitos Fixos", "Ef. Fixo     Media");
    const auto linhas = canais.linhasRelatorio();
    EXPECT_EQ(linhas.back(), " B2      " + std::string("       NaN"));
    const auto erro = canais.linhasErro();
    ASSERT_EQ(erro.size(), 1u);
    EXPECT_NE(erro[0].find("Medias dos Efeitos Fixos"), std::string::npos);
}

// ---- the ranking without gain ---------------------------------------------------

// Levels of random effect 1 ranked by A: ties keep the level order, codes
// print their first 9 characters, each row carries e1 and u + e1 only.
TEST_F(Anova, RandomEffectRankingWithoutGain) {
    apoio::Ensaio e;
    e.familias = {"NIVEL-MUITO-LONGO", "N2", "N3", "N4"};
    e.blocos = {"B1"};
    for (int f = 1; f <= 4; ++f) e.registros.push_back({f, 1, 0, 1, 10.0});
    apoio::instalar(e);
    const double A[] = {0.5, -1.25, 2.0, 0.5};
    for (int k = 1; k <= 4; ++k) {
        DADOS::A(k) = A[k - 1];
        FAMILIAS::FAMILIAINDIVIDUOS(k) = 7;
    }
    SOLUCAO::MEDIAGERAL = 20.0;
    apoio::Canais canais;
    anova::efeitoAleatorio1(apoio::RELATORIO, {"Efeito Aleatorio 1", "  Ordem Ef. Aleat", "         e1     u + e1 "});
    auto linha = [](int ordem, const std::string& codigo, double e1) {
        return campoI(ordem, 7) + " " + codigo + " " + campoF(e1, 10, 4) + " " + campoF(e1 + 20.0, 10, 4);
    };
    const std::vector<std::string> esperadas = {
        "", "", "", "Efeito Aleatorio 1", "", "", "  Ordem Ef. Aleat         e1     u + e1 ",
        linha(1, "N3       ", 2.0), linha(2, "NIVEL-MUI", 0.5), linha(3, "N4       ", 0.5), linha(4, "N2       ", -1.25),
    };
    EXPECT_EQ(canais.linhasRelatorio(), esperadas);
    EXPECT_TRUE(canais.linhasErro().empty());
    // The slots after the records hold the levels; the counts per level are cleared.
    for (int k = 1; k <= 4; ++k) {
        const int s = 4 + k;
        EXPECT_EQ(INDIVIDUOS::INDIVIDUOFAMILIA(s), k);
        EXPECT_EQ(INDIVIDUOS::INDIVIDUOCODIGO(s), FAMILIAS::FAMILIACODIGO(k));
        EXPECT_EQ(INDIVIDUOS::INDIVIDUOVALOR(s), A[k - 1]);
        EXPECT_EQ(FAMILIAS::FAMILIAINDIVIDUOS(k), 0);
    }
}

// A ranking of other levels with a second value of the model's own (a total
// rather than the effect plus the mean); a value that is not finite goes
// last and is named in the error file.
TEST_F(Anova, RankingOfOtherLevelsWithItsOwnSecondValue) {
    apoio::Ensaio e;
    e.familias = {"F1"};
    e.blocos = {"B1"};
    e.registros = {{1, 1, 0, 1, 1.0}, {1, 1, 0, 1, 2.0}};
    apoio::instalar(e, 3);
    const std::vector<std::string> codigos = {rt::codigo("P1"), rt::codigo("P2"), rt::codigo("P3")};
    const double efeitos[] = {std::numeric_limits<double>::quiet_NaN(), 1.0, 3.0};
    apoio::Canais canais;
    anova::ranqueamento(
        apoio::RELATORIO, {"Efeito do Fungo ", "  Ordem Ef.Aleat.", "         c     u + c"}, 3,
        [&](int k, int s) {
            INDIVIDUOS::INDIVIDUOPARCELA(s) = k;
            return efeitos[k - 1];
        },
        [&](int s) {
            const int k = INDIVIDUOS::INDIVIDUOPARCELA(s);
            return anova::Nivel{codigos[static_cast<std::size_t>(k - 1)], 100.0 * k};
        });
    const auto linhas = canais.linhasRelatorio();
    ASSERT_EQ(linhas.size(), 10u);
    EXPECT_EQ(linhas[7], campoI(1, 7) + " P3        " + campoF(3.0, 10, 4) + " " + campoF(300.0, 10, 4));
    EXPECT_EQ(linhas[8], campoI(2, 7) + " P2        " + campoF(1.0, 10, 4) + " " + campoF(200.0, 10, 4));
    EXPECT_EQ(linhas[9], campoI(3, 7) + " P1        " + std::string("       NaN") + " " + campoF(100.0, 10, 4));
    const auto erro = canais.linhasErro();
    ASSERT_EQ(erro.size(), 1u);
    EXPECT_NE(erro[0].find("Efeito do Fungo"), std::string::npos);
}

}  // namespace
