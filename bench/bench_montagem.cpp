// Assembly of a randomised-block progeny trial: blocks, families and plots,
// several plants per plot. Reports the time of one assembly and, as
// counters, the pairs the count tables hold and the cells of the store, so
// it shows that memory follows the records and not the square of the number
// of families.
#include <benchmark/benchmark.h>

#include "Constantes.h"
#include "dados/Dados.h"
#include "solucao/Fatoracao.h"
#include "dados/Individuos.h"
#include "solucao/Solucao.h"
#include "solucao/SolucaoMontagem.h"

namespace {

// nb blocks, nf families, one plot per family and block, `plantas` records per plot.
void ensaio(int nb, int nf, int plantas) {
    using namespace CONSTANTES;
    CONSTANTES::reset();
    SOLUCAO::resetMontagem();
    const int nr = nb * nf * plantas;
    NINDIVIDUOS = nr;
    NBLOCOS = nb;
    NFAMILIAS = nf;
    NPARCELAS = nb * nf;
    DADOS::ALOCAR();
    NINDIVIDUOS = nr;
    NBLOCOS = nb;
    NFAMILIAS = nf;
    NPARCELAS = nb * nf;
    DADOS::ALOCARLOCAISFAMILIAS();
    FATORACAO::FATORACAOALOCAR();  // the store, with the capacities the sizing set
    SOLUCAO::INTERACAOLOCAL = true;
    SOLUCAO::DOMINANCIA = false;
    int i = 0;
    for (int b = 1; b <= nb; ++b)
        for (int f = 1; f <= nf; ++f)
            for (int k = 0; k < plantas; ++k) {
                ++i;
                INDIVIDUOS::INDIVIDUOBLOCO(i) = b;
                INDIVIDUOS::INDIVIDUOFAMILIA(i) = f;
                INDIVIDUOS::INDIVIDUOPAI(i) = 0;
                INDIVIDUOS::INDIVIDUOPARCELA(i) = (b - 1) * nf + f;
                INDIVIDUOS::INDIVIDUOFATOR4(i) = 0;
                INDIVIDUOS::INDIVIDUOFATOR5(i) = 0;
                INDIVIDUOS::INDIVIDUOFATOR6(i) = 0;
                INDIVIDUOS::INDIVIDUOLOCALFAM(i) = 0;
                INDIVIDUOS::INDIVIDUODIAMETRO(i) = 10.0 + (i * 37 % 101) / 10.0;
            }
}

void BM_MontagemBlocosFamiliasParcelas(benchmark::State& state) {
    const int nf = static_cast<int>(state.range(0));
    const int nb = 10;
    const int plantas = static_cast<int>(100000 / (nb * nf));
    ensaio(nb, nf, plantas);
    double q = 0.5;
    for (auto _ : state) SOLUCAO::MATRIZMONTAR(q);
    state.counters["records"] = CONSTANTES::NINDIVIDUOS;
    state.counters["pairsZZ"] = static_cast<double>(SOLUCAO::ZZ.entradas());
    state.counters["pairsXZ+XW+WZ"] =
        static_cast<double>(SOLUCAO::XZ.entradas() + SOLUCAO::XW.entradas() + SOLUCAO::WZ.entradas());
    state.counters["cells"] = FATORACAO::ALIVRE - 1;
}
BENCHMARK(BM_MontagemBlocosFamiliasParcelas)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
