// Whole analyses, from the data reader to the end of the run, each in a
// child process of its own so that its peak memory (getrusage of the child)
// is the analysis' alone:
//  - model 1 on generated randomised-block progeny trials of about 800,
//    28,000 and 100,000 records (REML, convergence tolerance 1.0E-7);
//  - models 2 and 3 (clone tests) on the trial of 28,000 records of model 1;
//  - model 165 (individual model on the complete relationship matrix) on
//    generated pedigrees of 12,500, 25,000 and 50,000 members over five
//    generations, 10,000 to 40,000 records (REML, tolerance
//    1.0E-5 on the deviance). While model 165 has no report the run ends at
//    the report with its "not available" stop; the analysis counts as
//    complete once the solution has written its effect file.
// After the run the child times, on the system the run ended with, one REML
// iteration (working copy with the ratios, ordering, factorisation, solution
// and every trace) and one factorisation alone (working copy, ordering and
// factorisation), each the mean of several.
//
//   build/tavoram_bench --benchmark_filter=Analise
//
// Counters: registros, membros (model 165), iteracoes, total_s (the whole
// analysis), iteracao_ms, fatoracao_ms, pico_MB (peak resident memory).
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
#include <cmath>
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

// Parameter file of a trial in `pasta`: the data file ensaio.txt, the model,
// REML, one trait column, the starting h2 and c2 (records 7 and 8), the
// criterion and tolerance (record 16), the pedigree file (record 22), the
// starting proportion of the factor-4 block (record 9; an EM update cannot
// leave a component that starts at 0) and whether the heterogeneous-variance
// run follows (record 23).
void escreverParametros(const fs::path& pasta, const std::string& modelo, const std::string& h2c2,
                        const std::string& tolerancia, const std::string& pedigree, const std::string& c21 = "0.00",
                        bool heterogenea = false) {
    std::ofstream par(pasta / "Tavoram.dad");
    par << (pasta / "ensaio.txt").string() << "\n" << modelo << "\nN\nR\n  1\n  1\n" << h2c2 << "\n" << c21 << "\n";
    for (int k = 10; k <= 15; ++k) par << "0.00\n";
    par << tolerancia << "\n";
    for (int k = 17; k <= 21; ++k) par << "0.00\n";
    par << pedigree << (heterogenea ? "\nS" : "\nN") << "\n0.000\n0.00\n0.00\n";
}

// F half-sib families in nb blocks. One plot in 25 is missing (as in a trial
// where some plots were lost); a plot has 6 plants, every sixth plot 5.
// Family variance 0.64 (Va = 2.56), plot variance 0.16, within 4.
// The same layout serves the clone tests: model 2 reads it as clones in
// blocks; model 3 also reads, after the plot, the clone-by-location cell of
// two locations of nb/2 blocks each.
struct Ensaio {
    int familias, blocos;
    int modelo = 1;
};

long escreverEnsaio(const fs::path& pasta, Ensaio e, bool heterogenea = false) {
    Gerador g{20261216};
    std::vector<double> bloco(static_cast<std::size_t>(e.blocos)), familia(static_cast<std::size_t>(e.familias));
    for (double& b : bloco) b = g.normal(0.5);
    for (double& a : familia) a = g.normal(0.8);
    // Model 3's clone-by-location effects (variance 0.09); no other model reads them.
    std::vector<double> celula(static_cast<std::size_t>(e.modelo == 3 ? 2 * e.familias : 0));
    for (double& c : celula) c = g.normal(0.3);
    std::ofstream dados(pasta / "ensaio.txt");
    const bool comCelula = e.modelo == 3;
    dados << (comCelula ? "Individuo Familia Bloco Parcela Celula Arvore Altura\n" : "Individuo Familia Bloco Parcela Arvore Altura\n");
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
                                 efeito + g.normal(2.0) +
                                 (comCelula ? celula[static_cast<std::size_t>(2 * f + 2 * b / e.blocos)] : 0.0);
                if (comCelula)
                    std::snprintf(linha, sizeof linha, "%ld F%04d B%02d P%05d F%04dL%d %d %.2f\n", ++registro, f + 1,
                                  b + 1, parcela, f + 1, 2 * b / e.blocos + 1, k, y);
                else
                    std::snprintf(linha, sizeof linha, "%ld F%04d B%02d P%05d %d %.2f\n", ++registro, f + 1, b + 1,
                                  parcela, k, y);
                dados << linha;
            }
        }
    char modelo[8];
    std::snprintf(modelo, sizeof modelo, "%3d", e.modelo);
    escreverParametros(pasta, modelo, "0.40\n0.10", "D  1.00E-0007", " ", comCelula ? "0.05" : "0.00", heterogenea);
    return registro;
}

