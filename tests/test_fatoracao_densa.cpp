// The dense trailing block of the factor by blocks against the same block
// column by column (ORDEMDENSA 0): the columns before the block keep their
// bits, the block agrees to rounding, both agree with an independent dense
// solve, and a block that meets a pivot the column road warns or replaces
// goes by columns, bit for bit, with the same warning lines.
#include <algorithm>
#include <numeric>
#include <random>

#include "test_fatoracao_apoio.h"

using namespace fatoracao_teste;

namespace {

// A dense block of `densas` equations (X'X of a random X, plus `cume` on
// the diagonal) and `esparsas` equations around it, each coupled to
// `acoplados` of the block (those of one equation mostly those of the one
// before) and every other one to the next: those go first, and the block
// ends the factor as its dense trailing part.
Sistema blocoCercado(int densas, int esparsas, double cume, unsigned semente, int acoplados = 3) {
    std::mt19937 gen(semente);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    const int linhas = densas + 10;
    std::vector<std::vector<double>> X(linhas, std::vector<double>(densas + 1));
    for (auto& l : X)
        for (int j = 1; j <= densas; ++j) l[j] = u(gen);
    Sistema s{densas + esparsas, std::vector<double>(densas + esparsas + 1, 0.0), {}};
    for (int i = 1; i <= densas; ++i)
        for (int j = i; j <= densas; ++j) {
            double a = 0.0;
            for (const auto& l : X) a += l[i] * l[j];
            if (i == j)
                s.diag[i] = a + cume;
            else
                s.fora.emplace_back(i, j, a);
        }
    for (int e = 1; e <= esparsas; ++e) {
        const int eq = densas + e;
        double soma = 0.0;
        for (int t = 0; t < acoplados; ++t) {
            const double v = 0.5 * u(gen);
            s.fora.emplace_back(eq, acoplados <= 3 ? (e * 7 + t * 13) % densas + 1 : (e + t) % densas + 1, v);
            soma += std::fabs(v);
        }
        if (e % 2 == 1 && e < esparsas) s.fora.emplace_back(eq, eq + 1, 0.25);
        s.diag[eq] = soma + 2.0;
    }
    // The block's diagonals also take what the equations around it add.
    for (auto [i, j, v] : s.fora)
        if (j > densas && i <= densas) s.diag[i] += std::fabs(v);
    return s;
}

// A dense block of `densas` equations (as blocoCercado's) and chains of
// equations around it, each member coupled to the next member of its chain
// and to the first r of a random order of the block, r growing along the
// chain (`linhas`, one count per member): the minimum-degree order takes
// each chain from its first member on, each member's column holding the
// next member and its rows in the block, so the chain is a line of parents
// before the block whose rows there only grow, as a pedigree's members
// eliminated late. A chain of twins (`gemeas`) has two equations per member,
// coupled to each other, to the same rows of the block and to both of the
// next member's: each pair is a block of two nested columns. `pequenas`
// equations coupled to 3 of the block each go first.
struct Cadeia {
    std::vector<int> linhas;
    bool gemeas = false;
};
Sistema blocoComCadeias(int densas, const std::vector<Cadeia>& cadeias, int pequenas, unsigned semente) {
    Sistema s = blocoCercado(densas, 0, 0.5, semente);
    std::mt19937 gen(semente + 1);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::vector<double> soma;  // by equation after the block: the magnitudes of its couplings
    const auto nova = [&] {
        s.diag.push_back(0.0);
        soma.push_back(0.0);
        return ++s.n;
    };
    const auto acoplar = [&](int i, int j, double v) {
        s.fora.emplace_back(i, j, v);
        for (int e : {i, j}) {
            if (e > densas)
                soma[static_cast<std::size_t>(e - densas - 1)] += std::fabs(v);
            else
                s.diag[e] += std::fabs(v);
        }
    };
    for (int k = 0; k < pequenas; ++k) {
        const int e = nova();
        for (int t = 0; t < 3; ++t) acoplar(e, (k * 7 + t * 13) % densas + 1, 0.5 * u(gen));
    }
    for (const Cadeia& c : cadeias) {
        std::vector<int> ordem(static_cast<std::size_t>(densas));
        std::iota(ordem.begin(), ordem.end(), 1);
        std::shuffle(ordem.begin(), ordem.end(), gen);
        std::vector<int> antes;  // the equations of the member before
        for (int r : c.linhas) {
            std::vector<int> membro{nova()};
            if (c.gemeas) {
                membro.push_back(nova());
                acoplar(membro[0], membro[1], 0.3);
            }
            for (int e : membro) {
                for (int t = 0; t < r; ++t) acoplar(e, ordem[static_cast<std::size_t>(t)], 0.5 * u(gen));
                for (int a : antes) acoplar(a, e, 0.25);
            }
            antes = membro;
        }
    }
    for (int e = densas + 1; e <= s.n; ++e) s.diag[e] = soma[static_cast<std::size_t>(e - densas - 1)] + 2.0;
    return s;
}

// Equation `copia` of the block made the same as `original` (same
// couplings, same diagonal, coupled to it by that diagonal), plus `desvio`
// on its diagonal: at 0 the two are dependent, and the later pivot is the
// rounding of a difference of equal values.
void duplicar(Sistema& s, int original, int copia, double desvio) {
    std::vector<std::tuple<int, int, double>> fora, novos;
    for (auto [i, j, v] : s.fora)
        if (i != copia && j != copia) fora.emplace_back(i, j, v);
    for (auto [i, j, v] : fora) {
        if (i == original) novos.emplace_back(copia, j, v);
        if (j == original) novos.emplace_back(i, copia, v);
    }
    fora.insert(fora.end(), novos.begin(), novos.end());
    fora.emplace_back(original, copia, s.diag[original]);
    s.fora.swap(fora);
    s.diag[copia] = s.diag[original] + desvio;
}

// What a factorisation leaves, with the solution of A x = (1, 2, ..., n)
// and, when asked, the inverse on the pattern.
struct Resultado {
    std::vector<int> ordem;
    std::vector<double> g, fator, x, zDiagonal, zFora;
    std::vector<int> inicio;
    double det = 0, logdet = 0;
    bool inversa = false;
    std::vector<std::string> erros;
};

Resultado fatorar(const Sistema& s, int ordemDensa, const std::vector<FATORACAO::Intervalo>& fixas = {}) {
    ArquivoErros arquivo;
    carregar(s);
    FATORACAO::ORDEMDENSA = ordemDensa;
    FATORACAO::EQUACOESFIXAS = fixas;
    FATORACAO::FATORA();
    Resultado r;
    const int n = s.n;
    r.ordem = ordemObtida();
    for (int e = 1; e <= n; ++e) r.g.push_back(FATORACAO::YDIAGONAL(e));
    for (int J = 1; J <= n + 1; ++J) r.inicio.push_back(FATORACAO::fatorInicio(J));
    for (long q = 1; q <= FATORACAO::fatorCelulas; ++q) r.fator.push_back(FATORACAO::fatorValor(q));
    FATORACAO::DETERM(r.det, r.logdet);
    r.inversa = FATORACAO::inversaSeletiva();
    if (r.inversa) {
        for (int e = 1; e <= n; ++e) r.zDiagonal.push_back(FATORACAO::inversaDiagonal(e));
        const double* z = FATORACAO::elementosInversa();
        r.zFora.assign(z, z + FATORACAO::fatorCelulas);
    }
    for (int e = 1; e <= n; ++e) FATORACAO::YSOLUCAO(e) = e;
    FATORACAO::RESOLV();
    for (int e = 1; e <= n; ++e) r.x.push_back(FATORACAO::YSOLUCAO(e));
    FATORACAO::EQUACOESFIXAS.clear();
    FATORACAO::ORDEMDENSA = 128;
    r.erros = arquivo.linhas();
    return r;
}

// The first step of the dense trailing block: every column from it on
// holds every later step.
int inicioDoBloco(const Resultado& r) {
    const int n = static_cast<int>(r.ordem.size());
    int S = n;
    while (S > 1 && r.inicio[S - 1] - r.inicio[S - 2] == n - S + 1) --S;
    return S;
}

double maiorModulo(const std::vector<double>& v) {
    double m = 0.0;
    for (double x : v) m = std::max(m, std::fabs(x));
    return m;
}

// |a - b| within `tolerancia` of the largest magnitude of b, element by element.
void conferirProximos(const std::vector<double>& a, const std::vector<double>& b, double tolerancia,
                      const char* nome) {
    ASSERT_EQ(a.size(), b.size()) << nome;
    const double escala = maiorModulo(b);
    for (std::size_t i = 0; i < a.size(); ++i) ASSERT_NEAR(a[i], b[i], tolerancia * escala) << nome << " " << i;
}

void conferirIguais(const Resultado& a, const Resultado& b) {
    EXPECT_EQ(a.ordem, b.ordem);
    EXPECT_EQ(a.g, b.g);
    EXPECT_EQ(a.fator, b.fator);
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.det, b.det);
    EXPECT_EQ(a.logdet, b.logdet);
    EXPECT_EQ(a.inversa, b.inversa);
    EXPECT_EQ(a.zDiagonal, b.zDiagonal);
    EXPECT_EQ(a.zFora, b.zFora);
    EXPECT_EQ(a.erros, b.erros);
}

