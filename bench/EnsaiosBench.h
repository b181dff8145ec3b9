#pragma once
// What the whole-analysis benchmarks share: the generated trials (written
// as a breeder would hand them to the engine: a data file and a parameter
// file, with a pedigree file for the individual model), and the run of one
// analysis in a child process of its own, so that its peak memory (getrusage
// of the child) is the analysis' alone.
//
// After the run the child times, in processor seconds, on the system the
// run ended with:
//  - one REML iteration: the working copy with the ratios, factorisation,
//    solution, every trace and the deviance pass (SOLUCAO::MATRIZREMONTAR or
//    MATRIZREMONTAR165, SISTEMASOLUCAO and CALCULADESVIOS), the median of
//    41 where the run took under 20 ms an iteration, else of 21 (11 on
//    systems of 20,000 equations or more, 5 for the factorisation ordered
//    anew there),
//    with the store's switches as the REML loop sets them (the pedigree
//    models' order kept, the factor left out of the lists) and the records
//    kept for the call as the loop keeps them (SOLUCAO::RegistrosDaChamada);
//  - one factorisation alone (FATORACAO::FATORA on a fresh working copy,
//    the copy not timed), the median as above: with the order of the run in
//    place this is the numeric factorisation and the reading of the copy
//    into it.
//
// TAVORAM_BENCH_PASTA=<folder> keeps the trials and their outputs there.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Constantes.h"
#include "solucao/Fatoracao.h"
#include "solucao/FatoracaoInterno.h"
#include "solucao/Solucao.h"
#include "solucao/SolucaoHet.h"
#include "solucao/SolucaoMontagem.h"
#include "Tavoram_W.h"
#include "runtime/Memoria.h"

