// Model 1 timings: the report on its own, the ranked insertion alone, and
// the whole engine run from the data file to the closed report.
//
//   build/tavoram_bench --benchmark_filter=Modelo01
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dados/Arvores.h"
#include "dados/Blocos.h"
#include "Constantes.h"
#include "dados/Dados.h"
#include "dados/Familias.h"
#include "dados/Individuos.h"
#include "Parametros.h"
#include "relatorio/Relatorio.h"
#include "solucao/Solucao.h"
#include "models/Solucao01.h"
#include "runtime/Codigo.h"
#include "runtime/Unidades.h"
#include "../tests/test_relatorio_tabelas.h"
#include "EnsaiosBench.h"

namespace {

// Deterministic pseudo-random numbers (Park-Miller), the same on every run.
struct Gerador {
    std::uint64_t estado;
    double uniforme() {
        estado = estado * 48271 % 2147483647;
        return static_cast<double>(estado) / 2147483647.0;
    }
    double normal(double desvio) {
        const double u1 = uniforme(), u2 = uniforme();
        return desvio * std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2);
    }
};

// A balanced trial of F families x nb blocks x n plants, as the reader and
// the solution would leave it.
void instalarEnsaio(int F, int nb, int n) {
    const int N = F * nb * n, np = F * nb;
    CONSTANTES::reset();
    CONSTANTES::NINDIVIDUOS = N;
    CONSTANTES::NFAMILIAS = F;
    CONSTANTES::NBLOCOS = nb;
    CONSTANTES::NPARCELAS = np;
    CONSTANTES::MAXINDIVIDUOS = N + F + nb + np;
    const int M = CONSTANTES::MAXINDIVIDUOS;
    apoio::alocarTabelas(M, F, nb, np);
    using namespace INDIVIDUOS;
    Gerador g{20261216};
    for (int f = 1; f <= F; ++f) {
        FAMILIAS::FAMILIACODIGO(f) = rt::codigo("F" + std::to_string(f));
        DADOS::A(f) = g.normal(1.6);
    }
    for (int b = 1; b <= nb; ++b) {
        BLOCOS::BLOCOCODIGO(b) = rt::codigo("B" + std::to_string(b));
        DADOS::B(b) = 12.0 + g.normal(0.5);
    }
    for (int p = 1; p <= np; ++p) DADOS::C(p) = g.normal(0.3);
    int i = 0;
    for (int b = 1; b <= nb; ++b)
        for (int f = 1; f <= F; ++f)
            for (int k = 1; k <= n; ++k) {
                ++i;
                const int p = (b - 1) * F + f;
                INDIVIDUOFAMILIA(i) = f;
                INDIVIDUOBLOCO(i) = b;
                INDIVIDUOPARCELA(i) = p;
                INDIVIDUOARVORE(i) = k;
                INDIVIDUODIAMETRO(i) = DADOS::B(b) + 0.5 * DADOS::A(f) + DADOS::C(p) + g.normal(2.0);
            }
    ARVORES::ARVOREMAXIMA = n;
    SOLUCAO::VARA = 2.56;
    SOLUCAO::VARC = 0.16;
    SOLUCAO::VARRESIDUAL = 4.0 + 0.75 * 2.56;
    SOLUCAO::MEDIAGERAL = 12.0;
    PARAMETROS::METODOANALISE = 'R';
}

// F families in 4 blocks of 7 plants per plot: N = 28 F records
// (F = 1072: 30016 records).
void BM_Modelo01Relatorio(benchmark::State& estado) {
    const int F = static_cast<int>(estado.range(0));
    instalarEnsaio(F, 4, 7);
    const auto arquivo = std::filesystem::temp_directory_path() / "tavoram_bench_modelo01.Res";
    for (auto _ : estado) {
        rt::openUnit(96, arquivo.string(), rt::Abertura::Replace);
        SOLUCAO01::RESOLVER01(96, 0.5);
    }
    estado.counters["registros"] = CONSTANTES::NINDIVIDUOS;
    std::filesystem::remove(arquivo);
}
BENCHMARK(BM_Modelo01Relatorio)->Arg(36)->Arg(360)->Arg(1072)->Unit(benchmark::kMillisecond);