// The solution against Gaussian elimination of the dense matrix.
void conferirSolucao(const Sistema& s, const Resultado& r, double tolerancia) {
    std::vector<double> b(s.n + 1);
    for (int e = 1; e <= s.n; ++e) b[e] = e;
    const std::vector<double> x = resolverDenso(s.densa(), b);
    conferirProximos(r.x, std::vector<double>(x.begin() + 1, x.end()), tolerancia, "solution");
}

// The block of `densas` steps that ends the factor of s by blocks against
// the column road: the same order and structure, the columns before the
// block the same bits, the block, the solution, the determinant and the
// inverse on the pattern within `tolerancia` (relative, of the largest
// magnitude) of the column road, both against an independent dense solve
// and dense solves of unit vectors, and the same bits again from the same
// input.
void conferirBlocoContraColunas(const Sistema& s, int densas, double tolerancia) {
    const Resultado colunas = fatorar(s, 0);
    const Resultado blocos = fatorar(s, 16);
    const int n = s.n;
    const int S = inicioDoBloco(colunas);
    ASSERT_EQ(n - S + 1, densas);
    EXPECT_EQ(blocos.ordem, colunas.ordem);
    EXPECT_EQ(blocos.inicio, colunas.inicio);
    EXPECT_TRUE(blocos.erros.empty());
    EXPECT_EQ(blocos.erros, colunas.erros);
    // Before the block: the same bits.
    const int q0 = colunas.inicio[S - 1] - 1;
    EXPECT_TRUE(std::equal(colunas.fator.begin(), colunas.fator.begin() + q0, blocos.fator.begin()));
    bool difere = false;
    for (int J = 1; J <= n; ++J) {
        const int e = colunas.ordem[J - 1];
        if (J < S)
            EXPECT_EQ(blocos.g[e - 1], colunas.g[e - 1]) << "step " << J;
        else
            difere = difere || blocos.g[e - 1] != colunas.g[e - 1];
    }
    // The block went by blocks: its pivots are not all the same bits.
    EXPECT_TRUE(difere);
    conferirProximos(blocos.g, colunas.g, tolerancia, "pivots");
    conferirProximos(blocos.fator, colunas.fator, tolerancia, "factor");
    conferirProximos(blocos.x, colunas.x, tolerancia, "solution");
    EXPECT_NEAR(blocos.logdet, colunas.logdet, 1e-9 * std::fabs(colunas.logdet));
    ASSERT_TRUE(blocos.inversa);
    ASSERT_TRUE(colunas.inversa);
    conferirProximos(blocos.zDiagonal, colunas.zDiagonal, tolerancia, "inverse, diagonal");
    conferirProximos(blocos.zFora, colunas.zFora, tolerancia, "inverse, off the diagonal");
    conferirSolucao(s, blocos, 100 * tolerancia);
    // The inverse's diagonal of a few equations against dense solves of
    // their unit vectors.
    const auto a = s.densa();
    for (int e : {1, 2, densas / 2, densas, n}) {
        std::vector<double> unidade(n + 1, 0.0);
        unidade[e] = 1.0;
        const std::vector<double> coluna = resolverDenso(a, unidade);
        EXPECT_NEAR(blocos.zDiagonal[e - 1], coluna[e], 100 * tolerancia * maiorModulo(colunas.zDiagonal))
            << "equation " << e;
    }
    // The same input gives the same bits again.
    conferirIguais(fatorar(s, 16), blocos);
}

}  // namespace

