// Ordering, factorisation and solution of the mixed-model equations of a
// randomised-block progeny trial: blocks (fixed), families and plots
// (random), several plants per plot, at three sizes. The factor's cell
// count and the time per equation show how the work grows with the trial.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "Constantes.h"
#include "solucao/Fatoracao.h"
#include "solucao/FatoracaoInterno.h"
#include "EnsaiosBench.h"

namespace {

struct Ensaio {
    int blocos = 0, familias = 0, parcelas = 0;
    std::vector<double> rhs;  // by equation
};

// Equations: blocks 1..B, families B+1..B+F, plots after them. Each family
// has one plot per block, 5% of plots lost, 1 to 6 plants per plot. The
// family incidence is 0.5 (half-sib progenies); the variance ratios of
// families and plots are already on their diagonals, as in the working copy.
Ensaio montarEnsaio(int B, int F, unsigned semente) {
    std::mt19937 gen(semente);
    const double c = 0.5, lambdaA = 15.0, lambdaC = 3.0;
    Ensaio e;
    e.blocos = B;
    e.familias = F;
    struct Parcela {
        int bloco, familia, plantas;
    };
    std::vector<Parcela> parcelas;
    for (int b = 1; b <= B; ++b)
        for (int f = 1; f <= F; ++f)
            if (gen() % 100 >= 5) parcelas.push_back({b, f, 1 + static_cast<int>(gen() % 6)});
    e.parcelas = static_cast<int>(parcelas.size());
    const int n = B + F + e.parcelas;
    auto eqF = [B](int f) { return B + f; };
    auto eqP = [B, F](int p) { return B + F + p; };

    // Counts by pair, in single precision as the assembly keeps them.
    std::vector<float> diag(n + 1, 0.0f), blocoFamilia(static_cast<std::size_t>(B) * F, 0.0f);
    std::vector<std::vector<int>> parcelasDoBloco(B + 1), parcelasDaFamilia(F + 1);
    e.rhs.assign(n + 1, 0.0);
    std::normal_distribution<double> ruido(10.0, 2.0);
    for (int p = 1; p <= e.parcelas; ++p) {
        const auto& q = parcelas[p - 1];
        const float m = static_cast<float>(q.plantas);
        diag[q.bloco] += m;
        diag[eqF(q.familia)] += m * static_cast<float>(c * c);
        diag[eqP(p)] += m;
        blocoFamilia[static_cast<std::size_t>(q.bloco - 1) * F + (q.familia - 1)] += m * static_cast<float>(c);
        parcelasDoBloco[q.bloco].push_back(p);
        parcelasDaFamilia[q.familia].push_back(p);
        for (int k = 0; k < q.plantas; ++k) {
            const double y = ruido(gen);
            e.rhs[q.bloco] += y;
            e.rhs[eqF(q.familia)] += c * y;
            e.rhs[eqP(p)] += y;
        }
    }

    FATORACAO::reset();
    CONSTANTES::MAXEQUACOES = e.parcelas + B + 2 * F + 1;
    CONSTANTES::MAXNAOZEROS = 100 * CONSTANTES::MAXEQUACOES;
    FATORACAO::FATORACAOALOCAR();
    FATORACAO::zerarLadoA();
    FATORACAO::NEQUACOES = n;
    for (int i = 1; i <= n; ++i) {
        FATORACAO::ADIAGONAL(i) = static_cast<double>(diag[i]);
        FATORACAO::ASEQP(i) = i;
    }
    for (int f = 1; f <= F; ++f) FATORACAO::ADIAGONAL(eqF(f)) += lambdaA;
    for (int p = 1; p <= e.parcelas; ++p) FATORACAO::ADIAGONAL(eqP(p)) += lambdaC;
    // Column by column, rows in increasing order.
    for (int b = 1; b <= B; ++b) {
        for (int f = 1; f <= F; ++f)
            FATORACAO::inserirCelulaA(blocoFamilia[static_cast<std::size_t>(b - 1) * F + (f - 1)], b, eqF(f));
        for (int p : parcelasDoBloco[b]) FATORACAO::inserirCelulaA(parcelas[p - 1].plantas, b, eqP(p));
    }
    for (int f = 1; f <= F; ++f) {
        for (int b = 1; b <= B; ++b)
            FATORACAO::inserirCelulaA(blocoFamilia[static_cast<std::size_t>(b - 1) * F + (f - 1)], eqF(f), b);
        for (int p : parcelasDaFamilia[f])
            FATORACAO::inserirCelulaA(static_cast<float>(parcelas[p - 1].plantas) * static_cast<float>(c), eqF(f),
                                      eqP(p));
    }
    for (int p = 1; p <= e.parcelas; ++p) {
        const auto& q = parcelas[p - 1];
        FATORACAO::inserirCelulaA(q.plantas, eqP(p), q.bloco);
        FATORACAO::inserirCelulaA(static_cast<float>(q.plantas) * static_cast<float>(c), eqP(p), eqF(q.familia));
    }
    return e;
}

// One iteration's work on the equations: copy the assembled side onto the
// working side, order and factorise, solve for the right-hand side.
void BM_OrdenarFatorarResolver(benchmark::State& state) {
    const Ensaio e = montarEnsaio(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 12345);
    const int n = FATORACAO::NEQUACOES;
    FATORACAO::copiarLadoAparaY();  // the first copy after assembly covers the whole pool
    for (auto _ : state) {
        FATORACAO::copiarLadoAparaY();
        FATORACAO::FATORA();
        for (int i = 1; i <= n; ++i) FATORACAO::YSOLUCAO(i) = e.rhs[i];
        FATORACAO::RESOLV();
        benchmark::DoNotOptimize(FATORACAO::YSOLUCAO.data());
    }
    state.counters["equacoes"] = n;
    state.counters["celulas_fator"] = static_cast<double>(FATORACAO::fatorCelulas);
    state.counters["celulas_entrada"] = static_cast<double>(2 * (static_cast<long>(e.blocos) * e.familias + 2L * e.parcelas));
    state.SetComplexityN(n);
    FATORACAO::reset();
}

// The two roads of the numeric factorisation on one system (road 0: by
// destinations, as the engine takes it here; 1: by scatter, forced): the
// working copy and a factorisation whose order and structure are those of
// the call before, as in a REML iteration. Both give the same bits.
void BM_FatoracaoCaminhos(benchmark::State& state) {
    FATORACAO::PARESPORENTRADA = state.range(2) == 0 ? 8 : -1;
    montarEnsaio(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 12345);
    FATORACAO::copiarLadoAparaY();
    FATORACAO::FATORA();
    for (auto _ : state) {
        FATORACAO::copiarLadoAparaY();
        FATORACAO::FATORA();
        benchmark::DoNotOptimize(FATORACAO::fatorValor.data());
    }
    state.counters["equacoes"] = FATORACAO::NEQUACOES;
    state.counters["celulas_fator"] = static_cast<double>(FATORACAO::fatorCelulas);
    FATORACAO::PARESPORENTRADA = 8;
    FATORACAO::reset();
}

// One column of the inverse: the unit-vector solve the iteration makes per
// random level, here for a family in the middle of the table.
void BM_ColunaDaInversa(benchmark::State& state) {
    const Ensaio e = montarEnsaio(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 12345);
    const int n = FATORACAO::NEQUACOES;
    FATORACAO::copiarLadoAparaY();
    FATORACAO::FATORA();
    const int coluna = e.blocos + e.familias / 2;
    for (auto _ : state) {
        for (int i = 1; i <= n; ++i) FATORACAO::YSOLUCAO(i) = 0.0;
        FATORACAO::YSOLUCAO(coluna) = 1.0;
        FATORACAO::RESOLV();
        benchmark::DoNotOptimize(FATORACAO::YSOLUCAO.data());
    }
    state.counters["equacoes"] = n;
    state.counters["celulas_fator"] = static_cast<double>(FATORACAO::fatorCelulas);
    state.SetComplexityN(n);
    FATORACAO::reset();
}

// Every element of the inverse on the factor's pattern at once: what the
// traces need, against one unit-vector solve per equation.
void BM_InversaNoPadrao(benchmark::State& state) {
    montarEnsaio(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 12345);
    FATORACAO::copiarLadoAparaY();
    FATORACAO::FATORA();
    for (auto _ : state) {
        FATORACAO::inversaSeletiva();
        benchmark::DoNotOptimize(FATORACAO::inversaDiagonal.data());
    }
    state.counters["equacoes"] = FATORACAO::NEQUACOES;
    state.counters["celulas_fator"] = static_cast<double>(FATORACAO::fatorCelulas);
    state.SetComplexityN(FATORACAO::NEQUACOES);
    FATORACAO::reset();
}

// A dense block of `ordem` equations (its couplings random, the diagonal
// dominant) and 4 x `ordem` equations around it, each coupled to 40 of the
// block (those of consecutive equations mostly the same, as a pedigree's
// members eliminated late are) and every other one to the next: the order
// ends in the block as the dense trailing part of the factor, as in a
// pedigree model (about 700 steps at 20,000 and 50,000 members) or a
// lattice (290 at 31 x 31 in 10 replicates).
void montarBlocoCercado(int ordem) {
    std::mt19937 gen(20261219);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    const int esparsas = 4 * ordem, n = ordem + esparsas, acoplados = 40;
    FATORACAO::reset();
    CONSTANTES::MAXEQUACOES = n;
    CONSTANTES::MAXNAOZEROS = 100 * n + ordem * ordem;
    FATORACAO::FATORACAOALOCAR();
    FATORACAO::zerarLadoA();
    FATORACAO::NEQUACOES = n;
    std::vector<double> diag(n + 1, 1.0);
    std::vector<std::vector<std::pair<int, double>>> coluna(n + 1);
    auto acoplar = [&](int i, int j, double v) {
        coluna[i].emplace_back(j, v);
        coluna[j].emplace_back(i, v);
        diag[i] += std::fabs(v);
        diag[j] += std::fabs(v);
    };
    for (int i = 1; i <= ordem; ++i)
        for (int j = i + 1; j <= ordem; ++j) acoplar(i, j, 0.1 * u(gen));
    for (int e = 1; e <= esparsas; ++e) {
        for (int t = 0; t < acoplados; ++t) acoplar(ordem + e, (e + t) % ordem + 1, 0.5 * u(gen));
        if (e % 2 == 1 && e < esparsas) acoplar(ordem + e, ordem + e + 1, 0.25);
    }
    for (int i = 1; i <= n; ++i) {
        FATORACAO::ADIAGONAL(i) = diag[i];
        FATORACAO::ASEQP(i) = i;
        std::sort(coluna[i].begin(), coluna[i].end());
        for (auto [j, v] : coluna[i]) FATORACAO::inserirCelulaA(v, i, j);
    }
}

// The dense trailing block by blocks (road 1, as the engine takes it) and
// column by column (road 0, ORDEMDENSA 0) on one system: the working copy
// and a factorisation whose order and structure are the call before's,
// then the inverse on the pattern, as in a REML iteration. Run alternated:
// --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true.
// Its parts after the timed loop, processor time, medians of 9:
// fatoracao_ms (the factorisation), numerica_ms (its numeric phase alone),
// bloco_ms (road 1: the block's L D L' alone at its order), antes_do_bloco_ms
// (numerica_ms less bloco_ms: the columns before the block, their own values
// and the terms they bring to the block) and inversa_ms.
void BM_BlocoDenso(benchmark::State& state) {
    montarBlocoCercado(static_cast<int>(state.range(0)));
    FATORACAO::ORDEMDENSA = state.range(1) == 1 ? 128 : 0;
    FATORACAO::copiarLadoAparaY();
    FATORACAO::FATORA();
    for (auto _ : state) {
        FATORACAO::copiarLadoAparaY();
        FATORACAO::FATORA();
        FATORACAO::inversaSeletiva();
        benchmark::DoNotOptimize(FATORACAO::inversaDiagonal.data());
    }
    std::vector<double> fatoracoes, numericas, inversas;
    for (int r = 0; r < 9; ++r) {
        FATORACAO::copiarLadoAparaY();
        double c = ensaios_bench::segundosProcessador();
        FATORACAO::FATORA();
        fatoracoes.push_back(ensaios_bench::segundosProcessador() - c);
        c = ensaios_bench::segundosProcessador();
        FATORACAO::interno::fatorarNumerico(FATORACAO::NEQUACOES);
        numericas.push_back(ensaios_bench::segundosProcessador() - c);
        c = ensaios_bench::segundosProcessador();
        FATORACAO::inversaSeletiva();
        inversas.push_back(ensaios_bench::segundosProcessador() - c);
    }
    int ordem = 0;
    const double bloco = ensaios_bench::blocoDensoSozinho(ordem, 9);
    state.counters["fatoracao_ms"] = 1000.0 * ensaios_bench::mediana(fatoracoes);
    state.counters["numerica_ms"] = 1000.0 * ensaios_bench::mediana(numericas);
    state.counters["bloco_ms"] = 1000.0 * bloco;
    state.counters["antes_do_bloco_ms"] = 1000.0 * (ensaios_bench::mediana(numericas) - bloco);
    state.counters["inversa_ms"] = 1000.0 * ensaios_bench::mediana(inversas);
    state.counters["equacoes"] = FATORACAO::NEQUACOES;
    state.counters["celulas_fator"] = static_cast<double>(FATORACAO::fatorCelulas);
    FATORACAO::ORDEMDENSA = 128;
    FATORACAO::reset();
}

// What a run pays once for the store of a trial of that size: allocation
// of both sides, the reset that begins the assembly, the first copy (which
// covers the whole pool) and the release.
void BM_LojaAlocarZerarCopiar(benchmark::State& state) {
    const int B = static_cast<int>(state.range(0)), F = static_cast<int>(state.range(1));
    const int parcelas = B * F;
    for (auto _ : state) {
        FATORACAO::reset();
        CONSTANTES::MAXEQUACOES = parcelas + B + 2 * F + 1;
        CONSTANTES::MAXNAOZEROS = 100 * CONSTANTES::MAXEQUACOES;
        FATORACAO::FATORACAOALOCAR();
        FATORACAO::zerarLadoA();
        FATORACAO::NEQUACOES = parcelas + B + F;
        FATORACAO::copiarLadoAparaY();
        benchmark::DoNotOptimize(FATORACAO::YPROX.data());
    }
    FATORACAO::reset();
    state.counters["celulas"] = static_cast<double>(100L * (parcelas + B + 2 * F + 1));
}

}  // namespace

BENCHMARK(BM_LojaAlocarZerarCopiar)->Args({10, 500})->Args({10, 1786})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InversaNoPadrao)->Args({10, 500})->Args({10, 1500})->Args({10, 4500})->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_OrdenarFatorarResolver)
    ->Args({10, 500})
    ->Args({10, 1500})
    ->Args({10, 4500})
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_FatoracaoCaminhos)
    ->ArgNames({"blocos", "familias", "caminho"})
    ->Args({10, 500, 0})
    ->Args({10, 500, 1})
    ->Args({10, 1786, 0})
    ->Args({10, 1786, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlocoDenso)
    ->ArgNames({"ordem", "caminho"})
    ->Args({300, 0})
    ->Args({300, 1})
    ->Args({700, 0})
    ->Args({700, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColunaDaInversa)->Args({10, 500})->Args({10, 1500})->Args({10, 4500})->Unit(benchmark::kMicrosecond)->Complexity();
