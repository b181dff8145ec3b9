// Model 69: y = B(b) + g(j) + C(c) + Q(i) + e, blocks fixed (those of every
// location), the genotypes' effects g (variance Vg), genotype-by-location cells
// C in the plot column (Vint), the permanent effect Q of each measured plant
// (Vperm) and the residual (Ve); one plant per plot, several locations,
// repeated measures.
// The repeated-measures report (GenotiposRepetidos.h) from this model's row.
#include "models/Solucao69.h"

#include "relatorio/GenotiposRepetidos.h"

namespace SOLUCAO69 {

namespace {
using genotiposRepetidos::Bloco;
using genotiposRepetidos::Papel;
constexpr genotiposRepetidos::Componente COMPONENTES[] = {
    {"   Vint        = ", "   c2int       = ", Bloco::C, Papel::Interacao},
    {"   Vperm       = ", "   c2perm      = ", Bloco::Q, Papel::Permanente}};
constexpr std::string_view DADAS[] = {"   c2          = ", "   c21         = "};
constexpr genotiposRepetidos::Modelo MODELO{
    .componentes = COMPONENTES,
    .dadas = DADAS,
    .rgloc = genotiposRepetidos::Forma::Razoes,  // rgloc from the printed ratios: h2g/(h2g + c2int)
    .tabela = {"Seleção de Genotipos", "  Ordem Genotipo", "         g      u + g     Ganho Nova Média", 7},
};
}  // namespace

void RESOLVER69(int unit) { genotiposRepetidos::relatorio(unit, MODELO); }

}  // namespace SOLUCAO69
