// Relationship inverses of small pedigrees, against inverses worked out by hand.
#include <bit>
#include <cstdint>

#include "test_reml_apoio.h"

namespace reml {
namespace {

class Parentesco : public apoio::TesteLimpo {};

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

TEST_F(Parentesco, WithoutPedigreeTheInversesAreTheIdentity) {
    carregar({{"B1", "F1", "", 1.0}, {"B1", "F2", "", 2.0}, {"B1", "F3", "", 3.0}});
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) {
            EXPECT_EQ(SOLUCAO::A1(i, j), i == j ? 1.0 : 0.0);
            EXPECT_EQ(SOLUCAO::D1(i, j), i == j ? 1.0 : 0.0);
        }
    // The identity is held without the square: one element per row.
    EXPECT_EQ(SOLUCAO::A1.linha(2).size(), 1u);
}

TEST_F(Parentesco, FullSibsWithoutLinksToTheParents) {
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

TEST_F(Parentesco, FullSibsLinkedToTheParents) {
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

TEST_F(Parentesco, PairsOfSibs) {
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
        apoio::reiniciarTudo();
        carregar({}, c.pedigree, {"i", "j"});
        SOLUCAO::MATRIZAMONTAR(2, 0);
        SOLUCAO::MATRIZDMONTAR(2);
        for (auto [m, r] : {std::pair{&SOLUCAO::A1, c.rA}, std::pair{&SOLUCAO::D1, c.rD}}) {
            const double d = 1.0 / (1.0 - r * r);
            conferir(*m, {{"i", "i", d}, {"j", "j", d}, {"i", "j", -r * d}, {"j", "i", -r * d}});
        }
    }
}

TEST_F(Parentesco, ParentOutsideTheUnitsGetsNoLink) {
    // Unit i's father p was appended after the units (index 3 > n = 2): with
    // the parent step there is still no link, so i and j stay unrelated.
    carregar({}, {{"i", "p", "0"}, {"j", "0", "0"}}, {"i", "j"});
    SOLUCAO::MATRIZAMONTAR(2, 1);
    conferir(SOLUCAO::A1, {{"i", "i", 1.0}, {"j", "j", 1.0}, {"i", "j", 0.0}});
}

TEST_F(Parentesco, SelfOfAUnitHasOneCoefficientWithIt) {
    // Unit i selfed from unit p: with the parent step the pair (i, p) carries
    // one coefficient 0.5, as every parent and offspring without inbreeding;
    // (1, .5; .5, 1) inverts to 4/3 and -2/3.
    carregar({}, {{"p", "0", "0"}, {"i", "p", "p"}}, {"p", "i"});
    SOLUCAO::MATRIZAMONTAR(2, 1);
    conferir(SOLUCAO::A1, {{"p", "p", 4.0 / 3.0}, {"i", "i", 4.0 / 3.0}, {"i", "p", -2.0 / 3.0}, {"p", "i", -2.0 / 3.0}});
}

TEST_F(Parentesco, UnitWithoutAPedigreeLineIsABaseMember) {
    // x has no pedigree line: its parents are unknown, so it is related to
    // nobody, and i (a son of p and q, who are no units) neither.
    carregar({}, {{"i", "p", "q"}}, {"i", "x"});
    SOLUCAO::MATRIZAMONTAR(2, 0);
    SOLUCAO::MATRIZDMONTAR(2);
    for (const auto* m : {&SOLUCAO::A1, &SOLUCAO::D1})
        conferir(*m, {{"i", "i", 1.0}, {"x", "x", 1.0}, {"i", "x", 0.0}, {"x", "i", 0.0}});
}

TEST_F(Parentesco, BackcrossAddsBothCoefficients) {
    // i = p x q and p = r x q: i and p share the mother q (0.25) and p is
    // i's father (0.5): 0.75, the backcross relationship. (1, r; r, 1)
    // inverts to (1, -r; -r, 1) / (1 - r^2) = 16/7 and -12/7.
    carregar({}, {{"p", "r", "q"}, {"i", "p", "q"}}, {"p", "i"});
    SOLUCAO::MATRIZAMONTAR(2, 1);
    conferir(SOLUCAO::A1, {{"p", "p", 16.0 / 7.0}, {"i", "i", 16.0 / 7.0}, {"i", "p", -12.0 / 7.0},
                           {"p", "i", -12.0 / 7.0}});
}

// ---- random pedigrees against the dense inverse of the rules' matrix -------

// The relationship coefficient the rules give two units of the given parents
// (family-table indices, 0 = unknown): additive or dominance.
double coeficienteRegra(int pai1, int mae1, int pai2, int mae2, bool dominancia) {
    const bool conhecidos = pai1 > 0 && mae1 > 0 && pai2 > 0 && mae2 > 0;
    if (conhecidos && ((pai1 == pai2 && mae1 == mae2) || (pai1 == mae2 && mae1 == pai2)))
        return dominancia ? 0.25 : 0.5;
    if (dominancia) return 0.0;
    for (int x : {pai1, mae1})
        for (int y : {pai2, mae2})
            if (x > 0 && x == y) return 0.25;
    return 0.0;
}

// True when the symmetric matrix has a Cholesky factor (positive definite).
bool positivaDefinida(const Matriz& m) {
    const Matriz l = cholesky(m);  // a pivot that is not positive leaves NaN on the diagonal
    for (std::size_t j = 0; j < m.size(); ++j)
        if (!(l[j][j] * l[j][j] > 1e-9)) return false;
    return true;
}

// A random pedigree of n units drawn from founders F0..F(k-1). Some units
// have founders as parents, some other units (parent links), some only one
// known parent, some the same parent twice (selfs), some swapped parents
// (reciprocal crosses); the first units are founders themselves when
// `fundadoresUnidades` holds, so offspring and parent are both units.
struct PedigreeAleatorio {
    std::vector<LinhaPedigree> linhas;
    std::vector<std::string> unidades;
};

PedigreeAleatorio pedigreeAleatorio(Gerador& g, int n, int k, bool fundadoresUnidades) {
    PedigreeAleatorio r;
    auto sorteio = [&g](int m) { return static_cast<int>(g.proximo() * m); };
    std::vector<std::string> genitores;
    for (int f = 0; f < k; ++f) {
        genitores.push_back("F" + std::to_string(f));
        r.linhas.push_back({genitores.back(), "0", "0"});
        if (fundadoresUnidades) r.unidades.push_back(genitores.back());
    }
    for (int u = 0; u < n; ++u) {
        const std::string nome = "U" + std::to_string(u);
        std::string pai = genitores[static_cast<std::size_t>(sorteio(static_cast<int>(genitores.size())))];
        std::string mae = genitores[static_cast<std::size_t>(sorteio(static_cast<int>(genitores.size())))];
        const double tipo = g.proximo();
        if (tipo < 0.1) mae = "0";                       // one known parent
        else if (tipo < 0.15) pai = "0";
        else if (tipo < 0.2) pai = "0", mae = "0";
        else if (tipo < 0.3) mae = pai;                  // a self
        else if (tipo < 0.45 && !r.linhas.empty()) {     // a reciprocal cross of an earlier unit
            const LinhaPedigree& outra = r.linhas[static_cast<std::size_t>(sorteio(static_cast<int>(r.linhas.size())))];
            pai = outra.mae, mae = outra.pai;
        }
        r.linhas.push_back({nome, pai, mae});
        r.unidades.push_back(nome);
        if (fundadoresUnidades && g.proximo() < 0.3) genitores.push_back(nome);  // may parent later units
    }
    return r;
}

TEST_F(Parentesco, RandomPedigreesEqualTheDenseInverse) {
    Gerador g(2024);
    int conferidos = 0;
    for (int caso = 0; caso < 60; ++caso) {
        const bool comPais = caso % 3 == 0;  // model 164: the parents are units, linked to their offspring
        const PedigreeAleatorio ped = pedigreeAleatorio(g, 4 + caso % 17, 2 + caso % 5, comPais);
        SCOPED_TRACE("caso " + std::to_string(caso));
        apoio::reiniciarTudo();
        carregar({}, ped.linhas, ped.unidades);
        const int n = static_cast<int>(ped.unidades.size());
        // Parents of each unit as family-table indices, from its pedigree line.
        std::vector<int> pai(static_cast<std::size_t>(n) + 1), mae(static_cast<std::size_t>(n) + 1);
        for (int f = 1; f <= n; ++f) {
            const int m = GENITORES::GENITORID(FAMILIAS::FAMILIACODIGO(f));
            ASSERT_GT(m, 0);
            pai[static_cast<std::size_t>(f)] = GENITORES::GENITORPAI(m);
            mae[static_cast<std::size_t>(f)] = GENITORES::GENITORFAMILIA(m);
        }
        Matriz rA = zeros(static_cast<std::size_t>(n), static_cast<std::size_t>(n)), rD = rA;
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j) {
                const std::size_t a = static_cast<std::size_t>(i - 1), b = static_cast<std::size_t>(j - 1);
                const int pi = pai[a + 1], mi = mae[a + 1], pj = pai[b + 1], mj = mae[b + 1];
                rA[a][b] = i == j ? 1.0 : coeficienteRegra(pi, mi, pj, mj, false);
                rD[a][b] = i == j ? 1.0 : coeficienteRegra(pi, mi, pj, mj, true);
                // Parent links: 0.5 when one of the two is the other's parent
                // (once for a parent that is both father and mother).
                if (comPais && i != j && (pi == j || mi == j || pj == i || mj == i)) rA[a][b] += 0.5;
            }
        if (!positivaDefinida(rA)) continue;  // a link sum may leave the rules' matrix singular
        SOLUCAO::MATRIZAMONTAR(n, comPais ? 1 : 0);
        SOLUCAO::MATRIZDMONTAR(n);
        for (auto [m, r] : {std::pair{&SOLUCAO::A1, &rA}, std::pair{&SOLUCAO::D1, &rD}}) {
            const Matriz inv = inversa(*r);
            for (int i = 1; i <= n; ++i) {
                for (int j = 1; j <= n; ++j) {
                    const double esperado = inv[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)];
                    EXPECT_NEAR((*m)(i, j), esperado, 1e-9 * (1.0 + std::fabs(esperado))) << i << "," << j;
                    // Exactly symmetric, a zero on both sides or on neither:
                    // the working copy builds each pair of cells from the two rows.
                    EXPECT_EQ(std::bit_cast<std::uint64_t>((*m)(i, j)), std::bit_cast<std::uint64_t>((*m)(j, i)))
                        << i << "," << j;
                }
            }
        }
        ++conferidos;
    }
    EXPECT_GT(conferidos, 45);
}