// The ranked insertion alone over the records of the same trials, in record
// order as the report inserts them.
void BM_Modelo01InsercaoOrdenada(benchmark::State& estado) {
    const int F = static_cast<int>(estado.range(0));
    instalarEnsaio(F, 4, 7);
    const int N = CONSTANTES::NINDIVIDUOS;
    for (int i = 1; i <= N; ++i) INDIVIDUOS::INDIVIDUOVALOR(i) = INDIVIDUOS::INDIVIDUODIAMETRO(i);
    for (auto _ : estado) {
        RELATORIO::listaLimpar(N);
        for (int i = 1; i <= N; ++i) RELATORIO::INSERIRORDENADO(i);
        benchmark::DoNotOptimize(INDIVIDUOS::INDIVIDUOPRIMEIRO);
    }
    estado.counters["registros"] = N;
}
BENCHMARK(BM_Modelo01InsercaoOrdenada)->Arg(36)->Arg(360)->Arg(1072)->Unit(benchmark::kMillisecond);

// The whole run of the engine, as a breeder starts it: data file, REML/BLUP,
// report. The engine is the Tavoram_W built beside this program.
void escreverEnsaio(const std::filesystem::path& pasta, int F) {
    const int nb = 4, n = 7;
    Gerador g{20261216};
    std::ofstream dados(pasta / "ensaio.txt");
    dados << "Individuo Familia Bloco Parcela Arvore Altura\n";
    double bloco[nb];
    for (double& b : bloco) b = g.normal(0.5);
    std::vector<double> familia(static_cast<size_t>(F));
    for (double& a : familia) a = g.normal(0.8);
    int i = 0;
    char linha[128];
    for (int b = 0; b < nb; ++b)
        for (int f = 0; f < F; ++f) {
            const double parcela = g.normal(0.4);
            for (int k = 1; k <= n; ++k) {
                const double y = 12.0 + bloco[b] + familia[static_cast<size_t>(f)] + parcela + g.normal(2.0);
                std::snprintf(linha, sizeof linha, "%d F%04d B%d P%05d %d %.2f\n", ++i, f + 1, b + 1, b * F + f + 1, k,
                              y);
                dados << linha;
            }
        }
    // Parameter file: data file, model 1, REML, one trait, convergence D 1E-5.
    std::ofstream par(pasta / "Tavoram.dad");
    par << (pasta / "ensaio.txt").string() << "\n  1\nN\nR\n  1\n  1\n0.40\n0.10\n";
    for (int k = 9; k <= 15; ++k) par << "0.00\n";
    par << "D  1.00E-0005\n";
    for (int k = 17; k <= 21; ++k) par << "0.00\n";
    par << " \nN\n0.000\n0.00\n0.00\n";
}

void BM_Modelo01ExecucaoCompleta(benchmark::State& estado) {
    const int F = static_cast<int>(estado.range(0));
    const auto exe = ensaios_bench::motor();
    const auto pasta = std::filesystem::temp_directory_path() / ("tavoram_bench_modelo01_" + std::to_string(F));
    std::filesystem::create_directories(pasta);
    escreverEnsaio(pasta, F);
    const std::string comando =
        "cd '" + pasta.string() + "' && '" + exe.string() + "' Tavoram.dad > saida.txt 2>&1 < /dev/null";
    for (auto _ : estado) {
        if (std::system(comando.c_str()) != 0) {
            estado.SkipWithError("the engine did not complete the run (see saida.txt)");
            break;
        }
    }
    estado.counters["registros"] = F * 4 * 7;
}
BENCHMARK(BM_Modelo01ExecucaoCompleta)
    ->Arg(36)
    ->Arg(360)
    ->Arg(1072)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();  // the engine runs in a child process

}  // namespace
