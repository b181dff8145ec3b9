// Model 24: y = B(b) + q·A(f) + C(p) + e, blocks fixed, the provenances (or
// populations) A (variance Vg), plots C (Vparc) and the residual Ve within
// plots. The provenances stand in the family column; each plant's value is
// its provenance's effect plus its deviation from the fitted effects, shrunk
// by the within-plot weight h2d / ((1 - h2) - c2), h2d being parameter
// record 15 and h2, c2 the proportions the solution left (the given ones, or
// the final REML iterates): the weight comes from record 15 in both modes.
// The heterogeneous-variance run's call writes nothing of section 1 and
// finds h2 and c2 as the first call did, so its weight is the first call's.
#include "models/Solucao24.h"

#include "Constantes.h"
#include "Parametros.h"
#include "relatorio/Linhagens.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO24 {

namespace {
// Plots, no populations; the families' table ranks the provenances by their
// effect with u + g.
constexpr linhagens::Forma FORMA{.parcela = true,
                                 .populacao = false,
                                 .tituloIndividuos = "Seleção de Indivíduos",
                                 .cabecalhoRegistro = "  Ordem   Bloco Proced.  Árvore",
                                 .cabecalhoLinhagens = "          g      u + g      Ganho Nova Média",
                                 .tituloLinhagens = "Seleção de Procedencias",
                                 .cabecalhoLinhagem = "  Ordem Proced.",
                                 .linhaComMedia = true};
// h2g takes the provenance component whole.
constexpr double K_H2G = 1.0;
}  // namespace

void RESOLVER24(int unit, double FATOREFEITO) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    const double m = SOLUCAO::MEDIAGERAL;
    const linhagens::Parametros p = linhagens::parametros(K_H2G, FORMA);
    const double peso = PARAMETROS::H2DDADO / ((1.0 - PARAMETROS::H2DADO) - PARAMETROS::C2DADO);

    // Section 1 on the main run only: the components and ratios, or the
    // given proportions.
    if (CONSTANTES::MODOBLUPHET == 0) RELATORIO::SECAO1TITULO(unit);
    switch (RELATORIO::secao1Ramo()) {
    case RELATORIO::Secao1::Estimada:
        RELATORIO::linhasConferidas(unit, {{"   Vg          = ", VARA},
                                           {"   Vparc       = ", VARC},
                                           {"   Ve          = ", p.VE},
                                           {"   Vf          = ", p.VF},
                                           {"   h2g         = ", p.H2A, p.H2A_DP},
                                           {"   c2parc      = ", VARC / p.VF},
                                           {"   h2mp        = ", p.H2MP},
                                           {"   Acproc      = ", p.ACPROG},
                                           {"   Média geral = ", m}});
        break;
    case RELATORIO::Secao1::Dada:
        RELATORIO::linhasConferidas(unit, {{"   h2          = ", PARAMETROS::H2DADO},
                                           {"   c2          = ", PARAMETROS::C2DADO},
                                           {"   Média geral = ", m}});
        break;
    case RELATORIO::Secao1::Omitida:
        break;
    }

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: a = q·A(f) + peso·(y - ((q·A(f) + B(b)) + C(p))) of every
    // plant ranked, then the provenances by A(f).
    linhagens::secao2(unit, FATOREFEITO, peso, FORMA);

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO24
