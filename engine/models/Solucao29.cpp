// Model 29: y = B(b) + g(j) + C(p) + e on plot values, blocks fixed, the
// clones' genotypic effects g (variance Vg), the permanent effect C of each
// measured plot (Vperm) and the residual (Ve); repeated measures, with the
// heritability of the clone mean and the efficiency of 1 to 10 measures.
// The repeated-measures report (GenotiposRepetidos.h) from this model's row.
#include "models/Solucao29.h"

#include "relatorio/GenotiposRepetidos.h"

namespace SOLUCAO29 {

namespace {
using genotiposRepetidos::Bloco;
using genotiposRepetidos::Papel;
constexpr genotiposRepetidos::Componente COMPONENTES[] = {
    {"   Vperm       = ", "   c2perm      = ", Bloco::C, Papel::Permanente}};
constexpr std::string_view DADAS[] = {"   c2          = "};
constexpr genotiposRepetidos::Modelo MODELO{
    .componentes = COMPONENTES,
    .dadas = DADAS,
    .h2mg = true,
    .eficiencia = true,
    .tabela = {"Seleção de Clones", "  Ordem   Clone", "          g      u + g      Ganho Nova Média", 7},
};
}  // namespace

void RESOLVER29(int unit) { genotiposRepetidos::relatorio(unit, MODELO); }

}  // namespace SOLUCAO29
