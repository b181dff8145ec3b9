// Rows that carry a ratio: each runs both sides of the comparison in the
// same benchmark, so that the ratio holds however fast the machine is that
// day (bench/EnsaiosBench.h writes the trials and runs the analyses).
//
//   build/tavoram_bench --benchmark_filter=Razao
//
// RazaoCustoPorEquacao: one REML iteration (working copy, factorisation,
// solution, traces and deviance pass, on the system the run ended with)
// per equation, for model 1 (progenies), model 3 (clones with a cell of
// clone and location) and model 33 (half diallel) on trials of about
// 28,000 records; us_por_equacao_mN and razao_mN = model N's cost per
// equation over model 1's.
//
// RazaoPartidaNula/<clones>: model 3 with the cell proportion starting at
// 0 (the cells held at zero for the whole run) against the same trial
// started at 0.05: iteracao_nula_ms, iteracao_ms, razao (the first over
// the second) and us_por_registro (the zero start's iteration per record,
// which stays put while the trial grows linearly). 250, 500 and 1,000
// clones in 10 blocks: 14,000, 28,000 and 56,000 records.
//
// RazaoProcessoLme4/<model>: the engine as a breeder runs it (the
// Tavoram_W built beside this program, a process from the parameter file to
// the closed report, wall time) against lme4 fitting the same model to the
// same file (bench/lme4_ajuste.R: reading the file, setting up and fitting
// the model, the predictions and components; R's start and the loading of
// lme4 left out), alternated three times, medians: motor_s, lme4_s, razao
// in wall time, and motor_cpu_s, lme4_cpu_s, razao_cpu in processor time
// (the steadier figure on a shared machine). Without Rscript and lme4 the
// row gives the engine's times alone. Models 1 and 3 on the 28,000-record
// trial. RazaoLaticeLme4/<k>: the same for model 6 on a k x k lattice in 10
// replicates (22: about 27,000 records, 31: about 54,000).
//
// RazaoQuadros/<escala>: the frames of heavier fill (models 6, 37, 79, 100)
// per equation per iteration against model 1, with the factorisation's own
// share of each iteration, on trials of about 28,000 (1) and 56,000 (2)
// records. RazaoPedigree/<membros>: model 165's REML iteration over its
// numeric factorisation, each part of the iteration beside it, and the
// whole run, at 20,000 and 50,000 members.
// Every row notes the machine's load average (carga) when it ran.
//
// RazaoCrescimento/<model>: the trials whose fill grows faster than the
// records, each at two sizes and run once with the proportions given (the
// given-proportion pass of a run): model 75 (augmented blocks at 4
// locations, 2,400 and 4,800 genotypes: 12,000 and 24,000 records), and
// the trials of RazaoQuadros: 37 (40 parents at 2 locations of 3 and of 6
// blocks), 79 (500 and 1,000 genotypes in 6 blocks) and 100 (25 males x 20
// females in 10 and 20 blocks).
// Per size (suffix _p, _g): registros, equacoes, celulas (off-diagonal cells
// of the factor), operacoes (the factor's columns' cells squared, summed:
// the numeric phase's work), montagem_ms (one assembly), ordem_ms (one
// factorisation ordered anew: reading, minimum degree, symbolic and numeric
// phases), fatoracao_ms (with the order kept: the numeric phase),
// iteracao_ms (one REML iteration: working copy, factorisation, inverse on
// the pattern, traces) and total_s (the run, processor time).
// crescimento_X = the growth of X from the small trial to the large over
// the growth of the fill: about 1 for a step linear in the fill, more for
// one that grows faster (ordem_menos_numerica is ordem_ms less
// fatoracao_ms: reading, order and symbolic phase). The numeric phase and
// the inverse grow as their work, which grows faster than the fill where
// the front turns denser (model 75): crescimento_fatoracao_por_operacoes
// and crescimento_iteracao_por_operacoes divide by the growth of operacoes
// instead, about 1 when they do. carga: the machine's load average over
// the last minute when the row ends.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <sstream>

