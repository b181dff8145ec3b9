// Relationship inverses of small pedigrees, against inverses worked out by hand.
#include "test_reml_apoio.h"

namespace reml {
namespace {

class Parentesco : public ::testing::Test {
protected:
    void SetUp() override { limparTudo(); }
    void TearDown() override { limparTudo(); }
};

// Element (i, j) of a relationship inverse for the units named.
struct Esperado {
    std::string i, j;
    double valor;
};

void conferir(const SOLUCAO::MatrizRelacao& m, const std::vector<Esperado>& esperados) {
    for (const auto& e : esperados) {
        const int i = FAMILIAS::FAMILIAID(rt::codigo(e.i));
        const int j = FAMILIAS::FAMILIAID(rt::codigo(e.j));
        ASSERT_GT(i, 0);
        ASSERT_GT(j, 0);
        EXPECT_NEAR(m(i, j), e.valor, 1e-12) << e.i << "," << e.j;
    }
}

// Parents p and q with lines of their own; i and j full sibs of p x q.
const std::vector<LinhaPedigree> kIrmaos = {{"p", "0", "0"}, {"q", "0", "0"}, {"i", "p", "q"}, {"j", "p", "q"}};

TEST_F(Parentesco, SemPedigreeAsInversasSaoAIdentidade) {
    carregar({{"B1", "F1", "", 1.0}, {"B1", "F2", "", 2.0}, {"B1", "F3", "", 3.0}});
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) {
            EXPECT_EQ(SOLUCAO::A1(i, j), i == j ? 1.0 : 0.0);
            EXPECT_EQ(SOLUCAO::D1(i, j), i == j ? 1.0 : 0.0);
        }
    // The identity is held without the square: one element per row.
    EXPECT_EQ(SOLUCAO::A1.linha(2).size(), 1u);
}

TEST_F(Parentesco, IrmaosCompletosSemLigacaoAosPais) {
    carregar({}, kIrmaos, {"p", "q", "i", "j"});
    SOLUCAO::MATRIZAMONTAR(4, 0);
    SOLUCAO::MATRIZDMONTAR(4);
    // A: 1 on the diagonal, 0.5 between i and j; its i, j block inverts to
    // (1 / 0.75) (1, -0.5; -0.5, 1). D: 0.25 gives (1 / (15/16)) (1, -0.25; -0.25, 1).
    conferir(SOLUCAO::A1, {{"p", "p", 1.0}, {"q", "q", 1.0}, {"p", "q", 0.0}, {"p", "i", 0.0},
                           {"i", "i", 4.0 / 3.0}, {"j", "j", 4.0 / 3.0}, {"i", "j", -2.0 / 3.0}, {"j", "i", -2.0 / 3.0}});
    conferir(SOLUCAO::D1, {{"p", "p", 1.0}, {"q", "q", 1.0}, {"q", "j", 0.0},
                           {"i", "i", 16.0 / 15.0}, {"j", "j", 16.0 / 15.0}, {"i", "j", -4.0 / 15.0}});
}

TEST_F(Parentesco, IrmaosCompletosComLigacaoAosPais) {
    carregar({}, kIrmaos, {"p", "q", "i", "j"});
    SOLUCAO::MATRIZAMONTAR(4, 1);
    SOLUCAO::MATRIZDMONTAR(4);
    // A in the order p, q, i, j: rows (1, 0, .5, .5), (0, 1, .5, .5),
    // (.5, .5, 1, .5), (.5, .5, .5, 1); its inverse (checked by multiplying
    // out) has rows (2, 1, -1, -1), (1, 2, -1, -1), (-1, -1, 2, 0), (-1, -1, 0, 2).
    const char* u[] = {"p", "q", "i", "j"};
    const double inv[4][4] = {{2, 1, -1, -1}, {1, 2, -1, -1}, {-1, -1, 2, 0}, {-1, -1, 0, 2}};
    std::vector<Esperado> esperados;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) esperados.push_back({u[r], u[c], inv[r][c]});
    conferir(SOLUCAO::A1, esperados);
    conferir(SOLUCAO::D1, {{"i", "i", 16.0 / 15.0}, {"i", "j", -4.0 / 15.0}, {"p", "p", 1.0}});
}

TEST_F(Parentesco, ParesDeIrmaos) {
    // For two units related by a coefficient r the block inverts to
    // (1 / (1 - r^2)) (1, -r; -r, 1): r = 0.25 gives 16/15 and -4/15,
    // r = 0.5 gives 4/3 and -2/3.
    struct Caso {
        const char* nome;
        std::vector<LinhaPedigree> pedigree;
        double rA, rD;  // coefficients of i and j in A and D
    };
    const std::vector<Caso> casos = {
        {"meios irmaos, maes desconhecidas", {{"i", "p", "0"}, {"j", "p", "0"}}, 0.25, 0.0},
        {"meios irmaos, maes diferentes", {{"i", "p", "q"}, {"j", "p", "r"}}, 0.25, 0.0},
        {"mae de um e pai do outro", {{"i", "p", "q"}, {"j", "r", "p"}}, 0.25, 0.0},
        {"cruzamentos reciprocos", {{"i", "p", "q"}, {"j", "q", "p"}}, 0.5, 0.25},
        {"autofecundados do mesmo genitor", {{"i", "p", "p"}, {"j", "p", "p"}}, 0.5, 0.25},
        {"um autofecundado e um meio irmao", {{"i", "p", "p"}, {"j", "p", "r"}}, 0.25, 0.0},
        {"pai comum, mae desconhecida em um", {{"i", "p", "q"}, {"j", "p", "0"}}, 0.25, 0.0},
        {"sem genitor comum", {{"i", "p", "q"}, {"j", "r", "s"}}, 0.0, 0.0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        limparTudo();
        carregar({}, c.pedigree, {"i", "j"});
        SOLUCAO::MATRIZAMONTAR(2, 0);
        SOLUCAO::MATRIZDMONTAR(2);
        for (auto [m, r] : {std::pair{&SOLUCAO::A1, c.rA}, std::pair{&SOLUCAO::D1, c.rD}}) {
            const double d = 1.0 / (1.0 - r * r);
            conferir(*m, {{"i", "i", d}, {"j", "j", d}, {"i", "j", -r * d}, {"j", "i", -r * d}});
        }
    }
}

TEST_F(Parentesco, GenitorForaDasUnidadesNaoGanhaLigacao) {
    // Unit i's father p was appended after the units (index 3 > n = 2): with
    // the parent step there is still no link, so i and j stay unrelated.
    carregar({}, {{"i", "p", "0"}, {"j", "0", "0"}}, {"i", "j"});
    SOLUCAO::MATRIZAMONTAR(2, 1);
    conferir(SOLUCAO::A1, {{"i", "i", 1.0}, {"j", "j", 1.0}, {"i", "j", 0.0}});
}

TEST_F(Parentesco, UnidadeSemLinhaNoPedigreeParaOProcessamento) {
    carregar({}, {{"i", "p", "q"}}, {"i", "x"});
    try {
        SOLUCAO::MATRIZAMONTAR(2, 0);
        FAIL() << "a unit without a pedigree line must stop the run";
    } catch (const rt::RunStop& s) {
        EXPECT_NE(s.status, 0);
        EXPECT_NE(s.message.find("x"), std::string::npos) << s.message;
        EXPECT_NE(s.message.find("pedigree"), std::string::npos) << s.message;
    }
}

}  // namespace
}  // namespace reml
