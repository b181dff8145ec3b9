// The genotypic-value file from a solution state set by hand.
#include "test_reml_apoio.h"

#include <limits>

namespace reml {
namespace {

class ArquivoFamilias : public apoio::TesteLimpo {};

std::string direita(const std::string& s, std::size_t w) { return std::string(w - s.size(), ' ') + s; }

TEST_F(ArquivoFamilias, ValuesAndRankingOfAModelWithACovariate) {
    // Four units; F3 has no records (a parent known only from the pedigree).
    carregar({{"B1", "F1", "", 1.0}, {"B1", "F2", "", 1.0}, {"B1", "F4", "", 1.0}, {"B2", "F1", "", 1.0}},
             {}, {"F1", "F2", "F3", "F4"});
    const int n = 4;
    const double A[n] = {1.0, 2.0, 1.0, -0.5};      // F1 and F3 tie
    const double diag[n] = {0.5, 0.5, 0.5, 3.0};    // F4: r2 = 1 - 3 x 2 / 4 < 0
    const double zy[n] = {10.0, 24.0, 0.0, 12.0};
    const float zz[n] = {0.5f, 1.0f, 0.0f, 0.75f};
    SOLUCAO::FAMDIAGC22.allocate(n);
    SOLUCAO::ZZ.zerar(n, n);
    for (int j = 1; j <= n; ++j) {
        DADOS::A(j) = A[j - 1];
        DADOS::ZY(j) = zy[j - 1];
        SOLUCAO::FAMDIAGC22(j) = diag[j - 1];
        if (zz[j - 1] != 0.0f) SOLUCAO::ZZ.somar(j, j, zz[j - 1]);
    }
    SOLUCAO::MEDIAGERAL = 10.0;
    SOLUCAO::VARA = 4.0;
    SOLUCAO::VARRESIDUAL = 2.0;
    // Covariate mean (0 + 0 + 1 + 0) / 4 = 0.25 with coefficient 2: m = 10.5.
    CONSTANTES::NFATOR7 = 1;
    SOLUCAO::BETACOVARIAVEL = 2.0;
    for (int i = 1; i <= 4; ++i) INDIVIDUOS::INDIVIDUOFATOR7(i) = i == 3 ? 1.0 : 0.0;

    Execucao ex;
    ARQUIVOFAMILIAS::GRAVAR((ex / "dados_V01.Fam").string(), 0.5, 4.0);
    // Value lines A + m; rows q A + m, accuracy sqrt(1 - diag Ve / Va),
    // limits +- 1.96 sqrt((1 - r2) Va / d), phenotypic mean q ZY / ZZ.
    // F1, F2, F3: r2 = 0.75, s = 0.5; F4: r2 = -0.5, s = sqrt(1.5).
    auto valor = [](const char* c, const char* v) { return rt::preencher(c, 15) + " " + direita(v, 10); };
    auto linha = [](int ordem, const char* c, std::vector<std::string> campos) {
        std::string l = direita(std::to_string(ordem), 7) + " " + rt::preencher(c, 15) + " ";
        for (const auto& v : campos) l += direita(v, 10);
        return l;
    };
    EXPECT_EQ(ex.arquivo("dados_V01.Fam"),
              (std::vector<std::string>{
                  valor("F1", "11.5000"), valor("F2", "12.5000"), valor("F3", "11.5000"), valor("F4", "10.0000"),
                  " ", " ", "  Ordem Genotipo         VG  Acuracia    LIIC      LSIC Med Fenot ",
                  linha(1, "F2", {"11.5000", "0.8660", "10.5200", "12.4800", "12.0000"}),
                  linha(2, "F1", {"11.0000", "0.8660", "10.0200", "11.9800", "10.0000"}),
                  linha(3, "F3", {"11.0000", "0.8660", "10.0200", "11.9800", ""}),
                  linha(4, "F4", {"10.2500", "NaN", "7.8495", "12.6505", "8.0000"})}));
}

TEST_F(ArquivoFamilias, WithoutGeneticUnits) {
    carregar({{"B1", "", "", 1.0}, {"B2", "", "", 2.0}});
    Execucao ex;
    ARQUIVOFAMILIAS::GRAVAR((ex / "dados_V01.Fam").string(), 1.0, 1.0);
    EXPECT_EQ(ex.arquivo("dados_V01.Fam"),
              (std::vector<std::string>{" ", " ", "  Ordem Genotipo         VG  Acuracia    LIIC      LSIC Med Fenot "}));
}

// The ranking of the file against the plain insertion it stands for: each
// unit in table order walks the list from the head past every unit it is not
// greater than (an ordered comparison, false whenever a value is NaN).
TEST_F(ArquivoFamilias, RankingEqualsInsertionOneByOne) {
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    const double Inf = std::numeric_limits<double>::infinity();
    auto inserindo = [](const std::vector<double>& v) {
        std::vector<int> lista;  // units from the head
        for (int i = 1; i <= static_cast<int>(v.size()); ++i) {
            std::size_t k = 0;
            while (k < lista.size() && !(v[static_cast<std::size_t>(lista[k] - 1)] < v[static_cast<std::size_t>(i - 1)]))
                ++k;
            lista.insert(lista.begin() + static_cast<long>(k), i);
        }
        return lista;
    };
    std::vector<double> longa;
    for (int k = 0; k < 400; ++k) {
        const int r = (k * 7919) % 53;
        longa.push_back(r == 0 ? NaN : r == 1 ? Inf : r == 2 ? -Inf : static_cast<double>(r % 11) - 5.0);
    }
    const std::vector<std::vector<double>> casos = {
        {},
        {2.0},
        {1.0, 3.0, 2.0, 3.0, 1.0},
        {NaN, 1.0, Inf, 2.0},           // a NaN first stays at the head
        {5.0, NaN, 3.0, 4.0, 6.0, 5.0},  // later units go before it only when greater than 5
        {2.0, NaN, NaN, -Inf, 2.0, 1.0},
        {0.0, -0.0, NaN, 0.0},
        longa,
    };
    for (const auto& v : casos) {
        SCOPED_TRACE(::testing::PrintToString(v));
        apoio::reiniciarTudo();
        CONSTANTES::NFAMILIAS = static_cast<int>(v.size());
        DADOS::A.allocate(static_cast<long>(v.size()) + 1);
        FAMILIAS::FAMILIAPROXIMO.allocate(static_cast<long>(v.size()) + 1, -1);
        for (std::size_t k = 0; k < v.size(); ++k) DADOS::A(static_cast<long>(k + 1)) = v[k];
        ARQUIVOFAMILIAS::ordenarFamilias();
        std::vector<int> lista;
        for (int j = INDIVIDUOS::INDIVIDUOPRIMEIRO; j != 0 && lista.size() <= v.size(); j = FAMILIAS::FAMILIAPROXIMO(j))
            lista.push_back(j);
        EXPECT_EQ(lista, inserindo(v));
    }
}

}  // namespace
}  // namespace reml
