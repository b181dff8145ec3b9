// Reading a data file: the three passes of a reader and the pedigree
// pre-count over generated trials of 2,000 families. The time must grow
// about linearly with the records (every level lookup is constant time).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "Constantes.h"
#include "dados/Dados.h"
#include "dados/EntradaDados.h"
#include "Parametros.h"
#include "runtime/Unidades.h"

namespace {

constexpr int FAMILIAS_ENSAIO = 2000;
constexpr int BLOCOS_ENSAIO = 10;

// A randomised-blocks trial: family f in every block, plants 1, 2, ... per
// plot, one trait with no zero.
struct Ensaios {
    std::map<long, std::string> caminhos;
    ~Ensaios() {
        std::error_code ec;
        for (const auto& [n, c] : caminhos) std::filesystem::remove(c, ec);
    }
};
Ensaios feitos;

std::string ensaio(long registros) {
    auto& caminho = feitos.caminhos[registros];
    if (!caminho.empty()) return caminho;
    caminho = (std::filesystem::temp_directory_path() /
               ("tavoram_bench_leitura_" + std::to_string(::getpid()) + "_" + std::to_string(registros) + ".txt"))
                  .string();
    std::ofstream f(caminho);
    f << "Individuo Familia Bloco Parcela Arvore Altura\n";
    const long porParcela = std::max(1L, registros / (FAMILIAS_ENSAIO * BLOCOS_ENSAIO));
    long n = 0;
    for (long k = 0; n < registros; ++k) {
        const long fam = k % FAMILIAS_ENSAIO + 1;
        const long bloco = (k / FAMILIAS_ENSAIO) % BLOCOS_ENSAIO + 1;
        for (long a = 1; a <= porParcela && n < registros; ++a, ++n)
            f << "I" << n + 1 << " F" << fam << " B" << bloco << " P" << bloco << "_" << fam << " " << a << " "
              << 10.0 + static_cast<double>((n * 7919) % 1000) / 100.0 << "\n";
    }
    return caminho;
}

void reiniciar() {
    rt::closeAllUnits();
    CONSTANTES::reset();
    DADOS::resetTodos();
    PARAMETROS::NUMVARIAVEIS = 1;
    PARAMETROS::ORDEMVARIAVEL = 1;
    PARAMETROS::CONSIDERARZEROS = 'N';
    PARAMETROS::ARQPEDIGREE = "";
}

void BM_LeituraDADOS3(benchmark::State& state) {
    const std::string arquivo = ensaio(state.range(0));
    for (auto _ : state) {
        reiniciar();
        ENTRADADADOS::DADOS3(arquivo);
        benchmark::DoNotOptimize(CONSTANTES::NINDIVIDUOS);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
    state.counters["familias"] = CONSTANTES::NFAMILIAS;
    state.counters["parcelas"] = CONSTANTES::NPARCELAS;
}
BENCHMARK(BM_LeituraDADOS3)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
