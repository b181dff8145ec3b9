// The second-stage tools' shared pieces on their own: the table line, the
// free-format reader, the ranked lists and the six association matrices
// (their edge cases: one trait, a trait without variation, a covariance of
// exactly 0).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Constantes.h"
#include "dados/Individuos.h"
#include "relatorio/Associacao.h"
#include "ferramentas/Ferramentas.h"
#include "runtime/Codigo.h"
#include "runtime/Parada.h"
#include "runtime/Unidades.h"
#include "test_ferramentas_apoio.h"

namespace {

namespace ft = ferramentasTeste;

TEST(FerramentasLinha, FieldsAppendedAfterTheLastNonBlank) {
    ferramentas::Linha l;
    l.iniciar("(A10)", {"Media"});  // a shorter text stands right-justified
    l.anexar("(F10.4)", {1.5});
    EXPECT_EQ(l.texto().substr(0, 20), "     Media    1.5000");
    l.iniciar("(A10)", {rt::codigo("G1")});  // a code's trailing blanks are lost
    l.anexar("(F10.4)", {-2.0});
    EXPECT_EQ(l.texto().substr(0, 12), "G1   -2.0000");
    EXPECT_EQ(l.texto().size(), 255u);
    EXPECT_FALSE(l.naoFinito());
    l.anexar("(F10.4)", {std::numeric_limits<double>::quiet_NaN()});
    EXPECT_TRUE(l.naoFinito());
    // 25 trait columns do not fit 255 characters: the line is written whole.
    l.iniciar("(A)", {" Variavel"});
    for (int i = 1; i <= 25; ++i) l.anexar("(A,I4)", {" Var. ", i});
    EXPECT_EQ(l.texto().size(), 9u + 250u);
    EXPECT_EQ(l.texto().substr(249), " Var.   25");
}

class FerramentasLeitor : public ::testing::Test {
protected:
    apoio::PastaTemporaria pasta;
    void TearDown() override { rt::closeAllUnits(); }
};

TEST_F(FerramentasLeitor, RecordsContinueOnTheNextLineAndTheRestIsIgnored) {
    apoio::escreverArquivo(pasta / "d.txt", "cabecalho\n2\n'A B', 1.5\n\n  2.5 extra\nC,3 4\n\nD 5\n");
    ferramentas::LeitorLivre leitor((pasta / "d.txt").string(), 9901);
    ASSERT_TRUE(leitor.pularLinha());
    std::vector<rt::ListValue> v;
    ASSERT_EQ(leitor.lerRegistro(1, v), 1);
    EXPECT_EQ(leitor.inteiro(v, 0), 2);
    ASSERT_EQ(leitor.lerRegistro(3, v), 3);  // over a blank line into line 5; "extra" ignored
    EXPECT_EQ(v[0].text, "A B");
    EXPECT_DOUBLE_EQ(leitor.real(v, 2), 2.5);
    EXPECT_EQ(leitor.linhaDoValor(2), 5);
    ASSERT_EQ(leitor.lerRegistro(3, v), 3);
    EXPECT_EQ(v[0].text, "C");
    EXPECT_DOUBLE_EQ(leitor.real(v, 2), 4.0);
    EXPECT_EQ(leitor.lerRegistro(3, v), 2);  // the file ends inside the record
    EXPECT_EQ(leitor.lerRegistro(3, v), 0);
}

TEST_F(FerramentasLeitor, UnreadableOrMissingValueNamesTheLine) {
    apoio::escreverArquivo(pasta / "d.txt", "cab\n1 2\n3 x\n4,,5\n");
    // Each stop closes the file: every case reads it afresh.
    struct Caso {
        int registros;  // records read before the one that fails
        int k;          // values of the failing record
        const char* texto;
    };
    for (const Caso& c : {Caso{1, 2, "d.txt, linha 3: valor numérico ilegível \"x\""},
                          Caso{2, 3, "d.txt, linha 4: valor vazio"}}) {
        ferramentas::LeitorLivre leitor((pasta / "d.txt").string(), 9901);
        leitor.pularLinha();
        std::vector<rt::ListValue> v;
        for (int r = 0; r < c.registros; ++r) leitor.lerRegistro(2, v);
        try {
            if (leitor.lerRegistro(c.k, v) == c.k) leitor.real(v, 1);
            FAIL() << "read past " << c.texto;
        } catch (const rt::RunStop& p) {
            EXPECT_NE(p.message.find(c.texto), std::string::npos) << p.message;
        }
    }
    // Value by value, each value named in the message.
    ferramentas::LeitorLivre leitor((pasta / "d.txt").string(), 9901);
    leitor.pularLinha();
    leitor.novaLeitura(1);
    EXPECT_EQ(leitor.proximo("o primeiro"), "1");
    leitor.novaLeitura(4);  // the 2 of line 2 is left
    EXPECT_EQ(leitor.proximo("o segundo"), "3");
    EXPECT_EQ(leitor.proximo("o terceiro"), "x");
    EXPECT_EQ(leitor.proximo("o quarto"), "4");
    try {
        leitor.proximo("o quinto");
        FAIL() << "an empty value was read";
    } catch (const rt::RunStop& p) {
        EXPECT_EQ(p.message, "Erro no arquivo " + (pasta / "d.txt").string() + ", linha 4: valor vazio onde se espera o quinto");
    }
}

// The slots of a list from its head, in order.
std::vector<int> lista(int primeiro) {
    std::vector<int> r;
    for (int j = primeiro; j != 0; j = INDIVIDUOS::INDIVIDUOPROXIMO(j)) r.push_back(j);
    return r;
}

TEST(FerramentasOrdenar, TheThreeOrdersAndKeysThatDoNotCompare) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Caso {
        std::vector<double> chaves;
        ferramentas::Ordem ordem;
        std::vector<int> esperada;
    };
    using enum ferramentas::Ordem;
    const Caso casos[] = {
        {{2, 5, 2, 7}, Decrescente, {4, 2, 1, 3}},  // equal keys in order of insertion
        {{2, 5, 2, 7}, Crescente, {1, 3, 2, 4}},
        {{2, 5, 2, 7}, Inversa, {4, 3, 2, 1}},
        // A key that is not a number is passed by every walk and passes every
        // entry: the new 3 goes after it, the 5 stops at the 3.
        {{nan, 3, 5}, Decrescente, {1, 3, 2}},
        {{4, nan, 1, 9}, Crescente, {3, 1, 2, 4}},
        {{}, Decrescente, {}},
    };
    for (const Caso& c : casos) {
        const int n = static_cast<int>(c.chaves.size());
        INDIVIDUOS::INDIVIDUOVALOR.allocate(n);
        INDIVIDUOS::INDIVIDUOPROXIMO.allocate(n);
        std::vector<int> slots;
        for (int i = 1; i <= n; ++i) INDIVIDUOS::INDIVIDUOVALOR(i) = c.chaves[static_cast<std::size_t>(i - 1)], slots.push_back(i);
        EXPECT_EQ(lista(ferramentas::ordenar(slots, c.ordem)), c.esperada);
    }
    INDIVIDUOS::reset();
}

