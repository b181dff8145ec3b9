// Model 120: y = B(i) + C(q) + g(j) + e, two fixed classifications (levels i
// of the block column, levels q of the plot column, whose equations carry no
// variance ratio), the genotypes' effects g (variance Vg) and the residual.
// The residual variance comes out of the solution divided by N - b; Ve puts
// it over N - p instead. Each level i of the first effect is paired with one
// level of the second, BLOCOPARCELA(i) (that of its last kept record), and
// the means of the second effect are the means of the paired B(i) + C(q).
// The two fixed classifications share one dependence per connected set of
// their levels (blocks nested in sites: one per site), and the factorisation
// zeroes one equation of each, a plot's or a block's as its order falls: a
// block solution alone then carries a deviation, not a mean. Each B(i) + C(q)
// of a level with its paired level is the fitted fixed part of a cell that
// holds records, whichever equation was zeroed, so their mean BCMEDIO is the
// general mean that u + g and Nova Média add; where the zeroed equations are
// the plots' (C = 0) it is the mean of the B solutions, MEDIAGERAL.
#include "models/Solucao120.h"

#include <cmath>
#include <vector>

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Blocos.h"
#include "dados/Dados.h"
#include "dados/Parcelas.h"
#include "relatorio/ArquivoFamilias.h"
#include "relatorio/Genotipos.h"
#include "relatorio/Relatorio.h"
#include "runtime/Formato.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO120 {

namespace {
constexpr genotipos::Tabela TABELA{"Seleção de Clones", "  Ordem   Clone", "          g       u + g     Ganho Nova Média", 7};
// A row of the fixed-effect means: the level's code from column 1, its mean.
constexpr const char* LINHAEFEITO = "(A7,TR1,6(F10.4,TR1))";
}  // namespace

void RESOLVER120(int unit) {
    using CONSTANTES::NBLOCOS;
    using CONSTANTES::NINDIVIDUOS;
    using CONSTANTES::NPARCELAS;
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARRESIDUAL;

    // B(i) + C(q) of level i of the first fixed effect and its paired level q.
    auto efeitoFixo = [](int i) {
        return DADOS::B(i) + RELATORIO::efeito(DADOS::C, BLOCOS::BLOCOPARCELA(i));
    };
    double soma = 0.0;
    for (int i = 1; i <= NBLOCOS; ++i) soma += efeitoFixo(i);
    const double BCMEDIO = soma / static_cast<double>(NBLOCOS);
    const double VF = VARA + VARC + VARRESIDUAL;
    const double VE = VARRESIDUAL * static_cast<double>(NINDIVIDUOS - NBLOCOS) /
                      static_cast<double>(NINDIVIDUOS - NPARCELAS);
    const double H2G = VARA / VF;
    const double H2G_DP = RELATORIO::erroPadrao(8.0, H2G);

    // Section 1: the components (Vf from the solution's residual, not Ve), or
    // the given h2; the mean is that of the paired fixed effects.
    genotipos::secao1(unit,
                      {{"   Vg          = ", VARA},
                       {"   Ve          = ", VE},
                       {"   Vf          = ", VF},
                       {"   h2g         = ", H2G, H2G_DP},
                       {"   Média geral = ", BCMEDIO}},
                      {{"   h2          = ", PARAMETROS::H2DADO}, {"   Média geral = ", BCMEDIO}});

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Means of the first fixed effect, each summed into its paired level of
    // the second.
    std::vector<double> PARCELAMEDIA(static_cast<std::size_t>(NPARCELAS) + 1, 0.0);
    std::vector<int> PARCELAVALORES(static_cast<std::size_t>(NPARCELAS) + 1, 0);
    const char* TITULO1 = "Media dos Efeitos Fixos 1 ";
    RELATORIO::TABELATITULO(unit, TITULO1, 2, {" Efeito   Media"});
    bool naoFinito = false;
    for (int i = 1; i <= NBLOCOS; ++i) {
        const double valor = efeitoFixo(i);
        rt::write(unit, LINHAEFEITO, {BLOCOS::BLOCOCODIGO(i), valor});
        naoFinito = naoFinito || !std::isfinite(valor);
        const int q = BLOCOS::BLOCOPARCELA(i);
        if (q < 1) continue;
        PARCELAVALORES[static_cast<std::size_t>(q)] += 1;
        PARCELAMEDIA[static_cast<std::size_t>(q)] += valor;
    }
    if (naoFinito) RELATORIO::avisoNaoFinito(TITULO1);

    // Means of the second fixed effect: the mean of the printed values of the
    // levels paired with it (0/0 for a level paired with none).
    const char* TITULO2 = "Media dos Efeitos Fixos 2 ";
    RELATORIO::TABELATITULO(unit, TITULO2, 2, {" Efeito   Media"});
    naoFinito = false;
    for (int q = 1; q <= NPARCELAS; ++q) {
        const std::size_t k = static_cast<std::size_t>(q);
        PARCELAMEDIA[k] = PARCELAMEDIA[k] / static_cast<double>(PARCELAVALORES[k]);
        rt::write(unit, LINHAEFEITO, {PARCELAS::PARCELACODIGO(q), PARCELAMEDIA[k]});
        naoFinito = naoFinito || !std::isfinite(PARCELAMEDIA[k]);
    }
    if (naoFinito) RELATORIO::avisoNaoFinito(TITULO2);

    // Section 2: the genotypes ranked by g; u + g and Nova Média add the
    // mean of the paired fixed effects, printed as Média geral. The
    // genotypic-value file that goes with this report adds it too.
    genotipos::secao2(unit, TABELA, BCMEDIO);
    ARQUIVOFAMILIAS::mediaDoRelatorio(BCMEDIO);

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO120
