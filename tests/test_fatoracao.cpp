// The sparse equation store, its minimum-degree L D L' factorisation, the
// solution and the determinant.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <set>

#include "Apoio.h"
#include "Constantes.h"
#include "runtime/Parada.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"
#include "test_fatoracao_apoio.h"

using namespace fatoracao_teste;

namespace {

constexpr double SUBSTITUTO = 999999986991104.0;  // 1.0E15 in single precision, widened

std::vector<int> lista(int coluna, bool ladoY) {
    std::vector<int> filas;
    int c = ladoY ? FATORACAO::YPCOL(coluna) : FATORACAO::APCOL(coluna);
    while (c != 0) {
        filas.push_back(ladoY ? FATORACAO::YFILA(c) : FATORACAO::AFILA(c));
        c = ladoY ? FATORACAO::YPROX(c) : FATORACAO::APROX(c);
    }
    return filas;
}

// Each diagonal the sum of its row's off-diagonal magnitudes, plus `base`,
// plus `extra` on every `cada`-th equation: dominant, so the system is
// positive definite, with magnitudes that both tie and differ.
void dominarDiagonal(Sistema& s, double base, int cada, double extra) {
    std::vector<double> soma(s.n + 1, 0.0);
    for (auto [i, j, v] : s.fora) {
        soma[i] += std::fabs(v);
        soma[j] += std::fabs(v);
    }
    s.diag.assign(s.n + 1, 0.0);
    for (int i = 1; i <= s.n; ++i) s.diag[i] = soma[i] + base + (i % cada == 0 ? extra : 0.0);
}

// Random sparse symmetric positive-definite system: each pair coupled with
// probability `densidade`, off-diagonal values in (-1, 1), and a diagonal
// that dominates its row, drawn from a few values so that magnitudes tie.
Sistema aleatorio(int n, double densidade, unsigned semente) {
    std::mt19937 gen(semente);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    Sistema s;
    s.n = n;
    s.diag.assign(n + 1, 0.0);
    std::vector<double> soma(n + 1, 0.0);
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (u(gen) < densidade) {
                const double v = 2.0 * u(gen) - 1.0;
                s.fora.emplace_back(i, j, v);
                soma[i] += std::fabs(v);
                soma[j] += std::fabs(v);
            }
    for (int i = 1; i <= n; ++i) s.diag[i] = std::ceil(soma[i]) + 1.0 + static_cast<double>(gen() % 3);
    return s;
}

// A trial of plots: blocks 1..B, families B+1..B+F, then `extras` further
// classifications of three classes each, then one plot per family and block,
// coupled to its family, its block and one class of each further
// classification (so its column holds 2 to 4 equations), each family to each
// block; values in (0.5, 1.5), diagonals dominant as above.
Sistema ensaioEmParcelas(int blocos, int familias, int extras, unsigned semente) {
    std::mt19937 gen(semente);
    std::uniform_real_distribution<double> u(0.5, 1.5);
    const int classes = blocos + familias + 3 * extras;
    Sistema s;
    s.n = classes + blocos * familias;
    for (int b = 1; b <= blocos; ++b)
        for (int f = 1; f <= familias; ++f) {
            const int p = classes + (b - 1) * familias + f;
            s.fora.emplace_back(blocos + f, b, u(gen));
            s.fora.emplace_back(p, blocos + f, u(gen));
            s.fora.emplace_back(p, b, u(gen));
            for (int x = 0; x < extras; ++x) s.fora.emplace_back(p, blocos + familias + 3 * x + 1 + (p + x) % 3, u(gen));
        }
    std::vector<double> soma(s.n + 1, 0.0);
    for (auto [i, j, v] : s.fora) {
        soma[i] += v;
        soma[j] += v;
    }
    s.diag.assign(s.n + 1, 0.0);
    for (int i = 1; i <= s.n; ++i) s.diag[i] = std::ceil(soma[i]) + 1.0 + static_cast<double>(gen() % 3);
    return s;
}

// A trial laid out in blocks: blocks 1..B, families, locations, the plots
// (family f in block b, save every `falta`-th when falta > 0) and one
// sub-unit per plot when asked. A plot is coupled to its family, its block
// and its location ((f + b) mod L); a family to each block where it has a
// plot; a sub-unit to its plot only. The minimum-degree order then puts the
// columns of one kind side by side (sub-units of one cell, plots of two or
// three, families of as many as their blocks and locations): runs of
// columns of one count. Diagonals dominate their rows and differ by a
// quarter here and there, so magnitudes both tie and differ.
Sistema ensaioEmBlocos(int F, int B, int L, bool subunidades, int falta) {
    Sistema s;
    const int familias = B, locais = B + F, parcelas = B + F + L;
    int n = parcelas;
    std::vector<std::pair<int, int>> plots;  // (f, b)
    for (int f = 1; f <= F; ++f)
        for (int b = 1; b <= B; ++b)
            if (falta == 0 || (f * B + b) % falta != 0) plots.emplace_back(f, b);
    n += static_cast<int>(plots.size()) * (subunidades ? 2 : 1);
    s.n = n;
    std::vector<std::vector<char>> ligado(n + 1, std::vector<char>(n + 1, 0));
    auto ligar = [&](int i, int j, double v) {
        if (ligado[i][j]) return;
        ligado[i][j] = ligado[j][i] = 1;
        s.fora.emplace_back(i, j, v);
    };
    for (std::size_t q = 0; q < plots.size(); ++q) {
        const auto [f, b] = plots[q];
        const int p = parcelas + 1 + static_cast<int>(q);
        ligar(p, familias + f, 1.0);
        ligar(p, b, 1.0);
        if (L > 0) ligar(p, locais + 1 + (f + b) % L, 0.5);
        ligar(familias + f, b, 1.0);
        if (subunidades) ligar(p + static_cast<int>(plots.size()), p, 0.5);
    }
    dominarDiagonal(s, 1.0, 4, 0.25);
    return s;
}

// A band two wide (i coupled to i + 1 and i + 2), diagonals decreasing:
// the order takes 1, 2, 3, ..., each column of two cells whose rows are the
// next two pivots, so a column's pivot is a row of the column before and
// its first row that column's second.
Sistema banda(int n) {
    Sistema s{n, std::vector<double>(n + 1, 0.0), {}};
    for (int i = 1; i <= n; ++i) {
        s.diag[i] = 4.0 + 0.125 * (n - i);
        if (i + 1 <= n) s.fora.emplace_back(i, i + 1, 0.5);
        if (i + 2 <= n) s.fora.emplace_back(i, i + 2, 0.25);
    }
    return s;
}

// A square lattice: k x k families in r replicates of k incomplete blocks
// (replicates 1..r, blocks r+1 .. r+rk, families, then plots). Family
// (i, j) stands in block i of the first replicate, j of the second,
// (i + (t - 1) j) mod k of replicate t after them. A plot is coupled to its
// family, its replicate and its block; a family to each of its blocks and
// replicates; a block to its replicate. Once the plots and the families
// are eliminated the blocks and replicates are coupled every one to every
// other: the factor ends in a run of nested columns.
Sistema latice(int k, int r) {
    const int blocos = r, familias = r + r * k, parcelas = familias + k * k;
    Sistema s{parcelas + r * k * k, {}, {}};
    std::set<std::pair<int, int>> ligados;
    auto ligar = [&](int i, int j, double v) {
        if (ligados.insert({std::min(i, j), std::max(i, j)}).second) s.fora.emplace_back(i, j, v);
    };
    int p = parcelas;
    for (int t = 0; t < r; ++t)
        for (int i = 0; i < k; ++i)
            for (int j = 0; j < k; ++j) {
                const int q = blocos + 1 + t * k + (t == 0 ? i : t == 1 ? j : (i + (t - 1) * j) % k);
                const int f = familias + 1 + i * k + j;
                ++p;
                ligar(p, f, 1.0);
                ligar(p, t + 1, 1.0);
                ligar(p, q, 1.0);
                ligar(f, q, 0.5);
                ligar(f, t + 1, 0.5);
                ligar(q, t + 1, 0.25);
            }
    dominarDiagonal(s, 0.5, 3, 0.125);
    return s;
}

// A clique of c equations and s equations around it, each coupled to all
// but four of the clique and, every other one, to the next: those have the
// fewer neighbours and go first, each column holding most of the clique
// (and its neighbour's equation), and the clique ends the factor as a run
// of nested columns.
Sistema cliqueCercada(int c, int s) {
    Sistema r{c + s, {}, {}};
    for (int i = 1; i <= c; ++i)
        for (int j = i + 1; j <= c; ++j) r.fora.emplace_back(i, j, 0.25);
    for (int e = 1; e <= s; ++e) {
        std::set<int> fora;
        for (int t = 0; t < 4; ++t) fora.insert((e * 3 + t * 7) % c + 1);
        for (int i = 1; i <= c; ++i)
            if (!fora.count(i)) r.fora.emplace_back(c + e, i, 0.5);
        if (e % 2 == 1 && e < s) r.fora.emplace_back(c + e, c + e + 1, 0.5);
    }
    dominarDiagonal(r, 1.0, 5, 0.5);
    return r;
}

// The longest run of steps of the factor the store holds whose columns are
// nested: the column of J is J + 1 followed by the column of J + 1.
int aninhadasSeguidas() {
    const int n = FATORACAO::NEQUACOES;
    auto coluna = [](int J) {
        std::vector<int> c;
        for (int q = FATORACAO::fatorInicio(J); q < FATORACAO::fatorInicio(J + 1); ++q)
            c.push_back(FATORACAO::fatorPosicao(FATORACAO::fatorFila(q)));
        std::sort(c.begin(), c.end());
        return c;
    };
    int maior = n > 0 ? 1 : 0, atual = 1;
    for (int J = 1; J < n; ++J) {
        std::vector<int> seguinte = coluna(J + 1);
        seguinte.insert(seguinte.begin(), J + 1);
        atual = coluna(J) == seguinte ? atual + 1 : 1;
        maior = std::max(maior, atual);
    }
    return maior;
}

struct CasoEnsaio {
    const char* nome;
    Sistema s;
};

std::vector<CasoEnsaio> ensaiosEmBlocos() {
    return {{"plots of two cells, families of six blocks", ensaioEmBlocos(7, 6, 0, false, 0)},
            {"sub-units, families of three blocks", ensaioEmBlocos(5, 3, 0, true, 0)},
            {"locations: plots of three cells", ensaioEmBlocos(4, 4, 2, false, 0)},
            {"plots missing: families of four and five blocks", ensaioEmBlocos(9, 5, 0, false, 4)},
            {"locations, sub-units and plots missing", ensaioEmBlocos(6, 5, 3, true, 3)},
            {"a band two wide", banda(12)},
            {"a lattice: the blocks dense once the families are out", latice(9, 4)},
            {"a clique and the equations around it", cliqueCercada(40, 10)},
            {"a small clique: a short run of nested columns", cliqueCercada(18, 6)},
            {"a wider clique, its width no multiple of the columns formed together", cliqueCercada(61, 7)}};
}

// The counts of cells shared by two consecutive columns of the factor.
std::set<int> contagensRepetidas() {
    std::set<int> r;
    for (int J = 1; J < FATORACAO::NEQUACOES; ++J) {
        const int m = FATORACAO::fatorInicio(J + 1) - FATORACAO::fatorInicio(J);
        if (FATORACAO::fatorInicio(J + 2) - FATORACAO::fatorInicio(J + 1) == m) r.insert(std::min(m, 5));
    }
    return r;
}

std::uint64_t bits(double x) {
    std::uint64_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

}  // namespace

// ---- the store ------------------------------------------------------------

TEST(FatoracaoLoja, ResetInsertionAndSearchKeepTheListRules) {
    Sistema vazio{3, {0, 1, 1, 1}, {}};
    carregar(vazio, 10);
    EXPECT_EQ(FATORACAO::ALIVRE, 1);
    // Cells come from the head of the free list, in order.
    EXPECT_EQ(FATORACAO::inserirCelulaA(2.0, 1, 3), 1);
    EXPECT_EQ(FATORACAO::inserirCelulaA(5.0, 1, 2), 2);  // lower row: becomes the first cell
    EXPECT_EQ(FATORACAO::APCOL(1), 2);
    EXPECT_EQ(FATORACAO::APROX(2), 1);
    EXPECT_EQ(FATORACAO::inserirCelulaA(7.0, 1, 2), 3);  // equal row: behind the older one
    EXPECT_EQ(lista(1, false), (std::vector<int>{2, 2, 3}));
    EXPECT_EQ(FATORACAO::ANOEL(1), 3);
    // Zero of either sign makes no cell.
    EXPECT_EQ(FATORACAO::inserirCelulaA(0.0, 2, 1), 0);
    EXPECT_EQ(FATORACAO::inserirCelulaA(-0.0, 2, 1), 0);
    EXPECT_EQ(FATORACAO::ALIVRE, 4);
    EXPECT_EQ(FATORACAO::ANOEL(2), 0);
    // The copy makes the Y side equal to the A side; the search finds the older cell.
    FATORACAO::copiarLadoAparaY();
    EXPECT_EQ(FATORACAO::YLIVRE, 4);
    EXPECT_EQ(lista(1, true), (std::vector<int>{2, 2, 3}));
    EXPECT_EQ(FATORACAO::acharCelulaY(1, 2), 2);
    EXPECT_EQ(FATORACAO::acharCelulaY(1, 3), 1);
    EXPECT_EQ(FATORACAO::acharCelulaY(2, 1), -1);
    EXPECT_EQ(FATORACAO::inserirCelulaY(4.0, 2, 3), 4);
    EXPECT_EQ(FATORACAO::acharCelulaY(2, 3), 4);
}

TEST(FatoracaoLoja, FullPoolGrowsAndKeepsEveryList) {
    Sistema vazio{4, {0, 1, 1, 1, 1}, {}};
    carregar(vazio, 2);
    // Twelve cells into a pool of two: it grows, nothing is lost or misplaced.
    for (int c = 1; c <= 4; ++c)
        for (int r = 4; r >= 1; --r)
            if (r != c) FATORACAO::inserirCelulaA(10.0 * c + r, c, r);
    EXPECT_GE(FATORACAO::MAXNAOZEROS, 12);
    EXPECT_EQ(FATORACAO::AFILA.size(), FATORACAO::MAXNAOZEROS);
    EXPECT_EQ(FATORACAO::YFILA.size(), FATORACAO::MAXNAOZEROS);
    for (int c = 1; c <= 4; ++c) {
        std::vector<int> esperado;
        for (int r = 1; r <= 4; ++r)
            if (r != c) esperado.push_back(r);
        EXPECT_EQ(lista(c, false), esperado);
        EXPECT_EQ(FATORACAO::ANOEL(c), 3);
        for (int p = FATORACAO::APCOL(c); p != 0; p = FATORACAO::APROX(p))
            EXPECT_EQ(FATORACAO::AFORA(p), 10.0 * c + FATORACAO::AFILA(p));
    }
    // The remaining free cells are all reachable from the head, each once.
    int livres = 0;
    for (int p = FATORACAO::ALIVRE; p != 0; p = FATORACAO::seguinteLivreA(p)) ++livres;
    EXPECT_EQ(livres, FATORACAO::MAXNAOZEROS - 12);
}

// A growth that one side's empty free list forces puts the new cells in
// front of the other side's list too, whose cells never taken (not linked
// one to the next) still follow in order and are handed out in that order.
TEST(FatoracaoLoja, GrowthForOneSideKeepsTheOtherSidesFreeCellsInOrder) {
    Sistema vazio{4, {0, 1, 1, 1, 1}, {}};
    carregar(vazio, 10);
    for (int r = 2; r <= 4; ++r) FATORACAO::inserirCelulaA(1.0, 1, r);  // cells 1-3
    FATORACAO::copiarLadoAparaY();
    for (int c = 2; c <= 4; ++c)  // nine cells on the Y side: 4-10, then the pool grows
        for (int r = 1; r <= 4; ++r)
            if (r != c) FATORACAO::inserirCelulaY(1.0, c, r);
    const int novo = FATORACAO::MAXNAOZEROS;
    ASSERT_GT(novo, 10);
    // A side: the new cells 11..novo, then 4..10 as before the growth.
    std::vector<int> esperado;
    for (int c = 11; c <= novo; ++c) esperado.push_back(c);
    for (int c = 4; c <= 10; ++c) esperado.push_back(c);
    std::vector<int> livres;
    for (int p = FATORACAO::ALIVRE; p != 0 && livres.size() <= esperado.size(); p = FATORACAO::seguinteLivreA(p))
        livres.push_back(p);
    EXPECT_EQ(livres, esperado);
    // Taken one by one, in that order, each into the list of column 2.
    std::vector<int> tomadas;
    for (std::size_t k = 0; k < esperado.size(); ++k) tomadas.push_back(FATORACAO::inserirCelulaA(2.0, 2, 1));
    EXPECT_EQ(tomadas, esperado);
    EXPECT_EQ(FATORACAO::ALIVRE, 0);
    EXPECT_EQ(FATORACAO::ANOEL(2), static_cast<int>(esperado.size()));
    FATORACAO::reset();
}

// A pool that cannot grow (more cells than its 32-bit links can name) stops
// the run with the full-store message and a non-zero status, written to the
// error file (and so to standard error) as every stop; the store is left as
// it was.
TEST(FatoracaoLoja, PoolThatCannotGrowStopsWithTheFullStoreMessage) {
    Sistema vazio{4, {0, 1, 1, 1, 1}, {}};
    carregar(vazio, 2);
    apoio::PastaTemporaria pasta;
    ASSERT_TRUE(rt::openUnit(CONSTANTES::UNIDADEERRO, (pasta / "e.Err").string(), rt::Abertura::Replace));
    try {
        FATORACAO::aumentarCelulas(static_cast<long>(INT_MAX) + 1L);
        FAIL() << "no stop";
    } catch (const rt::RunStop& p) {
        EXPECT_EQ(p.message, "FATORA - DIMENSAO DA YN INSUFICIENTE");
        EXPECT_NE(p.status, 0);
        EXPECT_EQ(p.unit, CONSTANTES::UNIDADEERRO);
    }
    rt::closeUnit(CONSTANTES::UNIDADEERRO);
    EXPECT_EQ(apoio::linhasDoArquivo(pasta / "e.Err"), std::vector<std::string>{"FATORA - DIMENSAO DA YN INSUFICIENTE"});
    EXPECT_EQ(FATORACAO::MAXNAOZEROS, 2);
    EXPECT_EQ(FATORACAO::AFILA.size(), 2);
}

TEST(FatoracaoLoja, PoolsOfEverySizeStartAtZeroResetInOrderAndGrowIntact) {
    // A small pool and one whose arrays take several huge pages (their
    // memory comes from different sources).
    for (long celulas : {50L, 1500000L}) {
        SCOPED_TRACE(celulas);
        FATORACAO::reset();
        CONSTANTES::MAXEQUACOES = 3;
        CONSTANTES::MAXNAOZEROS = static_cast<int>(celulas);
        FATORACAO::FATORACAOALOCAR();
        auto todosZero = [celulas](const auto& v) {
            if (v.size() != celulas) return false;
            for (long k = 1; k <= celulas; ++k)
                if (v(k) != 0) return false;
            return true;
        };
        EXPECT_TRUE(todosZero(FATORACAO::AFILA) && todosZero(FATORACAO::APROX) && todosZero(FATORACAO::AFORA));
        EXPECT_TRUE(todosZero(FATORACAO::YFILA) && todosZero(FATORACAO::YPROX) && todosZero(FATORACAO::YFORA));
        // After the reset the free list runs through every cell in order.
        FATORACAO::zerarLadoA();
        long k = 0;
        for (int p = FATORACAO::ALIVRE; p != 0 && k <= celulas; p = FATORACAO::seguinteLivreA(p))
            if (p != ++k) break;
        EXPECT_EQ(k, celulas);
        // Cells written at both ends survive growth; the new cells are free.
        FATORACAO::NEQUACOES = 3;
        FATORACAO::ASEQP(1) = 1;
        FATORACAO::inserirCelulaA(7.5, 1, 2);
        FATORACAO::copiarLadoAparaY();
        FATORACAO::YFORA(celulas) = -2.0;
        FATORACAO::aumentarCelulas(celulas + 1);
        ASSERT_GT(FATORACAO::MAXNAOZEROS, celulas);
        EXPECT_EQ(FATORACAO::AFORA(1), 7.5);
        EXPECT_EQ(FATORACAO::YFORA(1), 7.5);
        EXPECT_EQ(FATORACAO::YFORA(celulas), -2.0);
        EXPECT_EQ(FATORACAO::APROX(celulas), 0);  // the end of the free list before the growth
        EXPECT_EQ(FATORACAO::ALIVRE, celulas + 1);
        EXPECT_EQ(FATORACAO::AFILA(FATORACAO::MAXNAOZEROS), 0);
        EXPECT_EQ(FATORACAO::AFORA(FATORACAO::MAXNAOZEROS), 0.0);
    }
    FATORACAO::reset();
}

TEST(FatoracaoLoja, CopyAfterAFactorisationEqualsTheASideOverTheWholePool) {
    // A grid whose factor outgrows its own cells: the factorisation takes
    // cells from the Y side's free list (first pool) or grows the pool
    // (second pool, which holds just the equations' cells).
    const int k = 8, n = k * k;
    Sistema s{n, std::vector<double>(n + 1, 4.5), {}};
    for (int i = 1; i <= n; ++i) {
        if (i % k != 0) s.fora.emplace_back(i, i + 1, -1.0);
        if (i + k <= n) s.fora.emplace_back(i, i + k, -1.0);
    }
    for (long celulas : {100L * n, 2L * static_cast<long>(s.fora.size())}) {
        SCOPED_TRACE(celulas);
        carregar(s, celulas);
        for (int vez = 1; vez <= 3; ++vez) {
            FATORACAO::FATORA();
            FATORACAO::inserirCelulaY(2.0, 1, 3);  // as a re-assembly adds a cell
            FATORACAO::copiarLadoAparaY();
            ASSERT_EQ(FATORACAO::YFILA.size(), FATORACAO::AFILA.size());
            EXPECT_EQ(FATORACAO::YLIVRE, FATORACAO::ALIVRE);
            EXPECT_EQ(FATORACAO::YPCOL.raw(), FATORACAO::APCOL.raw());
            EXPECT_EQ(FATORACAO::YNOEL.raw(), FATORACAO::ANOEL.raw());
            EXPECT_EQ(FATORACAO::YSEQP.raw(), FATORACAO::ASEQP.raw());
            EXPECT_EQ(FATORACAO::YDIAGONAL.raw(), FATORACAO::ADIAGONAL.raw());
            EXPECT_EQ(FATORACAO::YFILA.raw(), FATORACAO::AFILA.raw());
            EXPECT_EQ(FATORACAO::YPROX.raw(), FATORACAO::APROX.raw());
            EXPECT_EQ(FATORACAO::YFORA.raw(), FATORACAO::AFORA.raw());
        }
    }
}

// The tables by equation in a store whose capacity is several systems'
// worth: after every copy the Y side is the A side over the whole capacity,
// whatever the factorisation wrote, also when the system held shrank since
// the last copy (its factor then lies beyond the new order) or a reset
// brought a smaller one; with the factor written into the lists and with
// the lists left as the copy made them (LISTASADIADAS).
TEST(FatoracaoLoja, CopyEqualsTheASideOverTheWholeCapacityOfEquations) {
    const int k = 8, n = k * k, capacidade = 3 * n;
    Sistema s{n, std::vector<double>(n + 1, 4.5), {}};
    for (int i = 1; i <= n; ++i) {
        s.diag[i] += 0.125 * (i % 5);  // pivots of the factor unlike the diagonals
        if (i % k != 0) s.fora.emplace_back(i, i + 1, -1.0);
        if (i + k <= n) s.fora.emplace_back(i, i + k, -1.0);
    }
    const Sistema pequeno = ensaioDeProgenies();
    auto conferir = [] {
        ASSERT_EQ(FATORACAO::YPCOL.size(), FATORACAO::APCOL.size());
        for (long e = 1; e <= FATORACAO::APCOL.size(); ++e) {
            ASSERT_EQ(FATORACAO::YPCOL(e), FATORACAO::APCOL(e)) << e;
            ASSERT_EQ(FATORACAO::YNOEL(e), FATORACAO::ANOEL(e)) << e;
            ASSERT_EQ(FATORACAO::YSEQP(e), FATORACAO::ASEQP(e)) << e;
            ASSERT_EQ(FATORACAO::YDIAGONAL(e), FATORACAO::ADIAGONAL(e)) << e;
        }
        EXPECT_EQ(FATORACAO::YLIVRE, FATORACAO::ALIVRE);
        EXPECT_EQ(FATORACAO::YFILA.raw(), FATORACAO::AFILA.raw());
        EXPECT_EQ(FATORACAO::YPROX.raw(), FATORACAO::APROX.raw());
        EXPECT_EQ(FATORACAO::YFORA.raw(), FATORACAO::AFORA.raw());
    };
    struct Caso {
        const char* nome;
        int menor;           // NEQUACOES lowered to this after the factorisation (0: kept)
        bool novoSistema;    // then a reset and the small system
    };
    for (const bool adiadas : {false, true})
    for (const Caso c : {Caso{"the same system again", 0, false}, Caso{"the order lowered, no reset", 40, false},
                         Caso{"a reset and a smaller system", 0, true}}) {
        SCOPED_TRACE(c.nome);
        SCOPED_TRACE(adiadas ? "lists left out" : "lists written");
        carregar(s, -1, capacidade);
        FATORACAO::LISTASADIADAS = adiadas;
        for (int vez = 1; vez <= 2; ++vez) {
            FATORACAO::FATORA();
            if (vez == 2) FATORACAO::escreverListasDoFator();  // left out the first time, written the second
            // The factor differs from the A side at both ends of the system.
            ASSERT_NE(FATORACAO::YDIAGONAL(1), FATORACAO::ADIAGONAL(1));
            ASSERT_NE(FATORACAO::YDIAGONAL(n), FATORACAO::ADIAGONAL(n));
            FATORACAO::copiarLadoAparaY();
            conferir();
        }
        FATORACAO::FATORA();
        if (c.menor > 0) FATORACAO::NEQUACOES = c.menor;
        if (c.novoSistema) {
            preencherLadoA(pequeno);
        }
        FATORACAO::copiarLadoAparaY();
        conferir();
        FATORACAO::copiarLadoAparaY();  // and a copy at the new order after that one
        conferir();
        if (c.novoSistema) {  // the small system factorises as a fresh store would
            FATORACAO::FATORA();
            FATORACAO::escreverListasDoFator();  // when left out, the lists take the factor now
            const std::vector<int> ordem = ordemReferencia(pequeno);
            EXPECT_EQ(ordemObtida(), ordem);
            conferirFator(pequeno, ordem, fatorDenso(pequeno, ordem));
            FATORACAO::copiarLadoAparaY();
            conferir();
        }
    }
    FATORACAO::reset();
}

// A builder that follows a larger system (as the equations follow the
// relationship matrix, or the second solution the first): its reset leaves
// no row or value of the larger system in the A side, and the copy leaves
// none of its factor in the Y side, over the whole pool.
TEST(FatoracaoLoja, ResetAndCopyAfterALargerSystemLeaveNoTraceOfIt) {
    const int k = 8, n = k * k;
    Sistema grande{n, std::vector<double>(n + 1, 4.5), {}};
    for (int i = 1; i <= n; ++i) {
        if (i % k != 0) grande.fora.emplace_back(i, i + 1, -1.0);
        if (i + k <= n) grande.fora.emplace_back(i, i + k, -1.0);
    }
    carregar(grande);
    FATORACAO::FATORA();  // the factor takes cells beyond the system's
    const Sistema pequeno = ensaioDeProgenies();
    preencherLadoA(pequeno);
    const long usadas = 2 * static_cast<long>(pequeno.fora.size());
    ASSERT_EQ(FATORACAO::ALIVRE, usadas + 1);
    for (long c = usadas + 1; c <= FATORACAO::MAXNAOZEROS; ++c) {
        ASSERT_EQ(FATORACAO::AFILA(c), 0) << c;
        ASSERT_EQ(FATORACAO::AFORA(c), 0.0) << c;
        ASSERT_EQ(FATORACAO::APROX(c), 0) << c;  // no link of the larger system left, as in a fresh pool
        ASSERT_EQ(FATORACAO::seguinteLivreA(c), c < FATORACAO::MAXNAOZEROS ? c + 1 : 0) << c;
    }
    FATORACAO::copiarLadoAparaY();
    EXPECT_EQ(FATORACAO::YLIVRE, FATORACAO::ALIVRE);
    EXPECT_EQ(FATORACAO::YFILA.raw(), FATORACAO::AFILA.raw());
    EXPECT_EQ(FATORACAO::YPROX.raw(), FATORACAO::APROX.raw());
    EXPECT_EQ(FATORACAO::YFORA.raw(), FATORACAO::AFORA.raw());
    // And the small system factorises as a fresh store would.
    FATORACAO::FATORA();
    const std::vector<int> ordem = ordemReferencia(pequeno);
    EXPECT_EQ(ordemObtida(), ordem);
    conferirFator(pequeno, ordem, fatorDenso(pequeno, ordem));
    FATORACAO::reset();
}

// ---- pivot order on systems worked by hand ------------------------------

struct CasoOrdem {
    const char* nome;
    Sistema s;
    std::vector<int> ordem;
    long celulas;  // off-diagonal cells of the factor
};

TEST(FatoracaoOrdem, HandWorkedOrders) {
    const std::vector<CasoOrdem> casos = {
        // Arrow with its head at 1: leaves by larger diagonal, 3 before 4 on an
        // exact tie; 1 then beats 5 on magnitude once it has one neighbour left.
        {"seta", {5, {0, 10, 2, 3, 3, 1}, {{1, 2, 1}, {1, 3, 1}, {1, 4, 1}, {1, 5, 1}}}, {3, 4, 2, 1, 5}, 4},
        // Ties are broken by position, and the first choice moved equation 1
        // behind equation 2.
        {"empate pela posicao", {3, {0, 1, 1, 5}, {}}, {3, 2, 1}, 0},
        // Magnitude, not sign.
        {"modulo", {3, {0, 5, -7, 6}, {}}, {2, 3, 1}, 0},
        // A four-cycle: eliminating 1 joins 2 and 4 (one fill-in).
        {"ciclo", {4, {0, 4, 4, 4, 4}, {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {1, 4, 1}}}, {1, 2, 3, 4}, 5},
        // Fewest neighbours first, whatever the diagonal: the middle of the
        // path 1-2-3 waits until the end 3 (larger than 1) is gone, then its
        // large diagonal puts it ahead of 1.
        {"caminho", {3, {0, 9, 100, 9.5}, {{1, 2, 1}, {2, 3, 1}}}, {3, 2, 1}, 2},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        carregar(c.s);
        FATORACAO::FATORA();
        EXPECT_EQ(ordemObtida(), c.ordem);
        EXPECT_EQ(FATORACAO::fatorCelulas, c.celulas);
        for (int J = 1; J <= c.s.n; ++J) EXPECT_EQ(FATORACAO::fatorPosicao(FATORACAO::YSEQP(J)), J);
    }
}

TEST(FatoracaoOrdem, FactorListsHoldLaterEquationsInIncreasingOrder) {
    // The four-cycle eliminated in the order 1, 2, 3, 4.
    carregar({4, {0, 4, 4, 4, 4}, {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {1, 4, 1}}});
    FATORACAO::FATORA();
    EXPECT_EQ(lista(1, true), (std::vector<int>{2, 4}));
    EXPECT_EQ(lista(2, true), (std::vector<int>{3, 4}));
    EXPECT_EQ(lista(3, true), (std::vector<int>{4}));
    EXPECT_EQ(lista(4, true), (std::vector<int>{}));
    for (int e = 1; e <= 4; ++e) EXPECT_EQ(FATORACAO::YNOEL(e), static_cast<int>(lista(e, true).size()));
    // By hand: pivot 4; c(2) = c(4) = 1/4; 2 and 4 reduce to 4 - 1/4 = 15/4
    // and their coupling (fill) to 0 - 1/4.
    EXPECT_EQ(FATORACAO::YDIAGONAL(1), 0.25);
    EXPECT_EQ(FATORACAO::YFORA(FATORACAO::acharCelulaY(1, 2)), -0.25);
    EXPECT_EQ(FATORACAO::YFORA(FATORACAO::acharCelulaY(1, 4)), -0.25);
    EXPECT_EQ(FATORACAO::YDIAGONAL(2), 1.0 / 3.75);
}

// The order follows the rule, step by step, on many graphs of the shapes
// that make an elimination graph hard to keep: random graphs of every
// density (fronts that turn dense), equations coupled with most of the
// others on entry (blocks, sires: long couplings met by small cliques over
// and over), groups dense inside and chained by a few couplings (fronts
// that merge), and plot trials. Each under diagonals that decide ties in
// every way: as drawn, all equal (positions decide), few values of both
// signs, and one that is not a number (the choice by scan). Each graph is
// ordered with the graph kept coupling by coupling, on the quotient graph,
// and switching from the first to the second on the way.
TEST(FatoracaoOrdem, ManyRandomGraphsFollowTheRuleStepByStep) {
    enum Forma { Aleatoria, Polos, Grupos, Parcelas };
    enum Diagonais { Sorteadas, Iguais, PoucasComSinal, UmaSemNumero };
    auto grafo = [](Forma forma, int n, unsigned semente) {
        std::mt19937 gen(semente);
        std::uniform_real_distribution<double> u(0.0, 1.0);
        if (forma == Parcelas) return ensaioEmParcelas(2 + semente % 3, 3 + semente % 7, semente % 3, semente);
        Sistema s;
        s.n = n;
        std::vector<std::vector<char>> ligado(n + 1, std::vector<char>(n + 1, 0));
        auto ligar = [&](int i, int j) {
            if (i == j || ligado[i][j]) return;
            ligado[i][j] = ligado[j][i] = 1;
            s.fora.emplace_back(i, j, 2.0 * u(gen) - 1.0);
        };
        const double densidade = 0.02 + 0.4 * u(gen) * u(gen);
        const int polos = forma == Polos ? 1 + static_cast<int>(gen() % 4) : 0;
        const int grupos = forma == Grupos ? 2 + static_cast<int>(gen() % 5) : 1;
        for (int i = 1; i <= n; ++i)
            for (int j = i + 1; j <= n; ++j) {
                const bool polo = i <= polos;
                const bool mesmoGrupo = (i * grupos) / (n + 1) == (j * grupos) / (n + 1);
                const double p = polo ? 0.75 : (mesmoGrupo ? densidade : (j == i + 1 ? 0.5 : 0.0));
                if (u(gen) < p) ligar(i, j);
            }
        s.diag.assign(n + 1, 0.0);
        for (int i = 1; i <= n; ++i) s.diag[i] = 1.0 + static_cast<double>(gen() % 4);
        return s;
    };
    for (Forma forma : {Aleatoria, Polos, Grupos, Parcelas})
        for (unsigned semente = 1; semente <= 40; ++semente)
            for (Diagonais d : {Sorteadas, Iguais, PoucasComSinal, UmaSemNumero}) {
                const int n = 2 + static_cast<int>((semente * 37) % 69);
                Sistema s = grafo(forma, n, 1000 * forma + semente);
                std::mt19937 gen(semente);
                for (int i = 1; i <= s.n; ++i) {
                    if (d == Iguais) s.diag[i] = 1.0;
                    if (d == PoucasComSinal) s.diag[i] = (gen() % 2 ? -1.0 : 1.0) * static_cast<double>(2 + gen() % 2);
                }
                if (d == UmaSemNumero) s.diag[1 + gen() % s.n] = std::numeric_limits<double>::quiet_NaN();
                SCOPED_TRACE(testing::Message() << "forma " << forma << ", semente " << semente << ", diagonais " << d);
                const std::vector<int> regra = ordemReferencia(s);
                // Each way of keeping the graph alone, and the switch from the
                // first to the second after a few steps; each also with the
                // equations of three couplings or more kept as poles (past 64
                // of them, the 64 with most couplings).
                for (long limite : {0L, 1L, 16L, 1L << 30})
                    for (long grauPolo : {64L, 3L}) {
                        SCOPED_TRACE(testing::Message() << "limite " << limite << ", polos " << grauPolo);
                        carregar(s);
                        FATORACAO::LIMITEACOPLANDO = limite;
                        FATORACAO::GRAUPOLO = grauPolo;
                        ArquivoErros erros;  // diagonals that are not numbers are warned
                        FATORACAO::FATORA();
                        ASSERT_EQ(ordemObtida(), regra);
                    }
            }
    FATORACAO::LIMITEACOPLANDO = 16;
    FATORACAO::GRAUPOLO = 64;
}

// ---- random systems against the dense reference --------------------------

TEST(FatoracaoNumerica, RandomSystemsMatchTheDenseReference) {
    struct Caso {
        int n;
        double densidade;
        unsigned semente;
    };
    const std::vector<Caso> casos = {{1, 0.0, 1}, {2, 1.0, 2}, {12, 0.3, 3}, {40, 0.08, 4}, {90, 0.04, 5}, {150, 0.02, 6}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.n);
        const Sistema s = aleatorio(c.n, c.densidade, c.semente);
        carregar(s);
        FATORACAO::FATORA();
        // Order by the rule, on a dense adjacency.
        const std::vector<int> ordem = ordemReferencia(s);
        ASSERT_EQ(ordemObtida(), ordem);
        // Same pivots and multipliers as the dense elimination in that order.
        conferirFator(s, ordem, fatorDenso(s, ordem));
        // The solution solves the system.
        std::vector<double> b(s.n + 1, 0.0);
        for (int i = 1; i <= s.n; ++i) b[i] = std::sin(1.0 + i);
        for (int i = 1; i <= s.n; ++i) FATORACAO::YSOLUCAO(i) = b[i];
        FATORACAO::RESOLV();
        const std::vector<double> x = resolverDenso(s.densa(), b);
        for (int i = 1; i <= s.n; ++i) EXPECT_NEAR(FATORACAO::YSOLUCAO(i), x[i], 1e-12 * (1 + s.n));
    }
}

