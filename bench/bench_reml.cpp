// A whole REML/BLUP analysis of a generated randomised-block progeny trial:
// about 500 half-sib families, 10 blocks, one plot per family and block and
// 6 plants per plot. Reports the REML iterations, the time per iteration and
// the total time of the solution (assembly, iterations and the effect,
// likelihood and per-genotype files).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "dados/Blocos.h"
#include "Constantes.h"
#include "dados/Dados.h"
#include "dados/Familias.h"
#include "solucao/Fatoracao.h"
#include "dados/Individuos.h"
#include "Parametros.h"
#include "dados/Parcelas.h"
#include "solucao/Solucao.h"
#include "solucao/SolucaoMontagem.h"
#include "runtime/Codigo.h"
#include "runtime/Unidades.h"

namespace {

namespace fs = std::filesystem;

// A reproducible stream of numbers in [0, 1).
struct Gerador {
    unsigned s;
    double proximo() {
        s = s * 1103515245u + 12345u;
        return static_cast<double>((s >> 8) & 0xFFFFu) / 65536.0;
    }
    double normal() {  // sum of twelve uniforms, mean 0, variance 1
        double t = -6.0;
        for (int k = 0; k < 12; ++k) t += proximo();
        return t;
    }
};

// Family effects of variance 1 (Va / 4 with Va = 4), plot effects of
// variance 0.5, within-plot variance 6: h2 = 4 / 7.5.
void ensaio(int nb, int nf, int plantas) {
    using namespace CONSTANTES;
    CONSTANTES::reset();
    DADOS::resetTodos();
    FATORACAO::reset();
    SOLUCAO::resetMontagem();
    SOLUCAO::reset();
    NINDIVIDUOS = nb * nf * plantas;
    NBLOCOS = nb;
    NFAMILIAS = nf;
    NPARCELAS = nb * nf;
    DADOS::ALOCAR();
    for (int b = 1; b <= nb; ++b) BLOCOS::BLOCOADICIONAR(rt::codigo("B" + std::to_string(b)));
    for (int f = 1; f <= nf; ++f) FAMILIAS::FAMILIAADICIONAR(rt::codigo("F" + std::to_string(f)));
    Gerador g{12345u};
    std::vector<double> efeito(static_cast<std::size_t>(nf) + 1);
    for (int f = 1; f <= nf; ++f) efeito[static_cast<std::size_t>(f)] = g.normal();
    int i = 0;
    for (int b = 1; b <= nb; ++b)
        for (int f = 1; f <= nf; ++f) {
            PARCELAS::PARCELAADICIONAR(rt::codigo("P" + std::to_string(b) + "-" + std::to_string(f)), 0, f);
            const double parcela = std::sqrt(0.5) * g.normal();
            for (int k = 0; k < plantas; ++k) {
                ++i;
                INDIVIDUOS::INDIVIDUOCODIGO(i) = rt::codigo("I" + std::to_string(i));
                INDIVIDUOS::INDIVIDUODIAMETRO(i) =
                    std::round((50.0 + b + efeito[static_cast<std::size_t>(f)] + parcela + std::sqrt(6.0) * g.normal()) *
                               100.0) / 100.0;
                INDIVIDUOS::INDIVIDUOBLOCO(i) = b;
                INDIVIDUOS::INDIVIDUOFAMILIA(i) = f;
                INDIVIDUOS::INDIVIDUOPAI(i) = 0;
                INDIVIDUOS::INDIVIDUOPARCELA(i) = NPARCELAS;
                INDIVIDUOS::INDIVIDUOFATOR4(i) = 0;
                INDIVIDUOS::INDIVIDUOFATOR5(i) = 0;
                INDIVIDUOS::INDIVIDUOFATOR6(i) = 0;
                INDIVIDUOS::INDIVIDUOLOCALFAM(i) = 0;
                INDIVIDUOS::INDIVIDUOARVORE(i) = k + 1;
            }
        }
    NINDIVIDUOS = i;
    DADOS::ALOCARLOCAISFAMILIAS();
    FATORACAO::FATORACAOALOCAR();
    SOLUCAO::MATRIZESAEDZERAR();
}

// The parameter values the front end offers: REML from h2 = 0.3 and
// c2 = 0.1, convergence on the deviance to 1.0E-5, acceleration 0.5.
void parametros() {
    PARAMETROS::reset();
    PARAMETROS::METODOANALISE = 'R';
    PARAMETROS::H2DADO = 0.3;
    PARAMETROS::C2DADO = 0.1;
    PARAMETROS::CRITERIOCONVERGENCIA = 'D';
    PARAMETROS::TAXAERRO = 1.0e-5;
    PARAMETROS::FATORACELERACAO = 0.5;
}

void BM_REMLEnsaioDeProgenies(benchmark::State& state) {
    const int nf = static_cast<int>(state.range(0));
    const int nb = 10, plantas = 6;
    std::string modelo = (fs::temp_directory_path() / "tavoram_bench_reml_XXXXXX").string();
    std::vector<char> nome(modelo.begin(), modelo.end());
    nome.push_back('\0');
    const fs::path pasta(mkdtemp(nome.data()));
    std::istringstream entrada;
    std::ostringstream console;
    rt::setConsole(&entrada, &console);

    int iteracoes = 0;
    double segundos = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        ensaio(nb, nf, plantas);
        parametros();
        rt::openUnit(9904, (pasta / "ensaio_V01.Het").string(), rt::Abertura::Replace);
        console.str("");
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        double q = 0.5, d = 4.0;
        SOLUCAO::PROBLEMASOLUCAO(q, d, 9904, (pasta / "ensaio_V01.Dev").string(),
                                 (pasta / "ensaio_V01.Efe").string(), SOLUCAO::Passagem::Ordinaria);
        segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        iteracoes = CONSTANTES::NITERACOESTOTAL;
        state.PauseTiming();
        rt::closeUnit(9904);
        state.ResumeTiming();
    }
    rt::setConsole(nullptr, nullptr);
    std::error_code ec;
    fs::remove_all(pasta, ec);

    state.counters["families"] = nf;
    state.counters["equations"] = FATORACAO::NEQUACOES;
    state.counters["iterations"] = iteracoes;
    state.counters["s_per_iteration"] = iteracoes > 0 ? segundos / iteracoes : 0.0;
    state.counters["s_total"] = segundos;
    state.counters["h2"] = PARAMETROS::H2DADO;
}
BENCHMARK(BM_REMLEnsaioDeProgenies)->Arg(100)->Arg(500)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
