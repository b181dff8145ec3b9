// A whole model-1 analysis, from the data reader to the closed report, on
// generated randomised-block progeny trials of about 800, 28,000 and
// 100,000 records (REML, convergence tolerance 1.0E-7).
//
// Each run takes place in a child process of its own, so that its peak
// memory (getrusage of the child) is the analysis' alone. The child runs the
// engine's run control on the trial, then, on the system the run ended
// with, times one REML iteration (working copy with the ratios, ordering,
// factorisation, solution and every trace) and one factorisation alone
// (working copy, ordering and factorisation), each the mean of several.
//
//   build/tavoram_bench --benchmark_filter=AnaliseModelo01
//
// Counters: registros, iteracoes, total_s (the whole analysis),
// iteracao_ms, fatoracao_ms, pico_MB (peak resident memory).
//
// AnaliseModelo01Het runs the 28,000-record trial with record 23 "S": the
// analysis followed by the heterogeneous-variance run (second solution,
// second report, _Het_ files). Its segunda_ms is the second solution alone
// (SOLUCAO::PROBLEMASOLUCAOHET: assembly without blocks, working copy with
// the per-unit ratios, factorisation, solution, effect and likelihood
// files), the mean of several calls after the run; compare it with the
// iteracao_ms of the plain row on the same trial.
// TAVORAM_BENCH_PASTA=<folder> keeps the trials and their reports there.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Constantes.h"
#include "solucao/Fatoracao.h"
#include "solucao/Solucao.h"
#include "solucao/SolucaoHet.h"
#include "Tavoram_W.h"

