// The traces of the variance-component updates and the diagonal of the
// inverse per genetic unit, found element by element along the equations
// each element depends on, against two references: one whole unit-vector
// solve per level (the same operations, so the same values to the last bit)
// and the dense inverse of the working matrix (the values within rounding).
// One system per group of random blocks: plots, factors 4 to 6 with a
// covariate, unit-by-location cells, dominance, and a relationship inverse
// among the genetic units (which the working copy adds into the equations).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "test_montagem.h"
#include "test_reml_apoio.h"

namespace {

using montagem_teste::Ensaio;
using montagem_teste::Reg;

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

struct Resultado {
    double traco[6];  // TRACOA, C, Q, P, T, U
    double componente[8];  // VARA, VARDOM, VARC, VARQ, VARP, VART, VARU, VARRESIDUAL
    std::vector<double> diagonal;  // FAMDIAGC22(1..NFAMILIAS)
};

Resultado resolver(int modelo, bool unitaria) {
    SOLUCAO::TRACOSPORSOLUCAOUNITARIA = unitaria;
    SOLUCAO::MATRIZREMONTAR();
    SOLUCAO::SISTEMASOLUCAO(modelo);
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
        c.push_back({"parcelas", e, 1, false, 1.5, 4.0, 0, 0, 0, 0, 0});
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
        c.push_back({"fatores 4 a 6", e, 1, false, 2.0, 3.0, 1.5, 2.5, 0, 0.75, 0});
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
        c.push_back({"celulas", e, 34, false, 1.2, 0, 0, 0, 2.2, 0, 0});
    }
    {  // Dominance: A1 and D1 both coupled.
        Ensaio e;
        e.NB = 2, e.NF = 4;
        e.dominancia = true;
        e.interacao = false;
        for (int b = 1; b <= 2; ++b)
            for (int f = 1; f <= 4; ++f)
                for (int k = 0; k < 2; ++k) e.regs.push_back({.b = b, .f = f, .y = 5.0 + f * b + 0.3 * k});
        c.push_back({"dominancia", e, 1, false, 1.1, 0, 0, 0, 0, 0, 3.3});
    }
    {  // A relationship inverse among five units, with plots.
        Ensaio e;
        e.NB = 2, e.NF = 5, e.NP = 10;
        e.interacao = false;
        for (int b = 1; b <= 2; ++b)
            for (int f = 1; f <= 5; ++f)
                for (int k = 0; k < 2; ++k)
                    e.regs.push_back({.b = b, .f = f, .g = (b - 1) * 5 + f, .y = 3.0 + f - b + 0.2 * k});
        c.push_back({"parentesco", e, 1, true, 0.8, 5.0, 0, 0, 0, 0, 0});
    }
    return c;
}

class Tracos : public ::testing::Test {
protected:
    void SetUp() override { reml::limparTudo(); }
    void TearDown() override { reml::limparTudo(); }
};

TEST_F(Tracos, ElementoAElementoIgualASolucaoUnitariaEAInversaDensa) {
    for (const Caso& k : casos()) {
        SCOPED_TRACE(k.nome);
        reml::limparTudo();
        montagem_teste::preparar(k.ensaio);
        const int NF = CONSTANTES::NFAMILIAS;
        double q = 0.5;
        SOLUCAO::MATRIZMONTAR(q);
        SOLUCAO::FAMDIAGC22.allocate(CONSTANTES::MAXFAMILIAS);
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

        const Resultado unitaria = resolver(k.modelo, true);
        const Resultado rapida = resolver(k.modelo, false);
        for (int t = 0; t < 6; ++t) {
            SCOPED_TRACE("traco " + std::to_string(t));
            EXPECT_EQ(rapida.traco[t], unitaria.traco[t]);
            EXPECT_NEAR(rapida.traco[t], esperado[t], 1e-12 * (1.0 + std::fabs(esperado[t])));
        }
        for (int v = 0; v < 8; ++v) EXPECT_EQ(rapida.componente[v], unitaria.componente[v]) << "componente " << v;
        ASSERT_EQ(rapida.diagonal.size(), static_cast<std::size_t>(NF));
        for (int j = 1; j <= NF; ++j) {
            EXPECT_EQ(rapida.diagonal[j - 1], unitaria.diagonal[j - 1]) << "unidade " << j;
            EXPECT_NEAR(rapida.diagonal[j - 1], C[l.Z + j - 1][l.Z + j - 1], 1e-12) << "unidade " << j;
        }
        // Every block that has levels had a trace to find.
        EXPECT_GT(rapida.traco[0], 0.0);
    }
}

}  // namespace
