#pragma once
// Fixtures shared by the equation-store tests: small symmetric systems,
// loading them into the store, the error file, and an independent dense
// reference of the ordering and of the L D L' factorisation.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "Apoio.h"
#include "Constantes.h"
#include "solucao/Fatoracao.h"
#include "runtime/Unidades.h"

namespace fatoracao_teste {

// A symmetric system: diagonal d(1..n) and off-diagonal coefficients (i, j, v), i != j.
struct Sistema {
    int n = 0;
    std::vector<double> diag;  // diag[i], i = 1..n (diag[0] unused)
    std::vector<std::tuple<int, int, double>> fora;

    std::vector<std::vector<double>> densa() const {
        std::vector<std::vector<double>> a(n + 1, std::vector<double>(n + 1, 0.0));
        for (int i = 1; i <= n; ++i) a[i][i] = diag[i];
        for (auto [i, j, v] : fora) {
            a[i][j] += v;
            a[j][i] += v;
        }
        return a;
    }
};

// Resets the A side of the store allocated and fills it with the system (each
// coefficient in both of its columns, the order on entry 1..n), as a builder
// does; the Y side is left as it was.
inline void preencherLadoA(const Sistema& s) {
    FATORACAO::zerarLadoA();
    FATORACAO::NEQUACOES = s.n;
    for (int i = 1; i <= s.n; ++i) {
        FATORACAO::ADIAGONAL(i) = s.diag[i];
        FATORACAO::ASEQP(i) = i;
    }
    for (auto [i, j, v] : s.fora) {
        FATORACAO::inserirCelulaA(v, i, j);
        FATORACAO::inserirCelulaA(v, j, i);
    }
}

// Allocates a store with room for `celulas` cells (and `equacoes` equations,
// the system's own by default), fills the A side with the system (each
// coefficient in both of its columns) and copies it to the Y side.
inline void carregar(const Sistema& s, long celulas = -1, int equacoes = -1) {
    FATORACAO::reset();
    CONSTANTES::MAXEQUACOES = equacoes >= s.n && equacoes > 0 ? equacoes : (s.n > 0 ? s.n : 1);
    CONSTANTES::MAXNAOZEROS = static_cast<int>(celulas >= 0 ? celulas : 100L * CONSTANTES::MAXEQUACOES);
    FATORACAO::FATORACAOALOCAR();
    preencherLadoA(s);
    FATORACAO::copiarLadoAparaY();
}

// A small progeny trial: blocks 1-2, families 3-5, plots 6-11 (plot
// 5 + f + 3 (b - 1) of family f in block b), each plot coupled to its family
// and its block, each family to each block.
inline Sistema ensaioDeProgenies() {
    Sistema s{11, {0, 50, 50, 20, 21, 22, 6, 5, 6, 5, 6, 5}, {}};
    for (int b = 1; b <= 2; ++b)
        for (int f = 1; f <= 3; ++f) {
            const int p = 5 + f + 3 * (b - 1);
            s.fora.emplace_back(p, 2 + f, 1.0);
            s.fora.emplace_back(p, b, 1.0);
            s.fora.emplace_back(2 + f, b, 2.0);
        }
    return s;
}

inline std::vector<int> ordemObtida() {
    std::vector<int> o;
    for (int J = 1; J <= FATORACAO::NEQUACOES; ++J) o.push_back(FATORACAO::YSEQP(J));
    return o;
}

// Minimum degree by the rule itself, on a dense adjacency: at each step scan
// the remaining positions for the fewest neighbours, then the larger diagonal
// magnitude (sqrt of the square), keeping the earlier position on a tie; on
// equal counts a magnitude that is not a number, on either side, makes the
// later candidate the best; swap the chosen equation into the step's
// position; join its neighbours.
inline std::vector<int> ordemReferencia(const Sistema& s) {
    const int n = s.n;
    std::vector<std::vector<char>> adj(n + 1, std::vector<char>(n + 1, 0));
    for (auto [i, j, v] : s.fora) adj[i][j] = adj[j][i] = 1;
    std::vector<int> seq(n + 1);
    for (int i = 1; i <= n; ++i) seq[i] = i;
    std::vector<char> vivo(n + 1, 1);
    auto grau = [&](int e) {
        int g = 0;
        for (int k = 1; k <= n; ++k) g += (vivo[k] && adj[e][k]) ? 1 : 0;
        return g;
    };
    auto mag = [&](int e) { return std::sqrt(s.diag[e] * s.diag[e]); };
    for (int J = 1; J < n; ++J) {
        int M = J;
        for (int I = J + 1; I <= n; ++I) {
            const int K = seq[I], B = seq[M];
            const bool semNumero = std::isnan(mag(K)) || std::isnan(mag(B));
            if (grau(K) < grau(B) || (grau(K) == grau(B) && (mag(K) > mag(B) || semNumero))) M = I;
        }
        std::swap(seq[J], seq[M]);
        const int p = seq[J];
        vivo[p] = 0;
        std::vector<int> viz;
        for (int k = 1; k <= n; ++k)
            if (vivo[k] && adj[p][k]) viz.push_back(k);
        for (int a : viz)
            for (int b : viz)
                if (a != b) adj[a][b] = 1;
    }
    return std::vector<int>(seq.begin() + 1, seq.end());
}

// The L D L' factorisation of the dense matrix in a given order, eliminating
// pivot by pivot and updating what remains:
//   g(p) = 1 / pivot (1.0E15 as a single-precision constant when the pivot's
//   magnitude is below 1.0E-15);
//   for each later k: c = a(k,p) g(p); a(k,k) -= a(k,p) c; a(r,k) -= a(r,p) c
//   for every r after k; the factor keeps -c at (k,p).
struct FatorDenso {
    std::vector<double> g;                  // by equation: stored reciprocal pivot
    std::vector<std::vector<double>> menosL;  // [r][p]: -L(r,p), r after p
};
inline FatorDenso fatorDenso(const Sistema& s, const std::vector<int>& ordem) {
    const int n = s.n;
    auto a = s.densa();
    std::vector<int> pos(n + 1);
    for (int J = 0; J < n; ++J) pos[ordem[J]] = J;
    FatorDenso f{std::vector<double>(n + 1, 0.0), std::vector<std::vector<double>>(n + 1, std::vector<double>(n + 1, 0.0))};
    // Only the entries (r, k) with r after k are used: the one of the two
    // triangles that belongs to the earlier equation.
    for (int J = 0; J < n; ++J) {
        const int p = ordem[J];
        const double d = a[p][p];
        const double g = std::sqrt(d * d) < static_cast<double>(1.0E-15f) ? static_cast<double>(1.0E15f) : 1.0 / d;
        f.g[p] = g;
        for (int k2 = J + 1; k2 < n; ++k2) {
            const int k = ordem[k2];
            const double v = a[k][p];
            const double c = v * g;
            a[k][k] = a[k][k] - v * c;
            for (int r2 = k2 + 1; r2 < n; ++r2) {
                const int r = ordem[r2];
                a[r][k] = a[r][k] - a[r][p] * c;
            }
            f.menosL[k][p] = 0.0 - c;
        }
    }
    return f;
}

// The factor left on the Y side equals the dense one: same stored
// reciprocals, and each list holds exactly the later equations, increasing,
// with minus the multipliers (a cell may hold a multiplier that came out 0).
inline void conferirFator(const Sistema& s, const std::vector<int>& ordem, const FatorDenso& f) {
    std::vector<int> pos(s.n + 1);
    for (int J = 0; J < s.n; ++J) pos[ordem[J]] = J;
    long celulas = 0;
    for (int p = 1; p <= s.n; ++p) {
        EXPECT_EQ(FATORACAO::YDIAGONAL(p), f.g[p]) << "equation " << p;
        std::vector<char> naLista(s.n + 1, 0);
        int anterior = 0, contadas = 0;
        for (int L = FATORACAO::YPCOL(p); L != 0; L = FATORACAO::YPROX(L)) {
            const int r = FATORACAO::YFILA(L);
            EXPECT_GT(r, anterior);
            EXPECT_GT(pos[r], pos[p]);
            EXPECT_EQ(FATORACAO::YFORA(L), f.menosL[r][p]) << "cell " << r << "," << p;
            naLista[r] = 1;
            anterior = r;
            ++contadas;
        }
        EXPECT_EQ(FATORACAO::YNOEL(p), contadas);
        celulas += contadas;
        for (int r = 1; r <= s.n; ++r) {
            if (f.menosL[r][p] != 0.0) {
                EXPECT_TRUE(naLista[r]) << "cell " << r << "," << p;
            }
        }
    }
    EXPECT_EQ(celulas, FATORACAO::fatorCelulas);
}

// Dense solve of C x = b by Gaussian elimination with partial pivoting, for
// checking solutions independently of the factor.
inline std::vector<double> resolverDenso(std::vector<std::vector<double>> a, std::vector<double> b) {
    const int n = static_cast<int>(b.size()) - 1;
    for (int c = 1; c <= n; ++c) {
        int p = c;
        for (int r = c + 1; r <= n; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
        std::swap(a[p], a[c]);
        std::swap(b[p], b[c]);
        for (int r = c + 1; r <= n; ++r) {
            const double m = a[r][c] / a[c][c];
            for (int k = c; k <= n; ++k) a[r][k] -= m * a[c][k];
            b[r] -= m * b[c];
        }
    }
    std::vector<double> x(n + 1, 0.0);
    for (int r = n; r >= 1; --r) {
        double s = b[r];
        for (int k = r + 1; k <= n; ++k) s -= a[r][k] * x[k];
        x[r] = s / a[r][r];
    }
    return x;
}

// The error file on its unit, in a scratch folder, read back as lines.
class ArquivoErros {
public:
    ArquivoErros() { rt::openUnit(CONSTANTES::UNIDADEERRO, caminho(), rt::Abertura::Replace); }
    ~ArquivoErros() { rt::closeUnit(CONSTANTES::UNIDADEERRO); }
    std::vector<std::string> linhas() {
        rt::closeUnit(CONSTANTES::UNIDADEERRO);
        return apoio::linhasDoArquivo(caminho());
    }

private:
    std::string caminho() const { return (pasta_ / "dados.txt.Err").string(); }
    apoio::PastaTemporaria pasta_;
};

}  // namespace fatoracao_teste