// The factorisation gathers each coefficient's terms one of two ways: each
// column, once done, pushes its terms to their destinations where the pairs
// of entries within the columns are at most 8 per entry; otherwise each
// column gathers them from the columns before it. Cases on both sides of
// that rule: plots whose columns hold 2, 3 or 4 equations (runs of short
// columns that receive no terms), families whose columns hold the blocks
// (short ones that do, and longer ones), random sparse systems, and systems
// whose fill makes the factor dense or nearly so. Every pivot and multiplier
// must be, bit for bit, the dense elimination's in the same order.
TEST(FatoracaoNumerica, FactorsOfEveryFillMatchTheDenseEliminationBitForBit) {
    struct Caso {
        const char* nome;
        Sistema s;
        bool denso;  // more than 8 pairs of entries per entry of the factor
    };
    const std::vector<Caso> casos = {
        {"plots of 2, families of 3 blocks", ensaioEmParcelas(3, 8, 0, 21), false},
        {"plots of 3, families of 6 blocks", ensaioEmParcelas(6, 7, 1, 22), false},
        {"plots of 4, families of 5 blocks", ensaioEmParcelas(5, 9, 2, 23), false},
        {"sparse", aleatorio(120, 0.025, 24), false},
        {"sparse with fill", aleatorio(60, 0.06, 25), false},
        {"nearly dense", aleatorio(60, 0.2, 26), true},
        {"dense", aleatorio(40, 0.7, 27), true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        carregar(c.s);
        FATORACAO::FATORA();
        const std::vector<int> ordem = ordemReferencia(c.s);
        ASSERT_EQ(ordemObtida(), ordem);
        conferirFator(c.s, ordem, fatorDenso(c.s, ordem));
        long pares = 0;
        for (int J = 1; J <= c.s.n; ++J) {
            const long m = FATORACAO::fatorInicio(J + 1) - FATORACAO::fatorInicio(J);
            pares += m * (m - 1) / 2;
        }
        EXPECT_EQ(pares > 8 * FATORACAO::fatorCelulas, c.denso) << pares << " pairs, " << FATORACAO::fatorCelulas << " entries";
    }
}

TEST(FatoracaoNumerica, UnitVectorSolvesGiveTheInverseColumns) {
    const Sistema s = aleatorio(30, 0.1, 11);
    carregar(s);
    FATORACAO::FATORA();
    const auto a = s.densa();
    for (int e : {1, 17, 30}) {
        for (int i = 1; i <= s.n; ++i) FATORACAO::YSOLUCAO(i) = 0.0;
        FATORACAO::YSOLUCAO(e) = 1.0;
        FATORACAO::RESOLV();
        // C times the column is the unit vector.
        for (int i = 1; i <= s.n; ++i) {
            double soma = 0.0;
            for (int k = 1; k <= s.n; ++k) soma += a[i][k] * FATORACAO::YSOLUCAO(k);
            EXPECT_NEAR(soma, i == e ? 1.0 : 0.0, 1e-12);
        }
    }
}

TEST(FatoracaoNumerica, SecondFactorisationOnTheSamePattern) {
    // A grid whose factor needs fill-in; the second system adds ratios to
    // the diagonal, as an iteration does, and must factorise as if fresh.
    Sistema s{16, std::vector<double>(17, 5.0), {}};
    for (int i = 1; i <= 16; ++i) {
        if (i % 4 != 0) s.fora.emplace_back(i, i + 1, -1.0);
        if (i + 4 <= 16) s.fora.emplace_back(i, i + 4, -1.0);
    }
    Sistema t = s;
    for (int i = 1; i <= 16; ++i) t.diag[i] += 0.125 * (i % 3);
    carregar(s);
    FATORACAO::FATORA();
    // Refill the A side with the second system on the same store.
    preencherLadoA(t);
    FATORACAO::copiarLadoAparaY();
    FATORACAO::FATORA();
    const std::vector<int> ordem = ordemReferencia(t);
    EXPECT_EQ(ordemObtida(), ordem);
    conferirFator(t, ordem, fatorDenso(t, ordem));
    // And the same system twice in a row gives the same factor.
    const std::vector<double> primeira(FATORACAO::YDIAGONAL.data(), FATORACAO::YDIAGONAL.data() + 16);
    FATORACAO::copiarLadoAparaY();
    FATORACAO::FATORA();
    const std::vector<double> segunda(FATORACAO::YDIAGONAL.data(), FATORACAO::YDIAGONAL.data() + 16);
    EXPECT_EQ(primeira, segunda);
}

TEST(FatoracaoNumerica, PoolWithoutFreeCellsStillFactorises) {
    // A grid loaded into a pool that holds exactly its cells: the fill-in and
    // the factor need more, so the pool grows.
    const int k = 8, n = k * k;
    Sistema s{n, std::vector<double>(n + 1, 4.5), {}};
    for (int i = 1; i <= n; ++i) {
        if (i % k != 0) s.fora.emplace_back(i, i + 1, -1.0);
        if (i + k <= n) s.fora.emplace_back(i, i + k, -1.0);
    }
    const long celulas = 2 * static_cast<long>(s.fora.size());
    carregar(s, celulas);
    EXPECT_EQ(FATORACAO::ALIVRE, 0);
    FATORACAO::FATORA();
    const std::vector<int> ordem = ordemReferencia(s);
    EXPECT_EQ(ordemObtida(), ordem);
    conferirFator(s, ordem, fatorDenso(s, ordem));
    EXPECT_GT(FATORACAO::fatorCelulas, celulas);  // more than the pool held
    EXPECT_GE(FATORACAO::MAXNAOZEROS, FATORACAO::fatorCelulas);
    EXPECT_EQ(FATORACAO::YFILA.size(), FATORACAO::MAXNAOZEROS);
}

TEST(FatoracaoNumerica, DuplicateCellsCountAsTheirSum) {
    // Coefficient 3 between 1 and 2 given as 1 + 2 in both columns.
    Sistema dup{2, {0, 4, 2}, {{1, 2, 1.0}, {1, 2, 2.0}}};
    carregar(dup);
    FATORACAO::FATORA();
    // Both have one neighbour; 4 beats 2: pivot 4, then 2 - 3 (3/4) = -1/4.
    EXPECT_EQ(ordemObtida(), (std::vector<int>{1, 2}));
    EXPECT_EQ(FATORACAO::YDIAGONAL(1), 0.25);
    EXPECT_EQ(FATORACAO::YDIAGONAL(2), -4.0);
    EXPECT_EQ(FATORACAO::fatorCelulas, 1);
    EXPECT_EQ(FATORACAO::YFORA(FATORACAO::YPCOL(1)), -0.75);
}

TEST(FatoracaoNumerica, CoefficientInOneColumnOnlyStopsInWordsOnTheErrorFile) {
    const std::string texto = "FATORA - MATRIZ INCONSISTENTE: um coeficiente não está nas suas duas colunas (6)";
    ArquivoErros erros;
    Sistema s{3, {0, 4, 4, 4}, {}};
    carregar(s);
    FATORACAO::inserirCelulaY(1.0, 1, 2);  // no partner in column 2
    try {
        FATORACAO::FATORA();
        FAIL() << "no stop";
    } catch (const rt::RunStop& p) {
        EXPECT_EQ(p.message, texto);
        EXPECT_NE(p.status, 0);
    }
    EXPECT_EQ(erros.linhas(), std::vector<std::string>{texto});
}

// ---- solution edge cases ----------------------------------------------------

TEST(FatoracaoResolv, ZerosSubstitutesAndNaN) {
    ArquivoErros erros;
    // Equation 2 has no data: zero diagonal, no cells.
    carregar({3, {0, 2, 0, 4}, {{1, 3, 1}}});
    FATORACAO::FATORA();
    EXPECT_EQ(FATORACAO::YDIAGONAL(2), SUBSTITUTO);
    for (int i = 1; i <= 3; ++i) FATORACAO::YSOLUCAO(i) = 0.0;
    FATORACAO::RESOLV();
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(FATORACAO::YSOLUCAO(i), 0.0);
    FATORACAO::YSOLUCAO(1) = 0.0;
    FATORACAO::YSOLUCAO(2) = 3.0;
    FATORACAO::YSOLUCAO(3) = 0.0;
    FATORACAO::RESOLV();
    EXPECT_EQ(FATORACAO::YSOLUCAO(2), 3.0 * SUBSTITUTO);
    EXPECT_EQ(FATORACAO::YSOLUCAO(1), 0.0);
    FATORACAO::YSOLUCAO(1) = std::numeric_limits<double>::quiet_NaN();
    FATORACAO::YSOLUCAO(2) = 0.0;
    FATORACAO::YSOLUCAO(3) = 1.0;
    FATORACAO::RESOLV();
    EXPECT_TRUE(std::isnan(FATORACAO::YSOLUCAO(1)));
    EXPECT_TRUE(std::isnan(FATORACAO::YSOLUCAO(3)));
}

TEST(FatoracaoResolv, ListWalkAgreesWithTheCompactFactor) {
    const Sistema s = aleatorio(25, 0.15, 21);
    carregar(s);
    FATORACAO::FATORA();
    std::vector<double> rapido(s.n + 1), lento(s.n + 1);
    for (int i = 1; i <= s.n; ++i) FATORACAO::YSOLUCAO(i) = std::cos(i);
    FATORACAO::RESOLV();
    for (int i = 1; i <= s.n; ++i) rapido[i] = FATORACAO::YSOLUCAO(i);
    FATORACAO::fatorValido = false;  // as after a factor placed in the lists by other means
    for (int i = 1; i <= s.n; ++i) FATORACAO::YSOLUCAO(i) = std::cos(i);
    FATORACAO::RESOLV();
    for (int i = 1; i <= s.n; ++i) lento[i] = FATORACAO::YSOLUCAO(i);
    EXPECT_EQ(rapido, lento);
}

// Runs of columns of one count, of every count the solve has its own code
// for (1 to 4) and beyond, solved from a right-hand side with +0 and -0
// among its values (a zero is passed over, and keeps its sign): the bits of
// the plain walk over the factor's lists, column by column.
TEST(FatoracaoResolv, RunsOfColumnsOfEveryCountSolveAsTheListWalk) {
    std::set<int> contagens;
    for (const auto& c : ensaiosEmBlocos()) {
        SCOPED_TRACE(c.nome);
        carregar(c.s);
        FATORACAO::FATORA();
        const std::set<int> r = contagensRepetidas();
        contagens.insert(r.begin(), r.end());
        // Right-hand sides: values with zeros of both signs among them; -0
        // everywhere (a -0 sent on would turn the -0 it meets into +0); -0
        // but on the last equation.
        const std::vector<std::function<double(int)>> direitos = {
            [](int i) { return i % 5 == 0 ? 0.0 : i % 7 == 0 ? -0.0 : std::cos(i); },
            [](int) { return -0.0; },
            [n = c.s.n](int i) { return i == n ? 1.0 : -0.0; }};
        for (std::size_t d = 0; d < direitos.size(); ++d) {
            SCOPED_TRACE(d);
            std::vector<std::uint64_t> compacto(c.s.n + 1), listas(c.s.n + 1);
            FATORACAO::fatorValido = true;  // the compact factor FATORA left
            for (int i = 1; i <= c.s.n; ++i) FATORACAO::YSOLUCAO(i) = direitos[d](i);
            FATORACAO::RESOLV();
            for (int i = 1; i <= c.s.n; ++i) compacto[i] = bits(FATORACAO::YSOLUCAO(i));
            FATORACAO::fatorValido = false;  // the walk over the lists
            for (int i = 1; i <= c.s.n; ++i) FATORACAO::YSOLUCAO(i) = direitos[d](i);
            FATORACAO::RESOLV();
            for (int i = 1; i <= c.s.n; ++i) listas[i] = bits(FATORACAO::YSOLUCAO(i));
            EXPECT_EQ(compacto, listas);
        }
    }
    EXPECT_EQ(contagens, (std::set<int>{1, 2, 3, 4, 5}));  // 5: five cells or more
}

TEST(FatoracaoResolv, ElementsOfAnInverseColumnEqualTheUnitVectorSolveToTheLastBit) {
    struct Caso {
        const char* nome;
        Sistema s;
    };
    Sistema substituido{4, {0, 2, 2, 1, 0}, {{1, 2, 2}, {2, 3, 1}}};  // a zero pivot and an empty equation
    std::vector<Caso> casos = {{"aleatorio 40", aleatorio(40, 0.08, 41)},
                               {"aleatorio 90", aleatorio(90, 0.03, 42)},
                               {"pivos substituidos", substituido}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ArquivoErros erros;
        carregar(c.s);
        FATORACAO::FATORA();
        for (int e = 1; e <= c.s.n; ++e) {
            for (int i = 1; i <= c.s.n; ++i) FATORACAO::YSOLUCAO(i) = 0.0;
            FATORACAO::YSOLUCAO(e) = 1.0;
            FATORACAO::RESOLV();
            const std::vector<double> coluna(FATORACAO::YSOLUCAO.data(), FATORACAO::YSOLUCAO.data() + c.s.n);
            FATORACAO::YSOLUCAO(e) = 7.0;
            double diagonal = 0.0;
            FATORACAO::elementosColunaInversa(e, &e, 1, &diagonal);
            EXPECT_EQ(diagonal, coluna[e - 1]) << "equation " << e;
            EXPECT_EQ(FATORACAO::YSOLUCAO(e), 7.0);  // untouched
            // Every third equation, from the last down, then the whole column.
            std::vector<int> alguns;
            for (int i = c.s.n; i >= 1; i -= 3) alguns.push_back(i);
            std::vector<double> valores(alguns.size());
            FATORACAO::elementosColunaInversa(e, alguns.data(), static_cast<int>(alguns.size()), valores.data());
            for (std::size_t q = 0; q < alguns.size(); ++q) EXPECT_EQ(valores[q], coluna[alguns[q] - 1]);
            std::vector<int> todos(c.s.n);
            for (int i = 1; i <= c.s.n; ++i) todos[i - 1] = i;
            std::vector<double> inteira(c.s.n);
            FATORACAO::elementosColunaInversa(e, todos.data(), c.s.n, inteira.data());
            EXPECT_EQ(inteira, coluna);
        }
    }
}

// ---- the inverse on the factor's pattern ------------------------------------

TEST(FatoracaoInversaSeletiva, MatchesTheDenseInverseOnThePattern) {
    for (auto [n, densidade, semente] : {std::tuple{1, 0.0, 31u}, {20, 0.2, 32u}, {70, 0.05, 33u}}) {
        SCOPED_TRACE(n);
        const Sistema s = aleatorio(n, densidade, semente);
        carregar(s);
        FATORACAO::FATORA();
        FATORACAO::inversaSeletiva();
        // Dense inverse, column by column.
        const auto a = s.densa();
        std::vector<std::vector<double>> z(n + 1);
        for (int e = 1; e <= n; ++e) {
            std::vector<double> b(n + 1, 0.0);
            b[e] = 1.0;
            z[e] = resolverDenso(a, b);
        }
        int fora = 0;
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j) {
                double v = 0;
                const bool noPadrao = FATORACAO::elementoInversa(i, j, v);
                const bool celula = i == j || FATORACAO::acharCelulaY(i, j) > 0 || FATORACAO::acharCelulaY(j, i) > 0;
                EXPECT_EQ(noPadrao, celula) << i << "," << j;
                if (noPadrao) {
                    EXPECT_NEAR(v, z[j][i], 1e-13) << i << "," << j;
                } else {
                    ++fora;
                }
            }
        if (n == 70) {
            EXPECT_GT(fora, 0);  // the pattern is not the whole matrix
        }
    }
}

