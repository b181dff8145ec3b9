// Whole analyses, from the data reader to the end of the run, each in a
// child process of its own (bench/EnsaiosBench.h):
//  - model 1 on generated randomised-block progeny trials of about 800,
//    28,000 and 100,000 records (REML, convergence tolerance 1.0E-7);
//  - models 2 and 3 (clone tests) on the trial of 28,000 records of model 1;
//  - model 165 (individual model on the complete relationship matrix) on
//    generated pedigrees of 10,000 to 50,000 members over eight generations,
//    and of 12,500 members over five (REML, tolerance 1.0E-5 on the
//    deviance).
//
//   build/tavoram_bench --benchmark_filter=Analise
//
// Counters: registros, membros (model 165), equacoes, iteracoes, total_s
// (the whole analysis, wall time) and total_cpu_s (processor time; the
// figures below are processor time too), iteracao_ms (one REML iteration on
// the system the run ended with), fatoracao_ms (one factorisation alone,
// the order of the run in place), iteracao_por_fatoracao, pico_MB (peak
// resident memory) and, for model 165, KB_por_membro. CustoFixoModelo01
// gives what a run costs besides its iterations.
//
// AnaliseModelo01Het runs the 28,000-record trial with record 23 "S": the
// analysis followed by the heterogeneous-variance run (second solution,
// second report, _Het_ files). Its segunda_ms is the second solution alone
// (SOLUCAO::PROBLEMASOLUCAOHET: assembly without blocks, working copy with
// the per-unit ratios, factorisation, solution, effect and likelihood
// files), the mean of several calls after the run; compare it with the
// iteracao_ms of the plain row on the same trial.
// TAVORAM_BENCH_PASTA=<folder> keeps the trials and their reports there.
#include "EnsaiosBench.h"

