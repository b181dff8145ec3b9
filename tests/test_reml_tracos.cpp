// The traces of the variance-component updates and the diagonal of the
// inverse per genetic unit, read from the elements of the inverse on the
// factor's pattern, against two references: one whole unit-vector solve per
// level (the slow form the engine keeps for this) and the dense inverse of
// the working matrix.
//
// Bounds. One solution: the elements on the pattern and the unit-vector
// solves are the same sums of products of the factor's values taken in
// another order, so on these small, well-conditioned systems they differ by
// a few units in the last place of double precision (about 1e-16 relative);
// UMASOLUCAO = 1e-13 leaves room for a few hundred such units and still
// fails on any wrong element, whose error is of the order of the element.
// A whole REML run: each iteration's residual variance is y'y less the
// solution's share, a difference that loses about three decimal digits on
// these trials, and the EM iterations carry each difference into the next
// ratios (over hundreds of iterations near a boundary); the estimates agree
// to about 1e-11 relative, and CORRIDA = 1e-10 is the bound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "test_montagem.h"
#include "test_reml_apoio.h"

namespace {

using montagem_teste::Ensaio;

constexpr double UMASOLUCAO = 1e-13;
constexpr double CORRIDA = 1e-10;

// |a - b| within `relativo` times the larger magnitude.
::testing::AssertionResult quaseIguais(double a, double b, double relativo) {
    const double escala = std::max({std::fabs(a), std::fabs(b), 1e-300});
    if (std::fabs(a - b) <= relativo * escala) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " and " << b << " differ by " << std::fabs(a - b) / escala
                                         << " relative";
}

// A symmetric positive-definite matrix with coupled neighbours, the shape of
// an inverse relationship matrix: d on the diagonal, -c between unit k and
// k+1, and -c/2 between units 1 and n.
void relacaoAcoplada(SOLUCAO::MatrizRelacao& m, int n, double d, double c) {
    m.identidade(n);
    for (int k = 1; k <= n; ++k) m.definir(k, k, d);
    for (int k = 1; k < n; ++k) {
        m.definir(k, k + 1, -c);
        m.definir(k + 1, k, -c);
    }
    if (n > 2) {
        m.definir(1, n, -c / 2);
        m.definir(n, 1, -c / 2);
    }
}

// The working side (after the ratios, before the factorisation) as a dense
// matrix: two cells of one row in a column stand for their sum.
reml::Matriz ladoDeTrabalho() {
    using namespace FATORACAO;
    const int n = NEQUACOES;
    reml::Matriz a = reml::zeros(static_cast<std::size_t>(n), static_cast<std::size_t>(n));
    for (int c = 1; c <= n; ++c) {
        a[c - 1][c - 1] = YDIAGONAL(c);
        for (int l = YPCOL(c); l != 0; l = YPROX(l)) a[YFILA(l) - 1][c - 1] += YFORA(l);
    }
    return a;
}

// Elements of a relationship inverse over units 1..NF (off the diagonal)
// whose place in the block after `base` is not on the factor's pattern;
// `todos` receives how many there are on it or off it.
int foraDoPadrao(const SOLUCAO::MatrizRelacao& m, int base, int* todos = nullptr) {
    int fora = 0, n = 0;
    const int NF = CONSTANTES::NFAMILIAS;
    for (int j = 1; j <= NF; ++j)
        for (const auto& e : m.linha(j)) {
            if (e.coluna > NF || e.coluna == j) continue;
            ++n;
            double v = 0.0;
            if (!FATORACAO::elementoInversa(base + e.coluna, base + j, v)) ++fora;
        }
    if (todos != nullptr) *todos += n;
    return fora;
}

struct Resultado {
    double traco[6];       // TRACOA, C, Q, P, T, U
    double componente[8];  // VARA, VARDOM, VARC, VARQ, VARP, VART, VARU, VARRESIDUAL
    std::vector<double> diagonal;  // FAMDIAGC22(1..NFAMILIAS)
};

Resultado resolver(int modelo, bool unitaria) {
    SOLUCAO::TRACOSPORSOLUCAOUNITARIA = unitaria;
    SOLUCAO::MATRIZREMONTAR();
    DESPACHO::solucaoPreparar(static_cast<rt::Inteiro2>(modelo));
    SOLUCAO::SISTEMASOLUCAO(SOLUCAO::Passagem::Ordinaria);
    SOLUCAO::TRACOSPORSOLUCAOUNITARIA = false;
    using namespace SOLUCAO;
    Resultado r{{TRACOA, TRACOC, TRACOQ, TRACOP, TRACOT, TRACOU},
                {VARA, VARDOM, VARC, VARQ, VARP, VART, VARU, VARRESIDUAL},
                {}};
    for (int j = 1; j <= CONSTANTES::NFAMILIAS; ++j) r.diagonal.push_back(FAMDIAGC22(j));
    return r;
}

struct Caso {
    std::string nome;
    Ensaio ensaio;
    int modelo;
    bool parentesco;
    double lambdaA, lambdaC, lambdaQ, lambdaP, lambdaT, lambdaU, lambdaD;
    bool foraDoPadrao;  // some A1 elements make no cell (ratio 0), found apart
};

std::vector<Caso> casos() {
    std::vector<Caso> c;
    {  // Blocks, families and plots, with an unbalanced plot (model 1).
        Ensaio e;
        e.NB = 2, e.NF = 3, e.NP = 6;
        for (int b = 1; b <= 2; ++b)
            for (int f = 1; f <= 3; ++f)
                for (int k = 0; k < (f == 2 && b == 1 ? 1 : 3); ++k)
                    e.regs.push_back({.b = b, .f = f, .g = (b - 1) * 3 + f, .y = 10.0 + b + 0.5 * f + 0.25 * k});
        c.push_back({"parcelas", e, 1, false, 1.5, 4.0, 0, 0, 0, 0, 0, false});
    }
    {  // Factors 4 to 6 with a covariate and a record without a unit.
        Ensaio e;
        e.NB = 2, e.NF = 2, e.NP = 2, e.N4 = 2, e.N5 = 2, e.N6 = 2;
        e.covariavel = true;
        e.regs = {{.b = 1, .f = 1, .g = 1, .h = 1, .l = 1, .m = 1, .y = 10, .c = 1},
                  {.b = 1, .f = 2, .g = 1, .h = 2, .l = 1, .m = 2, .y = 12, .c = 2},
                  {.b = 2, .f = 1, .g = 2, .h = 1, .l = 2, .m = 2, .y = 11, .c = -1},
                  {.b = 2, .f = 2, .g = 2, .h = 2, .l = 2, .m = 1, .y = 9, .c = 0.5},
                  {.b = 2, .f = 0, .g = 2, .h = 2, .l = 1, .m = 1, .y = 7, .c = 4},
                  {.b = 1, .f = 1, .g = 1, .h = 2, .l = 2, .m = 1, .y = 8.5, .c = 1.5}};
        c.push_back({"fatores 4 a 6", e, 1, false, 2.0, 3.0, 1.5, 2.5, 0, 0.75, 0, false});
    }
    {  // A diallel in two locations with unit-by-location cells.
        Ensaio e;
        e.NB = 2, e.NF = 3, e.NL = 2, e.NC = 6;
        e.interacao = true;
        e.familiaLocal = {{1, 1}, {2, 2}, {3, 3}};
        e.localIni = {0, 3};
        int b = 0;
        for (int L = 1; L <= 2; ++L)
            for (int f = 1; f <= 3; ++f)
                for (int k = 0; k < 2; ++k)
                    e.regs.push_back({.b = 1 + (b++ % 2), .f = f, .t = f % 3 + 1, .L = L,
                                      .y = 20.0 + f - L + 0.5 * k});
        c.push_back({"celulas", e, 34, false, 1.2, 0, 0, 0, 2.2, 0, 0, false});
    }
    {  // Dominance: A1 and D1 both coupled.
        Ensaio e;
        e.NB = 2, e.NF = 4;
        e.dominancia = true;
        e.interacao = false;
        for (int b = 1; b <= 2; ++b)
            for (int f = 1; f <= 4; ++f)
                for (int k = 0; k < 2; ++k) e.regs.push_back({.b = b, .f = f, .y = 5.0 + f * b + 0.3 * k});
        c.push_back({"dominancia", e, 1, false, 1.1, 0, 0, 0, 0, 0, 3.3, false});
    }
    {  // A relationship inverse among five units, with plots.
        Ensaio e;
        e.NB = 2, e.NF = 5, e.NP = 10;
        e.interacao = false;
        for (int b = 1; b <= 2; ++b)
            for (int f = 1; f <= 5; ++f)
                for (int k = 0; k < 2; ++k)
                    e.regs.push_back({.b = b, .f = f, .g = (b - 1) * 5 + f, .y = 3.0 + f - b + 0.2 * k});
        c.push_back({"parentesco", e, 1, true, 0.8, 5.0, 0, 0, 0, 0, 0, false});
    }
    {  // The same relationship with a ratio of 0: A1 adds no cell, and the
       // units (coupled only through the blocks, eliminated before them)
       // share none, so the weighted trace needs elements off the pattern.
       // Records without a unit keep the system regular.
        Ensaio e;
        e.NB = 2, e.NF = 4;
        e.interacao = false;
        for (int b = 1; b <= 2; ++b) {
            for (int f = 1; f <= 4; ++f)
                for (int k = 0; k < 2; ++k) e.regs.push_back({.b = b, .f = f, .y = 6.0 + f - b + 0.4 * k});
            for (int k = 0; k < 2; ++k) e.regs.push_back({.b = b, .f = 0, .y = 5.0 + b + 0.7 * k});
        }
        c.push_back({"parentesco com razao nula", e, 1, true, 0.0, 0, 0, 0, 0, 0, 0, true});
    }
    return c;
}

class Tracos : public apoio::TesteLimpo {};

// The case's trial read and its equations assembled (effect factor 0.5),
// the families' diagonal table ready; the number of families.
int montarCaso(const Caso& k) {
    apoio::reiniciarTudo();
    montagem_teste::preparar(k.ensaio);
    double q = 0.5;
    SOLUCAO::MATRIZMONTAR(q);
    SOLUCAO::FAMDIAGC22.allocate(CONSTANTES::MAXFAMILIAS);
    return CONSTANTES::NFAMILIAS;
}

TEST_F(Tracos, ElementsOnTheFactorsPatternEqualTheUnitSolveAndTheDenseInverse) {
    for (const Caso& k : casos()) {
        SCOPED_TRACE(k.nome);
        const int NF = montarCaso(k);
        SOLUCAO::PARENTESCO = k.parentesco;
        SOLUCAO::A1.identidade(NF);
        SOLUCAO::D1.identidade(NF);
        if (k.parentesco || k.ensaio.dominancia) relacaoAcoplada(SOLUCAO::A1, NF, 2.0, 0.5);
        if (k.ensaio.dominancia) relacaoAcoplada(SOLUCAO::D1, NF, 1.5, 0.25);
        PARAMETROS::METODOANALISE = 'R';
        SOLUCAO::LAMBDAA = k.lambdaA;
        SOLUCAO::LAMBDAC = k.lambdaC;
        SOLUCAO::LAMBDAQ = k.lambdaQ;
        SOLUCAO::LAMBDAP = k.lambdaP;
        SOLUCAO::LAMBDAT = k.lambdaT;
        SOLUCAO::LAMBDAU = k.lambdaU;
        SOLUCAO::LAMBDAD = k.lambdaD;

        // The dense inverse of the working matrix, and from it every trace.
        SOLUCAO::MATRIZREMONTAR();
        const reml::Matriz C = reml::inversa(ladoDeTrabalho());
        const SOLUCAO::Leiaute l = SOLUCAO::LEIAUTE();
        auto soma = [&C](int base, int n) {
            double t = 0.0;
            for (int j = 1; j <= n; ++j) t += C[base + j - 1][base + j - 1];
            return t;
        };
        auto ponderada = [&C, NF](const SOLUCAO::MatrizRelacao& m, int base) {
            double t = 0.0;
            for (int j = 1; j <= NF; ++j)
                for (int i = 1; i <= NF; ++i) t += m(j, i) * C[base + i - 1][base + j - 1];
            return t;
        };
        const bool comRelacao = k.parentesco || k.ensaio.dominancia;
        const double esperado[6] = {k.ensaio.dominancia ? ponderada(SOLUCAO::D1, l.D)
                                    : comRelacao        ? ponderada(SOLUCAO::A1, l.Z)
                                                        : soma(l.Z, NF),
                                    soma(l.W, CONSTANTES::NPARCELAS),
                                    soma(l.Q, CONSTANTES::NFATOR4),
                                    soma(l.P, CONSTANTES::NFATOR5),
                                    k.ensaio.interacao ? soma(l.T, CONSTANTES::NCELULASLOCALFAMILIA) : 0.0,
                                    soma(l.U, CONSTANTES::NFATOR6)};

        // Every element of A1 and D1 that the working copy added is on the
        // factor's pattern; with a ratio of 0 some are not.
        FATORACAO::FATORA();
        ASSERT_TRUE(FATORACAO::inversaSeletiva());
        if (comRelacao) {
            EXPECT_EQ(foraDoPadrao(SOLUCAO::A1, l.Z) > 0, k.foraDoPadrao);
            if (k.ensaio.dominancia) {
                EXPECT_EQ(foraDoPadrao(SOLUCAO::D1, l.D), 0);
            }
        }

        const Resultado unitaria = resolver(k.modelo, true);
        const Resultado rapida = resolver(k.modelo, false);
        for (int t = 0; t < 6; ++t) {
            SCOPED_TRACE("traco " + std::to_string(t));
            EXPECT_TRUE(quaseIguais(rapida.traco[t], unitaria.traco[t], UMASOLUCAO));
            EXPECT_NEAR(rapida.traco[t], esperado[t], 1e-12 * (1.0 + std::fabs(esperado[t])));
        }
        for (int v = 0; v < 8; ++v) EXPECT_TRUE(quaseIguais(rapida.componente[v], unitaria.componente[v], UMASOLUCAO)) << v;
        ASSERT_EQ(rapida.diagonal.size(), static_cast<std::size_t>(NF));
        for (int j = 1; j <= NF; ++j) {
            EXPECT_TRUE(quaseIguais(rapida.diagonal[j - 1], unitaria.diagonal[j - 1], UMASOLUCAO)) << "unidade " << j;
            EXPECT_NEAR(rapida.diagonal[j - 1], C[l.Z + j - 1][l.Z + j - 1], 1e-12) << "unidade " << j;
        }
        for (int j = NF + 1; j <= CONSTANTES::MAXFAMILIAS; ++j) EXPECT_EQ(SOLUCAO::FAMDIAGC22(j), 0.0);
        // Every block that has levels had a trace to find.
        EXPECT_GT(rapida.traco[0], 0.0);
    }
}

// The trace against a relationship inverse reads each element of its rows
// at an entry of the inverse on the pattern found once per structure of
// the factor. Through new values on one structure, a relationship with
// other couplings (a new structure) and the first couplings again, and on
// the trial whose ratio of 0 leaves elements off the pattern, it must sum,
// bit for bit, the elements the search of the factor's columns finds, the
// column solve giving those off the pattern.
TEST_F(Tracos, TraceAgainstARelationshipReadsTheElementsOfEachStructure) {
    struct Passo {
        double acoplamento, razao;
        bool mesmaEstrutura;  // the factor's structure is the step before's
    };
    const std::vector<Caso> todos = casos();
    const std::vector<std::pair<std::size_t, std::vector<Passo>>> roteiros = {
        {4, {{0.5, 0.8, false}, {0.5, 1.7, true}, {0.25, 1.7, true}, {0.0, 1.7, false}, {0.5, 0.8, false}}},
        {5, {{0.5, 0.0, false}}}};
    for (const auto& [caso, passos] : roteiros) {
        const Caso& k = todos[caso];
        SCOPED_TRACE(k.nome);
        const int NF = montarCaso(k);
        SOLUCAO::PARENTESCO = true;
        SOLUCAO::D1.identidade(NF);
        SOLUCAO::LAMBDAC = k.lambdaC;
        FATORACAO::ORDEMPORESTRUTURA = true;  // the order kept while the structure is, as in the pedigree models
        const SOLUCAO::Leiaute l = SOLUCAO::LEIAUTE();
        long estruturaAnterior = -1;
        for (const Passo& p : passos) {
            SCOPED_TRACE(std::to_string(p.acoplamento) + " " + std::to_string(p.razao));
            relacaoAcoplada(SOLUCAO::A1, NF, 2.0, p.acoplamento);
            SOLUCAO::LAMBDAA = p.razao;
            SOLUCAO::MATRIZREMONTAR();
            DESPACHO::solucaoPreparar(static_cast<rt::Inteiro2>(k.modelo));
            SOLUCAO::SISTEMASOLUCAO(SOLUCAO::Passagem::Ordinaria);
            if (estruturaAnterior >= 0) {
                EXPECT_EQ(FATORACAO::estruturaDoFator() == estruturaAnterior, p.mesmaEstrutura);
            }
            estruturaAnterior = FATORACAO::estruturaDoFator();
            double esperado = 0.0;
            int fora = 0;
            for (int j = 1; j <= NF; ++j) {
                double soma = 0.0;
                for (const auto& e : SOLUCAO::A1.linha(j)) {
                    if (e.coluna > NF) break;
                    double v = 0.0;
                    const int equacao = l.Z + e.coluna;
                    if (!FATORACAO::elementoInversa(equacao, l.Z + j, v)) {
                        FATORACAO::elementosColunaInversa(l.Z + j, &equacao, 1, &v);
                        ++fora;
                    }
                    soma += v * e.valor;
                }
                esperado += soma;
            }
            EXPECT_EQ(fora > 0, k.foraDoPadrao);
            EXPECT_EQ(SOLUCAO::TRACOA, esperado);
        }
    }
}

}  // namespace