// The six matrices of a table on a report file, read back.
struct Seis {
    std::vector<std::vector<std::vector<double>>> m;  // covariance .. interaction/covariance
    std::vector<std::string> relatorio, erros;
};
const associacao::Titulos titulos{"Cov ", "Cor ", "Int", "Esp", "Com", "Raz"};

Seis seis(const std::vector<std::vector<double>>& valores) {
    apoio::PastaTemporaria pasta;
    const int n = static_cast<int>(valores.at(0).size());
    rt::Matriz<double> VALOR;
    VALOR.allocate(associacao::NTRACOS, n);
    std::vector<associacao::Traco> tracos;
    for (std::size_t t = 0; t < valores.size(); ++t) {
        const int i = static_cast<int>(2 * t + 1);  // slots 1, 3, 5: gaps, as trait numbers have
        tracos.push_back({i, i});
        for (int a = 1; a <= n; ++a) VALOR(i, a) = valores[t][static_cast<std::size_t>(a - 1)];
    }
    associacao::Tabelas t;
    t.alocar();
    associacao::covarianciaCompleta(VALOR, n, tracos, t);
    rt::openUnit(96, (pasta / "r.Res").string(), rt::Abertura::Replace);
    rt::openUnit(CONSTANTES::UNIDADEERRO, (pasta / "r.Err").string(), rt::Abertura::Replace);
    associacao::seisMatrizes(96, titulos, associacao::Rotulo::Genetico, tracos, t);
    rt::closeAllUnits();
    Seis s;
    s.relatorio = apoio::linhasDoArquivo(pasta / "r.Res");
    s.erros = apoio::linhasDoArquivo(pasta / "r.Err");
    for (std::string_view titulo : {titulos.covariancia, titulos.correlacao, titulos.interacao,
                                    titulos.especificidade, titulos.comunalidade, titulos.razao})
        s.m.push_back(ft::matriz(s.relatorio, std::string(titulo)));
    return s;
}