// Model 165: `membros` members over five generations of equal size, kept in
// 50 herds, every member in the herd of its dam. The first generation are
// founders (lines with both parents "0") without records. Each later
// member has a dam drawn among the females (odd members) of its herd in the
// generation before and a sire among 100 males of that generation used in
// every herd (one member in twenty with an unknown sire), and one record in
// the contemporary group of its herd and generation: four records for five
// members. Additive variance 0.3, residual 0.7. Returns the number of
// records.
long escreverPedigree(const fs::path& pasta, int membros) {
    Gerador g{20261217};
    const int porGeracao = membros / 5, rebanhos = 50, reprodutores = 100;
    std::vector<double> a(static_cast<std::size_t>(membros));
    std::vector<int> rebanho(static_cast<std::size_t>(membros));
    std::ofstream ped(pasta / "pedigree.txt");
    std::ofstream dados(pasta / "ensaio.txt");
    ped << "Animal Pai Mae\n";
    dados << "Registro Animal Grupo Arvore Peso\n";
    std::vector<double> grupo(static_cast<std::size_t>(5 * rebanhos));
    for (double& x : grupo) x = g.normal(0.5);
    // Per herd, the females of the generation before; the sires of it.
    std::vector<std::vector<int>> femeas(static_cast<std::size_t>(rebanhos)), proximas = femeas;
    std::vector<int> pais, proximosPais;
    long registro = 0;
    char linha[128];
    for (int i = 0; i < membros; ++i) {
        const int geracao = i / porGeracao;
        if (i % porGeracao == 0 && geracao > 0) {  // a new generation: its parents are the last one
            femeas.swap(proximas);
            for (auto& f : proximas) f.clear();
            pais.swap(proximosPais);
            proximosPais.clear();
        }
        int s = -1, d = -1;
        if (geracao == 0) {
            rebanho[static_cast<std::size_t>(i)] = static_cast<int>(g.uniforme() * rebanhos);
            a[static_cast<std::size_t>(i)] = g.normal(std::sqrt(0.3));
            std::snprintf(linha, sizeof linha, "A%06d 0 0\n", i + 1);
        } else {
            const int h = static_cast<int>(g.uniforme() * rebanhos);
            auto sortear = [&g](const std::vector<int>& v) {
                return v.empty() ? -1 : v[static_cast<std::size_t>(g.uniforme() * static_cast<double>(v.size()))];
            };
            d = sortear(femeas[static_cast<std::size_t>(h)]);
            if (g.uniforme() >= 0.05) s = sortear(pais);
            rebanho[static_cast<std::size_t>(i)] = h;
            auto valor = [&a](int p) { return p < 0 ? 0.0 : 0.5 * a[static_cast<std::size_t>(p)]; };
            const int conhecidos = (s >= 0) + (d >= 0);
            a[static_cast<std::size_t>(i)] = valor(s) + valor(d) + g.normal(std::sqrt(0.3 * (1.0 - 0.25 * conhecidos)));
            auto codigo = [](int p) {
                return p < 0 ? std::string("0") : "A" + std::to_string(1000000 + p + 1).substr(1);
            };
            std::snprintf(linha, sizeof linha, "A%06d %s %s\n", i + 1, codigo(s).c_str(), codigo(d).c_str());
        }
        ped << linha;
        const int h = rebanho[static_cast<std::size_t>(i)];
        if (i % 2 == 1) proximas[static_cast<std::size_t>(h)].push_back(i);
        if (i % 2 == 0 && static_cast<int>(proximosPais.size()) < reprodutores) proximosPais.push_back(i);
        if (geracao == 0) continue;
        const int c = geracao * rebanhos + h;
        const double y = 50.0 + grupo[static_cast<std::size_t>(c)] + a[static_cast<std::size_t>(i)] +
                         g.normal(std::sqrt(0.7));
        std::snprintf(linha, sizeof linha, "R%06ld A%06d G%03d 1 %.3f\n", ++registro, i + 1, c + 1, y);
        dados << linha;
    }
    escreverParametros(pasta, "165", "0.30\n0.00", "D  1.00E-0005", (pasta / "pedigree.txt").string());
    return registro;
}

