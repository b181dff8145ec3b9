#pragma once
// Test support for the assembly: a small trial set straight into the record
// arrays, a dump of the assembled side of the store as a dense matrix (with
// the store's invariants checked on the way), and the expected system formed
// from an incidence matrix written by hand, one row per record.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "Apoio.h"
#include "Constantes.h"
#include "dados/Dados.h"
#include "dados/Familias.h"
#include "solucao/Fatoracao.h"
#include "dados/Individuos.h"
#include "dados/Locais.h"
#include "solucao/Solucao.h"
#include "solucao/SolucaoMontagem.h"

namespace montagem_teste {

// One record: its level indices (0 = none) and its observation and covariate.
struct Reg {
    int b = 1, f = 0, t = 0, g = 0, h = 0, l = 0, m = 0, L = 0;
    double y = 0.0;
    double c = 0.0;
};

struct Ensaio {
    int NB = 0, NF = 0, NP = 0, N4 = 0, N5 = 0, N6 = 0;
    int NL = 0, NC = 0;          // locations and unit-by-location cells
    bool covariavel = false;     // NFATOR7 = 1
    bool interacao = true;       // INTERACAOLOCAL
    bool dominancia = false;     // DOMINANCIA
    std::vector<Reg> regs;
    // cell number of unit f within location L (the readers' FAMILIALOCAL)
    std::vector<std::vector<int>> familiaLocal;  // [f-1][L-1]
    std::vector<int> localIni;                   // [L-1]
};

inline void preparar(const Ensaio& e) {
    using namespace CONSTANTES;
    CONSTANTES::reset();
    SOLUCAO::resetMontagem();
    auto contagens = [&] {
        NINDIVIDUOS = static_cast<int>(e.regs.size());
        NFAMILIAS = e.NF;
        NBLOCOS = e.NB;
        NPARCELAS = e.NP;
        NFATOR4 = e.N4;
        NFATOR5 = e.N5;
        NFATOR6 = e.N6;
        NLOCAIS = e.NL;
    };
    // Sized from the counts, which the sizing sets back to 0.
    contagens();
    NGENITORES = 0;
    DADOS::ALOCAR();
    contagens();
    MAXCELULASLOCALFAMILIA = e.NC;
    NCELULASLOCALFAMILIA = e.NC;
    DADOS::ALOCARLOCAISFAMILIAS();
    FATORACAO::FATORACAOALOCAR();  // the store, with the capacities the sizing set
    NFATOR7 = e.covariavel ? 1 : 0;
    SOLUCAO::INTERACAOLOCAL = e.interacao;
    SOLUCAO::DOMINANCIA = e.dominancia;
    for (int i = 1; i <= NINDIVIDUOS; ++i) {
        const Reg& r = e.regs[static_cast<std::size_t>(i - 1)];
        INDIVIDUOS::INDIVIDUOBLOCO(i) = r.b;
        INDIVIDUOS::INDIVIDUOFAMILIA(i) = r.f;
        INDIVIDUOS::INDIVIDUOPAI(i) = r.t;
        INDIVIDUOS::INDIVIDUOPARCELA(i) = r.g;
        INDIVIDUOS::INDIVIDUOFATOR4(i) = r.h;
        INDIVIDUOS::INDIVIDUOFATOR5(i) = r.l;
        INDIVIDUOS::INDIVIDUOFATOR6(i) = r.m;
        INDIVIDUOS::INDIVIDUOLOCALFAM(i) = r.L;
        INDIVIDUOS::INDIVIDUODIAMETRO(i) = r.y;
        INDIVIDUOS::INDIVIDUOFATOR7(i) = r.c;
    }
    for (int f = 1; f <= static_cast<int>(e.familiaLocal.size()); ++f)
        for (int L = 1; L <= static_cast<int>(e.familiaLocal[static_cast<std::size_t>(f - 1)].size()); ++L)
            FAMILIAS::FAMILIALOCAL(f, L) = e.familiaLocal[static_cast<std::size_t>(f - 1)][static_cast<std::size_t>(L - 1)];
    for (int L = 1; L <= static_cast<int>(e.localIni.size()); ++L)
        LOCAIS::LOCALFAMILIAINI(L) = e.localIni[static_cast<std::size_t>(L - 1)];
}

// Tests that set the run-wide switches and counts start and leave them as a
// fresh process has them.
using MontagemTeste = apoio::TesteLimpo;

using Densa = std::vector<std::vector<double>>;  // [row-1][col-1]

// The assembled side as a dense symmetric matrix of order NEQUACOES. Checks
// on the way: ASEQP(i) = i, each column list sorted by row with distinct rows
// and no diagonal cell, ANOEL = length of the list, every coefficient in both
// of its columns with the same value, the equations beyond NEQUACOES empty.
inline Densa lerSistema() {
    using namespace FATORACAO;
    const int n = NEQUACOES;
    Densa a(static_cast<std::size_t>(n), std::vector<double>(static_cast<std::size_t>(n), 0.0));
    for (int c = 1; c <= n; ++c) {
        EXPECT_EQ(ASEQP(c), c);
        a[c - 1][c - 1] = ADIAGONAL(c);
        int pos = APCOL(c), anterior = 0, conta = 0;
        while (pos != 0) {
            const int r = AFILA(pos);
            EXPECT_GT(r, anterior) << "column " << c << " not strictly sorted";
            EXPECT_NE(r, c);
            EXPECT_GE(r, 1);
            EXPECT_LE(r, n);
            if (r >= 1 && r <= n) a[r - 1][c - 1] = AFORA(pos);
            anterior = r;
            ++conta;
            pos = APROX(pos);
        }
        EXPECT_EQ(ANOEL(c), conta) << "column " << c;
    }
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (i != j && !(std::isnan(a[i][j]) && std::isnan(a[j][i]))) {
                EXPECT_EQ(a[i][j], a[j][i]) << "cell (" << i + 1 << "," << j + 1 << ") has no mirror";
            }
    for (int c = n + 1; c <= static_cast<int>(APCOL.hi()); ++c) {
        EXPECT_EQ(APCOL(c), 0);
        EXPECT_EQ(ADIAGONAL(c), 0.0);
    }
    return a;
}

// The right-hand side by the equation layout, read from the tables.
inline std::vector<double> lerLadoDireito() {
    using namespace CONSTANTES;
    std::vector<double> r;
    for (int b = 1; b <= NBLOCOS; ++b) r.push_back(DADOS::XY(b));
    for (int f = 1; f <= NFAMILIAS; ++f) r.push_back(DADOS::ZY(f) + DADOS::ZYPAI(f));
    for (int g = 1; g <= NPARCELAS; ++g) r.push_back(DADOS::WY(g));
    for (int h = 1; h <= NFATOR4; ++h) r.push_back(DADOS::QY(h));
    for (int l = 1; l <= NFATOR5; ++l) r.push_back(DADOS::PY(l));
    if (SOLUCAO::INTERACAOLOCAL)
        for (int o = 1; o <= NCELULASLOCALFAMILIA; ++o) r.push_back(DADOS::TY(o) + DADOS::TYPAI(o));
    for (int m = 1; m <= NFATOR6; ++m) r.push_back(DADOS::UY(m));
    if (NFATOR7 == 1) r.push_back(DADOS::VY);
    if (SOLUCAO::DOMINANCIA)
        for (int f = 1; f <= NFAMILIAS; ++f) r.push_back(DADOS::ZY(f) + DADOS::ZYPAI(f));
    return r;
}

// A record's row of the incidence matrix: equation -> coefficient.
using Incidencia = std::map<int, double>;

// M'WM and M'Wy from the hand-written incidence rows, the weights w and the
// single-precision observations.
inline void esperado(const std::vector<Incidencia>& M, const std::vector<double>& w, const std::vector<double>& y,
                     int n, Densa& C, std::vector<double>& rhs) {
    C.assign(static_cast<std::size_t>(n), std::vector<double>(static_cast<std::size_t>(n), 0.0));
    rhs.assign(static_cast<std::size_t>(n), 0.0);
    for (std::size_t r = 0; r < M.size(); ++r) {
        for (const auto& [i, a] : M[r]) {
            for (const auto& [j, b] : M[r]) C[i - 1][j - 1] += w[r] * a * b;
            rhs[i - 1] += w[r] * a * y[r];
        }
    }
}

inline double simples(double v) { return static_cast<double>(static_cast<float>(v)); }

inline void compararSistema(const Densa& esperada, const Densa& obtida) {
    ASSERT_EQ(esperada.size(), obtida.size());
    for (std::size_t i = 0; i < esperada.size(); ++i)
        for (std::size_t j = 0; j < esperada.size(); ++j)
            EXPECT_EQ(esperada[i][j], obtida[i][j]) << "coefficient (" << i + 1 << "," << j + 1 << ")";
}

inline void compararVetor(const std::vector<double>& esperado, const std::vector<double>& obtido) {
    ASSERT_EQ(esperado.size(), obtido.size());
    for (std::size_t i = 0; i < esperado.size(); ++i) EXPECT_EQ(esperado[i], obtido[i]) << "entry " << i + 1;
}

}  // namespace montagem_teste
