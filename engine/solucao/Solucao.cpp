#include "solucao/Solucao.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dados/Blocos.h"
#include "Constantes.h"
#include "dados/Dados.h"
#include "dados/EntradaDados.h"
#include "dados/Familias.h"
#include "solucao/Fatoracao.h"
#include "dados/Fatores4.h"
#include "dados/Fatores5.h"
#include "dados/Fatores6.h"
#include "dados/Individuos.h"
#include "dados/Locais.h"
#include "Parametros.h"
#include "dados/Parcelas.h"
#include "solucao/SolucaoInterno.h"
#include "solucao/SolucaoMontagem.h"
#include "runtime/Codigo.h"
#include "runtime/Formato.h"
#include "runtime/Parada.h"
#include "runtime/Unidades.h"

namespace SOLUCAO {

using interno::solucaoUnitaria;
using CONSTANTES::MAXFAMILIAS;
using CONSTANTES::NBLOCOS;
using CONSTANTES::NCELULASLOCALFAMILIA;
using CONSTANTES::NFAMILIAS;
using CONSTANTES::NFATOR4;
using CONSTANTES::NFATOR5;
using CONSTANTES::NFATOR6;
using CONSTANTES::NFATOR7;
using CONSTANTES::NGENITORES;
using CONSTANTES::NINDIVIDUOS;
using CONSTANTES::NLOCAIS;
using CONSTANTES::NPARCELAS;

namespace {

// The deviance that stands for a residual variance that is not positive:
// the single-precision 1.0E34, widened.
constexpr double SUBSTITUTODEVIANCIA = static_cast<double>(1.0E34f);

// Blocks of random effects, in the order of the equation layout.
enum Bloco { BFIXO = -1, BZ = 0, BW, BQ, BP, BT, BU, BD, NBLOCOSALEATORIOS };  // BFIXO: a fixed block

// Warnings already given in this run (each at most once per run).
struct Avisos {
    bool proporcaoNula[NBLOCOSALEATORIOS] = {};
    bool proporcaoInvalida = false;
};
Avisos avisos;
const char* const NOMEBLOCO[NBLOCOSALEATORIOS] = {"genótipos (h2)",      "parcelas (c2)",  "fator 4 (c21)",
                                                  "fator 5 (c22)",       "interação genótipo x local (c23)",
                                                  "fator 6 (c24)",       "dominância (h2g - h2)"};

// A random block whose variance proportion is exactly 0 has an infinite
// variance ratio: its effects are held at 0. The working copy then gives its
// equations a unit diagonal and no coupling, its right-hand sides are 0 and
// its traces 0, which is the limit of the equations as the ratio grows
// without bound (no infinite coefficient reaches the factorisation).
bool blocoNulo[NBLOCOSALEATORIOS] = {};

void escreverAviso(const std::string& texto) { rt::warn(texto, CONSTANTES::UNIDADEERRO); }

// y'y, each analysed value squared (times its weight S1 in the weighted
// passes), summed over the records in their order. Within one call of
// PROBLEMASOLUCAO neither the values nor the weights change, and this chain
// of additions over every record is a fair share of an iteration of a small
// model: the first solution of the call keeps the sum (`chamada` says a call
// is running: RegistrosDaChamada), the later ones take it, the same bits.
struct SomaQuadradosValores {
    bool chamada = false;  // a call of PROBLEMASOLUCAO is iterating (RegistrosDaChamada)
    bool valida = false;   // `soma` is this call's
    double soma = 0.0;
};
SomaQuadradosValores somaQuadradosValores;

double quadradosDosValores(Passagem passagem) {
    if (somaQuadradosValores.valida) return somaQuadradosValores.soma;
    double AUX = 0.0;
    for (int i = 1; i <= NINDIVIDUOS; ++i) {
        const double y = DADOS::Y(i);
        AUX += (passagem == Passagem::Ponderada183) ? SOLUCAO183::S1(i) * y * y : y * y;
    }
    if (somaQuadradosValores.chamada) {
        somaQuadradosValores.soma = AUX;
        somaQuadradosValores.valida = true;
    }
    return AUX;
}

// Where the elements of the inverse come from in one solution: the
// elements on the factor's pattern, computed once after the factorisation
// (FATORACAO::inversaSeletiva), or one whole unit-vector solve per level:
// the reference, with TRACOSPORSOLUCAOUNITARIA, and the way for a factor
// with a replaced pivot, whose inverse is rounding noise around the
// replacement that only the solves reproduce as the engine always gave it.
struct FonteInversa {
    bool padrao = false;  // the elements on the factor's pattern are in place
};

// Diagonal element of the inverse at equation e.
double diagonalInversa(const FonteInversa& f, int e) {
    if (f.padrao) return FATORACAO::inversaDiagonal(e);
    solucaoUnitaria(e);
    return FATORACAO::YSOLUCAO(e);
}

// The diagonal elements of the inverse at equations base+1..base+n into
// destino[0..n-1].
void diagonaisInversa(const FonteInversa& f, int base, int n, double* destino) {
    for (int j = 1; j <= n; ++j) destino[j - 1] = diagonalInversa(f, base + j);
}

// Sum over the diagonal elements of the inverse at equations base+1..base+n,
// added in equation order.
double tracoDiagonal(const FonteInversa& f, int base, int n) {
    double traco = 0.0;
    if (f.padrao) {  // read straight from the elements in place, as diagonalInversa reads them
        const double* d = FATORACAO::inversaDiagonal.data() + base;  // equation base + j at [j - 1]
        for (int j = 0; j < n; ++j) traco += d[j];
        return traco;
    }
    for (int j = 1; j <= n; ++j) traco += diagonalInversa(f, base + j);
    return traco;
}

// Row j of a relationship inverse M against column base+j of the inverse:
// the sum over k = 1..n of C(base+k, base+j) x M(j, k), in the row's order;
// `diagonal` receives C(base+j, base+j). The working copy adds the ratio
// times M into the block, so every element the row names is a coefficient
// of the factorised matrix and lies on the factor's pattern, except where
// ratio x M(j, k) came to exactly 0 and so made no cell: those few are
// found exactly from column base+j alone.
// Where each element lies among the elements on the pattern depends only on
// the factor's structure and on the rows' columns, so it is found once per
// structure (EntradasDaRelacao), not searched for in every iteration.
struct Coluna {
    std::vector<double> valores;   // C(base+k, base+j), in the row's order
    std::vector<int> faltantes;    // positions in the row off the pattern
    std::vector<int> equacoes;     // and their equations
    std::vector<double> achados;
};
Coluna colunaRelacao;

// For the rows 1..n of one relationship inverse against the block after
// `base`, on the factor's structure `estrutura`: the entry of each element
// of the rows (in their order, columns beyond n left out) among the
// elements on the pattern (FATORACAO::entradaInversa), DIAGONAL for the
// diagonal, FORADOPADRAO off the pattern; row j's from inicio[j - 1], its
// columns kept to tell a changed row.
struct EntradasDaRelacao {
    static constexpr int DIAGONAL = -1, FORADOPADRAO = -2;
    long estrutura = -1;
    const MatrizRelacao* m = nullptr;
    int base = 0, n = 0;
    std::vector<int> inicio, colunas, entradas;
};
std::vector<EntradasDaRelacao> entradasDaRelacao;  // one per matrix and block; reset() empties it

// Whether row j of the matrix (`linha`) still has the columns its entries
// in `e` were found for.
bool linhaComoAntes(const EntradasDaRelacao& e, const std::vector<MatrizRelacao::Elemento>& linha, int j) {
    const int q0 = e.inicio[static_cast<std::size_t>(j - 1)], q1 = e.inicio[static_cast<std::size_t>(j)];
    int q = q0;
    for (const auto& el : linha) {
        if (el.coluna > e.n) break;
        if (q == q1 || e.colunas[static_cast<std::size_t>(q)] != el.coluna) return false;
        ++q;
    }
    return q == q1;
}

const EntradasDaRelacao& entradasDe(const MatrizRelacao& m, int j, int base, int n) {
    const long estrutura = FATORACAO::estruturaDoFator();
    EntradasDaRelacao* e = nullptr;
    for (EntradasDaRelacao& c : entradasDaRelacao)
        if (c.m == &m && c.base == base && c.n == n) e = &c;
    if (e != nullptr && e->estrutura == estrutura && linhaComoAntes(*e, m.linha(j), j)) return *e;
    if (e == nullptr) e = &entradasDaRelacao.emplace_back();
    e->estrutura = estrutura;
    e->m = &m;
    e->base = base;
    e->n = n;
    e->inicio.assign(1, 0);
    e->colunas.clear();
    e->entradas.clear();
    for (int i = 1; i <= n; ++i) {
        for (const auto& el : m.linha(i)) {
            if (el.coluna > n) break;
            e->colunas.push_back(el.coluna);
            int q = EntradasDaRelacao::DIAGONAL;
            if (el.coluna != i) {
                q = FATORACAO::entradaInversa(base + el.coluna, base + i);
                if (q < 0) q = EntradasDaRelacao::FORADOPADRAO;
            }
            e->entradas.push_back(q);
        }
        e->inicio.push_back(static_cast<int>(e->colunas.size()));
    }
    return *e;
}

double produtoLinha(const FonteInversa& f, const MatrizRelacao& m, int j, int base, int n, double& diagonal) {
    if (!f.padrao) {
        solucaoUnitaria(base + j);
        double soma = 0.0;
        for (const auto& e : m.linha(j)) {
            if (e.coluna > n) break;
            soma += FATORACAO::YSOLUCAO(base + e.coluna) * e.valor;
        }
        diagonal = FATORACAO::YSOLUCAO(base + j);
        return soma;
    }
    const EntradasDaRelacao& entradas = entradasDe(m, j, base, n);
    const int* q = entradas.entradas.data() + entradas.inicio[static_cast<std::size_t>(j - 1)];
    const int* qFim = entradas.entradas.data() + entradas.inicio[static_cast<std::size_t>(j)];
    diagonal = FATORACAO::inversaDiagonal(base + j);
    const double* z = FATORACAO::elementosInversa();
    auto elemento = [diagonal, z](int entrada) { return entrada == EntradasDaRelacao::DIAGONAL ? diagonal : z[entrada]; };
    if (std::find(q, qFim, EntradasDaRelacao::FORADOPADRAO) == qFim) {  // every element on the pattern
        double soma = 0.0;
        for (const auto& e : m.linha(j)) {
            if (e.coluna > n) break;
            soma += elemento(*q++) * e.valor;
        }
        return soma;
    }
    Coluna& c = colunaRelacao;
    c.valores.clear();
    c.faltantes.clear();
    c.equacoes.clear();
    for (const auto& e : m.linha(j)) {
        if (e.coluna > n) break;
        const int entrada = *q++;
        if (entrada == EntradasDaRelacao::FORADOPADRAO) {
            c.faltantes.push_back(static_cast<int>(c.valores.size()));
            c.equacoes.push_back(base + e.coluna);
        }
        c.valores.push_back(entrada == EntradasDaRelacao::FORADOPADRAO ? 0.0 : elemento(entrada));
    }
    c.achados.resize(c.equacoes.size());
    FATORACAO::elementosColunaInversa(base + j, c.equacoes.data(), static_cast<int>(c.equacoes.size()),
                                      c.achados.data());
    for (std::size_t k = 0; k < c.faltantes.size(); ++k)
        c.valores[static_cast<std::size_t>(c.faltantes[k])] = c.achados[k];
    double soma = 0.0;
    std::size_t k = 0;
    for (const auto& e : m.linha(j)) {
        if (e.coluna > n) break;
        soma += c.valores[k++] * e.valor;
    }
    return soma;
}

// x'Mx over units 1..n, through AAUX as the quadratic forms of the updates.
double formaQuadratica(const MatrizRelacao& m, const rt::Vetor<double>& x, int n) {
    for (int j = 1; j <= n; ++j) {
        double soma = 0.0;
        for (const auto& e : m.linha(j)) {
            if (e.coluna > n) break;
            soma += x(e.coluna) * e.valor;
        }
        DADOS::AAUX(j) = soma;
    }
    double q = 0.0;
    for (int j = 1; j <= n; ++j) q += DADOS::AAUX(j) * x(j);
    return q;
}

double somaQuadrados(const rt::Vetor<double>& x, int n) {
    double q = 0.0;
    for (int j = 1; j <= n; ++j) q += x(j) * x(j);
    return q;
}

// Partner term of the working copy: v added to the cell (coluna, linha), a
// new cell when the column has none of that row.
void termoParceiro(double v, int coluna, int linha) {
    const int j = YELEMENTOACHAR(coluna, linha);
    if (j < 1) {
        YELEMENTOINCLUIR(v, coluna, linha);
    } else {
        FATORACAO::celulasYAlteradas();
        FATORACAO::YFORA(j) += v;
    }
}

// The partners of a block held at zero already visited in this call of
// anularEquacoes: parceiroVisto(e) == marcaParceiros (a new mark per call,
// so the table is never cleared; reset() releases it).
std::vector<int> parceiroVisto;
int marcaParceiros = 0;

// The cells a block held at zero had zeroed on a working copy of the A
// side's structure `estrutura` (FATORACAO::estruturaLadoA): a copy of that
// structure puts the same cells in the same lists, so the next call on such
// a copy zeroes the same cells without walking a list. One entry per block
// (every iteration of a run holds the same blocks at zero); reset() empties
// them.
struct CelulasAnuladas {
    long estrutura = -1;
    int base = 0, n = 0;
    std::vector<int> celulas;
};
std::vector<CelulasAnuladas> celulasAnuladas;

}  // namespace

// Every coupling of the block stands in two cells: one in the block's own
// column, zeroed as that column is walked, and one in the partner's
// column, with the block's equation as its row. Each partner's column is
// walked once, whatever the number of the block's equations coupled to it,
// and its cells of the block's rows are zeroed: one pass over the block's
// cells and its partners'. The cells zeroed are kept (celulasAnuladas):
// while the working side is a copy of the same A-side structure, they are
// the cells to zero, and the next call zeroes them straight away. Cells
// inserted into the copy since (the relationship terms of another block)
// have neither their row nor their column in this block.
void anularEquacoes(int base, int n) {
    if (n <= 0) return;
    FATORACAO::celulasYAlteradas();
    const long estrutura = FATORACAO::copiaDaEstruturaA();
    CelulasAnuladas* guardadas = nullptr;
    if (estrutura >= 0) {
        for (CelulasAnuladas& c : celulasAnuladas)
            if (c.base == base && c.n == n) guardadas = &c;
        if (guardadas != nullptr && guardadas->estrutura == estrutura) {
            for (int eq = base + 1; eq <= base + n; ++eq) FATORACAO::YDIAGONAL(eq) = 1.0;
            double* fora = FATORACAO::YFORA.data();
            for (int c : guardadas->celulas) fora[c - 1] = 0.0;
            return;
        }
        if (guardadas == nullptr) guardadas = &celulasAnuladas.emplace_back();
        guardadas->estrutura = -1;  // filled below
        guardadas->base = base;
        guardadas->n = n;
        guardadas->celulas.clear();
    }
    auto anular = [guardadas](int celula) {
        FATORACAO::YFORA(celula) = 0.0;
        if (guardadas != nullptr) guardadas->celulas.push_back(celula);
    };
    const int primeira = base + 1, ultima = base + n;
    if (static_cast<int>(parceiroVisto.size()) <= FATORACAO::NEQUACOES)
        parceiroVisto.assign(static_cast<std::size_t>(FATORACAO::NEQUACOES) + 1, 0);
    if (++marcaParceiros == 0) {  // the marks went round: start afresh
        std::fill(parceiroVisto.begin(), parceiroVisto.end(), 0);
        marcaParceiros = 1;
    }
    const int marca = marcaParceiros;
    for (int eq = primeira; eq <= ultima; ++eq) {
        FATORACAO::YDIAGONAL(eq) = 1.0;
        for (int l = FATORACAO::YPCOL(eq); l > 0; l = FATORACAO::YPROX(l)) {
            anular(l);
            const int outra = FATORACAO::YFILA(l);
            if (outra >= primeira && outra <= ultima) continue;  // a column of the block: zeroed in its turn
            if (parceiroVisto[static_cast<std::size_t>(outra)] == marca) continue;
            parceiroVisto[static_cast<std::size_t>(outra)] = marca;
            for (int m = FATORACAO::YPCOL(outra); m > 0; m = FATORACAO::YPROX(m)) {
                const int fila = FATORACAO::YFILA(m);
                if (fila >= primeira && fila <= ultima) anular(m);
            }
        }
    }
    if (guardadas != nullptr) guardadas->estrutura = estrutura;
}


// ---------------------------------------------------------------------------
// The equation store: copy, working-side insertion and search.

void MATRIZCOPIAR() { FATORACAO::copiarLadoAparaY(); }

void YELEMENTOINCLUIR(double valor, int coluna, int linha) { FATORACAO::inserirCelulaY(valor, coluna, linha); }

int YELEMENTOACHAR(int coluna, int linha) { return FATORACAO::acharCelulaY(coluna, linha); }

// ---------------------------------------------------------------------------
// The working copy with the variance ratios.

namespace {

// The block's ratio added to the diagonal of its n equations after `base`.
void somarDiagonal(Bloco b, int base, int n, double razao) {
    if (blocoNulo[b]) {
        anularEquacoes(base, n);
        return;
    }
    double* d = FATORACAO::YDIAGONAL.data() + base;  // equation base + k at [k - 1]
#pragma GCC unroll 4
    for (int k = 0; k < n; ++k) d[k] += razao;
}

// The partner terms of unit f's row (units 1..n) into its column i, rows
// base + unit, in increasing row: what termoParceiro does for each term in
// turn, done in one walk down the column's list. The first cell of a row
// takes its term; a row the list lacks gets a new cell behind every cell of
// lower row, the cells taken from the free list in the terms' order (a zero
// term makes none). A list not in increasing row (which no builder leaves)
// takes the terms one by one.
void termosDaColuna(int i, int base, int f, int n, double razao, const std::vector<MatrizRelacao::Elemento>& linha) {
    using namespace FATORACAO;
    int anterior = 0;
    for (int l = YPCOL(i); l > 0; l = YPROX(l)) {
        if (YFILA(l) < anterior) {
            for (const auto& e : linha) {
                if (e.coluna > n) break;
                if (e.coluna != f) termoParceiro(razao * e.valor, i, base + e.coluna);
            }
            return;
        }
        anterior = YFILA(l);
    }
    int antes = 0;      // the last cell passed, 0 at the head of the list
    int l = YPCOL(i);   // the first cell not passed
    for (const auto& e : linha) {
        if (e.coluna > n) break;
        if (e.coluna == f) continue;
        const int r = base + e.coluna;
        const double v = razao * e.valor;
        while (l > 0 && YFILA(l) < r) {
            antes = l;
            l = YPROX(l);
        }
        if (l > 0 && YFILA(l) == r) {
            celulasYAlteradas();
            YFORA(l) += v;
        } else if (v != 0.0) {
            const int c = tomarCelulaY();
            YNOEL(i) += 1;
            YFILA(c) = r;
            YFORA(c) = v;
            YPROX(c) = l;
            if (antes == 0)
                YPCOL(i) = c;
            else
                YPROX(antes) = c;
            antes = c;
        }
    }
}

// The ratio times a relationship inverse over units 1..n added to the block
// after `base`: each unit's column takes its own row of the matrix, so the
// pair of cells of two related units rests on the matrix's symmetry.
void somarRelacao(Bloco b, int base, int n, double razao, const MatrizRelacao& m) {
    if (blocoNulo[b]) {
        anularEquacoes(base, n);
        return;
    }
    for (int f = 1; f <= n; ++f) {
        const int i = base + f;
        FATORACAO::YDIAGONAL(i) += razao * m(f, f);
        termosDaColuna(i, base, f, n, razao, m.linha(f));
    }
}

}  // namespace

void MATRIZREMONTAR() {
    MATRIZCOPIAR();
    const Leiaute l = LEIAUTE();
    if (PARENTESCO || DOMINANCIA) {
        somarRelacao(BZ, l.Z, NFAMILIAS, LAMBDAA, A1);
    } else {
        somarDiagonal(BZ, l.Z, NFAMILIAS, LAMBDAA);
    }
    // Under fixed plots the plot equations keep their places and their diagonals.
    if (!PARCELAFIXA) somarDiagonal(BW, l.W, NPARCELAS, LAMBDAC);
    somarDiagonal(BQ, l.Q, NFATOR4, LAMBDAQ);
    somarDiagonal(BP, l.P, NFATOR5, LAMBDAP);
    if (INTERACAOLOCAL) somarDiagonal(BT, l.T, NCELULASLOCALFAMILIA, LAMBDAT);
    somarDiagonal(BU, l.U, NFATOR6, LAMBDAU);
    if (DOMINANCIA) somarRelacao(BD, l.D, NFAMILIAS, LAMBDAD, D1);
}

// The models whose genetic units are the pedigree members: A1 over them,
// then plots and factors 4 and 5 (their data have nothing more).
void MATRIZREMONTAR165(double razao) {
    MATRIZCOPIAR();
    const Leiaute l = LEIAUTE();
    somarRelacao(BZ, l.Z, NGENITORES, razao, A1);
    if (!PARCELAFIXA) somarDiagonal(BW, l.W, NPARCELAS, LAMBDAC);
    somarDiagonal(BQ, l.Q, NFATOR4, LAMBDAQ);
    somarDiagonal(BP, l.P, NFATOR5, LAMBDAP);
}

// ---------------------------------------------------------------------------
// One solution with the EM-REML updates.

void SISTEMASOLUCAO(Passagem passagem) {
    const Leiaute l = LEIAUTE();
    const bool comRelacao = DOMINANCIA || PARENTESCO;

    // 1. Factorisation of the working copy, and the elements of its inverse
    //    on the factor's pattern, from which every trace below is read. With
    //    fixed plots the block and plot equations are two fixed
    //    classifications: every near-zero pivot among them is warned.
    if (PARCELAFIXA) FATORACAO::EQUACOESFIXAS = {{l.X + 1, l.X + l.NB}, {l.W + 1, l.W + NPARCELAS}};
    FATORACAO::FATORA();
    FATORACAO::EQUACOESFIXAS.clear();
    FonteInversa fonte;
    fonte.padrao = !TRACOSPORSOLUCAOUNITARIA && FATORACAO::inversaSeletiva();

    // 2. Right-hand side, block by block (0 for a block held at zero).
    //    The block's level j at [j - 1] of its tables (allocated from 1).
    auto carregar = [](Bloco b, int base, int n, const rt::Vetor<double>& rhs, const rt::Vetor<double>* segunda) {
        double* x = FATORACAO::YSOLUCAO.data() + base;
        if (b >= 0 && blocoNulo[b]) {
            std::fill(x, x + std::max(n, 0), 0.0);
        } else if (segunda != nullptr) {
            const double *r = rhs.data(), *r2 = segunda->data();
            for (int j = 0; j < n; ++j) x[j] = r[j] + r2[j];
        } else {
            std::copy(rhs.data(), rhs.data() + std::max(n, 0), x);
        }
    };
    carregar(BFIXO, l.X, NBLOCOS, DADOS::XY, nullptr);
    carregar(BZ, l.Z, NFAMILIAS, DADOS::ZY, &DADOS::ZYPAI);
    carregar(PARCELAFIXA ? BFIXO : BW, l.W, NPARCELAS, DADOS::WY, nullptr);
    carregar(BQ, l.Q, NFATOR4, DADOS::QY, nullptr);
    carregar(BP, l.P, NFATOR5, DADOS::PY, nullptr);
    if (INTERACAOLOCAL) carregar(BT, l.T, NCELULASLOCALFAMILIA, DADOS::TY, &DADOS::TYPAI);
    carregar(BU, l.U, NFATOR6, DADOS::UY, nullptr);
    if (NFATOR7 == 1) FATORACAO::YSOLUCAO(l.V) = DADOS::VY;
    if (DOMINANCIA) carregar(BD, l.D, NFAMILIAS, DADOS::ZY, &DADOS::ZYPAI);

    // 3. Solution.
    FATORACAO::RESOLV();

    // 4. Residual sum of squares y'y - b'X'y - a'Z'y - ...
    double AUX = quadradosDosValores(passagem);

    // 5. Scatter the solution into the effect vectors and take off sol'rhs.
    for (int j = 1; j <= NBLOCOS; ++j) {
        DADOS::B(j) = FATORACAO::YSOLUCAO(l.X + j);
        AUX -= DADOS::B(j) * DADOS::XY(j);
    }
    for (int j = 1; j <= NFAMILIAS; ++j) {
        DADOS::A(j) = FATORACAO::YSOLUCAO(l.Z + j);
        AUX -= DADOS::A(j) * DADOS::ZY(j);
        if (fatosModelo.dialelo) AUX -= DADOS::A(j) * DADOS::ZYPAI(j);
    }
    for (int j = 1; j <= NPARCELAS; ++j) {
        DADOS::C(j) = FATORACAO::YSOLUCAO(l.W + j);
        AUX -= DADOS::C(j) * DADOS::WY(j);
    }
    for (int j = 1; j <= NFATOR4; ++j) {
        DADOS::Q(j) = FATORACAO::YSOLUCAO(l.Q + j);
        AUX -= DADOS::Q(j) * DADOS::QY(j);
    }
    for (int j = 1; j <= NFATOR5; ++j) {
        DADOS::P(j) = FATORACAO::YSOLUCAO(l.P + j);
        AUX -= DADOS::P(j) * DADOS::PY(j);
    }
    if (INTERACAOLOCAL) {
        for (int j = 1; j <= NCELULASLOCALFAMILIA; ++j) {
            DADOS::T(j) = FATORACAO::YSOLUCAO(l.T + j);
            AUX -= DADOS::T(j) * (DADOS::TYPAI(j) + DADOS::TY(j));
        }
    }
    for (int j = 1; j <= NFATOR6; ++j) {
        DADOS::U(j) = FATORACAO::YSOLUCAO(l.U + j);
        AUX -= DADOS::U(j) * DADOS::UY(j);
    }
    if (NFATOR7 == 1) {
        BETACOVARIAVEL = FATORACAO::YSOLUCAO(l.V);
        AUX -= BETACOVARIAVEL * DADOS::VY;
    }
    if (DOMINANCIA) {
        for (int j = 1; j <= NFAMILIAS; ++j) {
            DADOS::D(j) = FATORACAO::YSOLUCAO(l.D + j);
            AUX -= DADOS::D(j) * DADOS::ZY(j);
        }
    }

    // 6. FAMDIAGC22 cleared over the capacity.
    FAMDIAGC22.fill(0.0);

    // 7. Residual variance (the driver has made sure records outnumber blocks).
    VARRESIDUAL = AUX / static_cast<double>(NINDIVIDUOS - NBLOCOS);

    // 8. Genetic-block trace and the diagonal of the inverse per unit, in
    //    both modes. A block held at zero has a null inverse block.
    TRACOA = 0.0;
    if (!blocoNulo[BZ]) {
        if (comRelacao) {
            for (int j = 1; j <= NFAMILIAS; ++j) TRACOA += produtoLinha(fonte, A1, j, l.Z, NFAMILIAS, FAMDIAGC22(j));
        } else if (NFAMILIAS > 0) {
            diagonaisInversa(fonte, l.Z, NFAMILIAS, &FAMDIAGC22(1));
            for (int j = 1; j <= NFAMILIAS; ++j) TRACOA += FAMDIAGC22(j);
        }
    }

    // 9. Given components: nothing more.
    if (PARAMETROS::METODOANALISE != 'R') return;

    // 10. VARA = (a'a or a'A1a + Ve tr) / NF.
    const double qa = comRelacao ? formaQuadratica(A1, DADOS::A, NFAMILIAS) : somaQuadrados(DADOS::A, NFAMILIAS);
    VARA = (qa + VARRESIDUAL * TRACOA) / static_cast<double>(NFAMILIAS);

    // 11. VARDOM with D1.
    VARDOM = 0.0;
    if (DOMINANCIA) {
        TRACOA = 0.0;
        if (!blocoNulo[BD]) {
            double diagonal = 0.0;
            for (int j = 1; j <= NFAMILIAS; ++j) TRACOA += produtoLinha(fonte, D1, j, l.D, NFAMILIAS, diagonal);
        }
        const double qd = formaQuadratica(D1, DADOS::D, NFAMILIAS);
        VARDOM = (qd + VARRESIDUAL * TRACOA) / static_cast<double>(NFAMILIAS);
    }

    // 12. VARC: the W traces run also when the plots are fixed.
    TRACOC = blocoNulo[BW] ? 0.0 : tracoDiagonal(fonte, l.W, NPARCELAS);
    VARC = 0.0;
    if (!PARCELAFIXA) {
        VARC = somaQuadrados(DADOS::C, NPARCELAS);
        if (NPARCELAS > 0) VARC = (VARC + VARRESIDUAL * TRACOC) / static_cast<double>(NPARCELAS);
    }

    // 13-16. VARQ, VARP, VART, VARU.
    auto componente = [&fonte](Bloco b, int base, int n, const rt::Vetor<double>& x, double& traco) {
        traco = 0.0;
        if (n < 1) return 0.0;
        if (!blocoNulo[b]) traco = tracoDiagonal(fonte, base, n);
        return (somaQuadrados(x, n) + VARRESIDUAL * traco) / static_cast<double>(n);
    };
    VARQ = componente(BQ, l.Q, NFATOR4, DADOS::Q, TRACOQ);
    VARP = componente(BP, l.P, NFATOR5, DADOS::P, TRACOP);
    TRACOT = 0.0;
    if (INTERACAOLOCAL) {
        // Without locations, or without cells, there is no cell variance.
        VART = (NLOCAIS < 1) ? 0.0 : componente(BT, l.T, NCELULASLOCALFAMILIA, DADOS::T, TRACOT);
    }
    VARU = componente(BU, l.U, NFATOR6, DADOS::U, TRACOU);
}

// ---------------------------------------------------------------------------
// Residuals and deviance.
//
// A record's residual is its analysed value less its fitted effects, taken
// off in one order (the terms below): the unit-by-location cells of the
// unit and of the second unit (while the cells are in the equations), unit,
// block, second unit, plot and factors 4 to 6, each only where the record
// has a level and the block's table has elements; q, the coefficient of the
// unit effects, multiplies the cells and the units. A covariate or
// dominance effect is not taken off here. `residuo` forms it for one record
// and names each level taken off, for the residual file (escreverResiduos).
// y'e, the analysed values times their residuals, which every iteration
// sums (somaValoresPorResiduos inside CALCULADESVIOS), has one road over the
// records: their terms packed once per call of PROBLEMASOLUCAO
// (TermosDosRegistros), each record of the usual pattern by straight code,
// each record of another by `residuo`, in record order, with the same
// operations.

namespace {

// What a residual reads: record j + 1's value and levels at [j], the
// solution for level k of a block at [k - 1]. A level column is read only
// when its effect table has elements (no record can have a level in an empty
// table).
struct TabelasResiduo {
    const double* y;  // analysed values
    const int *familia, *bloco, *pai, *parcela, *fator4, *fator5, *fator6;  // levels (0 or less: none)
    const double *A, *B, *C, *Q, *P, *U;  // solutions of the effect blocks
    bool temA, temB, temC, temQ, temP, temU;  // the block's table has elements
    bool celulas;  // the unit-by-location cells are in the equations
};

TabelasResiduo tabelasResiduo() {
    using namespace INDIVIDUOS;
    return {INDIVIDUODIAMETRO.data(),
            INDIVIDUOFAMILIA.data(),
            INDIVIDUOBLOCO.data(),
            INDIVIDUOPAI.data(),
            INDIVIDUOPARCELA.data(),
            INDIVIDUOFATOR4.data(),
            INDIVIDUOFATOR5.data(),
            INDIVIDUOFATOR6.data(),
            DADOS::A.data(),
            DADOS::B.data(),
            DADOS::C.data(),
            DADOS::Q.data(),
            DADOS::P.data(),
            DADOS::U.data(),
            DADOS::A.size() > 0,
            DADOS::B.size() > 0,
            DADOS::C.size() > 0,
            DADOS::Q.size() > 0,
            DADOS::P.size() > 0,
            DADOS::U.size() > 0,
            INTERACAOLOCAL && DADOS::T.size() > 0};
}

// The terms of a residual, in the order they are taken off.
enum Termo { CELULAUNIDADE, CELULASEGUNDA, UNIDADE, BLOCO, SEGUNDA, PARCELA, FATOR4, FATOR5, FATOR6, TERMOSRESIDUO };

// Record j's level of each term (0 or less: none): a cell where the cells
// are in the equations and the record has a location and that unit; every
// other term where its block's table has elements.
void termosDoRegistro(const TabelasResiduo& t, long j, int (&nivel)[TERMOSRESIDUO]) {
    for (int& k : nivel) k = 0;
    if (t.celulas) {
        const int loc = INDIVIDUOS::INDIVIDUOLOCALFAM(j + 1);
        if (loc > 0) {
            const int unidades[2] = {t.familia[j], t.pai[j]};
            for (int k = 0; k < 2; ++k)
                if (unidades[k] > 0)
                    nivel[k] = LOCAIS::LOCALFAMILIAINI(loc) + FAMILIAS::FAMILIALOCAL(unidades[k], loc);
        }
    }
    if (t.temA) nivel[UNIDADE] = t.familia[j];
    if (t.temB) nivel[BLOCO] = t.bloco[j];
    if (t.temA) nivel[SEGUNDA] = t.pai[j];
    if (t.temC) nivel[PARCELA] = t.parcela[j];
    if (t.temQ) nivel[FATOR4] = t.fator4[j];
    if (t.temP) nivel[FATOR5] = t.fator5[j];
    if (t.temU) nivel[FATOR6] = t.fator6[j];
}

// Record j + 1's residual, in the terms' order; q is the coefficient of the
// unit effects. rotular(codes, level) is told every level taken off after
// the cells, in that order.
template <class Rotular>
double residuo(const TabelasResiduo& t, long j, double q, Rotular&& rotular) {
    int nivel[TERMOSRESIDUO];
    termosDoRegistro(t, j, nivel);
    double r = t.y[j];
    for (int k : {CELULAUNIDADE, CELULASEGUNDA})
        if (nivel[k] > 0) r -= q * DADOS::T(nivel[k]);
    struct Bloco {
        const double* efeito;
        double coeficiente;
        const rt::Vetor<rt::Codigo>* codigo;
    };
    const Bloco blocos[TERMOSRESIDUO] = {{},
                                         {},
                                         {t.A, q, &FAMILIAS::FAMILIACODIGO},
                                         {t.B, 1.0, &BLOCOS::BLOCOCODIGO},
                                         {t.A, q, &FAMILIAS::FAMILIACODIGO},
                                         {t.C, 1.0, &PARCELAS::PARCELACODIGO},
                                         {t.Q, 1.0, &FATORES4::FATOR4CODIGO},
                                         {t.P, 1.0, &FATORES5::FATOR5CODIGO},
                                         {t.U, 1.0, &FATORES6::FATOR6CODIGO}};
    for (int k = UNIDADE; k < TERMOSRESIDUO; ++k) {
        if (nivel[k] <= 0) continue;
        r -= blocos[k].coeficiente * blocos[k].efeito[nivel[k] - 1];
        rotular(*blocos[k].codigo, nivel[k]);
    }
    return r;
}

// The records' terms packed for y'e, built at the first pass of a call of
// PROBLEMASOLUCAO (or of any pass outside one) for the tables' state below.
// Most trials give nearly every record the same terms (a unit, a block, a
// plot, and a second unit or none): the terms the most records have are
// the usual pattern, K of them, and each such record keeps its level - 1 of
// each; the records of another pattern are listed and taken through
// `residuo` in their turn, so the sum runs over the records in their order.
struct TermosDosRegistros {
    bool chamada = false;  // a call of PROBLEMASOLUCAO is iterating (RegistrosDaChamada)
    bool valida = false;   // built in this call, for the state below
    int registros = 0;
    bool celulas = false;
    bool tem[6] = {};  // A, B, C, Q, P, U have elements
    int colunas = 0;                // K
    int termo[TERMOSRESIDUO] = {};  // the usual pattern's terms, in their order
    std::vector<std::uint32_t> niveis;  // record j's level - 1 of column k at [j * K + k]
    std::vector<int> outros;            // the records (0-based) of another pattern, increasing
    std::vector<double> qA, qT;         // this pass: q times the unit effects and the cells
};
TermosDosRegistros termosDosRegistros;

unsigned padraoDosTermos(const int (&nivel)[TERMOSRESIDUO]) {
    unsigned m = 0;
    for (int k = 0; k < TERMOSRESIDUO; ++k)
        if (nivel[k] > 0) m |= 1u << k;
    return m;
}

bool termosServem(const TabelasResiduo& t, int n) {
    const TermosDosRegistros& p = termosDosRegistros;
    const bool tem[6] = {t.temA, t.temB, t.temC, t.temQ, t.temP, t.temU};
    return p.chamada && p.valida && p.registros == n && p.celulas == t.celulas && std::equal(tem, tem + 6, p.tem);
}

void montarTermos(const TabelasResiduo& t, int n) {
    TermosDosRegistros& p = termosDosRegistros;
    std::vector<int> quantos(1u << TERMOSRESIDUO, 0);
    int nivel[TERMOSRESIDUO];
    for (long j = 0; j < n; ++j) {
        termosDoRegistro(t, j, nivel);
        ++quantos[padraoDosTermos(nivel)];
    }
    const unsigned padrao = static_cast<unsigned>(std::max_element(quantos.begin(), quantos.end()) - quantos.begin());
    p.colunas = 0;
    for (int k = 0; k < TERMOSRESIDUO; ++k)
        if (padrao & (1u << k)) p.termo[p.colunas++] = k;
    const int K = p.colunas;
    p.niveis.assign(static_cast<std::size_t>(n) * static_cast<std::size_t>(K), 0);
    p.outros.clear();
    std::uint32_t* v = p.niveis.data();
    for (long j = 0; j < n; ++j, v += K) {
        termosDoRegistro(t, j, nivel);
        if (padraoDosTermos(nivel) != padrao) {
            p.outros.push_back(static_cast<int>(j));
            continue;
        }
        for (int c = 0; c < K; ++c) v[c] = static_cast<std::uint32_t>(nivel[p.termo[c]] - 1);
    }
    p.registros = n;
    p.celulas = t.celulas;
    const bool tem[6] = {t.temA, t.temB, t.temC, t.temQ, t.temP, t.temU};
    std::copy(tem, tem + 6, p.tem);
    p.valida = true;
}

// y'e over records 1..n: a record of the usual pattern by its K packed
// levels, its terms straight code (K a compile-time count), each term
// efeito[k][level] (q times the effect already, for a cell or a unit: the
// same product `residuo` forms); a record of another pattern through
// `residuo`. Each record's value times its residual, weighted by S1 in the
// weighted passes, summed in record order.
template <int K, bool PONDERADA>
double somaPorTermos(const TabelasResiduo& t, int n, double q, const double* const* efeito) {
    const TermosDosRegistros& p = termosDosRegistros;
    const double* E[K > 0 ? K : 1];
    for (int k = 0; k < K; ++k) E[k] = efeito[k];
    const std::uint32_t* niveis = p.niveis.data();
    const double* y = t.y;
    const double* peso = SOLUCAO183::S1.data();
    double S = 0.0;
    long j = 0;
    const auto somar = [&](double r) {
        if constexpr (PONDERADA)
            S += peso[j] * y[j] * r;
        else
            S += y[j] * r;
    };
    const auto usuais = [&](long fim) {
        const std::uint32_t* v = niveis + j * K;
#pragma GCC unroll 2
        for (; j < fim; ++j, v += K) {
            double r = y[j];
            [&]<int... k>(std::integer_sequence<int, k...>) {  // term by term, in order
                ((r -= E[k][v[k]]), ...);
            }(std::make_integer_sequence<int, K>{});
            somar(r);
        }
    };
    for (const int o : p.outros) {
        usuais(o);
        somar(residuo(t, j, q, [](const rt::Vetor<rt::Codigo>&, int) {}));
        ++j;
    }
    usuais(n);
    return S;
}

// Appends ";" and x without its trailing blanks to a record label that has
// none: the label a record's codes and tree number make, each piece's
// trailing blanks dropped (the ";" between keeps the dropping to its piece).
void anexarAparado(std::string& rotulo, std::string_view x) {
    rotulo += ';';
    rotulo += rt::semBrancosFinais(x);
}

}  // namespace

double somaValoresPorResiduos(double FATOREFEITO, Passagem passagem) {
    const TabelasResiduo t = tabelasResiduo();
    const int n = NINDIVIDUOS;
    if (!termosServem(t, n)) montarTermos(t, n);
    TermosDosRegistros& p = termosDosRegistros;
    // The effects of each column: q times the cells and the unit effects for
    // this pass, the other blocks as they stand.
    const double q = FATOREFEITO;
    const auto vezesQ = [q](std::vector<double>& destino, const double* efeito, long quantos) {
        destino.resize(static_cast<std::size_t>(std::max(quantos, 0L)));
        for (long k = 0; k < quantos; ++k) destino[static_cast<std::size_t>(k)] = q * efeito[k];
    };
    const double* efeitoDoTermo[TERMOSRESIDUO] = {};
    for (int c = 0; c < p.colunas; ++c) {
        const int k = p.termo[c];
        if ((k == CELULAUNIDADE || k == CELULASEGUNDA) && p.qT.empty()) vezesQ(p.qT, DADOS::T.data(), DADOS::T.size());
        if ((k == UNIDADE || k == SEGUNDA) && p.qA.empty()) vezesQ(p.qA, t.A, DADOS::A.size());
    }
    const double* const tabela[TERMOSRESIDUO] = {p.qT.data(), p.qT.data(), p.qA.data(), t.B, p.qA.data(),
                                                 t.C,         t.Q,         t.P,         t.U};
    for (int c = 0; c < p.colunas; ++c) efeitoDoTermo[c] = tabela[p.termo[c]];
    using Soma = double (*)(const TabelasResiduo&, int, double, const double* const*);
    static constexpr auto instancias = []<int... K>(std::integer_sequence<int, K...>) {
        return std::array<Soma, 2 * sizeof...(K)>{&somaPorTermos<K, false>..., &somaPorTermos<K, true>...};
    }(std::make_integer_sequence<int, TERMOSRESIDUO + 1>{});
    const bool ponderada = passagem == Passagem::Ponderada183;
    const double S =
        instancias[static_cast<std::size_t>(p.colunas + (ponderada ? TERMOSRESIDUO + 1 : 0))](t, n, q, efeitoDoTermo);
    p.qA.clear();
    p.qT.clear();
    return S;
}

RegistrosDaChamada::RegistrosDaChamada() {
    termosDosRegistros.chamada = true;
    termosDosRegistros.valida = false;
    somaQuadradosValores = {true, false, 0.0};
}

RegistrosDaChamada::~RegistrosDaChamada() {
    termosDosRegistros.chamada = false;
    termosDosRegistros.valida = false;
    somaQuadradosValores = {};
}

double menosDoisLogL(double SOMA_DESVIOS1, double LOGDET) {
    int NEIXOS1 = NBLOCOS;
    double X = SOMA_DESVIOS1 / VARRESIDUAL;
    X += LOGDET;
    auto termo = [&](double v, int q, bool conta) {
        if (v > 0.0) {
            X += std::log(v) * static_cast<double>(q);
            if (conta) NEIXOS1 += q;
        }
    };
    termo(VARA, NFAMILIAS, true);
    termo(VARC, NPARCELAS, true);
    termo(VARQ, NFATOR4, true);
    termo(VARP, NFATOR5, true);
    termo(VARU, NFATOR6, true);
    termo(VART, NCELULASLOCALFAMILIA, true);
    termo(VARDOM, NFAMILIAS, false);
    if (NFATOR7 == 1) NEIXOS1 += 1;
    if (DOMINANCIA) NEIXOS1 += NFAMILIAS;
    if (VARRESIDUAL > 0.0) {
        X += std::log(VARRESIDUAL) * static_cast<double>(NINDIVIDUOS - NEIXOS1);
    } else {
        X = SUBSTITUTODEVIANCIA;
    }
    return X;
}

void CALCULADESVIOS(double FATOREFEITO, double& DET, double& LOGDET, double& LOGL, double& SOMA_DESVIOS1,
                    Passagem passagem) {
    // y'e: the analysed values times their residuals.
    double S = somaValoresPorResiduos(FATOREFEITO, passagem);
    if (NFATOR7 == 1) S -= BETACOVARIAVEL * DADOS::VY;
    if (DOMINANCIA) {
        for (int j = 1; j <= NFAMILIAS; ++j) S -= DADOS::D(j) * DADOS::ZY(j);
    }
    SOMA_DESVIOS1 = S;

    // log|C| of the factorised equations.
    DET = 0.0;
    LOGDET = 0.0;
    FATORACAO::DETERM(DET, LOGDET);

    // -2 log L = y'e/Ve + log|C| + sum q_k ln V_k + (N - NEIXOS1) ln Ve.
    const double X = menosDoisLogL(S, LOGDET);
    LOGL = -(X * 0.5);
    DEVIANCIA = -(LOGL * 2.0);
}

// ---------------------------------------------------------------------------
// The effect, likelihood and per-genotype files after the loop.

namespace {

constexpr int CANALARQUIVO = 9901;

}  // namespace

void escreverArquivoEfeitos(const std::string& ARQEFE, bool heterogenea) {
    rt::openUnitOrStop(CANALARQUIVO, ARQEFE, rt::Abertura::Replace);
    int EFEITO = 0;
    auto grupo = [&](int n, auto linha) {
        if (n <= 0) return;
        ++EFEITO;
        rt::write(CANALARQUIVO, "(A,I2)", {"Efeito ", EFEITO});
        rt::write(CANALARQUIVO, "(A)", {"Codigo      Efeito"});
        rt::write(CANALARQUIVO, "(A)", {" "});
        linha();
        rt::write(CANALARQUIVO, "(A)", {" "});
    };
    auto niveis = [](const rt::Vetor<rt::Codigo>& codigo, const rt::Vetor<double>& valor, int n) {
        for (int k = 1; k <= n; ++k) rt::write(CANALARQUIVO, "(A,TR1,F10.4)", {codigo(k), valor(k)});
    };
    grupo(NFAMILIAS, [&] { niveis(FAMILIAS::FAMILIACODIGO, DADOS::A, NFAMILIAS); });
    if (!heterogenea) grupo(NBLOCOS, [&] { niveis(BLOCOS::BLOCOCODIGO, DADOS::B, NBLOCOS); });
    grupo(NPARCELAS, [&] { niveis(PARCELAS::PARCELACODIGO, DADOS::C, NPARCELAS); });
    grupo(NFATOR4, [&] { niveis(FATORES4::FATOR4CODIGO, DADOS::Q, NFATOR4); });
    grupo(NFATOR5, [&] { niveis(FATORES5::FATOR5CODIGO, DADOS::P, NFATOR5); });
    grupo(NFATOR6, [&] { niveis(FATORES6::FATOR6CODIGO, DADOS::U, NFATOR6); });
    grupo(INTERACAOLOCAL ? NLOCAIS : 0, [&] {
        auto linha = [](int loc, int f, int k) {
            rt::write(CANALARQUIVO, "(2(A,TR1),F10.4)",
                      {LOCAIS::LOCALCODIGO(loc), FAMILIAS::FAMILIACODIGO(f),
                       DADOS::T(LOCAIS::LOCALFAMILIAINI(loc) + k)});
        };
        std::vector<int> unidade;  // unit of each cell number of one location
        for (int loc = 1; loc <= NLOCAIS; ++loc) {
            if (heterogenea) {
                // In cell order, each cell naming its own unit.
                unidade.assign(static_cast<std::size_t>(std::max(LOCAIS::LOCALFAMILIAS(loc), 0)) + 1, 0);
                for (int f = 1; f <= NFAMILIAS; ++f) {
                    const int k = FAMILIAS::FAMILIALOCAL(f, loc);
                    if (k > 0 && k < static_cast<int>(unidade.size())) unidade[static_cast<std::size_t>(k)] = f;
                }
                for (int k = 1; k < static_cast<int>(unidade.size()); ++k)
                    if (unidade[static_cast<std::size_t>(k)] > 0) linha(loc, unidade[static_cast<std::size_t>(k)], k);
            } else {
                // In unit order, over the units present at the location.
                for (int f = 1; f <= NFAMILIAS; ++f) {
                    const int k = FAMILIAS::FAMILIALOCAL(f, loc);
                    if (k > 0) linha(loc, f, k);
                }
            }
        }
    });
    rt::closeUnit(CANALARQUIVO);
}

void escreverResiduos(double FATOREFEITO, bool guardarEmDev) {
    using namespace INDIVIDUOS;
    // Each record's residual, with the codes of the levels taken off and its
    // tree number after its own code; the line's format parsed once.
    const TabelasResiduo t = tabelasResiduo();
    // The tree number ends the label in its I7 field (which has no trailing
    // blanks to drop) when the record has one.
    const rt::Formato linha("(A,A,F10.4)"), linhaComArvore("(A,A,I7,A,F10.4)");
    std::string RESULTADO;  // the record's label without trailing blanks, one buffer for all records
    auto rotular = [&RESULTADO](const rt::Vetor<rt::Codigo>& codigo, int nivel) {
        anexarAparado(RESULTADO, codigo(nivel));
    };
    for (int i = 1; i <= NINDIVIDUOS; ++i) {
        RESULTADO.assign(rt::semBrancosFinais(INDIVIDUOCODIGO(i)));
        INDIVIDUOVALOR(i) = residuo(t, i - 1, FATOREFEITO, rotular);
        if (NFATOR7 > 0) INDIVIDUOVALOR(i) -= BETACOVARIAVEL * INDIVIDUOFATOR7(i);
        if (guardarEmDev) INDIVIDUODEV(i) = INDIVIDUOVALOR(i);
        if (INDIVIDUOARVORE(i) > 0)
            rt::write(CANALARQUIVO, linhaComArvore, {RESULTADO, ";", INDIVIDUOARVORE(i), ";", INDIVIDUOVALOR(i)});
        else
            rt::write(CANALARQUIVO, linha, {RESULTADO, ";", INDIVIDUOVALOR(i)});
    }
}

namespace {

void escreverDesvios(double FATOREFEITO, const std::string& ARQDEV, Passagem passagem) {
    using namespace INDIVIDUOS;
    rt::openUnitOrStop(CANALARQUIVO, ARQDEV, rt::Abertura::Replace);
    double DET = 0.0, LOGDET = 0.0, LOGL = 0.0, SOMA_DESVIOS1 = 0.0;
    CALCULADESVIOS(FATOREFEITO, DET, LOGDET, LOGL, SOMA_DESVIOS1, passagem);
    rt::write(CANALARQUIVO, "(A,E15.6)", {"Determinante;", DET});
    rt::write(CANALARQUIVO, "(A,F15.6)", {"Log Determinante;", LOGDET});
    rt::write(CANALARQUIVO, "(A,F15.4)", {"Log L;", LOGL});
    rt::write(CANALARQUIVO, "(A,F15.4)", {"Desvios;", SOMA_DESVIOS1});
    rt::write(CANALARQUIVO, "(A,F15.4)", {"Deviance;", DEVIANCIA});

    // Sum of squares of the block solutions about their mean, times NF.
    double SQ = -(static_cast<double>(NBLOCOS) * MEDIAGERAL * MEDIAGERAL);
    for (int b = 1; b <= NBLOCOS; ++b) SQ += DADOS::B(b) * DADOS::B(b);
    SQ *= static_cast<double>(NFAMILIAS);
    const double GL = static_cast<double>(NBLOCOS) - 1.0;
    rt::write(CANALARQUIVO, "(A,F10.4)", {"SQ Fixo;", SQ});
    if (GL > 0.0) {
        rt::write(CANALARQUIVO, "(A,F10.4)", {"QM Fixo;", SQ / GL});
    } else {
        // One block leaves no degree of freedom for the block mean square.
        rt::write(CANALARQUIVO, "(A)", {"QM Fixo;não definido (um só bloco)"});
    }
    rt::write(CANALARQUIVO, "(A)", {"Residuos "});
    escreverResiduos(FATOREFEITO, true);
    rt::closeUnit(CANALARQUIVO);
}

void escreverVariancias(int ARQHET, double DIVISORVARIANCIA) {
    using namespace INDIVIDUOS;
    rt::write(ARQHET, "(/,/,A,/)", {"1. Componentes de Variância por Genótipo ( REML Individual )"});
    rt::write(ARQHET, "(A)", {"Genotipo   Var(Res)    h2(Gen)"});
    std::vector<int> NINDIVIDUOSFAM(static_cast<std::size_t>(std::max(MAXFAMILIAS, NFAMILIAS)) + 1, 0);
    std::vector<double> SOMAINDIVFAM(NINDIVIDUOSFAM.size(), 0.0), SOMAQUADRINDIVFAM(NINDIVIDUOSFAM.size(), 0.0);
    for (int i = 1; i <= NINDIVIDUOS; ++i) {
        const int f = INDIVIDUOFAMILIA(i);
        if (f < 1) continue;  // a record without a genetic unit has no row in the table
        const double r = INDIVIDUOVALOR(i);
        SOMAINDIVFAM[static_cast<std::size_t>(f)] += r;
        SOMAQUADRINDIVFAM[static_cast<std::size_t>(f)] += r * r;
        NINDIVIDUOSFAM[static_cast<std::size_t>(f)] += 1;
    }
    for (int f = 1; f <= NFAMILIAS; ++f) {
        const int n = NINDIVIDUOSFAM[static_cast<std::size_t>(f)];
        if (n < 2) {
            VARFAM(f) = VF;
            H2FAM_I(f) = VARA / VF;
        } else {
            const double s = SOMAINDIVFAM[static_cast<std::size_t>(f)];
            VARFAM(f) = (SOMAQUADRINDIVFAM[static_cast<std::size_t>(f)] - s * s / n) / (n - 1);
            H2FAM_I(f) = VARA / (VARA / DIVISORVARIANCIA + VARC + VARQ + VARP + VART + VARU + VARFAM(f));
        }
        rt::write(ARQHET, "(TR1,A,2F10.4)", {FAMILIAS::FAMILIACODIGO(f), VARFAM(f), H2FAM_I(f)});
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// The REML/BLUP iteration driver.

namespace {

// Ratios from the proportions; a block present in the equations whose
// proportion is exactly 0 is held at zero, one whose proportion is not a
// number ends the estimation. Returns false in that last case.
bool formarRazoes(double D) {
    using namespace PARAMETROS;
    // Fixed plots have no share of the variance: a starting plot proportion
    // left in C2DADO (never re-estimated for them) would take its share from
    // the residual's on every iteration and the estimates would not be REML.
    const double c2 = PARCELAFIXA && METODOANALISE == 'R' ? 0.0 : C2DADO;
    const double S = D * c2 + H2GDADO + D * C21DADO + D * C22DADO + C23DADO + D * C24DADO;
    const double E = D - S;
    LAMBDAA = E / (D * H2DADO);
    LAMBDAD = DOMINANCIA ? (D - (D * C2DADO + H2GDADO + D * C21DADO + D * C22DADO)) / (D * (H2GDADO - H2DADO)) : 0.0;
    LAMBDAC = (NPARCELAS > 0 && !PARCELAFIXA) ? E / (D * C2DADO) : 0.0;
    LAMBDAQ = NFATOR4 > 0 ? E / (D * C21DADO) : 0.0;
    LAMBDAP = NFATOR5 > 0 ? E / (D * C22DADO) : 0.0;
    LAMBDAT = E / (D * C23DADO);
    LAMBDAU = NFATOR6 > 0 ? E / (D * C24DADO) : 0.0;

    struct Caso {
        Bloco bloco;
        bool presente;
        double proporcao;
        double razao;
    };
    const Caso casos[] = {
        {BZ, NFAMILIAS > 0, H2DADO, LAMBDAA},
        {BW, NPARCELAS > 0 && !PARCELAFIXA, C2DADO, LAMBDAC},
        {BQ, NFATOR4 > 0, C21DADO, LAMBDAQ},
        {BP, NFATOR5 > 0, C22DADO, LAMBDAP},
        {BT, INTERACAOLOCAL && NCELULASLOCALFAMILIA > 0, C23DADO, LAMBDAT},
        {BU, NFATOR6 > 0, C24DADO, LAMBDAU},
        {BD, DOMINANCIA && NFAMILIAS > 0, H2GDADO - H2DADO, LAMBDAD},
    };
    bool valido = true;
    for (const Caso& c : casos) {
        blocoNulo[c.bloco] = false;
        if (!c.presente || std::isfinite(c.razao)) continue;
        if (c.proporcao == 0.0) {
            blocoNulo[c.bloco] = true;
            // A family column that holds the number of repetitions is no
            // effect of its model: its block is null by the model's own
            // rule, and saying so on every run would only teach the user to
            // ignore warnings.
            const bool nuloPorRegra = c.bloco == BZ && ENTRADADADOS::regras.repeticoesNaFamilia;
            if (!avisos.proporcaoNula[c.bloco] && !nuloPorRegra) {
                avisos.proporcaoNula[c.bloco] = true;
                escreverAviso(std::string("Aviso: proporção da variância do efeito de ") + NOMEBLOCO[c.bloco] +
                              " igual a zero; o efeito é tomado como nulo.");
            }
        } else {
            valido = false;
            if (!avisos.proporcaoInvalida) {
                avisos.proporcaoInvalida = true;
                escreverAviso(std::string("Aviso: proporção da variância do efeito de ") + NOMEBLOCO[c.bloco] +
                              " não é um número finito; o processo iterativo foi interrompido.");
            }
        }
    }
    return valido;
}

// Whether the solution just formed can stand as a fit: every variance and
// the total finite and, when estimating, a positive residual variance.
MotivoNaoConvergencia solucaoDegenerada(bool estimando) {
    for (double v : {VARA, VARC, VARQ, VARP, VART, VARU, VARDOM, VARRESIDUAL, VF})
        if (!std::isfinite(v)) return MotivoNaoConvergencia::ValorNaoFinito;
    if (estimando && !(VARRESIDUAL > 0.0)) return MotivoNaoConvergencia::VarianciaResidual;
    return MotivoNaoConvergencia::Nenhum;
}

// The question after 5000 iterations; true when the answer is yes. End of
// console input declines.
bool perguntarContinuar(int NIT) {
    rt::write(rt::CONSOLE_OUT, "(I10,A)", {NIT, " iterações ! Continuar ? "});
    std::string resposta;
    while (rt::readRecord(rt::CONSOLE_IN, resposta)) {
        if (resposta.empty()) continue;
        RESPOSTACONTINUAR = resposta[0];
        return RESPOSTACONTINUAR == 's' || RESPOSTACONTINUAR == 'S';
    }
    RESPOSTACONTINUAR = ' ';
    return false;
}

}  // namespace

void PROBLEMASOLUCAO(double FATOREFEITO, double DIVISORVARIANCIA, int ARQHET, const std::string& ARQDEVNOME,
                     const std::string& ARQEFENOME, Passagem passagem) {
    using namespace PARAMETROS;
    const double D = DIVISORVARIANCIA;
    const double f = FATORACELERACAO;
    const bool estimando = METODOANALISE == 'R';

    // Entry.
    const bool ponderada = passagem == Passagem::Ponderada183;
    if (!ponderada) {
        for (rt::Vetor<double>* v : {&H2FAM_I, &VARFAM, &L1FAM, &L2FAM, &L3FAM, &L4FAM, &L5FAM, &L6FAM, &L7FAM,
                                     &FAMDIAGC22})
            v->allocate(std::max(MAXFAMILIAS, NFAMILIAS), 0.0);
    }
    INTERACAOLOCAL = fatosModelo.interacaoLocal;
    PARCELAFIXA = fatosModelo.parcelaFixa;
    VARA = VARC = VARQ = VARP = VART = VARU = VARRESIDUAL = 0.0;
    if (!DOMINANCIA) VARDOM = 0.0;  // no dominance block: nothing may carry over into Vf or a report
    NAOCONVERGIU = false;
    MOTIVONAOCONVERGENCIA = MotivoNaoConvergencia::Nenhum;
    int NITERACOES = 0, NIT = 0, total = 0;
    double L1AUX = 0.0, L2AUX = 0.0, L3AUX = 0.0, L4AUX = 0.0, L5AUX = 0.0, L6AUX = 0.0, L7AUX = 0.0;

    // The residual variance divides by the records less the blocks, and the
    // genetic variance by the number of units: both must be positive.
    if (NINDIVIDUOS - NBLOCOS < 1) {
        rt::stop("Número de dados (" + std::to_string(NINDIVIDUOS) + ") não supera o número de blocos (" +
                     std::to_string(NBLOCOS) + "): a variância residual não pode ser estimada.",
                 CONSTANTES::UNIDADEERRO);
    }
    if (estimando && NFAMILIAS < 1) {
        rt::stop("Nenhum genótipo nos dados: a variância genética não pode ser estimada.", CONSTANTES::UNIDADEERRO);
    }
    // One unit has no variance among units: the iteration would hand the
    // starting proportions back as estimates. A genetic block given the
    // proportion 0 is held at zero and estimates nothing, so one unit is then
    // no fault (the completely randomised designs whose family column holds
    // the number of repetitions rather than a factor).
    if (estimando && NFAMILIAS < 2 && !(H2DADO == 0.0 && !DOMINANCIA)) {
        rt::stop("Um só genótipo nos dados: a variância genética não pode ser estimada com menos de dois genótipos.",
                 CONSTANTES::UNIDADEERRO);
    }

    // For this call only: the pedigree models' order is computed once per
    // structure (see FATORACAO::ORDEMPORESTRUTURA), and the factor goes into
    // the working side's lists only when the loop ends (see
    // FATORACAO::LISTASADIADAS), whichever way it ends. A 0/1 trait is left
    // to the order of each iteration: on a trial that the fixed effects
    // separate, its passes drive the residual variance to zero, where the
    // rounding that a kept order changes decides at which iteration, and so
    // how, the run ends.
    struct OrdemDaChamada {
        explicit OrdemDaChamada(bool fixa) {
            FATORACAO::ORDEMPORESTRUTURA = fixa;
            FATORACAO::LISTASADIADAS = true;
        }
        ~OrdemDaChamada() {
            // A stop on the way leaves the factor out: nothing reads the
            // lists after a stop, and writing them could stop again.
            if (std::uncaught_exceptions() > excecoes) FATORACAO::LISTASADIADAS = false;
            terminar();
        }
        const int excecoes = std::uncaught_exceptions();
        void terminar() {
            FATORACAO::ORDEMPORESTRUTURA = false;
            if (!FATORACAO::LISTASADIADAS) return;
            FATORACAO::LISTASADIADAS = false;
            FATORACAO::escreverListasDoFator();
        }
    } ordemDaChamada(fatosModelo.parentescoCompleto && !ENTRADADADOS::regras.zeroUm);
    // y'y is summed once for this call and the records' levels packed once
    // (RegistrosDaChamada), both forgotten when the call ends, whichever way.
    const RegistrosDaChamada registrosDaChamada;

    // Assembly, once per call.
    if (ponderada) {
        MATRIZMONTAR_183(FATOREFEITO);
    } else {
        MATRIZMONTAR(FATOREFEITO);
    }

    for (;;) {
        // 1-3. Count, h2g without dominance, acceleration.
        ++NITERACOES;
        ++total;
        if (!DOMINANCIA) H2GDADO = H2DADO;
        if (estimando) {
            H2DADO -= f * L1AUX;
            H2GDADO -= f * L5AUX;
            C2DADO -= f * L2AUX;
            C21DADO -= f * L3AUX;
            C22DADO -= f * L4AUX;
            C23DADO -= f * L6AUX;
            C24DADO -= f * L7AUX;
        }
        // 4-5. Ratios.
        const bool razoesValidas = formarRazoes(D);
        if (!DOMINANCIA) H2GDADO = 0.0;
        if (!razoesValidas) {
            // Nothing sensible can be solved: keep the last solution.
            if (total == 1) {
                rt::stop("Proporção de variância inválida: não há solução para as equações de modelos mistos.",
                         CONSTANTES::UNIDADEERRO);
            }
            if (estimando) MOTIVONAOCONVERGENCIA = MotivoNaoConvergencia::ValorNaoFinito;
            break;
        }
        // 6-7. Working copy and solution.
        if (fatosModelo.parentescoCompleto) {
            const double razao = LAMBDAA;
            MATRIZREMONTAR165(razao);
        } else {
            MATRIZREMONTAR();
        }
        SISTEMASOLUCAO(passagem);

        // 8. Environmental part of the residual.
        double VE;
        if (D - 2.0 > 1.0) {
            VE = VARRESIDUAL - 0.75 * VARA;
        } else if (D - 1.0 > 0.5) {
            VE = VARRESIDUAL - 0.5 * (VARA + VART);
        } else {
            VE = VARRESIDUAL;
        }
        // 9. Given components from the given proportions.
        if (!estimando) {
            const double V = VARFENOTIPICA;
            VARA = V * H2DADO;
            VARC = V * C2DADO;
            VARQ = V * C21DADO;
            VARP = V * C22DADO;
            VART = V * C23DADO;
            VARU = V * C24DADO;
            const double F = FATOREFEITO;
            if (fatosModelo.dialelo) {
                VARRESIDUAL = V * (1.0 - (F * (H2DADO + C23DADO) + C2DADO + C21DADO + C22DADO + C24DADO));
            } else {
                VARRESIDUAL = V * (1.0 - (F * F * H2DADO + C2DADO + C21DADO + C22DADO + C23DADO + C24DADO));
            }
        }
        // 10. Total.
        VF = VARA + VARC + VARQ + VARP + VE + VARDOM + VART + VARU;

        // 11. New proportions and the largest change.
        L1AUX = H2DADO - VARA / VF;
        double ERRO = std::fabs(L1AUX);
        auto maior = [&ERRO](double L) {
            if (std::fabs(L) > ERRO) ERRO = std::fabs(L);
        };
        if (DOMINANCIA) {
            L5AUX = H2GDADO - (VARA + VARDOM) / VF;
            maior(L5AUX);
        } else {
            L5AUX = 0.0;
        }
        if (!PARCELAFIXA) {
            L2AUX = C2DADO - VARC / VF;
            maior(L2AUX);
        } else {
            L2AUX = 0.0;
        }
        L3AUX = C21DADO - VARQ / VF;
        maior(L3AUX);
        L4AUX = C22DADO - VARP / VF;
        maior(L4AUX);
        L6AUX = C23DADO - VART / VF;
        maior(L6AUX);
        L7AUX = C24DADO - VARU / VF;
        maior(L7AUX);

        // 12. Deviance; criterion "D" measures its change.
        if (estimando) {
            const double DEVIANCE_AUX = DEVIANCIA;
            double DET = 0.0, LOGDET = 0.0, LOGL = 0.0, SOMA_DESVIOS1 = 0.0;
            CALCULADESVIOS(FATOREFEITO, DET, LOGDET, LOGL, SOMA_DESVIOS1, passagem);
            if (CRITERIOCONVERGENCIA == 'D') ERRO = std::fabs(DEVIANCIA - DEVIANCE_AUX);
        }

        // 13. The question every 5000 iterations.
        bool recusou = false;
        if (NITERACOES >= 5000) {
            NIT += NITERACOES;
            if (perguntarContinuar(NIT)) {
                NITERACOES = 0;
            } else {
                recusou = true;
            }
        }
        // 14. Progress line.
        if (estimando) rt::write(rt::CONSOLE_OUT, "(I8,3X,E24.16)", {NITERACOES, ERRO});

        // 15. Stop rule (a measure that is not a number never meets the
        // tolerance). An estimate that is no longer a variance ends the
        // iteration without converging, whatever the measure says: a residual
        // variance of 0 or below (all values equal, a plot value copied to
        // every plant) puts the deviance at its substitute, whose change is 0.
        const MotivoNaoConvergencia degenerada = solucaoDegenerada(estimando);
        const bool convergiu = ERRO <= TAXAERRO && degenerada == MotivoNaoConvergencia::Nenhum;
        const bool fim = convergiu || NITERACOES >= 5000 || !estimando || degenerada != MotivoNaoConvergencia::Nenhum;

        // 16. New proportions in estimation mode.
        if (estimando) {
            H2DADO -= L1AUX;
            H2GDADO -= L5AUX;
            if (!PARCELAFIXA) C2DADO -= L2AUX;
            C21DADO -= L3AUX;
            C22DADO -= L4AUX;
            C23DADO -= L6AUX;
            C24DADO -= L7AUX;
        }
        if (fim) {
            if (degenerada != MotivoNaoConvergencia::Nenhum) {
                MOTIVONAOCONVERGENCIA = degenerada;
            } else if (estimando && !convergiu && recusou) {
                MOTIVONAOCONVERGENCIA = MotivoNaoConvergencia::LimiteIteracoes;
            }
            break;
        }
    }

    ordemDaChamada.terminar();

    // After the loop: general mean and iteration count.
    double soma = 0.0;
    for (int b = 1; b <= NBLOCOS; ++b) soma += DADOS::B(b);
    MEDIAGERAL = NBLOCOS > 0 ? soma / static_cast<double>(NBLOCOS) : 0.0;
    CONSTANTES::NITERACOESTOTAL = total;
    if (MOTIVONAOCONVERGENCIA == MotivoNaoConvergencia::Nenhum && !std::isfinite(MEDIAGERAL))
        MOTIVONAOCONVERGENCIA = MotivoNaoConvergencia::ValorNaoFinito;
    NAOCONVERGIU = MOTIVONAOCONVERGENCIA != MotivoNaoConvergencia::Nenhum;
    if (NAOCONVERGIU) escreverAviso(avisoNaoConvergencia());

    // Effect, likelihood and per-genotype files.
    escreverArquivoEfeitos(ARQEFENOME, false);
    escreverDesvios(FATOREFEITO, ARQDEVNOME, passagem);
    escreverVariancias(ARQHET, DIVISORVARIANCIA);
}

std::string avisoNaoConvergencia() {
    const int n = CONSTANTES::NITERACOESTOTAL;
    switch (NAOCONVERGIU ? MOTIVONAOCONVERGENCIA : MotivoNaoConvergencia::Nenhum) {
        case MotivoNaoConvergencia::Nenhum:
            return "";
        case MotivoNaoConvergencia::LimiteIteracoes:
            return rt::format("(A,I0,A)", {"ATENÇÃO: o processo iterativo REML não convergiu em ", n,
                                           " iterações; as estimativas são as da última iteração."});
        case MotivoNaoConvergencia::VarianciaResidual:
            return rt::format("(A,I0,A)",
                              {"ATENÇÃO: o processo iterativo REML não convergiu: a variância residual ficou igual a "
                               "zero ou negativa na iteração ",
                               n,
                               " (valores todos iguais, ou um valor de parcela repetido em todas as plantas?); as "
                               "estimativas não são resultados."});
        case MotivoNaoConvergencia::ValorNaoFinito:
            if (PARAMETROS::METODOANALISE != 'R')
                return "ATENÇÃO: a solução com as proporções dadas tem valores que não são números finitos (valores "
                       "da variável grandes demais?); os resultados não são válidos.";
            return rt::format("(A,I0,A)",
                              {"ATENÇÃO: o processo iterativo REML não convergiu: a iteração ", n,
                               " deu um valor que não é um número finito (valores da variável grandes demais?); as "
                               "estimativas não são resultados."});
    }
    return "";
}

bool solucaoDisponivel() { return true; }

void reset() {
    PARENTESCO = DOMINANCIA = INTERACAOLOCAL = PARCELAFIXA = false;
    fatosModelo = FatosModelo{};
    VARA = VARC = VARQ = VARP = VART = VARU = VARDOM = VARRESIDUAL = VF = 0.0;
    LAMBDAA = LAMBDAC = LAMBDAQ = LAMBDAP = LAMBDAT = LAMBDAU = LAMBDAD = 0.0;
    TRACOA = TRACOC = TRACOQ = TRACOP = TRACOT = TRACOU = 0.0;
    TRACOSPORSOLUCAOUNITARIA = false;
    DEVIANCIA = MEDIAGERAL = BETACOVARIAVEL = 0.0;
    RESPOSTACONTINUAR = ' ';
    for (rt::Vetor<double>* v : {&FAMDIAGC22, &VARFAM, &H2FAM_I, &L1FAM, &L2FAM, &L3FAM, &L4FAM, &L5FAM, &L6FAM,
                                 &L7FAM})
        v->release();
    NAOCONVERGIU = false;
    MOTIVONAOCONVERGENCIA = MotivoNaoConvergencia::Nenhum;
    A1.limpar();
    D1.limpar();
    avisos = Avisos{};
    colunaRelacao = Coluna{};
    entradasDaRelacao.clear();
    std::vector<int>().swap(parceiroVisto);
    marcaParceiros = 0;
    celulasAnuladas.clear();
    somaQuadradosValores = {};
    termosDosRegistros = TermosDosRegistros{};
    for (bool& b : blocoNulo) b = false;
    resetMontagem();
}

}  // namespace SOLUCAO
