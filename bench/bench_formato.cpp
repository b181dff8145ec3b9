// Formatted output of a ranking table the size of a 28,000-record report:
// one record per call, with the descriptors the model reports use.
//
//   build/tavoram_bench --benchmark_filter=Formato
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "runtime/Codigo.h"
#include "runtime/Formato.h"
#include "runtime/Unidades.h"

namespace {

void BM_FormatoTabelaRegistros(benchmark::State& estado) {
    const int registros = static_cast<int>(estado.range(0));
    const std::string caminho = (std::filesystem::temp_directory_path() / "tavoram_bench_formato.txt").string();
    const int unidade = 91;
    const rt::Codigo bloco = rt::codigo("B07"), familia = rt::codigo("F0421");
    for (auto _ : estado) {
        rt::openUnit(unidade, caminho, rt::Abertura::Replace);
        double y = 11.25;
        for (int n = 1; n <= registros; ++n) {
            y += 0.0137;
            rt::write(unidade, "(I7,TR1,2(A7,TR1),I7,TR1,6(F10.4,TR1))",
                      {n, bloco, familia, n % 6 + 1, y, y * 0.31, y * 1.07, -y * 0.013, y + 0.5, n * 0.75});
        }
        rt::closeUnit(unidade);
    }
    std::filesystem::remove(caminho);
    estado.SetItemsProcessed(estado.iterations() * registros);
}
BENCHMARK(BM_FormatoTabelaRegistros)->Arg(28000)->Unit(benchmark::kMillisecond);

}  // namespace