// Within a REML call (RegistrosDaChamada) the solution sums y'y at its first
// pass and takes that sum at the later ones; when the call ends the sum is
// forgotten, so the next call (model 183's next pass, whose working values
// are new) sums its own. The values shifted with the equations left as they
// were move the residual variance by the change of y'y over N - NB alone
// (the solution and its share stay); within each call both passes give
// the variance solved outside any call, to the last bit.
TEST_F(Tracos, EachCallSumsItsOwnValues) {
    const Caso k = casos().front();
    montarCaso(k);
    SOLUCAO::A1.identidade(CONSTANTES::NFAMILIAS);
    SOLUCAO::D1.identidade(CONSTANTES::NFAMILIAS);
    PARAMETROS::METODOANALISE = 'R';
    SOLUCAO::LAMBDAA = k.lambdaA;
    SOLUCAO::LAMBDAC = k.lambdaC;
    auto residual = [&k] { return resolver(k.modelo, false).componente[7]; };
    auto quadrados = [] {
        double s = 0.0;
        for (int i = 1; i <= CONSTANTES::NINDIVIDUOS; ++i) s += static_cast<double>(DADOS::Y(i)) * DADOS::Y(i);
        return s;
    };
    const double graus = CONSTANTES::NINDIVIDUOS - CONSTANTES::NBLOCOS;
    double antes = 0.0, quadradosAntes = 0.0;
    for (const rt::RealSimples desvio : {0.0f, 1.5f}) {
        SCOPED_TRACE(desvio);
        for (int i = 1; i <= CONSTANTES::NINDIVIDUOS; ++i) DADOS::Y(i) += desvio;
        const double semChamada = residual();
        if (desvio != 0.0f) {
            EXPECT_NEAR(semChamada, antes + (quadrados() - quadradosAntes) / graus, 1e-12 * std::fabs(semChamada));
        }
        {
            const SOLUCAO::RegistrosDaChamada chamada;
            EXPECT_EQ(residual(), semChamada);  // the first pass sums
            EXPECT_EQ(residual(), semChamada);  // the later one takes the sum
        }
        antes = semChamada;
        quadradosAntes = quadrados();
    }
}

