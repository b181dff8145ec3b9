// Model 28: y = B(b) + g(j) + C(p) + e on plot means, blocks fixed, the
// hybrids' genotypic effects g (variance Vg), the permanent effect C of each
// measured plot (Vperm) and the residual (Ve); repeated measures, with the
// heritability of the hybrid mean and the efficiency of 1 to 10 measures.
// Model 29's report with the hybrids' labels.
// The repeated-measures report (GenotiposRepetidos.h) from this model's row.
#include "models/Solucao28.h"

#include "relatorio/GenotiposRepetidos.h"

namespace SOLUCAO28 {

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
    .tabela = {"Seleção de Hibridos", "  Ordem Hibrido", "          g      u + g      Ganho Nova Média", 7},
};
}  // namespace

void RESOLVER28(int unit) { genotiposRepetidos::relatorio(unit, MODELO); }

}  // namespace SOLUCAO28