// Systems whose block takes the dense road: a block alone (every equation
// in it), and blocks of several sizes with sparse equations before them,
// one nearly dependent pair among them. The order and the columns before
// the block are the same bits; the block, the solution, the determinant and
// the inverse on the pattern agree with the column road to rounding, and
// both with an independent dense solve and dense inverse.
TEST(FatoracaoBlocoDenso, BlockByBlocksAgreesWithTheColumnsToRounding) {
    struct Caso {
        const char* nome;
        int densas, esparsas;
        double desvio;      // < 0: no duplicated pair; else the pair's extra diagonal
        double tolerancia;  // relative, of the largest magnitude
        int acoplados = 3;  // couplings of each equation around the block
    };
    const Caso casos[] = {
        {"block alone", 150, 0, -1, 1e-12},
        {"block of 97 after sparse equations", 97, 200, -1, 1e-12},
        {"block of 300 after sparse equations", 300, 400, -1, 1e-11},
        {"nearly dependent pair", 140, 60, 1e-6, 1e-6},
        // Their columns hold 40 rows of the block and more, those of
        // consecutive steps mostly the same: they bring their terms to the
        // block, and take those of the inverse, in groups.
        {"equations around it coupled to 40 of the block", 200, 300, -1, 1e-11, 40},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sistema s =
            blocoCercado(c.densas, c.esparsas, 0.5, 20261219u + static_cast<unsigned>(c.densas), c.acoplados);
        if (c.desvio >= 0) duplicar(s, 3, c.densas - 1, c.desvio);
        conferirBlocoContraColunas(s, c.densas, c.tolerancia);
    }
}