// The working copy puts each unit's row of a relationship inverse into the
// unit's column in one walk down the column's list; the lists, the cells
// and the free list are those of adding the terms one at a time as the
// rule states them (the first cell of the row takes the term, a row the
// list lacks gets a new cell behind every cell of lower or equal row).
// Families that share plots with the blocks, with A1 coupling neighbours
// and the first with the last; D1 as well; A1 at a ratio of 0 (no cell).
TEST_F(Tracos, RelationshipTermsLandAsOneTermAtATime) {
    for (const Caso& k : casos()) {
        if (!k.parentesco) continue;
        for (bool dominancia : {false, true}) {
            SCOPED_TRACE(k.nome + (dominancia ? " com dominancia" : ""));
            apoio::reiniciarTudo();
            Ensaio e = k.ensaio;
            e.dominancia = dominancia;
            e.interacao = false;
            montagem_teste::preparar(e);
            const int NF = CONSTANTES::NFAMILIAS;
            double q = 0.5;
            SOLUCAO::MATRIZMONTAR(q);
            SOLUCAO::PARENTESCO = true;
            relacaoAcoplada(SOLUCAO::A1, NF, 2.0, 0.5);
            if (dominancia) relacaoAcoplada(SOLUCAO::D1, NF, 1.5, 0.25);
            SOLUCAO::LAMBDAA = k.lambdaA;
            SOLUCAO::LAMBDAD = 0.75;
            SOLUCAO::LAMBDAC = k.lambdaC;

            struct Lado {
                std::vector<int> pcol, noel, fila, prox;
                std::vector<double> fora;
                int livre;
                bool operator==(const Lado&) const = default;
            };
            auto retrato = [] {
                using namespace FATORACAO;
                const auto& f = YFORA.raw();
                return Lado{{YPCOL.raw().begin(), YPCOL.raw().end()},
                            {YNOEL.raw().begin(), YNOEL.raw().end()},
                            {YFILA.raw().begin(), YFILA.raw().end()},
                            {YPROX.raw().begin(), YPROX.raw().end()},
                            {f.begin(), f.end()},
                            YLIVRE};
            };
            SOLUCAO::MATRIZREMONTAR();
            const Lado copia = retrato();

            // The rule, term by term, on a fresh copy.
            SOLUCAO::MATRIZCOPIAR();
            const SOLUCAO::Leiaute l = SOLUCAO::LEIAUTE();
            auto termos = [NF](const SOLUCAO::MatrizRelacao& m, int base, double razao) {
                for (int f = 1; f <= NF; ++f)
                    for (const auto& el : m.linha(f)) {
                        if (el.coluna > NF || el.coluna == f) continue;
                        const double v = razao * el.valor;
                        const int c = FATORACAO::acharCelulaY(base + f, base + el.coluna);
                        if (c < 1)
                            FATORACAO::inserirCelulaY(v, base + f, base + el.coluna);
                        else
                            FATORACAO::YFORA(c) += v;
                    }
            };
            termos(SOLUCAO::A1, l.Z, SOLUCAO::LAMBDAA);
            if (dominancia) termos(SOLUCAO::D1, l.D, SOLUCAO::LAMBDAD);
            const Lado regra = retrato();
            EXPECT_EQ(copia.pcol, regra.pcol);
            EXPECT_EQ(copia.noel, regra.noel);
            EXPECT_EQ(copia.fila, regra.fila);
            EXPECT_EQ(copia.prox, regra.prox);
            EXPECT_EQ(copia.fora, regra.fora);
            EXPECT_EQ(copia.livre, regra.livre);
        }
    }
}