// ---- relationship inverses in the solution ---------------------------------

// Six related clones U1..U6 in two blocks, two records each per block; their
// parents P1..P4 have no records and are not units of the model.
// Additive relationships written out by hand from the rule (1 on the
// diagonal, 0.5 full sibs, 0.25 one known parent in common):
//   U1 = P1 x P2, U2 = P1 x P2, U3 = P1 x P3, U4 = P2 x P3, U5 = P3 x P4, U6 = P4 x 0.
// Dominance: 0.25 between the full sibs U1 and U2 only.
const std::vector<LinhaPedigree> kClones = {{"U1", "P1", "P2"}, {"U2", "P1", "P2"}, {"U3", "P1", "P3"},
                                           {"U4", "P2", "P3"}, {"U5", "P3", "P4"}, {"U6", "P4", "0"}};
const double kA[6][6] = {{1, .5, .25, .25, 0, 0},   {.5, 1, .25, .25, 0, 0}, {.25, .25, 1, .25, .25, 0},
                         {.25, .25, .25, 1, .25, 0}, {0, 0, .25, .25, 1, .25}, {0, 0, 0, 0, .25, 1}};

std::vector<Registro> registrosClones() {
    // Clone values near the mean of their parents' (P1 = 3, P2 = -2, P3 = 1, P4 = -3).
    const double valor[7] = {0, 0.5, 1.0, 2.0, -0.5, -1.0, -3.0};
    std::vector<Registro> regs;
    Gerador g(5);
    for (int b = 1; b <= 2; ++b)
        for (int u = 1; u <= 6; ++u)
            for (int k = 0; k < 2; ++k)
                regs.push_back({"B" + std::to_string(b), "U" + std::to_string(u), "", g.quartos(20.0 + b + valor[u], 2.0)});
    return regs;
}