// The recurrence of the inverse on the pattern written out plainly, one row
// at a time, each element found by a search of its column, on the factor
// the Y side holds: for the column of step K (rows t_a as steps,
// increasing, values V_a),
//   s_b = sum over a < b, in increasing a, of Z(t_b, t_a) V_a;
//   Z(t_a, K) = (s_a + Z(t_a, t_a) V_a) + sum over b > a, in increasing b,
//               of Z(t_b, t_a) V_b;
//   Z(K, K) = 1/D(K) + sum over a, in increasing a, of V_a Z(t_a, K).
// The engine forms several rows at once and finds the elements without a
// search; the bits must be these.
struct InversaPlana {
    std::vector<int> pos;                                   // step of each equation
    std::vector<double> diagonal;                           // Z(K, K) by step
    std::vector<std::vector<std::pair<int, double>>> fora;  // by step K: (row step, Z(row, K))
    long pares = 0, entradas = 0;                            // pairs of rows of a column, entries
};

InversaPlana inversaPlana(int n) {
    InversaPlana r;
    r.pos.assign(n + 1, 0);
    for (int J = 1; J <= n; ++J) r.pos[FATORACAO::YSEQP(J)] = J;
    std::vector<std::vector<std::pair<int, double>>> coluna(n + 1);  // (row step, V) by step, increasing
    for (int J = 1; J <= n; ++J) {
        for (int l = FATORACAO::YPCOL(FATORACAO::YSEQP(J)); l != 0; l = FATORACAO::YPROX(l))
            coluna[J].emplace_back(r.pos[FATORACAO::YFILA(l)], FATORACAO::YFORA(l));
        std::sort(coluna[J].begin(), coluna[J].end());
        const long m = static_cast<long>(coluna[J].size());
        r.pares += m * (m - 1) / 2;
        r.entradas += m;
    }
    r.diagonal.assign(n + 1, 0.0);
    r.fora.assign(n + 1, {});
    auto z = [&r](int linha, int K) {  // Z(linha, K), linha > K: searched in K's column
        for (const auto& [fila, valor] : r.fora[K])
            if (fila == linha) return valor;
        ADD_FAILURE() << "element (" << linha << "," << K << ") off the pattern";
        return 0.0;
    };
    for (int K = n; K >= 1; --K) {
        const auto& c = coluna[K];
        const std::size_t m = c.size();
        std::vector<double> soma(m, 0.0);
        for (std::size_t a = 0; a < m; ++a) {
            const int t = c[a].first;
            double sa = soma[a] + r.diagonal[t] * c[a].second;
            for (std::size_t b = a + 1; b < m; ++b) {
                const double elemento = z(c[b].first, t);
                soma[b] += elemento * c[a].second;
                sa += elemento * c[b].second;
            }
            soma[a] = sa;
        }
        double d = FATORACAO::YDIAGONAL(FATORACAO::YSEQP(K));
        for (std::size_t a = 0; a < m; ++a) {
            r.fora[K].emplace_back(c[a].first, soma[a]);
            d += c[a].second * soma[a];
        }
        r.diagonal[K] = d;
    }
    return r;
}