namespace ensaios_bench {

namespace fs = std::filesystem;

// The engine built beside this benchmark program (its Tavoram_W), run as a
// breeder starts it; empty when this program's own path cannot be read.
inline fs::path motor() {
    char caminho[4096];
    const ssize_t n = readlink("/proc/self/exe", caminho, sizeof caminho - 1);
    if (n <= 0) return {};
    caminho[n] = '\0';
    return fs::path(caminho).parent_path() / "Tavoram_W";
}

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
// move a component that starts at 0, which is then held at zero) and whether
// the heterogeneous-variance run follows (record 23).
// `restantes` gives records 10 to 15 (the further proportions), 0 by
// default; `metodo` is record 4: "R" (REML) or "B" (the proportions given).
inline void escreverParametros(const fs::path& pasta, const std::string& modelo, const std::string& h2c2,
                               const std::string& tolerancia, const std::string& pedigree,
                               const std::string& c21 = "0.00", bool heterogenea = false,
                               const std::vector<std::string>& restantes = {}, const std::string& metodo = "R") {
    std::ofstream par(pasta / "Tavoram.dad");
    par << (pasta / "ensaio.txt").string() << "\n" << modelo << "\nN\n" << metodo << "\n  1\n  1\n" << h2c2 << "\n"
        << c21 << "\n";
    for (std::size_t k = 0; k < 6; ++k) par << (k < restantes.size() ? restantes[k] : "0.00") << "\n";
    par << tolerancia << "\n";
    for (int k = 17; k <= 21; ++k) par << "0.00\n";
    par << pedigree << (heterogenea ? "\nS" : "\nN") << "\n0.000\n0.00\n0.00\n";
}

// F half-sib families in nb blocks. One plot in 25 is missing (as in a trial
// where some plots were lost); a plot has 6 plants, every sixth plot 5.
// Family variance 0.64 (Va = 2.56), plot variance 0.16, within 4.
// The same layout serves the clone tests: model 2 reads it as clones in
// blocks; model 3 also reads, after the plot, the clone-by-location cell of
// two locations of nb/2 blocks each (its factor 4), whose starting
// proportion is `c21`.
struct Ensaio {
    int familias, blocos;
    int modelo = 1;
    std::string c21 = "0.05";  // model 3's starting cell proportion
};

inline long escreverEnsaio(const fs::path& pasta, const Ensaio& e, bool heterogenea = false) {
    Gerador g{20261216};
    std::vector<double> bloco(static_cast<std::size_t>(e.blocos)), familia(static_cast<std::size_t>(e.familias));
    for (double& b : bloco) b = g.normal(0.5);
    for (double& a : familia) a = g.normal(0.8);
    // Model 3's clone-by-location effects (variance 0.09); no other model reads them.
    std::vector<double> celula(static_cast<std::size_t>(e.modelo == 3 ? 2 * e.familias : 0));
    for (double& c : celula) c = g.normal(0.3);
    std::ofstream dados(pasta / "ensaio.txt");
    const bool comCelula = e.modelo == 3;
    dados << (comCelula ? "Individuo Familia Bloco Parcela Celula Arvore Altura\n"
                        : "Individuo Familia Bloco Parcela Arvore Altura\n");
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
    escreverParametros(pasta, modelo, "0.40\n0.10", "D  1.00E-0007", " ", comCelula ? e.c21 : "0.00", heterogenea);
    return registro;
}

// Model 33 (half diallel without selfs): every cross of `pais` parents in
// each of `blocos` blocks, one plot per cross and block (one in 25 lost), 6
// plants a plot (every sixth plot 5); the cross is the factor-4 level (its
// specific effect). Parent variance 0.3 (general effects), cross 0.1, plot
// 0.16, within 4. 40 parents in 6 blocks: about 26,000 records.
inline long escreverDialelo(const fs::path& pasta, int pais, int blocos) {
    Gerador g{20261218};
    std::vector<double> bloco(static_cast<std::size_t>(blocos)), geral(static_cast<std::size_t>(pais));
    for (double& b : bloco) b = g.normal(0.5);
    for (double& a : geral) a = g.normal(std::sqrt(0.3));
    std::ofstream dados(pasta / "ensaio.txt");
    dados << "Individuo Pai Mae Bloco Parcela Cruzamento Arvore Altura\n";
    std::vector<double> especifico(static_cast<std::size_t>(pais * pais));
    for (double& s : especifico) s = g.normal(std::sqrt(0.1));
    long registro = 0;
    int parcela = 0;
    char linha[160];
    for (int b = 0; b < blocos; ++b)
        for (int i = 0; i < pais; ++i)
            for (int j = i + 1; j < pais; ++j) {
                if ((i * 7 + j * 3 + b * 13) % 25 == 0) continue;
                ++parcela;
                const double efeito = g.normal(0.4);
                const int plantas = parcela % 6 == 0 ? 5 : 6;
                for (int k = 1; k <= plantas; ++k) {
                    const double y = 12.0 + bloco[static_cast<std::size_t>(b)] + geral[static_cast<std::size_t>(i)] +
                                     geral[static_cast<std::size_t>(j)] +
                                     especifico[static_cast<std::size_t>(i * pais + j)] + efeito + g.normal(2.0);
                    std::snprintf(linha, sizeof linha, "%ld P%03d P%03d B%02d Q%06d C%03dx%03d %d %.2f\n", ++registro,
                                  i + 1, j + 1, b + 1, parcela, i + 1, j + 1, k, y);
                    dados << linha;
                }
            }
    escreverParametros(pasta, " 33", "0.30\n0.10", "D  1.00E-0007", " ", "0.05");
    return registro;
}

// Model 6 (half-sib progenies in a square lattice): k x k families in
// `repeticoes` replicates, each of k incomplete blocks of k plots. Family
// (i, j) stands in block i of the first replicate, block j of the second,
// block (i + (t - 1) j) mod k of replicate t after them: each block holds k
// families. A plot has 6 plants, every fifth plot 4 (5.6 on average).
// Family variance 0.64, incomplete block 0.25, plot 0.16, within 4. 22 x 22
// in 10 replicates: about 27,000 records; 31 x 31: about 54,000.
inline long escreverLatice(const fs::path& pasta, int k, int repeticoes) {
    Gerador g{20261219};
    std::vector<double> repeticao(static_cast<std::size_t>(repeticoes)),
        incompleto(static_cast<std::size_t>(repeticoes * k)), familia(static_cast<std::size_t>(k * k));
    for (double& r : repeticao) r = g.normal(0.5);
    for (double& q : incompleto) q = g.normal(0.5);
    for (double& a : familia) a = g.normal(0.8);
    std::ofstream dados(pasta / "ensaio.txt");
    dados << "Individuo Familia Bloco Parcela Incompleto Arvore Altura\n";
    long registro = 0;
    int parcela = 0;
    char linha[128];
    for (int t = 0; t < repeticoes; ++t)
        for (int i = 0; i < k; ++i)
            for (int j = 0; j < k; ++j) {
                const int q = t == 0 ? i : t == 1 ? j : (i + (t - 1) * j) % k;
                ++parcela;
                const double efeito = g.normal(0.4);
                const int plantas = parcela % 5 == 0 ? 4 : 6;
                for (int p = 1; p <= plantas; ++p) {
                    const double y = 12.0 + repeticao[static_cast<std::size_t>(t)] +
                                     incompleto[static_cast<std::size_t>(t * k + q)] +
                                     familia[static_cast<std::size_t>(i * k + j)] + efeito + g.normal(2.0);
                    std::snprintf(linha, sizeof linha, "%ld F%04d R%02d P%06d R%02dQ%02d %d %.2f\n", ++registro,
                                  i * k + j + 1, t + 1, parcela, t + 1, q + 1, p, y);
                    dados << linha;
                }
            }
    escreverParametros(pasta, "  6", "0.40\n0.10", "D  1.00E-0007", " ", "0.05");
    return registro;
}

// Model 37 (half diallel of unrelated parents at several locations): every
// cross of `pais` parents in `blocos` blocks at each of `locais` locations,
// one plot of 6 plants per cross and block (every sixth plot 5, one plot in
// 25 lost); the cross-by-location cell is the plot column, the cross the
// factor-4 level, the plot the factor-5 level. Parent variance 0.3, cross
// 0.1, cell 0.05, plot 0.16, within 4. 40 parents, 2 locations of 3
// blocks: about 26,000 records; of 6 blocks, about 52,000.
inline long escreverDialeloLocais(const fs::path& pasta, int pais, int locais, int blocos,
                                  const std::string& metodo = "R") {
    Gerador g{20261220};
    std::vector<double> bloco(static_cast<std::size_t>(locais * blocos)), geral(static_cast<std::size_t>(pais)),
        especifico(static_cast<std::size_t>(pais * pais)), celula(static_cast<std::size_t>(locais * pais * pais));
    for (double& b : bloco) b = g.normal(0.5);
    for (double& a : geral) a = g.normal(std::sqrt(0.3));
    for (double& e : especifico) e = g.normal(std::sqrt(0.1));
    for (double& c : celula) c = g.normal(std::sqrt(0.05));
    std::ofstream dados(pasta / "ensaio.txt");
    dados << "Local Individuo Pai Mae Bloco Celula Cruzamento Parcela Arvore Altura\n";
    long registro = 0;
    int parcela = 0;
    char linha[192];
    for (int l = 0; l < locais; ++l)
        for (int b = 0; b < blocos; ++b)
            for (int i = 0; i < pais; ++i)
                for (int j = i + 1; j < pais; ++j) {
                    if ((i * 7 + j * 3 + b * 13 + l * 5) % 25 == 0) continue;
                    ++parcela;
                    const double efeito = g.normal(0.4);
                    const int plantas = parcela % 6 == 0 ? 5 : 6;
                    for (int k = 1; k <= plantas; ++k) {
                        const double y = 12.0 + bloco[static_cast<std::size_t>(l * blocos + b)] +
                                         geral[static_cast<std::size_t>(i)] + geral[static_cast<std::size_t>(j)] +
                                         especifico[static_cast<std::size_t>(i * pais + j)] +
                                         celula[static_cast<std::size_t>((l * pais + i) * pais + j)] + efeito +
                                         g.normal(2.0);
                        std::snprintf(linha, sizeof linha, "L%d %ld P%03d P%03d L%dB%02d L%dC%03dx%03d C%03dx%03d Q%06d %d %.2f\n",
                                      l + 1, ++registro, i + 1, j + 1, l + 1, b + 1, l + 1, i + 1, j + 1, i + 1, j + 1,
                                      parcela, k, y);
                        dados << linha;
                    }
                }
    escreverParametros(pasta, " 37", "0.30\n0.05", "D  1.00E-0007", " ", "0.05", false, {"0.05", "0.05", "0.05"}, metodo);
    return registro;
}

// Model 79 (genotypes in blocks, several plants a plot, measured at every
// harvest): `genotipos` genotypes in `blocos` blocks, 3 plants a plot, each
// plant measured at 3 harvests (the harvest is the location column); the
// genotype-by-harvest cell is the factor-4 level, the plant the factor-5
// level. A plot and its plants keep their codes at every harvest, as the
// engine requires of the harvests of one field (a plot coded anew at each
// harvest stops the run). Genotype variance 0.64, cell 0.1, plot 0.16,
// plant 0.5, within 2. 500 genotypes in 6 blocks: 27,000 records; 1,000:
// 54,000.
inline long escreverSafras(const fs::path& pasta, int genotipos, int blocos, const std::string& metodo = "R") {
    Gerador g{20261221};
    constexpr int safras = 3, plantas = 3;
    std::vector<double> bloco(static_cast<std::size_t>(safras * blocos)), genotipo(static_cast<std::size_t>(genotipos)),
        celula(static_cast<std::size_t>(safras * genotipos)),
        parcela(static_cast<std::size_t>(blocos * genotipos)),
        planta(static_cast<std::size_t>(blocos * genotipos * plantas));
    for (double& b : bloco) b = g.normal(0.5);
    for (double& a : genotipo) a = g.normal(0.8);
    for (double& c : celula) c = g.normal(std::sqrt(0.1));
    for (double& p : parcela) p = g.normal(0.4);
    for (double& p : planta) p = g.normal(std::sqrt(0.5));
    std::ofstream dados(pasta / "ensaio.txt");
    dados << "Safra Individuo Genotipo Bloco Parcela Celula Planta Arvore Altura\n";
    long registro = 0;
    char linha[160];
    for (int s = 0; s < safras; ++s)
        for (int b = 0; b < blocos; ++b)
            for (int f = 0; f < genotipos; ++f)
                for (int k = 0; k < plantas; ++k) {
                    const std::size_t p = static_cast<std::size_t>(b * genotipos + f);
                    const double y = 12.0 + bloco[static_cast<std::size_t>(s * blocos + b)] +
                                     genotipo[static_cast<std::size_t>(f)] +
                                     celula[static_cast<std::size_t>(s * genotipos + f)] + parcela[p] +
                                     planta[p * plantas + static_cast<std::size_t>(k)] + g.normal(std::sqrt(2.0));
                    std::snprintf(linha, sizeof linha, "L%d %ld G%04d L%dB%02d P%05zu L%dG%04d P%05zuA%d %d %.2f\n",
                                  s + 1, ++registro, f + 1, s + 1, b + 1, p + 1, s + 1, f + 1, p + 1, k + 1, k + 1, y);
                    dados << linha;
                }
    escreverParametros(pasta, " 79", "0.40\n0.05", "D  1.00E-0007", " ", "0.05", false, {"0.05", "0.05", "0.05"}, metodo);
    return registro;
}

// Model 100 (interpopulation factorial measured repeatedly): every cross of
// `machos` males and `femeas` females in `blocos` blocks, one plot of 3
// plants per cross and block (one in 25 lost), each plant measured twice;
// the cross is the factor-4 level, the plant the factor-5 level, the plot
// the factor-6 level. Male and female variances 0.2, cross 0.1, plant 0.3,
// plot 0.16, within 2. 25 x 20 in 10 blocks: about 28,800 records; in 20
// blocks, 57,600.
inline long escreverFatorial(const fs::path& pasta, int machos, int femeas, int blocos,
                             const std::string& metodo = "R") {
    Gerador g{20261222};
    constexpr int plantas = 3, medidas = 2;
    std::vector<double> bloco(static_cast<std::size_t>(blocos)), macho(static_cast<std::size_t>(machos)),
        femea(static_cast<std::size_t>(femeas)), cruzamento(static_cast<std::size_t>(machos * femeas));
    for (double& b : bloco) b = g.normal(0.5);
    for (double& a : macho) a = g.normal(std::sqrt(0.2));
    for (double& a : femea) a = g.normal(std::sqrt(0.2));
    for (double& c : cruzamento) c = g.normal(std::sqrt(0.1));
    std::ofstream dados(pasta / "ensaio.txt");
    dados << "Individuo Macho Bloco Femea Cruzamento Planta Parcela Arvore Altura\n";
    long registro = 0;
    int parcela = 0;
    char linha[160];
    for (int b = 0; b < blocos; ++b)
        for (int i = 0; i < machos; ++i)
            for (int j = 0; j < femeas; ++j) {
                if ((i * 7 + j * 3 + b * 13) % 25 == 0) continue;
                ++parcela;
                const double efeito = g.normal(0.4);
                for (int k = 1; k <= plantas; ++k) {
                    const double permanente = g.normal(std::sqrt(0.3));
                    for (int r = 0; r < medidas; ++r) {
                        const double y = 12.0 + bloco[static_cast<std::size_t>(b)] +
                                         macho[static_cast<std::size_t>(i)] + femea[static_cast<std::size_t>(j)] +
                                         cruzamento[static_cast<std::size_t>(i * femeas + j)] + efeito + permanente +
                                         g.normal(std::sqrt(2.0));
                        std::snprintf(linha, sizeof linha, "%ld M%03d B%02d F%03d M%03dxF%03d Q%06dA%d Q%06d %d %.2f\n",
                                      ++registro, i + 1, b + 1, j + 1, i + 1, j + 1, parcela, k, parcela, k, y);
                        dados << linha;
                    }
                }
            }
    escreverParametros(pasta, "100", "0.20\n0.20", "D  1.00E-0007", " ", "0.05", false, {"0.05", "0.05", "0.05"}, metodo);
    return registro;
}

// ---- trials whose fill grows with them (the growth rows) --------------------
// Each writes the trial and its parameter file with the proportions given
// (record 4 "B"): one solution, as the given-proportion pass of a run.

// Model 75: augmented blocks at `locais` locations. In every location each
// of `genotipos` new genotypes has one plot, in blocks of 16 new genotypes
// and the 4 checks, the genotypes drawn to blocks anew in each location; one
// plant per plot. Columns: location, record, genotype, the location's fixed
// level, the block (random), the genotype-by-location cell. 2,400
// genotypes at 4 locations: 12,000 records.
inline long escreverAumentados(const fs::path& pasta, int genotipos, int locais) {
    Gerador g{20261275};
    const int testemunhas = 4, novosPorBloco = 16, blocos = genotipos / novosPorBloco;
    std::vector<double> efeito(static_cast<std::size_t>(genotipos + testemunhas));
    for (double& a : efeito) a = g.normal(0.6);
    std::ofstream dados(pasta / "ensaio.txt");
    dados << "Local Registro Genotipo Nivel Bloco Celula Arvore Altura\n";
    long registro = 0;
    char linha[128];
    std::vector<int> ordem(static_cast<std::size_t>(genotipos));
    for (int l = 1; l <= locais; ++l) {
        for (int k = 0; k < genotipos; ++k) ordem[static_cast<std::size_t>(k)] = k;
        for (int k = genotipos - 1; k > 0; --k)  // the genotypes drawn to the blocks
            std::swap(ordem[static_cast<std::size_t>(k)],
                      ordem[static_cast<std::size_t>(g.uniforme() * (k + 1)) % static_cast<std::size_t>(k + 1)]);
        const double local = g.normal(1.0);
        for (int b = 0; b < blocos; ++b) {
            const double bloco = g.normal(0.4);
            for (int t = 0; t < novosPorBloco + testemunhas; ++t) {
                const int e = t < testemunhas ? t : testemunhas + ordem[static_cast<std::size_t>(b * novosPorBloco + t - testemunhas)];
                const double y = 20.0 + local + bloco + efeito[static_cast<std::size_t>(e)] + g.normal(0.3) + g.normal(1.0);
                std::snprintf(linha, sizeof linha, "L%d R%06ld G%05d L%d L%dB%04d L%dG%05d 1 %.3f\n", l, ++registro, e + 1,
                              l, l, b + 1, l, e + 1, y);
                dados << linha;
            }
        }
    }
    escreverParametros(pasta, " 75", "0.30\n0.10", "D  1.00E-0005", " ", "0.05", false, {}, "B");
    return registro;
}

// Model 165: `membros` members over `geracoes` generations of equal size,
// kept in 50 herds, every member in the herd of its dam. The first
// generation are founders (lines with both parents "0") without records.
// Each later member has a dam drawn among the females (odd members) of its
// herd in the generation before and a sire among 100 males of that
// generation used in every herd (one member in twenty with an unknown
// sire), and one record in the contemporary group of its herd and
// generation. Additive variance 0.3, residual 0.7. Returns the number of
// records.
inline long escreverPedigree(const fs::path& pasta, int membros, int geracoes = 5) {
    Gerador g{20261217};
    const int porGeracao = membros / geracoes, rebanhos = 50, reprodutores = 100;
    std::vector<double> a(static_cast<std::size_t>(membros));
    std::vector<int> rebanho(static_cast<std::size_t>(membros));
    std::ofstream ped(pasta / "pedigree.txt");
    std::ofstream dados(pasta / "ensaio.txt");
    ped << "Animal Pai Mae\n";
    dados << "Registro Animal Grupo Arvore Peso\n";
    std::vector<double> grupo(static_cast<std::size_t>((geracoes + 1) * rebanhos));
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

// Wall seconds (total) and processor seconds (total_cpu and the others).
// `ordem` is one factorisation ordered anew (phases 1 to 3 with the numeric
// one), `montagem` one assembly of the equations (not for the pedigree
// models, whose assembly follows the relationship steps), `celulas` the
// off-diagonal cells of the factor (its fill), `operacoes` the sum over the
// factor's columns of their cells squared (twice the multiplications of the
// numeric phase, to first order).
struct Medidas {
    double total = 0, total_cpu = 0, iteracao = 0, fatoracao = 0, segunda = 0, ordem = 0, montagem = 0;
    long celulas = 0;
    double operacoes = 0;
    int iteracoes = 0, equacoes = 0, status = -1;
    bool completa = false;  // the solution wrote its effect file
    // The parts of one iteration, each timed alone (processor seconds,
    // medians as above): the working copy, the inverse on the factor's
    // pattern, one solve, the deviance pass.
    double remontagem = 0, inversa = 0, resolucao = 0, desvios = 0;
    // Of the factorisation: its numeric phase alone (the values already
    // read into the factor's entries), and, when the factor ends in a dense
    // trailing block that goes by blocks, that block's L D L' alone on a
    // square of its order (`ordemBloco`, 0 for none); the rest of the
    // numeric phase is the columns before the block, their own values and
    // the terms they bring to the block.
    double numerica = 0, bloco = 0;
    int ordemBloco = 0;
};

inline double segundosDesde(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Processor seconds of this process so far (the engine runs on one thread):
// on a machine shared with other work they move far less than wall time.
inline double segundosProcessador() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// The median of a set of timings (the upper of the two middle ones), 0 for none.
inline double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// The working copy of the REML iteration of the model that ran.
inline void remontar() {
    if (SOLUCAO::fatosModelo.parentescoCompleto) {
        SOLUCAO::MATRIZREMONTAR165(SOLUCAO::LAMBDAA);
    } else {
        SOLUCAO::MATRIZREMONTAR();
    }
}

// The dense trailing block's L D L' alone (FATORACAO::interno::
// fatorarBlocoDenso), on a square of the order of the block of the factor
// in place, its couplings small against its diagonal (so every pivot is
// one the dense road takes): the median processor seconds of `repeticoes`,
// 0 when the factor has no block that goes by blocks. Its order into
// `ordem`.
inline double blocoDensoSozinho(int& ordem, int repeticoes) {
    namespace fi = FATORACAO::interno;
    const int S = fi::numerico.blocoDenso, n = FATORACAO::NEQUACOES;
    ordem = 0;
    if (S <= 0 || FATORACAO::ORDEMDENSA <= 0 || n - S + 1 < FATORACAO::ORDEMDENSA || !fi::blasDisponivel()) return 0;
    const int nb = n - S + 1;
    ordem = nb;
    std::vector<double> quadro(static_cast<std::size_t>(nb) * nb), B, M(static_cast<std::size_t>(fi::celulasDeTrabalhoDenso(nb))),
        diagonal(static_cast<std::size_t>(nb), static_cast<double>(nb)), g(static_cast<std::size_t>(nb));
    for (int j = 0; j < nb; ++j)
        for (int i = 0; i < nb; ++i)
            quadro[static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * nb] =
                i == j ? nb : 0.1 * (((i * 7 + j * 3) % 11) / 11.0 - 0.5);
    std::vector<double> tempos;
    for (int r = 0; r < repeticoes; ++r) {
        B = quadro;
        const double c1 = segundosProcessador();
        fi::fatorarBlocoDenso(nb, B.data(), M.data(), nullptr, diagonal.data(), g.data());
        tempos.push_back(segundosProcessador() - c1);
    }
    return mediana(tempos);
}

// In the child: the analysis, then the iteration and the factorisation on
// the system it ended with; after a heterogeneous-variance run, the second
// solution instead (the store then holds its system).
inline Medidas analisarNoFilho(const fs::path& pasta, bool heterogenea) {
    Medidas m;
    const std::string saida = (pasta / "saida.txt").string();
    if (std::freopen(saida.c_str(), "w", stdout) == nullptr) return m;
    if (std::freopen(saida.c_str(), "a", stderr) == nullptr) return m;
    if (std::freopen("/dev/null", "r", stdin) == nullptr) return m;
    fs::current_path(pasta);
    std::string programa = "Tavoram_W", parametros = "Tavoram.dad";
    char* argv[] = {programa.data(), parametros.data(), nullptr};
    const auto t0 = std::chrono::steady_clock::now();
    const double c0 = segundosProcessador();
    rt::prepararMemoria();  // as the engine's main does
    m.status = TAVORAM::executar(2, argv);
    m.total = segundosDesde(t0);
    m.total_cpu = segundosProcessador() - c0;
    m.iteracoes = CONSTANTES::NITERACOESTOTAL;
    m.equacoes = FATORACAO::NEQUACOES;
    m.completa = m.status == 0 || fs::exists(pasta / "ensaio_V01.Efe");
    if (!m.completa) return m;
    // The median of several, which a machine shared with other work moves
    // less than a mean: many where the run's iterations took under 20 ms
    // each (reading and assembly counted in), fewer on the other small
    // systems, a few on the large ones.
    const bool rapida = m.iteracoes > 0 && m.total_cpu / m.iteracoes < 0.02;
    const int repeticoes = rapida ? 41 : FATORACAO::NEQUACOES < 20000 ? 21 : 11;
    if (heterogenea) {
        std::vector<double> segundas;
        for (int r = 0; r < 5; ++r) {
            const double c = segundosProcessador();
            SOLUCAO::PROBLEMASOLUCAOHET(TAVORAM::FATOREFEITO, (pasta / "repetida.Dev").string(),
                                        (pasta / "repetida.Efe").string());
            segundas.push_back(segundosProcessador() - c);
        }
        m.segunda = mediana(segundas);
        return m;
    }
    // As the REML loop runs them: the pedigree models' order kept for its
    // structure, the factor left out of the lists, the records' y'y and
    // levels kept for the call (without them every pass would pack the
    // levels and sum y'y again, which the loop does once).
    FATORACAO::ORDEMPORESTRUTURA = SOLUCAO::fatosModelo.parentescoCompleto;
    FATORACAO::LISTASADIADAS = true;
    const SOLUCAO::RegistrosDaChamada registrosDaChamada;
    double DET = 0, LOGDET = 0, LOGL = 0, SOMA = 0;
    std::vector<double> iteracoes, fatoracoes;
    for (int r = 0; r < repeticoes; ++r) {
        const double c1 = segundosProcessador();
        remontar();
        SOLUCAO::SISTEMASOLUCAO(SOLUCAO::Passagem::Ordinaria);
        SOLUCAO::CALCULADESVIOS(TAVORAM::FATOREFEITO, DET, LOGDET, LOGL, SOMA, SOLUCAO::Passagem::Ordinaria);
        iteracoes.push_back(segundosProcessador() - c1);
    }
    m.iteracao = mediana(iteracoes);
    for (int r = 0; r < repeticoes; ++r) {
        remontar();
        const double c1 = segundosProcessador();
        FATORACAO::FATORA();
        fatoracoes.push_back(segundosProcessador() - c1);
    }
    m.fatoracao = mediana(fatoracoes);
    std::vector<double> numericas;
    for (int r = 0; r < repeticoes; ++r) {
        const double c1 = segundosProcessador();
        FATORACAO::interno::fatorarNumerico(FATORACAO::NEQUACOES);
        numericas.push_back(segundosProcessador() - c1);
    }
    m.numerica = mediana(numericas);
    m.bloco = blocoDensoSozinho(m.ordemBloco, repeticoes);
    m.celulas = FATORACAO::fatorCelulas;
    for (int J = 1; J <= FATORACAO::NEQUACOES; ++J) {
        const double cel = static_cast<double>(FATORACAO::fatorInicio(J + 1) - FATORACAO::fatorInicio(J));
        m.operacoes += cel * cel;
    }
    // An order on entry other than the last call's (its first two equations
    // exchanged every other time) makes the factorisation order anew, as a
    // first call does.
    std::vector<double> ordens;
    const int ordensRepetidas = FATORACAO::NEQUACOES < 20000 ? repeticoes : 5;
    for (int r = 0; r < ordensRepetidas && FATORACAO::NEQUACOES >= 2; ++r) {
        remontar();
        if (r % 2 == 0) std::swap(FATORACAO::YSEQP(1), FATORACAO::YSEQP(2));
        const double c1 = segundosProcessador();
        FATORACAO::FATORA();
        ordens.push_back(segundosProcessador() - c1);
    }
    m.ordem = ordens.empty() ? 0.0 : mediana(ordens);
    std::vector<double> remontagens, inversas, resolucoes, desvios;
    for (int r = 0; r < repeticoes; ++r) {
        double c1 = segundosProcessador();
        remontar();
        remontagens.push_back(segundosProcessador() - c1);
        FATORACAO::FATORA();
        c1 = segundosProcessador();
        FATORACAO::inversaSeletiva();
        inversas.push_back(segundosProcessador() - c1);
        c1 = segundosProcessador();
        FATORACAO::RESOLV();
        resolucoes.push_back(segundosProcessador() - c1);
        c1 = segundosProcessador();
        SOLUCAO::CALCULADESVIOS(TAVORAM::FATOREFEITO, DET, LOGDET, LOGL, SOMA, SOLUCAO::Passagem::Ordinaria);
        desvios.push_back(segundosProcessador() - c1);
    }
    m.remontagem = mediana(remontagens);
    m.inversa = mediana(inversas);
    m.resolucao = mediana(resolucoes);
    m.desvios = mediana(desvios);
    if (!SOLUCAO::fatosModelo.parentescoCompleto) {
        std::vector<double> montagens;
        for (int r = 0; r < 3; ++r) {
            const double c1 = segundosProcessador();
            SOLUCAO::MATRIZMONTAR(TAVORAM::FATOREFEITO);
            montagens.push_back(segundosProcessador() - c1);
        }
        m.montagem = mediana(montagens);
    }
    return m;
}

// Runs the analysis of the trial in `pasta` in a child; the peak resident
// memory of the child in KB goes to picoKB. False (and the reason in
// `erro`) when the analysis did not complete.
inline bool analisar(const fs::path& pasta, bool heterogenea, Medidas& m, long& picoKB, std::string& erro) {
    int canal[2];
    if (pipe(canal) != 0) {
        erro = "no pipe";
        return false;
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
    if (filho < 0 || wait4(filho, &status, 0, &uso) < 0 || lidos != static_cast<ssize_t>(sizeof m) || !m.completa) {
        erro = "the analysis did not complete (see saida.txt in " + pasta.string() + ")";
        return false;
    }
    picoKB = uso.ru_maxrss;
    return true;
}

inline fs::path pastaDoEnsaio(const std::string& nome) {
    const char* guardar = std::getenv("TAVORAM_BENCH_PASTA");
    const fs::path raiz = guardar != nullptr ? fs::path(guardar) : fs::temp_directory_path();
    fs::create_directories(raiz / nome);
    return raiz / nome;
}

inline void removerSeTemporaria(const fs::path& pasta) {
    if (std::getenv("TAVORAM_BENCH_PASTA") == nullptr) fs::remove_all(pasta);
}

}  // namespace ensaios_bench