// Loads the clones as the run control leaves them after its pedigree steps:
// the parents appended by the pedigree are not units (NFAMILIAS back to 6).
void carregarClones(bool dominancia) {
    carregar(registrosClones(), kClones);
    SOLUCAO::PARENTESCO = true;
    SOLUCAO::MATRIZAMONTAR(6, 0);
    if (dominancia) {
        SOLUCAO::MATRIZDMONTAR(6);
        SOLUCAO::DOMINANCIA = true;
    }
    CONSTANTES::NFAMILIAS = 6;
}

Matriz relacao(const double (*m)[6], double escala) {
    Matriz r = zeros(6, 6);
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) r[i][j] = escala * m[i][j];
    return r;
}

TEST_F(Parentesco, SolutionWithRelationshipEqualsTheDenseFormula) {
    // Given h2 = 0.4 with V = 10 (D = F = 1): Va = 4, Ve = 6. The deviance
    // leaves out ln|A|, a constant of the likelihood.
    carregarClones(false);
    Parametros{'B', 0.4, 0.0, 0.0, 'P', 0.0, 10.0}.aplicar();
    Execucao ex;
    ex.resolver(1.0, 1.0, 30);
    const Matriz X = incidencia(INDIVIDUOS::INDIVIDUOBLOCO, CONSTANTES::NBLOCOS, 1.0);
    const Matriz Z = incidencia(INDIVIDUOS::INDIVIDUOFAMILIA, 6, 1.0);
    const Matriz A = relacao(kA, 1.0);
    const Matriz L = cholesky(A);
    double lnA = 0.0;
    inversa(A, &lnA);
    const Reml r = remlDenso(X, {mult(Z, L)}, {4.0}, 6.0, observacoes());
    EXPECT_NEAR(SOLUCAO::DEVIANCIA, r.deviance - lnA, 1e-9 * std::fabs(r.deviance));
    for (int b = 1; b <= 2; ++b) EXPECT_NEAR(DADOS::B(b), r.b[b - 1], 1e-9);
    for (int u = 1; u <= 6; ++u) {
        double a = 0.0;
        for (int k = 1; k <= 6; ++k) a += L[u - 1][k - 1] * r.u[0][k - 1];
        EXPECT_NEAR(DADOS::A(u), a, 1e-9);
    }
}