namespace {

using namespace ensaios_bench;

// Runs the analysis of the trial in `pasta` in a child and sets the counters;
// `heterogenea`: the run has record 23 "S", and the second solution is timed.
// Returns the peak memory in KB (0 when the analysis did not complete).
long medir(benchmark::State& estado, const fs::path& pasta, long registros, bool heterogenea = false) {
    Medidas m;
    long picoKB = 0;
    for (auto _ : estado) {
        std::string erro;
        if (!analisar(pasta, heterogenea, m, picoKB, erro)) {
            estado.SkipWithError(erro.c_str());
            return 0;
        }
        estado.SetIterationTime(m.total);
    }
    estado.counters["registros"] = static_cast<double>(registros);
    estado.counters["equacoes"] = m.equacoes;
    estado.counters["iteracoes"] = m.iteracoes;
    estado.counters["total_s"] = m.total;
    estado.counters["total_cpu_s"] = m.total_cpu;
    if (heterogenea) {
        estado.counters["segunda_ms"] = 1000.0 * m.segunda;
    } else {
        estado.counters["iteracao_ms"] = 1000.0 * m.iteracao;
        estado.counters["fatoracao_ms"] = 1000.0 * m.fatoracao;
        if (m.fatoracao > 0) estado.counters["iteracao_por_fatoracao"] = m.iteracao / m.fatoracao;
    }
    estado.counters["pico_MB"] = static_cast<double>(picoKB) / 1024.0;
    return picoKB;
}

void BM_AnaliseModelo01(benchmark::State& estado) {
    const Ensaio ensaio{static_cast<int>(estado.range(0)), static_cast<int>(estado.range(1))};
    const fs::path pasta =
        pastaDoEnsaio("modelo01_" + std::to_string(ensaio.familias) + "x" + std::to_string(ensaio.blocos));
    const long registros = escreverEnsaio(pasta, ensaio);
    medir(estado, pasta, registros);
    removerSeTemporaria(pasta);
}

// The 28,000-record trial with the heterogeneous-variance run.
void BM_AnaliseModelo01Het(benchmark::State& estado) {
    const Ensaio ensaio{static_cast<int>(estado.range(0)), static_cast<int>(estado.range(1))};
    const fs::path pasta =
        pastaDoEnsaio("modelo01_het_" + std::to_string(ensaio.familias) + "x" + std::to_string(ensaio.blocos));
    const long registros = escreverEnsaio(pasta, ensaio, true);
    medir(estado, pasta, registros, true);
    removerSeTemporaria(pasta);
}
// About 800, 28,000 and 100,000 records.
BENCHMARK(BM_AnaliseModelo01)
    ->Args({14, 10})
    ->Args({500, 10})
    ->Args({1786, 10})
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseManualTime();
BENCHMARK(BM_AnaliseModelo01Het)->Args({500, 10})->Unit(benchmark::kSecond)->Iterations(1)->UseManualTime();

// The fixed cost of a run: the 28,000-record trial of model 1 at given
// proportions (record 4 "B"), so that the run is one solution and what
// surrounds it: reading the data, the assembly, the report's tables, the
// effect file and the residual lines of the likelihood file, and with
// record 23 "S" (argument 1) the second solution and its second report.
// total_cpu_s is that cost; compare it with the REML row's.
void BM_CustoFixoModelo01(benchmark::State& estado) {
    const bool heterogenea = estado.range(0) == 1;
    const fs::path pasta = pastaDoEnsaio(heterogenea ? "custofixo_het_500x10" : "custofixo_500x10");
    const long registros = escreverEnsaio(pasta, Ensaio{500, 10}, heterogenea);
    {
        // Record 4: given proportions.
        std::ifstream entrada(pasta / "Tavoram.dad");
        std::vector<std::string> linhas;
        for (std::string l; std::getline(entrada, l);) linhas.push_back(l);
        linhas[3] = "B";
        std::ofstream saida(pasta / "Tavoram.dad");
        for (const std::string& l : linhas) saida << l << "\n";
    }
    Medidas m;
    long picoKB = 0;
    for (auto _ : estado) {
        std::string erro;
        if (!analisar(pasta, false, m, picoKB, erro)) {
            estado.SkipWithError(erro.c_str());
            return;
        }
        estado.SetIterationTime(m.total);
    }
    estado.counters["registros"] = static_cast<double>(registros);
    estado.counters["total_s"] = m.total;
    estado.counters["total_cpu_s"] = m.total_cpu;
    estado.counters["pico_MB"] = static_cast<double>(picoKB) / 1024.0;
    removerSeTemporaria(pasta);
}
BENCHMARK(BM_CustoFixoModelo01)->ArgName("segunda")->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(3)->UseManualTime();

// Models 2 and 3 (clone tests) on the trial of about 28,000 records of
// model 1, to be compared with model 1's row.
void BM_AnaliseClones(benchmark::State& estado) {
    const Ensaio ensaio{static_cast<int>(estado.range(1)), static_cast<int>(estado.range(2)),
                        static_cast<int>(estado.range(0)), "0.05"};
    const fs::path pasta = pastaDoEnsaio("modelo" + std::to_string(ensaio.modelo) + "_" +
                                         std::to_string(ensaio.familias) + "x" + std::to_string(ensaio.blocos));
    const long registros = escreverEnsaio(pasta, ensaio);
    medir(estado, pasta, registros);
    removerSeTemporaria(pasta);
}
BENCHMARK(BM_AnaliseClones)
    ->ArgNames({"modelo", "clones", "blocos"})
    ->Args({2, 500, 10})
    ->Args({3, 500, 10})
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseManualTime();

void BM_AnaliseModelo165(benchmark::State& estado) {
    const int membros = static_cast<int>(estado.range(0)), geracoes = static_cast<int>(estado.range(1));
    const fs::path pasta = pastaDoEnsaio("modelo165_" + std::to_string(membros) + "_" + std::to_string(geracoes));
    const long registros = escreverPedigree(pasta, membros, geracoes);
    const long picoKB = medir(estado, pasta, registros);
    estado.counters["membros"] = membros;
    estado.counters["KB_por_membro"] = static_cast<double>(picoKB) / membros;
    removerSeTemporaria(pasta);
}
BENCHMARK(BM_AnaliseModelo165)
    ->ArgNames({"membros", "geracoes"})
    ->Args({12500, 5})
    ->Args({10000, 8})
    ->Args({25000, 8})
    ->Args({50000, 8})
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseManualTime();

}  // namespace