#include "EnsaiosBench.h"

namespace {

using namespace ensaios_bench;

// The analysis of the trial in `pasta`; false (the row skipped) when it did
// not complete.
bool analisarOuPular(benchmark::State& estado, const fs::path& pasta, Medidas& m, long& picoKB) {
    std::string erro;
    if (analisar(pasta, false, m, picoKB, erro)) return true;
    estado.SkipWithError(erro.c_str());
    return false;
}

// One side of a ratio row: a model's trial and what its run measured.
struct Lado {
    int modelo;
    fs::path pasta;
    Medidas m;
};

// Every side analysed once per benchmark iteration, the iteration's time the
// sum of their runs; false (the row skipped) when one did not complete.
bool analisarLados(benchmark::State& estado, std::vector<Lado>& lados) {
    for (auto _ : estado) {
        double total = 0.0;
        for (Lado& l : lados) {
            long picoKB = 0;
            if (!analisarOuPular(estado, l.pasta, l.m, picoKB)) return false;
            total += l.m.total;
        }
        estado.SetIterationTime(total);
    }
    return true;
}

void BM_RazaoCustoPorEquacao(benchmark::State& estado) {
    std::vector<Lado> lados;
    {
        fs::path p = pastaDoEnsaio("razao_modelo1_500x10");
        escreverEnsaio(p, Ensaio{500, 10, 1});
        lados.push_back({1, p, {}});
        p = pastaDoEnsaio("razao_modelo3_500x10");
        escreverEnsaio(p, Ensaio{500, 10, 3, "0.05"});
        lados.push_back({3, p, {}});
        p = pastaDoEnsaio("razao_modelo33_40x6");
        escreverDialelo(p, 40, 6);
        lados.push_back({33, p, {}});
    }
    if (!analisarLados(estado, lados)) return;
    const double base = 1e6 * lados[0].m.iteracao / lados[0].m.equacoes;
    for (const Lado& l : lados) {
        const std::string n = std::to_string(l.modelo);
        const double custo = 1e6 * l.m.iteracao / l.m.equacoes;
        estado.counters["us_por_equacao_m" + n] = custo;
        estado.counters["equacoes_m" + n] = l.m.equacoes;
        if (l.modelo != 1) estado.counters["razao_m" + n] = custo / base;
        removerSeTemporaria(l.pasta);
    }
}
BENCHMARK(BM_RazaoCustoPorEquacao)->Unit(benchmark::kSecond)->Iterations(1)->UseManualTime();

void BM_RazaoPartidaNula(benchmark::State& estado) {
    const int clones = static_cast<int>(estado.range(0));
    const std::string nome = std::to_string(clones) + "x10";
    const fs::path nula = pastaDoEnsaio("razao_nula_" + nome), comum = pastaDoEnsaio("razao_comum_" + nome);
    const long registros = escreverEnsaio(nula, Ensaio{clones, 10, 3, "0.00"});
    escreverEnsaio(comum, Ensaio{clones, 10, 3, "0.05"});
    Medidas mNula, mComum;
    for (auto _ : estado) {
        long picoKB = 0;
        if (!analisarOuPular(estado, nula, mNula, picoKB) || !analisarOuPular(estado, comum, mComum, picoKB)) return;
        estado.SetIterationTime(mNula.total + mComum.total);
    }
    estado.counters["registros"] = static_cast<double>(registros);
    estado.counters["iteracao_nula_ms"] = 1000.0 * mNula.iteracao;
    estado.counters["iteracao_ms"] = 1000.0 * mComum.iteracao;
    estado.counters["razao"] = mNula.iteracao / mComum.iteracao;
    estado.counters["us_por_registro"] = 1e6 * mNula.iteracao / static_cast<double>(registros);
    estado.counters["iteracoes_nula"] = mNula.iteracoes;
    estado.counters["total_nula_s"] = mNula.total;
    removerSeTemporaria(nula);
    removerSeTemporaria(comum);
}
BENCHMARK(BM_RazaoPartidaNula)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kSecond)->Iterations(1)->UseManualTime();