// Few pairs of rows per entry (sparse factors) and many (dense ones, where
// a column's rows are walked to), and columns of every length modulo the
// rows formed together.
TEST(FatoracaoInversaSeletiva, KeepsTheBitsOfTheRecurrenceWrittenOutPlainly) {
    bool poucos = false, muitos = false;
    for (auto [n, densidade, semente] :
         {std::tuple{1, 0.0, 41u}, {9, 1.0, 42u}, {30, 0.1, 43u}, {70, 0.05, 44u}, {40, 0.5, 45u}, {60, 0.3, 46u}}) {
        SCOPED_TRACE(n);
        const Sistema s = aleatorio(n, densidade, semente);
        carregar(s);
        FATORACAO::FATORA();
        ASSERT_TRUE(FATORACAO::inversaSeletiva());
        const InversaPlana plana = inversaPlana(n);
        (plana.pares <= 8 * plana.entradas ? poucos : muitos) = true;
        for (int e = 1; e <= n; ++e) EXPECT_EQ(FATORACAO::inversaDiagonal(e), plana.diagonal[plana.pos[e]]) << e;
        for (int J = 1; J <= n; ++J)
            for (const auto& [fila, valor] : plana.fora[J]) {
                double v = 0.0;
                ASSERT_TRUE(FATORACAO::elementoInversa(FATORACAO::YSEQP(J), FATORACAO::YSEQP(fila), v));
                EXPECT_EQ(v, valor) << J << "," << fila;
            }
        // A second call on the same factor (its positions found before) gives the same.
        ASSERT_TRUE(FATORACAO::inversaSeletiva());
        for (int e = 1; e <= n; ++e) EXPECT_EQ(FATORACAO::inversaDiagonal(e), plana.diagonal[plana.pos[e]]) << e;
    }
    EXPECT_TRUE(poucos);
    EXPECT_TRUE(muitos);
}