TEST_F(Parentesco, EstimateWithRelationshipMinimisesTheDenseDeviance) {
    carregarClones(false);
    Parametros{'R', 0.3, 0.0, 1e-12, 'P'}.aplicar();
    Execucao ex;
    ex.resolver(1.0, 1.0, 30);
    ASSERT_FALSE(SOLUCAO::NAOCONVERGIU);
    const double va = SOLUCAO::VARA, ve = SOLUCAO::VARRESIDUAL;
    ASSERT_GT(va, 0.0);
    const Matriz X = incidencia(INDIVIDUOS::INDIVIDUOBLOCO, CONSTANTES::NBLOCOS, 1.0);
    const Matriz ZL = mult(incidencia(INDIVIDUOS::INDIVIDUOFAMILIA, 6, 1.0), cholesky(relacao(kA, 1.0)));
    const std::vector<double> y = observacoes();
    auto dev = [&](double a, double e) { return remlDenso(X, {ZL}, {a}, e, y).deviance; };
    const double d0 = dev(va, ve);
    double lnA = 0.0;
    inversa(relacao(kA, 1.0), &lnA);
    EXPECT_NEAR(SOLUCAO::DEVIANCIA, d0 - lnA, 1e-6);
    // The estimates are the REML point: every small move raises the deviance.
    for (double h : {0.99, 1.01}) {
        EXPECT_GT(dev(va * h, ve), d0);
        EXPECT_GT(dev(va, ve * h), d0);
    }
}