// The columns before the block that reach it take the group roads: chains
// whose rows in the block are most of it (the group of every place), a
// chain of smaller rows (a group at its own rows, its terms scattered into
// the block), a chain of twins (blocks of two nested columns, which the
// inverse forms as columns of their group), short chains whose members go
// one by one, and small equations with three rows in the block; also with
// a nearly dependent pair in the block. Each against the column road and
// an independent dense solve, as above.
TEST(FatoracaoBlocoDenso, ChainsBeforeTheBlockTakeItsTermsInGroups) {
    const auto crescente = [](int primeira, int ultima, int passo) {
        std::vector<int> v;
        for (int r = primeira; r <= ultima; r += passo) v.push_back(r);
        return v;
    };
    const std::vector<Cadeia> cadeias = {
        {crescente(115, 150, 5)},         // 8 members of most of the block's 160 rows
        {crescente(35, 60, 5)},           // 6 members of 35 to 60 rows
        {crescente(55, 70, 5), true},     // 4 pairs of twins of 55 to 70 rows
        {{18, 40}},                       // a member below half the next one's rows
        {crescente(20, 30, 10)},
    };
    struct Caso {
        const char* nome;
        double desvio;  // < 0: no duplicated pair
        double tolerancia;
    };
    const Caso casos[] = {
        {"chains around the block", -1, 1e-12},
        {"chains around a block with a nearly dependent pair", 1e-6, 1e-6},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sistema s = blocoComCadeias(160, cadeias, 20, 20261220u);
        if (c.desvio >= 0) duplicar(s, 3, 150, c.desvio);
        conferirBlocoContraColunas(s, 160, c.tolerancia);
    }
}

// A block that meets a pivot the column road warns or replaces goes by
// columns: a dependent pair (the later pivot the rounding of a difference of
// equal values), replaced by the substitute when its equations are random,
// dropped with a warning when they are fixed; a pair of fixed equations
// whose later pivot falls below its share of the diagonal; a block without
// sparse equations before it. Every bit, every warning line, is the column
// road's.
TEST(FatoracaoBlocoDenso, PivotTheColumnRoadWarnsOrReplacesSendsTheBlockByColumns) {
    struct Caso {
        const char* nome;
        int densas, esparsas;
        double desvio;
        std::vector<FATORACAO::Intervalo> fixas;
        bool avisa;  // the column road writes a warning
    };
    const Caso casos[] = {
        {"dependent pair", 130, 50, 0.0, {}, false},
        {"dependent pair, fixed: dropped", 130, 50, 0.0, {{1, 130}}, true},
        {"nearly dependent fixed pair", 130, 0, 1e-12, {{1, 130}}, true},
        {"dependent pair, block alone", 200, 0, 0.0, {}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sistema s = blocoCercado(c.densas, c.esparsas, 0.5, 7u + static_cast<unsigned>(c.densas));
        duplicar(s, 5, c.densas - 2, c.desvio);
        const Resultado colunas = fatorar(s, 0, c.fixas);
        const Resultado blocos = fatorar(s, 16, c.fixas);
        const int S = inicioDoBloco(colunas);
        ASSERT_GE(s.n - S + 1, 16);
        conferirIguais(blocos, colunas);
        if (c.avisa) {
            ASSERT_FALSE(colunas.erros.empty());
            EXPECT_NE(colunas.erros[0].find("EH IGUAL OU QUASE IGUAL A ZERO"), std::string::npos) << colunas.erros[0];
        }
    }
}