TEST_F(Tracos, SubstitutedPivotKeepsTheUnitSolve) {
    // Every record has a unit and the units' ratio is 0: the unit equations
    // add up to the block equations, so the factorisation meets a pivot near
    // zero and replaces it. The elements of such an inverse are rounding
    // noise around the replacement; the traces then come from the unit-vector
    // solves, bit for bit.
    Ensaio e;
    e.NB = 2, e.NF = 3, e.NP = 6;
    e.interacao = false;
    for (int b = 1; b <= 2; ++b)
        for (int f = 1; f <= 3; ++f)
            for (int k = 0; k < 2; ++k)
                e.regs.push_back({.b = b, .f = f, .g = (b - 1) * 3 + f, .y = 4.0 + f + 0.5 * b + 0.25 * k});
    montagem_teste::preparar(e);
    reml::Execucao ex;  // the pivot warnings go to the error file
    double q = 0.5;
    SOLUCAO::MATRIZMONTAR(q);
    SOLUCAO::FAMDIAGC22.allocate(CONSTANTES::MAXFAMILIAS);
    PARAMETROS::METODOANALISE = 'R';
    SOLUCAO::LAMBDAA = 0.0;
    SOLUCAO::LAMBDAC = 2.0;
    SOLUCAO::MATRIZREMONTAR();
    FATORACAO::FATORA();
    EXPECT_FALSE(FATORACAO::inversaSeletiva());
    const Resultado unitaria = resolver(1, true);
    const Resultado rapida = resolver(1, false);
    for (int t = 0; t < 6; ++t) EXPECT_EQ(rapida.traco[t], unitaria.traco[t]) << t;
    for (int v = 0; v < 8; ++v) EXPECT_EQ(rapida.componente[v], unitaria.componente[v]) << v;
    EXPECT_EQ(rapida.diagonal, unitaria.diagonal);
    EXPECT_GT(std::fabs(unitaria.traco[0]), 1e10);  // the replacement shows in the trace
}