void BM_RazaoCrescimento(benchmark::State& estado) {
    const int modelo = static_cast<int>(estado.range(0));
    struct Tamanho {
        const char* sufixo;
        fs::path pasta;
        long registros = 0;
        Medidas m;
    };
    Tamanho t[2] = {{"_p", pastaDoEnsaio("crescimento_" + std::to_string(modelo) + "_p"), 0, {}},
                    {"_g", pastaDoEnsaio("crescimento_" + std::to_string(modelo) + "_g"), 0, {}}};
    for (int k = 0; k < 2; ++k) {
        const bool grande = k == 1;
        switch (modelo) {
            case 75: t[k].registros = escreverAumentados(t[k].pasta, grande ? 4800 : 2400, 4); break;
            case 37: t[k].registros = escreverDialeloLocais(t[k].pasta, 40, 2, grande ? 6 : 3, "B"); break;
            case 79: t[k].registros = escreverSafras(t[k].pasta, grande ? 1000 : 500, 6, "B"); break;
            default: t[k].registros = escreverFatorial(t[k].pasta, 25, 20, grande ? 20 : 10, "B"); break;
        }
    }
    for (auto _ : estado) {
        double total = 0.0;
        for (Tamanho& x : t) {
            long picoKB = 0;
            if (!analisarOuPular(estado, x.pasta, x.m, picoKB)) return;
            total += x.m.total;
        }
        estado.SetIterationTime(total);
    }
    for (const Tamanho& x : t) {
        const std::string s = x.sufixo;
        estado.counters["registros" + s] = static_cast<double>(x.registros);
        estado.counters["equacoes" + s] = x.m.equacoes;
        estado.counters["celulas" + s] = static_cast<double>(x.m.celulas);
        estado.counters["operacoes" + s] = x.m.operacoes;
        estado.counters["iteracao_ms" + s] = 1000.0 * x.m.iteracao;
        estado.counters["montagem_ms" + s] = 1000.0 * x.m.montagem;
        estado.counters["ordem_ms" + s] = 1000.0 * x.m.ordem;
        estado.counters["fatoracao_ms" + s] = 1000.0 * x.m.fatoracao;
        estado.counters["total_s" + s] = x.m.total_cpu;
    }
    const Medidas &p = t[0].m, &g = t[1].m;
    const double fill = static_cast<double>(g.celulas) / static_cast<double>(std::max(1L, p.celulas));
    auto crescimento = [fill](double pequeno, double grande) { return pequeno > 0 ? grande / pequeno / fill : 0.0; };
    estado.counters["crescimento_celulas_por_registro"] =
        fill / (static_cast<double>(t[1].registros) / static_cast<double>(t[0].registros));
    estado.counters["crescimento_montagem"] = crescimento(p.montagem, g.montagem);
    estado.counters["crescimento_ordem_menos_numerica"] =
        crescimento(p.ordem - p.fatoracao, g.ordem - g.fatoracao);
    estado.counters["crescimento_fatoracao"] = crescimento(p.fatoracao, g.fatoracao);
    const double operacoes = g.operacoes / std::max(1.0, p.operacoes);
    estado.counters["crescimento_fatoracao_por_operacoes"] = p.fatoracao > 0 ? g.fatoracao / p.fatoracao / operacoes : 0.0;
    estado.counters["crescimento_iteracao_por_operacoes"] = p.iteracao > 0 ? g.iteracao / p.iteracao / operacoes : 0.0;
    estado.counters["crescimento_total"] = crescimento(p.total_cpu, g.total_cpu);
    double carga[1] = {0.0};
    if (getloadavg(carga, 1) == 1) estado.counters["carga"] = carga[0];
    for (const Tamanho& x : t) removerSeTemporaria(x.pasta);
}
BENCHMARK(BM_RazaoCrescimento)
    ->ArgName("modelo")
    ->Arg(75)
    ->Arg(37)
    ->Arg(79)
    ->Arg(100)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseManualTime();