namespace {

namespace fs = std::filesystem;

// Deterministic pseudo-random numbers (Park-Miller), the same on every run.
struct Gerador {
    unsigned long long estado;
    double uniforme() {
        estado = estado * 48271 % 2147483647;
        return static_cast<double>(estado) / 2147483647.0;
    }
    double normal(double desvio) {  // sum of twelve uniforms: mean 0, variance 1
        double t = -6.0;
        for (int k = 0; k < 12; ++k) t += uniforme();
        return desvio * t;
    }
};

// F half-sib families in nb blocks. One plot in 25 is missing (as in a trial
// where some plots were lost); a plot has 6 plants, every sixth plot 5.
// Family variance 0.64 (Va = 2.56), plot variance 0.16, within 4.
struct Ensaio {
    int familias, blocos;
};

long escreverEnsaio(const fs::path& pasta, Ensaio e, bool heterogenea = false) {
    Gerador g{20261216};
    std::vector<double> bloco(static_cast<std::size_t>(e.blocos)), familia(static_cast<std::size_t>(e.familias));
    for (double& b : bloco) b = g.normal(0.5);
    for (double& a : familia) a = g.normal(0.8);
    std::ofstream dados(pasta / "ensaio.txt");
    dados << "Individuo Familia Bloco Parcela Arvore Altura\n";
    long registro = 0;
    int parcela = 0;
    char linha[128];
    for (int b = 0; b < e.blocos; ++b)
        for (int f = 0; f < e.familias; ++f) {
            if ((f * 7 + b * 13) % 25 == 0) continue;
            ++parcela;
            const double efeito = g.normal(0.4);
            const int plantas = parcela % 6 == 0 ? 5 : 6;
            for (int k = 1; k <= plantas; ++k) {
                const double y = 12.0 + bloco[static_cast<std::size_t>(b)] + familia[static_cast<std::size_t>(f)] +
                                 efeito + g.normal(2.0);
                std::snprintf(linha, sizeof linha, "%ld F%04d B%02d P%05d %d %.2f\n", ++registro, f + 1, b + 1,
                              parcela, k, y);
                dados << linha;
            }
        }
    // Parameter file: data file, model 1, REML, one trait, tolerance 1.0E-7.
    std::ofstream par(pasta / "Tavoram.dad");
    par << (pasta / "ensaio.txt").string() << "\n  1\nN\nR\n  1\n  1\n0.40\n0.10\n";
    for (int k = 9; k <= 15; ++k) par << "0.00\n";
    par << "D  1.00E-0007\n";
    for (int k = 17; k <= 21; ++k) par << "0.00\n";
    par << (heterogenea ? " \nS\n0.000\n0.00\n0.00\n" : " \nN\n0.000\n0.00\n0.00\n");
    return registro;
}

struct Medidas {
    double total = 0, iteracao = 0, fatoracao = 0, segunda = 0;
    int iteracoes = 0, status = -1;
};

double segundosDesde(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// In the child: the analysis, then the iteration and the factorisation on
// the system it ended with; after a heterogeneous-variance run, the second
// solution instead (the store then holds its system).
Medidas analisarNoFilho(const fs::path& pasta, bool heterogenea) {
    Medidas m;
    const std::string saida = (pasta / "saida.txt").string();
    if (std::freopen(saida.c_str(), "w", stdout) == nullptr) return m;
    if (std::freopen(saida.c_str(), "a", stderr) == nullptr) return m;
    if (std::freopen("/dev/null", "r", stdin) == nullptr) return m;
    fs::current_path(pasta);
    std::string programa = "Tavoram_W", parametros = "Tavoram.dad";
    char* argv[] = {programa.data(), parametros.data(), nullptr};
    const auto t0 = std::chrono::steady_clock::now();
    m.status = TAVORAM::executar(2, argv);
    m.total = segundosDesde(t0);
    m.iteracoes = CONSTANTES::NITERACOESTOTAL;
    if (m.status != 0) return m;
    const int repeticoes = 5;
    if (heterogenea) {
        const auto t = std::chrono::steady_clock::now();
        for (int r = 0; r < repeticoes; ++r)
            SOLUCAO::PROBLEMASOLUCAOHET(TAVORAM::FATOREFEITO, (pasta / "repetida.Dev").string(),
                                        (pasta / "repetida.Efe").string());
        m.segunda = segundosDesde(t) / repeticoes;
        return m;
    }
    auto t1 = std::chrono::steady_clock::now();
    for (int r = 0; r < repeticoes; ++r) {
        SOLUCAO::MATRIZREMONTAR();
        SOLUCAO::SISTEMASOLUCAO(SOLUCAO::Passagem::Ordinaria);
    }
    m.iteracao = segundosDesde(t1) / repeticoes;
    t1 = std::chrono::steady_clock::now();
    for (int r = 0; r < repeticoes; ++r) {
        SOLUCAO::MATRIZREMONTAR();
        FATORACAO::FATORA();
    }
    m.fatoracao = segundosDesde(t1) / repeticoes;
    return m;
}

void analise(benchmark::State& estado, bool heterogenea) {
    const Ensaio ensaio{static_cast<int>(estado.range(0)), static_cast<int>(estado.range(1))};
    const char* guardar = std::getenv("TAVORAM_BENCH_PASTA");
    const fs::path raiz = guardar != nullptr ? fs::path(guardar) : fs::temp_directory_path();
    const fs::path pasta = raiz / ("modelo01_" + std::string(heterogenea ? "het_" : "") +
                                   std::to_string(ensaio.familias) + "x" + std::to_string(ensaio.blocos));
    fs::create_directories(pasta);
    const long registros = escreverEnsaio(pasta, ensaio, heterogenea);
    Medidas m;
    long picoKB = 0;
    for (auto _ : estado) {
        int canal[2];
        if (pipe(canal) != 0) {
            estado.SkipWithError("no pipe");
            break;
        }
        std::fflush(nullptr);
        const pid_t filho = fork();
        if (filho == 0) {
            close(canal[0]);
            const Medidas medidas = analisarNoFilho(pasta, heterogenea);
            std::fflush(nullptr);  // _exit does not flush the redirected output
            const ssize_t escritos = write(canal[1], &medidas, sizeof medidas);
            _exit(escritos == static_cast<ssize_t>(sizeof medidas) ? 0 : 1);
        }
        close(canal[1]);
        const ssize_t lidos = filho > 0 ? read(canal[0], &m, sizeof m) : -1;
        close(canal[0]);
        int status = 0;
        rusage uso{};
        if (filho < 0 || wait4(filho, &status, 0, &uso) < 0 || lidos != static_cast<ssize_t>(sizeof m) ||
            m.status != 0) {
            estado.SkipWithError("the analysis did not complete (see saida.txt in the trial's folder)");
            break;
        }
        picoKB = uso.ru_maxrss;
        estado.SetIterationTime(m.total);
    }
    estado.counters["registros"] = static_cast<double>(registros);
    estado.counters["iteracoes"] = m.iteracoes;
    estado.counters["total_s"] = m.total;
    if (heterogenea) {
        estado.counters["segunda_ms"] = 1000.0 * m.segunda;
    } else {
        estado.counters["iteracao_ms"] = 1000.0 * m.iteracao;
        estado.counters["fatoracao_ms"] = 1000.0 * m.fatoracao;
    }
    estado.counters["pico_MB"] = static_cast<double>(picoKB) / 1024.0;
    if (guardar == nullptr) fs::remove_all(pasta);
}

void BM_AnaliseModelo01(benchmark::State& estado) { analise(estado, false); }
void BM_AnaliseModelo01Het(benchmark::State& estado) { analise(estado, true); }
// About 800, 28,000 and 100,000 records.
BENCHMARK(BM_AnaliseModelo01)
    ->Args({14, 10})
    ->Args({500, 10})
    ->Args({1786, 10})
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseManualTime();
// The 28,000-record trial with the heterogeneous-variance run.
BENCHMARK(BM_AnaliseModelo01Het)->Args({500, 10})->Unit(benchmark::kSecond)->Iterations(1)->UseManualTime();

}  // namespace