// The same runs of columns of one count, for the inverse on the pattern:
// the bits of the recurrence written out plainly.
// Where the fill is dense, a long run of nested columns (the lattice's
// blocks, the denser random systems) is among them.
TEST(FatoracaoInversaSeletiva, RunsOfColumnsOfEveryCountKeepTheBitsOfTheRecurrence) {
    int aninhadas = 0;
    for (const auto& c : ensaiosEmBlocos()) {
        SCOPED_TRACE(c.nome);
        carregar(c.s);
        FATORACAO::FATORA();
        aninhadas = std::max(aninhadas, aninhadasSeguidas());
        ASSERT_TRUE(FATORACAO::inversaSeletiva());
        const int n = c.s.n;
        const InversaPlana plana = inversaPlana(n);
        for (int e = 1; e <= n; ++e)
            EXPECT_EQ(bits(FATORACAO::inversaDiagonal(e)), bits(plana.diagonal[plana.pos[e]])) << e;
        for (int J = 1; J <= n; ++J)
            for (const auto& [fila, valor] : plana.fora[J]) {
                double v = 0.0;
                ASSERT_TRUE(FATORACAO::elementoInversa(FATORACAO::YSEQP(J), FATORACAO::YSEQP(fila), v));
                EXPECT_EQ(bits(v), bits(valor)) << J << "," << fila;
            }
    }
    EXPECT_GE(aninhadas, 24);
}