TEST_F(Parentesco, IterationsDoNotChangeTheAssembledEquations) {
    // The ratio terms of A1 and D1 go to the working copy only: after a REML
    // run the assembled side is what a fresh assembly builds.
    carregarClones(true);
    Parametros p{'R', 0.3, 0.0, 1e-4, 'P'};
    p.aplicar();
    PARAMETROS::H2GDADO = 0.45;
    Execucao ex;
    ex.resolver(1.0, 1.0, 30);
    ASSERT_GT(CONSTANTES::NITERACOESTOTAL, 1);
    EXPECT_TRUE(std::isfinite(SOLUCAO::VARDOM));
    EXPECT_GE(SOLUCAO::VARDOM, 0.0);  // a quadratic form plus Ve times a trace of a positive matrix
    const auto diagonal = FATORACAO::ADIAGONAL.raw();
    const auto fila = FATORACAO::AFILA.raw();
    const auto valor = FATORACAO::AFORA.raw();
    const auto prox = FATORACAO::APROX.raw();
    const auto pcol = FATORACAO::APCOL.raw();
    const int livre = FATORACAO::ALIVRE;
    double F = 1.0;
    SOLUCAO::MATRIZMONTAR(F);
    EXPECT_EQ(FATORACAO::ADIAGONAL.raw(), diagonal);
    EXPECT_EQ(FATORACAO::AFILA.raw(), fila);
    EXPECT_EQ(FATORACAO::AFORA.raw(), valor);
    EXPECT_EQ(FATORACAO::APROX.raw(), prox);
    EXPECT_EQ(FATORACAO::APCOL.raw(), pcol);
    EXPECT_EQ(FATORACAO::ALIVRE, livre);
}

TEST_F(Parentesco, SolutionWithDominanceEqualsTheDenseBlup) {
    // Given h2 = 0.3 and h2g = 0.5 (D = F = 1): the additive ratio is
    // (1 - 0.5) / 0.3 and the dominance ratio (1 - 0.5) / (0.5 - 0.3). With
    // Ve = 1 the solutions are the BLUPs of G = diag(A / ratio_a, Dm / ratio_d).
    carregarClones(true);
    Parametros{'B', 0.3, 0.0, 0.0, 'P', 0.0, 10.0}.aplicar();
    PARAMETROS::H2GDADO = 0.5;
    Execucao ex;
    ex.resolver(1.0, 1.0, 30);
    const double va = 0.3 / 0.5, vd = 0.2 / 0.5;
    const double kD[6][6] = {{1, .25, 0, 0, 0, 0}, {.25, 1, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0},
                             {0, 0, 0, 1, 0, 0},   {0, 0, 0, 0, 1, 0},   {0, 0, 0, 0, 0, 1}};
    const Matriz X = incidencia(INDIVIDUOS::INDIVIDUOBLOCO, CONSTANTES::NBLOCOS, 1.0);
    const Matriz Z = incidencia(INDIVIDUOS::INDIVIDUOFAMILIA, 6, 1.0);
    // Dense BLUP with correlated effects: u = G Z' V^-1 (y - X b).
    const Matriz A = relacao(kA, va), Dm = relacao(kD, vd);
    const std::size_t n = static_cast<std::size_t>(CONSTANTES::NINDIVIDUOS);
    Matriz V = mult(mult(Z, A), transposta(Z));
    const Matriz VD = mult(mult(Z, Dm), transposta(Z));
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) V[i][j] += VD[i][j] + (i == j ? 1.0 : 0.0);
    const Matriz Vi = inversa(V);
    const Matriz XtVi = mult(transposta(X), Vi);
    Matriz Y = zeros(n, 1);
    const std::vector<double> y = observacoes();
    for (std::size_t i = 0; i < n; ++i) Y[i][0] = y[i];
    const Matriz b = mult(inversa(mult(XtVi, X)), mult(XtVi, Y));
    Matriz res = Y;
    const Matriz Xb = mult(X, b);
    for (std::size_t i = 0; i < n; ++i) res[i][0] -= Xb[i][0];
    const Matriz ZtViR = mult(transposta(Z), mult(Vi, res));
    const Matriz a = mult(A, ZtViR), d = mult(Dm, ZtViR);
    for (int u = 1; u <= 6; ++u) {
        EXPECT_NEAR(DADOS::A(u), a[static_cast<std::size_t>(u - 1)][0], 1e-9);
        EXPECT_NEAR(DADOS::D(u), d[static_cast<std::size_t>(u - 1)][0], 1e-9);
    }
    for (int k = 1; k <= 2; ++k) EXPECT_NEAR(DADOS::B(k), b[static_cast<std::size_t>(k - 1)][0], 1e-9);
}

}  // namespace
}  // namespace reml
