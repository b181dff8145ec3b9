// Model 104 (genetic divergence) as a breeder runs it: the engine started on
// a data file beside whose genotypic-value files of T traits of G genotypes
// lie, from the start to the closed report (sections 1 to 10: statistics,
// three G x G distance tables, the inverse of the trait correlations, three
// Tocher clusterings). The engine is the Tavoram_W built beside this program,
// run in a child process of its own, so that its peak memory is its own.
//
//   build/tavoram_bench --benchmark_filter=Divergencia
//
// Counters: total_s (wall time of the run), pico_MB (peak resident memory),
// relatorio_MB (size of the report: three tables of G rows of 10 G
// characters).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "EnsaiosBench.h"

namespace {

namespace fs = std::filesystem;

// T genotypic-value files of G genotypes (values around 10, correlated
// through a common genotype effect), as the run control writes them, and a
// parameter file for model 104.
void escreverArquivos(const fs::path& pasta, int G, int T) {
    std::mt19937 gerador(20261217);
    std::normal_distribution<double> normal(0.0, 1.0);
    std::vector<double> comum(static_cast<std::size_t>(G));
    for (double& c : comum) c = normal(gerador);
    for (int t = 1; t <= T; ++t) {
        char nome[32];
        std::snprintf(nome, sizeof nome, "ensaio_V%02d.Fam", t);
        std::FILE* f = std::fopen((pasta / nome).c_str(), "w");
        for (int g = 1; g <= G; ++g)
            std::fprintf(f, "G%-14d %10.4f\n", g, 10.0 + 0.5 * t * comum[static_cast<std::size_t>(g - 1)] + normal(gerador));
        std::fprintf(f, " \n \n");
        std::fclose(f);
    }
    std::ofstream par(pasta / "Tavoram.dad");
    par << "ensaio.txt\n104\nN\nR\n  1\n  1\n0.40\n0.10\n";
    for (int k = 9; k <= 15; ++k) par << "0.00\n";
    par << "D  1.00E-0005\n";
    for (int k = 17; k <= 21; ++k) par << "0.00\n";
    par << " \nN\n0.000\n0.00\n0.00\n";
}

void BM_DivergenciaModelo104(benchmark::State& estado) {
    const int G = static_cast<int>(estado.range(0)), T = static_cast<int>(estado.range(1));
    const fs::path exe = ensaios_bench::motor();
    const fs::path pasta = fs::temp_directory_path() / ("tavoram_bench_modelo104_" + std::to_string(G) + "x" +
                                                        std::to_string(T));
    fs::create_directories(pasta);
    escreverArquivos(pasta, G, T);
    long picoKB = 0;
    double total = 0.0;
    for (auto _ : estado) {
        const auto t0 = std::chrono::steady_clock::now();
        const pid_t filho = fork();
        if (filho == 0) {
            const int saida = open((pasta / "saida.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int entrada = open("/dev/null", O_RDONLY);
            if (saida < 0 || entrada < 0 || chdir(pasta.c_str()) != 0) _exit(126);
            dup2(saida, 1);
            dup2(saida, 2);
            dup2(entrada, 0);
            execl(exe.c_str(), "Tavoram_W", "Tavoram.dad", static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        rusage uso{};
        if (filho < 0 || wait4(filho, &status, 0, &uso) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            estado.SkipWithError("the engine did not complete the run (see saida.txt in the folder)");
            break;
        }
        total = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        picoKB = uso.ru_maxrss;
        estado.SetIterationTime(total);
    }
    std::error_code ec;
    estado.counters["total_s"] = total;
    estado.counters["pico_MB"] = static_cast<double>(picoKB) / 1024.0;
    estado.counters["relatorio_MB"] = static_cast<double>(fs::file_size(pasta / "ensaio.Res", ec)) / 1.0e6;
    fs::remove_all(pasta, ec);
}
BENCHMARK(BM_DivergenciaModelo104)
    ->Args({500, 10})
    ->Args({2000, 10})
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseManualTime();

}  // namespace