// Factorisations one after another on one store, as in a REML run: the
// A side stays, each copy gets new diagonals (or a new coupling), and each
// order must be the one the rule gives for that system, whatever the order
// of the call before.
TEST(FatoracaoOrdem, RepeatedFactorisationsFollowEveryChangeOfTheDiagonals) {
    const Sistema base = ensaioDeProgenies();
    struct Passo {
        const char* nome;
        std::vector<std::pair<int, double>> diagonais;  // changed from the base
        bool acoplamento;                               // the extra coupling 6-7
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<Passo> passos = {
        {"base", {}, false},
        {"every plot shifted alike", {{6, 9}, {7, 8}, {8, 9}, {9, 8}, {10, 9}, {11, 8}}, false},
        {"plot 7 above plot 6", {{7, 6.5}}, false},
        {"plots 6 and 8 tied", {{6, 5.5}, {8, 5.5}}, false},
        {"plot 6 negative, same magnitude", {{6, -6}}, false},
        {"a diagonal that is not a number", {{3, nan}}, false},
        {"base again", {}, false},
        {"a new coupling", {}, true},
        {"base after the coupling", {}, false},
    };
    carregar(base);
    ArquivoErros erros;  // the value that is not a number gives pivot warnings
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.nome);
        Sistema s = base;
        for (auto [e, d] : p.diagonais) s.diag[e] = d;
        if (p.acoplamento) s.fora.emplace_back(6, 7, 0.5);
        FATORACAO::copiarLadoAparaY();
        for (int e = 1; e <= s.n; ++e) FATORACAO::YDIAGONAL(e) = s.diag[e];
        if (p.acoplamento) {
            FATORACAO::inserirCelulaY(0.5, 6, 7);
            FATORACAO::inserirCelulaY(0.5, 7, 6);
        }
        FATORACAO::FATORA();
        const std::vector<int> ordem = ordemReferencia(s);
        EXPECT_EQ(ordemObtida(), ordem);
        if (!p.diagonais.empty() && std::isnan(p.diagonais[0].second)) continue;
        conferirFator(s, ordem, fatorDenso(s, ordem));
    }
}