// ---- whole REML runs ----------------------------------------------------------

namespace corridas {

using reml::LinhaPedigree;
using reml::Registro;

// Three blocks of five families in plots of four plants.
std::vector<Registro> parcelas() {
    reml::Gerador g(23);
    std::vector<Registro> regs;
    for (int b = 1; b <= 3; ++b)
        for (int f = 1; f <= 5; ++f) {
            const double efeito = 2.0 * f - 6.0 + 4.0 * (g.proximo() - 0.5);
            for (int k = 0; k < 4; ++k)
                regs.push_back({"B" + std::to_string(b), "F" + std::to_string(f),
                                "P" + std::to_string(b) + "-" + std::to_string(f), g.quartos(30.0 + b + efeito, 5.0)});
        }
    return regs;
}

// A diallel of four parents in two locations (one cross absent from the
// second), with parental effects and parent-by-location effects.
std::vector<Registro> dialelo() {
    const char* cruzamentos[][2] = {{"P1", "P2"}, {"P1", "P3"}, {"P2", "P4"}, {"P3", "P4"}, {"P2", "P3"}, {"P1", "P4"}};
    const double genitor[] = {3.0, -2.0, 1.0, -2.5};
    const double local[2][4] = {{1.5, -1.0, -1.0, 0.5}, {-1.5, 1.0, 0.5, -0.5}};
    reml::Gerador g(17);
    std::vector<Registro> regs;
    int k = 0;
    for (int l = 1; l <= 2; ++l)
        for (int b = 1; b <= 2; ++b)
            for (const auto& c : cruzamentos)
                for (int r = 0; r < 3; ++r) {
                    if (l == 2 && c[0] == std::string("P1") && c[1] == std::string("P3")) continue;
                    const int p = c[0][1] - '1', q = c[1][1] - '1';
                    const double efeito = 0.5 * (genitor[p] + genitor[q] + local[l - 1][p] + local[l - 1][q]);
                    Registro x{"B" + std::to_string(2 * (l - 1) + b), c[0], "", g.quartos(12.0 + l + efeito, 3.0),
                               "I" + std::to_string(++k)};
                    x.pai = c[1];
                    x.local = "L" + std::to_string(l);
                    regs.push_back(x);
                }
    return regs;
}

// Units p, q and their offspring i, j (full sibs) and k (half sib through
// p): with the parent links, A1 couples every pair of the five.
const std::vector<LinhaPedigree> kFamilia = {
    {"p", "0", "0"}, {"q", "0", "0"}, {"i", "p", "q"}, {"j", "p", "q"}, {"k", "p", "0"}};
const std::vector<std::string> kUnidades = {"p", "q", "i", "j", "k"};

std::vector<Registro> aparentados(int plantas) {
    reml::Gerador g(31);
    const double efeito[] = {2.0, -1.5, 1.0, 0.5, 1.5};
    std::vector<Registro> regs;
    for (int b = 1; b <= 2; ++b)
        for (std::size_t u = 0; u < kUnidades.size(); ++u)
            for (int k = 0; k < plantas; ++k)
                regs.push_back({"B" + std::to_string(b), kUnidades[u], "", g.quartos(20.0 + b + efeito[u], 3.0)});
    return regs;
}

// Eight clones, two full sibs of each of four crosses of four parents (not
// units), related additively and, within a cross, by dominance; each cross
// has an effect of its own beyond its parents' mean.
const std::vector<LinhaPedigree> kClones = {{"U1", "P1", "P2"}, {"U2", "P1", "P2"}, {"U3", "P3", "P4"},
                                           {"U4", "P3", "P4"}, {"U5", "P1", "P3"}, {"U6", "P1", "P3"},
                                           {"U7", "P2", "P4"}, {"U8", "P2", "P4"}};

std::vector<Registro> clones() {
    const double genitor[] = {2.0, -1.0, 1.5, -2.5};
    const int pais[4][2] = {{0, 1}, {2, 3}, {0, 2}, {1, 3}};
    const double cruzamento[] = {1.5, -1.5, -1.0, 1.0};
    const double clone[] = {1.0, -1.0, 0.5, -0.5, -1.0, 1.0, 0.5, -0.5};
    std::vector<Registro> regs;
    reml::Gerador g(5);
    for (int b = 1; b <= 2; ++b)
        for (int u = 1; u <= 8; ++u) {
            const int c = (u - 1) / 2;
            const double valor = 0.5 * (genitor[pais[c][0]] + genitor[pais[c][1]]) + cruzamento[c] + clone[u - 1];
            for (int k = 0; k < 3; ++k)
                regs.push_back({"B" + std::to_string(b), "U" + std::to_string(u), "", g.quartos(20.0 + b + valor, 2.0)});
        }
    return regs;
}

struct Corrida {
    std::string nome;
    std::function<void()> carregar;  // records, pedigree and relationship inverses
    double h2, c2, c23, h2g;
    double F, D;
    int modelo;
    double tolerancia;  // largest change of a proportion at convergence
};

struct Final {
    int iteracoes;
    std::vector<double> valores;  // components, deviance, then per unit FAMDIAGC22 and A
    int foraDoPadrao;             // A1 and D1 elements off the last factor's pattern
    int relacionados;             // A1 and D1 elements off the diagonal
};

Final correr(const Corrida& c, bool unitaria) {
    apoio::reiniciarTudo();
    c.carregar();
    reml::Parametros{'R', c.h2, c.c2, c.tolerancia, 'P'}.aplicar();
    PARAMETROS::C23DADO = c.c23;
    PARAMETROS::H2GDADO = c.h2g;
    SOLUCAO::TRACOSPORSOLUCAOUNITARIA = unitaria;
    reml::Execucao ex;
    ex.resolver(c.F, c.D, c.modelo);
    using namespace SOLUCAO;
    const Leiaute l = LEIAUTE();
    Final r{CONSTANTES::NITERACOESTOTAL, {VARA, VARC, VART, VARDOM, VARRESIDUAL, DEVIANCIA}, 0, 0};
    if (!unitaria && (PARENTESCO || DOMINANCIA)) {
        FATORACAO::inversaSeletiva();
        r.foraDoPadrao = foraDoPadrao(A1, l.Z, &r.relacionados);
        if (DOMINANCIA) r.foraDoPadrao += foraDoPadrao(D1, l.D, &r.relacionados);
    }
    for (int j = 1; j <= CONSTANTES::NFAMILIAS; ++j) {
        r.valores.push_back(FAMDIAGC22(j));
        r.valores.push_back(DADOS::A(j));
    }
    return r;
}

}  // namespace corridas

