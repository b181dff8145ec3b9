// Model 116: y = B(b) + g(j) + C(p) + Q(k) + P(l) + U(i) + e, blocks fixed, the
// genotypes' effects g (variance Vg), the genotype-by-block interaction C in
// the plot column (Vgb), the genotype-by-measure interaction Q (Vgm), the
// genotype-by-block-by-measure interaction P (Vgbm), the permanent effect U of
// each measured plant (Vperm) and the residual (Ve); a full factorial of
// repeated measures, observations of individuals. The genotype-by-measure
// terms change from one measure to the next, so r leaves them out.
// The repeated-measures report (GenotiposRepetidos.h) from this model's row.
#include "models/Solucao116.h"

#include "relatorio/GenotiposRepetidos.h"

namespace SOLUCAO116 {

namespace {
using genotiposRepetidos::Bloco;
using genotiposRepetidos::Papel;
constexpr genotiposRepetidos::Componente COMPONENTES[] = {
    {"   Vgb         = ", "   c2gb        = ", Bloco::C},
    {"   Vgm         = ", "   c2gm        = ", Bloco::Q, Papel::Outro, false},
    {"   Vgbm        = ", "   c2gbm       = ", Bloco::P, Papel::Outro, false},
    {"   Vperm       = ", "   c2perm      = ", Bloco::U, Papel::Permanente}};
constexpr std::string_view DADAS[] = {"   c2          = ", "   c21         = ", "   c22         = ", "   c24         = "};
constexpr genotiposRepetidos::Modelo MODELO{
    .componentes = COMPONENTES,
    .dadas = DADAS,
    .reescreverH2 = true,
    .rAposC2 = true,
    .guardarH2G = true,
    .tabela = {"Selecao de Genotipos", "  Ordem Genotipo", "         g      u + g      Ganho Nova Média", 7},
};
}  // namespace

void RESOLVER116(int unit) { genotiposRepetidos::relatorio(unit, MODELO); }

}  // namespace SOLUCAO116