TEST(Associacao, TraitsWithGapsLabelledByTheirNumber) {
    // x = 1, 2, 3 and y = 2, 4, 9: variances 1 and 13, covariance 3.5.
    const Seis s = seis({{1, 2, 3}, {2, 4, 9}});
    EXPECT_EQ(s.relatorio.at(static_cast<std::size_t>(apoio::acharRotulo(s.relatorio, " Variavel"))).substr(0, 29),
              " Variavel Var.    1 Var.    3");
    const int k = apoio::acharRotulo(s.relatorio, "         3");
    ASSERT_GE(k, 0);
    const double r = 3.5 / std::sqrt(13.0);
    const double vi = 0.5 * 13 + 0.5 * 1 - 3.5;
    const double q = 3.5 / (vi + 3.5);
    const double esperadas[6][2] = {{1.0, 3.5}, {1.0, r}, {0.0, vi}, {0.0, vi / std::sqrt(13.0)}, {1.0, q}, {0.0, (1 - q) / q}};
    for (int m = 0; m < 6; ++m) {
        SCOPED_TRACE(m);
        ASSERT_EQ(s.m[static_cast<std::size_t>(m)].size(), 2u);
        EXPECT_NEAR(s.m[static_cast<std::size_t>(m)][0][0], esperadas[m][0], 6e-5);
        EXPECT_NEAR(s.m[static_cast<std::size_t>(m)][0][1], esperadas[m][1], 6e-5);
        EXPECT_NEAR(s.m[static_cast<std::size_t>(m)][1][0], esperadas[m][1], 6e-5);
    }
    EXPECT_TRUE(s.erros.empty());
}

TEST(Associacao, OneTrait) {
    const Seis s = seis({{1, 2, 4}});
    const double esperadas[6] = {7.0 / 3.0, 1.0, 0.0, 0.0, 1.0, 0.0};
    for (int m = 0; m < 6; ++m) {
        ASSERT_EQ(s.m[static_cast<std::size_t>(m)].size(), 1u);
        EXPECT_NEAR(s.m[static_cast<std::size_t>(m)][0].at(0), esperadas[m], 6e-5) << m;
    }
}

TEST(Associacao, TraitWithoutVariationAndZeroCovariance) {
    // A trait of zeros beside one that varies: 0/0 correlations, positive
    // over 0 specificities; one warning line per matrix that printed one.
    Seis s = seis({{0, 0, 0}, {1, 2, 3}});
    EXPECT_TRUE(std::isnan(s.m[1][0][1]));
    EXPECT_TRUE(std::isnan(s.m[1][0][0]));
    EXPECT_EQ(s.m[2][0][0], 0.0);
    EXPECT_TRUE(std::isinf(s.m[3][0][1]));
    EXPECT_EQ(s.erros.size(), 4u);  // correlation, specificity, communality, ratio
    EXPECT_NE(s.erros.at(0).find("\"Cor\""), std::string::npos) << s.erros.at(0);
    // x and y uncorrelated (covariance exactly 0): communality 0, ratio infinite.
    s = seis({{1, 2, 3, 4}, {1, -1, -1, 1}});
    EXPECT_EQ(s.m[0][0][1], 0.0);
    EXPECT_EQ(s.m[4][0][1], 0.0);
    EXPECT_TRUE(std::isinf(s.m[5][0][1]));
}

}  // namespace