TEST_F(Tracos, FinalEstimatesEqualThoseOfTheUnitSolve) {
    using namespace corridas;
    const std::vector<Corrida> lista = {
        {"parcelas", [] { reml::carregar(parcelas()); }, 0.2, 0.1, 0.0, 0.0, 0.5, 4.0, 1, 1e-11},
        {"parcelas tomadas como nulas", [] { reml::carregar(parcelas()); }, 0.2, 0.0, 0.0, 0.0, 0.5, 4.0, 1, 1e-11},
        {"celulas", [] { reml::carregar(dialelo()); }, 0.3, 0.0, 0.1, 0.0, 0.5, 2.0, 37, 1e-8},
        {"parentesco com os pais",
         [] {
             reml::carregar(aparentados(2), kFamilia, kUnidades);
             SOLUCAO::PARENTESCO = true;
             SOLUCAO::MATRIZAMONTAR(5, 1);
         },
         0.3, 0.0, 0.0, 0.0, 1.0, 1.0, 30, 1e-11},
        {"dominancia",
         [] {
             reml::carregar(clones(), kClones);
             SOLUCAO::PARENTESCO = true;
             SOLUCAO::MATRIZAMONTAR(8, 0);
             SOLUCAO::MATRIZDMONTAR(8);
             SOLUCAO::DOMINANCIA = true;
             CONSTANTES::NFAMILIAS = 8;
         },
         0.3, 0.0, 0.0, 0.45, 1.0, 1.0, 30, 1e-6},
    };
    for (const Corrida& c : lista) {
        SCOPED_TRACE(c.nome);
        const Final referencia = correr(c, true);
        const Final rapida = correr(c, false);
        ASSERT_GT(referencia.iteracoes, 2);
        EXPECT_EQ(rapida.iteracoes, referencia.iteracoes);
        EXPECT_EQ(rapida.foraDoPadrao, 0);
        EXPECT_EQ(rapida.relacionados > 0, c.modelo == 30);
        ASSERT_EQ(rapida.valores.size(), referencia.valores.size());
        for (std::size_t v = 0; v < rapida.valores.size(); ++v)
            EXPECT_TRUE(quaseIguais(rapida.valores[v], referencia.valores[v], CORRIDA)) << "valor " << v;
    }
}