struct Medidas {
    double total = 0, iteracao = 0, fatoracao = 0, segunda = 0;
    int iteracoes = 0, status = -1;
    bool completa = false;  // the solution wrote its effect file
};

double segundosDesde(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The working copy of the REML iteration of the model that ran.
void remontar() {
    if (SOLUCAO::fatosModelo.parentescoCompleto) {
        SOLUCAO::MATRIZREMONTAR165(SOLUCAO::LAMBDAA);
    } else {
        SOLUCAO::MATRIZREMONTAR();
    }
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
    m.completa = m.status == 0 || fs::exists(pasta / "ensaio_V01.Efe");
    if (!m.completa) return m;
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
        remontar();
        SOLUCAO::SISTEMASOLUCAO(SOLUCAO::Passagem::Ordinaria);
    }
    m.iteracao = segundosDesde(t1) / repeticoes;
    t1 = std::chrono::steady_clock::now();
    for (int r = 0; r < repeticoes; ++r) {
        remontar();
        FATORACAO::FATORA();
    }
    m.fatoracao = segundosDesde(t1) / repeticoes;
    return m;
}

// Runs the analysis of the trial in `pasta` in a child and sets the counters;
// `heterogenea`: the run has record 23 "S", and the second solution is timed.
void medir(benchmark::State& estado, const fs::path& pasta, long registros, bool heterogenea = false) {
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
            !m.completa) {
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
}

fs::path pastaDoEnsaio(const std::string& nome) {
    const char* guardar = std::getenv("TAVORAM_BENCH_PASTA");
    const fs::path raiz = guardar != nullptr ? fs::path(guardar) : fs::temp_directory_path();
    fs::create_directories(raiz / nome);
    return raiz / nome;
}

void removerSeTemporaria(const fs::path& pasta) {
    if (std::getenv("TAVORAM_BENCH_PASTA") == nullptr) fs::remove_all(pasta);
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

// Models 2 and 3 (clone tests) on the trial of about 28,000 records of
// model 1, to be compared with model 1's row.
void BM_AnaliseClones(benchmark::State& estado) {
    const Ensaio ensaio{static_cast<int>(estado.range(1)), static_cast<int>(estado.range(2)),
                        static_cast<int>(estado.range(0))};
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
    const int membros = static_cast<int>(estado.range(0));
    const fs::path pasta = pastaDoEnsaio("modelo165_" + std::to_string(membros));
    const long registros = escreverPedigree(pasta, membros);
    medir(estado, pasta, registros);
    estado.counters["membros"] = membros;
    removerSeTemporaria(pasta);
}
// 12,500, 25,000 and 50,000 members (10,000, 20,000 and 40,000 records).
BENCHMARK(BM_AnaliseModelo165)
    ->Arg(12500)
    ->Arg(25000)
    ->Arg(50000)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseManualTime();

}  // namespace