// ---- a block held at zero ------------------------------------------------------

// SOLUCAO::anularEquacoes on the working side: the block's equations take a
// unit diagonal and every coupling with one of them becomes 0 in both of
// its cells (two cells of one row included); no list changes its rows and
// every other value and diagonal stays. Each case is held at zero on three
// working copies in turn, as the iterations of a run do: the first, a
// second copy of the same assembled side, and a copy of an assembled side
// that has gained a coupling of the block.
TEST(BlocoNulo, HeldBlockHasUnitDiagonalsAndEveryCouplingZeroInBothColumns) {
    struct Caso {
        const char* nome;
        Sistema s;
        std::vector<std::tuple<int, int, double>> repetidas;  // a second cell of a pair, in both columns
        int base, n;
        int chamadas;  // the call repeated on the same working side
    };
    Sistema comAcoplamento = ensaioDeProgenies();
    comAcoplamento.fora.emplace_back(3, 4, 0.5);  // a coupling within the block
    const std::vector<Caso> casos = {
        {"families", ensaioDeProgenies(), {}, 2, 3, 1},
        {"plots, each partner coupled to several of them", ensaioDeProgenies(), {}, 5, 6, 1},
        {"families coupled among themselves", comAcoplamento, {}, 2, 3, 1},
        {"a plot's coupling given as two cells", ensaioDeProgenies(), {{6, 3, 0.25}}, 5, 6, 1},
        {"blocks, twice", ensaioDeProgenies(), {}, 0, 2, 2},
        {"no equation", ensaioDeProgenies(), {}, 2, 0, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        carregar(c.s);
        const int n = c.s.n;
        auto noBloco = [&c](int e) { return e > c.base && e <= c.base + c.n; };
        for (const char* copia : {"first copy", "second copy", "copy of the side with a new coupling"}) {
            SCOPED_TRACE(copia);
            if (copia[0] == 's') FATORACAO::copiarLadoAparaY();
            if (copia[0] == 'c') {
                // A new coupling of the block's first equation (or of 1 and 2
                // when there is no block) enters the assembled side.
                const int i = c.n > 0 ? c.base + 1 : 1, j = i == n ? 1 : n;
                FATORACAO::inserirCelulaA(0.75, i, j);
                FATORACAO::inserirCelulaA(0.75, j, i);
                FATORACAO::copiarLadoAparaY();
            }
            for (auto [i, j, v] : c.repetidas) {
                FATORACAO::inserirCelulaY(v, i, j);
                FATORACAO::inserirCelulaY(v, j, i);
            }
            std::vector<std::vector<std::pair<int, double>>> antes(n + 1);
            for (int col = 1; col <= n; ++col)
                for (int l = FATORACAO::YPCOL(col); l != 0; l = FATORACAO::YPROX(l))
                    antes[col].emplace_back(FATORACAO::YFILA(l), FATORACAO::YFORA(l));
            for (int k = 0; k < c.chamadas; ++k) SOLUCAO::anularEquacoes(c.base, c.n);
            for (int col = 1; col <= n; ++col) {
                EXPECT_EQ(FATORACAO::YDIAGONAL(col), noBloco(col) ? 1.0 : c.s.diag[col]) << col;
                std::vector<std::pair<int, double>> depois;
                for (int l = FATORACAO::YPCOL(col); l != 0; l = FATORACAO::YPROX(l))
                    depois.emplace_back(FATORACAO::YFILA(l), FATORACAO::YFORA(l));
                ASSERT_EQ(depois.size(), antes[col].size()) << col;
                for (std::size_t q = 0; q < depois.size(); ++q) {
                    const auto [fila, valor] = antes[col][q];
                    EXPECT_EQ(depois[q].first, fila);
                    const double esperado = noBloco(col) || noBloco(fila) ? 0.0 : valor;
                    EXPECT_EQ(depois[q].second, esperado) << col << "," << fila;
                    EXPECT_FALSE(std::signbit(depois[q].second));
                }
            }
        }
    }
    FATORACAO::reset();
    SOLUCAO::reset();
}
