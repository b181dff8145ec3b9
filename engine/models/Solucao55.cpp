// Model 55: y = B(b) + A(g) + C(p) + Q(gs) + e, blocks fixed (each belongs
// to one harvest), genotypes A (variance Vg), the single plant of the plot
// measured at every harvest C, read from the plot column (its permanent
// effect, variance Vperm), genotype-by-harvest cells Q, the factor-4 levels
// (variance Vgm), and the residual (Ve).
// Section 1 is the model's own, with the heritability of a genotype's mean
// over its harvests and the efficiency of 1 to 10 measures; sections 2 on
// are the stability frame's with the harvests' texts.
#include "models/Solucao55.h"

#include <cmath>
#include <vector>

#include "Constantes.h"
#include "Parametros.h"
#include "relatorio/Estabilidade.h"
#include "relatorio/GenotiposRepetidos.h"
#include "solucao/Solucao.h"

namespace SOLUCAO55 {

void RESOLVER55(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    const double VF = VARA + VARC + VARQ + VARRESIDUAL;
    const estabilidade::Parametros p = estabilidade::parametros(VF, VARC);
    const double R = (VARA + VARC) / VF;  // repeatability: what a plant's measures share
    // The heritability of a genotype's mean over `medidas` harvests: the
    // permanent term over the distinct tree numbers, the residual over the
    // plots measured, k = medidas x blocks / harvests truncated (so with
    // unequal numbers of blocks per harvest k is not a multiple of medidas).
    auto HERDABMEDIA = [&](int medidas) {
        const int k = (medidas * CONSTANTES::NBLOCOS) / CONSTANTES::NLOCAIS;
        return VARA / (VARC / static_cast<double>(CONSTANTES::NARVORES) + VARA +
                       VARQ / static_cast<double>(medidas) + VARRESIDUAL / static_cast<double>(k));
    };
    const double H2MG = HERDABMEDIA(CONSTANTES::NLOCAIS);

    // Section 1: variance components and genetic parameters, or the given
    // proportions.
    estabilidade::secao1(unit,
                         {{"   Vg          = ", VARA},
                          {"   Vperm       = ", VARC},
                          {"   Vgm         = ", VARQ},
                          {"   Ve          = ", VARRESIDUAL},
                          {"   Vf          = ", VF},
                          {"   h2g         = ", p.H2G, p.H2G_DP},
                          {"   r           = ", R},
                          {"   c2perm      = ", VARC / VF},
                          {"   c2gm        = ", VARQ / VF},
                          {"   rgmed       = ", p.RGLOC},
                          {"   h2mg        = ", H2MG},
                          {"   Média geral = ", m}},
                         {{"   h2          = ", PARAMETROS::H2DADO},
                          {"   c2          = ", PARAMETROS::C2DADO},
                          {"   c21         = ", PARAMETROS::C21DADO},
                          {"   Média geral = ", m}});

    // The efficiency of measuring each plant at 1 to 10 harvests, after the
    // estimated components only.
    if (PARAMETROS::METODOANALISE == 'R')
        genotiposRepetidos::eficienciaTabela(
            unit, {"      m      HerdMedia   Determinacao       ", "Acuracia     Eficiencia"}, "(TR1,I6,4F15.6)",
            [&](int I) {
                const double medidas = static_cast<double>(I);
                const double HERDABMEDIAM = HERDABMEDIA(I);
                const double DETERMINACAO = (R * medidas) / (1.0 + (medidas - 1.0) * R);
                const double ACURACE = std::sqrt(HERDABMEDIAM);
                const double EFICIENCIA = std::sqrt(medidas / (1.0 + (medidas - 1.0) * R));
                return std::vector<double>{HERDABMEDIAM, DETERMINACAO, ACURACE, EFICIENCIA};
            });

    // Capacity check (on the console), section 2 over the harvests and the
    // close.
    estabilidade::secao2Fator4(unit, estabilidade::textosSafras(" Média das Colheitas", "  Safra      Media"));
}

}  // namespace SOLUCAO55