// ---- the engine as a process against lme4 ---------------------------------

// Runs `argv` in `pasta` with standard input closed and standard output (and
// error) to `saida`; the wall seconds, or -1 when it could not run or ended
// with another status than 0. `processador` receives the child's processor
// seconds (user and system).
double executar(const fs::path& pasta, const std::vector<std::string>& argv, const fs::path& saida,
                double* processador = nullptr) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::fflush(nullptr);
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t filho = fork();
    if (filho == 0) {
        if (chdir(pasta.c_str()) != 0) _exit(127);
        const int fdEntrada = open("/dev/null", O_RDONLY);
        const int fdSaida = open(saida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fdEntrada < 0 || fdSaida < 0) _exit(127);
        dup2(fdEntrada, 0);
        dup2(fdSaida, 1);
        dup2(fdSaida, 2);
        execvp(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    rusage uso{};
    if (filho < 0 || wait4(filho, &status, 0, &uso) < 0) return -1.0;
    const double s = segundosDesde(t0);
    if (processador != nullptr)
        *processador = static_cast<double>(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) +
                       1e-6 * static_cast<double>(uso.ru_utime.tv_usec + uso.ru_stime.tv_usec);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? s : -1.0;
}

// lme4_ajuste.R's "leitura_ajuste_s" and "leitura_ajuste_cpu_s" (one
// repetition), or -1 when the script cannot run (no Rscript, no lme4).
struct TempoLme4 {
    double parede = -1.0, processador = -1.0;
};
TempoLme4 lme4(const fs::path& pasta, int modelo) {
    const fs::path script = fs::path(TAVORAM_SOURCE_DIR) / "bench" / "lme4_ajuste.R";
    const fs::path saida = pasta / "lme4.txt";
    TempoLme4 t;
    if (executar(pasta, {"Rscript", script.string(), (pasta / "ensaio.txt").string(), std::to_string(modelo), "1"},
                 saida) < 0)
        return t;
    std::ifstream f(saida);
    for (std::string linha; std::getline(f, linha);) {
        std::istringstream campos(linha);
        std::string nome;
        double valor = 0.0;
        if (!(campos >> nome >> valor)) continue;
        if (nome == "leitura_ajuste_s") t.parede = valor;
        if (nome == "leitura_ajuste_cpu_s") t.processador = valor;
    }
    return t;
}

// The machine's load over the last minute, beside the ratios it moves.
double cargaDaMaquina() {
    double carga[1] = {0.0};
    return getloadavg(carga, 1) == 1 ? carga[0] : -1.0;
}

// The engine on the trial in `pasta` against lme4 on the same file, three
// times alternated: the medians into the row's counters.
void contraLme4(benchmark::State& estado, const fs::path& pasta, int modelo) {
    const fs::path exe = motor();
    std::vector<double> tempos, temposCpu, tempoLme4, tempoLme4Cpu;
    for (auto _ : estado) {
        for (int r = 0; r < 3; ++r) {
            double cpu = 0.0;
            const double t = executar(pasta, {exe.string(), "Tavoram.dad"}, pasta / "saida.txt", &cpu);
            if (t < 0) {
                estado.SkipWithError("the engine did not complete the run (see saida.txt)");
                return;
            }
            tempos.push_back(t);
            temposCpu.push_back(cpu);
            const TempoLme4 l = lme4(pasta, modelo);
            if (l.parede > 0) tempoLme4.push_back(l.parede);
            if (l.processador > 0) tempoLme4Cpu.push_back(l.processador);
        }
        estado.SetIterationTime(mediana(tempos));
    }
    estado.counters["motor_s"] = mediana(tempos);
    estado.counters["motor_cpu_s"] = mediana(temposCpu);
    if (!tempoLme4.empty()) {
        estado.counters["lme4_s"] = mediana(tempoLme4);
        estado.counters["razao"] = mediana(tempos) / mediana(tempoLme4);
    }
    if (!tempoLme4Cpu.empty()) {
        estado.counters["lme4_cpu_s"] = mediana(tempoLme4Cpu);
        estado.counters["razao_cpu"] = mediana(temposCpu) / mediana(tempoLme4Cpu);
    }
    estado.counters["carga"] = cargaDaMaquina();
}

void BM_RazaoProcessoLme4(benchmark::State& estado) {
    const int modelo = static_cast<int>(estado.range(0));
    const fs::path pasta = pastaDoEnsaio("razao_lme4_modelo" + std::to_string(modelo));
    escreverEnsaio(pasta, Ensaio{500, 10, modelo, "0.05"});
    contraLme4(estado, pasta, modelo);
    removerSeTemporaria(pasta);
}
BENCHMARK(BM_RazaoProcessoLme4)
    ->ArgName("modelo")
    ->Arg(1)
    ->Arg(3)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseManualTime();

// Model 6 on a k x k lattice in 10 replicates (escreverLatice) against lme4.
void BM_RazaoLaticeLme4(benchmark::State& estado) {
    const int k = static_cast<int>(estado.range(0));
    const fs::path pasta = pastaDoEnsaio("razao_lme4_latice" + std::to_string(k));
    estado.counters["registros"] = static_cast<double>(escreverLatice(pasta, k, 10));
    contraLme4(estado, pasta, 6);
    removerSeTemporaria(pasta);
}
BENCHMARK(BM_RazaoLaticeLme4)->ArgName("k")->Arg(22)->Arg(31)->Unit(benchmark::kSecond)->Iterations(1)->UseManualTime();

// The frames of heavier fill against model 1 on trials of about the same
// size (28,000 records, or 56,000 with the argument 2): model 6 (lattice),
// 37 (half diallel at two locations), 79 (genotypes measured at three
// harvests) and 100 (interpopulation factorial measured twice). For each:
// razao_mN, one REML iteration per equation over model 1's;
// fatoracao_mN, the share of the iteration that is one numeric
// factorisation; resto_mN, the rest of the iteration (solve, inverse on the
// pattern, traces, deviance pass, working copy) over the factorisation;
// fatoracao_sobre_m1_mN, the factorisation alone per equation over model
// 1's whole iteration per equation: the fill's floor, since the inverse on
// the pattern costs about one factorisation more, so that from about 0.75
// an iteration within 1.5 x model 1's is out of reach and resto_mN is the
// measure to hold (model 1's iteration is mostly its records' passes and
// one solve, its factorisation a small share).
void BM_RazaoQuadros(benchmark::State& estado) {
    const int e = static_cast<int>(estado.range(0));  // 1: about 28,000 records; 2: about 56,000
    const std::string tamanho = std::to_string(e);
    std::vector<Lado> lados;
    auto lado = [&lados, &tamanho](int modelo) -> fs::path& {
        lados.push_back({modelo, pastaDoEnsaio("razao_quadro" + std::to_string(modelo) + "_" + tamanho), {}});
        return lados.back().pasta;
    };
    escreverEnsaio(lado(1), Ensaio{500 * e, 10, 1});
    escreverLatice(lado(6), e == 1 ? 22 : 31, 10);
    escreverDialeloLocais(lado(37), 40, 2, 3 * e);
    escreverSafras(lado(79), 500 * e, 6);
    escreverFatorial(lado(100), 25, 20, 10 * e);
    const double carga = cargaDaMaquina();
    if (!analisarLados(estado, lados)) return;
    const double base = lados[0].m.iteracao / lados[0].m.equacoes;
    for (const Lado& l : lados) {
        const std::string n = std::to_string(l.modelo);
        estado.counters["equacoes_m" + n] = l.m.equacoes;
        estado.counters["fatoracao_m" + n] = l.m.fatoracao / l.m.iteracao;
        estado.counters["resto_m" + n] = (l.m.iteracao - l.m.fatoracao) / l.m.fatoracao;
        if (l.modelo != 1) {
            estado.counters["razao_m" + n] = l.m.iteracao / l.m.equacoes / base;
            estado.counters["fatoracao_sobre_m1_m" + n] = l.m.fatoracao / l.m.equacoes / base;
        }
        removerSeTemporaria(l.pasta);
    }
    estado.counters["us_por_equacao_m1"] = 1e6 * base;
    estado.counters["carga"] = carga;
}
BENCHMARK(BM_RazaoQuadros)->ArgName("escala")->Arg(1)->Arg(2)->Unit(benchmark::kSecond)->Iterations(1)->UseManualTime();

// Model 165 on the generated pedigree of 20,000 or 50,000 members over
// eight generations (escreverPedigree): razao, one REML iteration over one
// numeric factorisation of the same system; the iteration's and the
// factorisation's milliseconds, the iterations and the whole run. The
// iteration's parts, each timed alone: inversa_ms (the inverse on the
// factor's pattern), remontagem_ms (the working copy), resolucao_ms (one
// solve), desvios_ms (the deviance pass) and resto_ms, what the iteration
// spends beyond them and the factorisation (the traces and the updates).
// Of the factorisation: numerica_ms, its numeric phase alone; bloco_ms, the
// dense trailing block's L D L' alone at its order (ordem_bloco); and
// antes_do_bloco_ms, the rest of the numeric phase: the columns before the
// block, their own values and the terms they bring to the block (a profile
// splits the two, docs/performance.md).
// The inverse on the pattern makes twice the factorisation's
// multiply-adds, m(m + 1) against m(m + 1)/2 for a column of m cells
// (contas_M: the factorisation's, in millions: half of operacoes and
// celulas together, see Medidas), so razao cannot come
// below about 3 while the two run at the same rate per operation;
// inversa_por_fatoracao is the one's time over the other's.
void BM_RazaoPedigree(benchmark::State& estado) {
    const int membros = static_cast<int>(estado.range(0));
    const fs::path pasta = pastaDoEnsaio("razao_pedigree_" + std::to_string(membros));
    escreverPedigree(pasta, membros, 8);
    const double carga = cargaDaMaquina();
    Medidas m;
    for (auto _ : estado) {
        long picoKB = 0;
        if (!analisarOuPular(estado, pasta, m, picoKB)) return;
        estado.SetIterationTime(m.total);
    }
    estado.counters["razao"] = m.iteracao / m.fatoracao;
    estado.counters["iteracao_ms"] = 1000.0 * m.iteracao;
    estado.counters["fatoracao_ms"] = 1000.0 * m.fatoracao;
    estado.counters["inversa_ms"] = 1000.0 * m.inversa;
    estado.counters["remontagem_ms"] = 1000.0 * m.remontagem;
    estado.counters["resolucao_ms"] = 1000.0 * m.resolucao;
    estado.counters["desvios_ms"] = 1000.0 * m.desvios;
    estado.counters["resto_ms"] =
        1000.0 * (m.iteracao - m.fatoracao - m.inversa - m.remontagem - m.resolucao - m.desvios);
    estado.counters["numerica_ms"] = 1000.0 * m.numerica;
    estado.counters["bloco_ms"] = 1000.0 * m.bloco;
    estado.counters["antes_do_bloco_ms"] = 1000.0 * (m.numerica - m.bloco);
    estado.counters["ordem_bloco"] = m.ordemBloco;
    estado.counters["inversa_por_fatoracao"] = m.inversa / m.fatoracao;
    estado.counters["contas_M"] = (m.operacoes + static_cast<double>(m.celulas)) / 2 / 1e6;
    estado.counters["iteracoes"] = m.iteracoes;
    estado.counters["total_s"] = m.total;
    estado.counters["carga"] = carga;
    removerSeTemporaria(pasta);
}
BENCHMARK(BM_RazaoPedigree)
    ->ArgName("membros")
    ->Arg(20000)
    ->Arg(50000)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseManualTime();

}  // namespace
