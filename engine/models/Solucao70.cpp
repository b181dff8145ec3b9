// Model 70: y = B(r) + g(j) + C(k) + Q(i) + e, replicates fixed, the
// genotypes' effects g (variance Vg), the lattice's incomplete blocks C in the
// plot column (Vbloc), the permanent effect Q of each measured plant (Vperm)
// and the residual (Ve); one plant per plot, one location, repeated measures.
// Model 9's report with the lattice's and the genotypes' labels.
// The repeated-measures report (GenotiposRepetidos.h) from this model's row.
#include "models/Solucao70.h"

#include "relatorio/GenotiposRepetidos.h"

namespace SOLUCAO70 {

namespace {
using genotiposRepetidos::Bloco;
using genotiposRepetidos::Papel;
constexpr genotiposRepetidos::Componente COMPONENTES[] = {
    {"   Vbloc       = ", "   c2bloc      = ", Bloco::C},
    {"   Vperm       = ", "   c2perm      = ", Bloco::Q, Papel::Permanente}};
constexpr std::string_view DADAS[] = {"   c2          = ", "   c21         = "};
constexpr genotiposRepetidos::Modelo MODELO{
    .componentes = COMPONENTES,
    .dadas = DADAS,
    .tabela = {"Seleção de Genotipos", "  Ordem Genotipo", "         g      u + g     Ganho Nova Média", 7},
};
}  // namespace

void RESOLVER70(int unit) { genotiposRepetidos::relatorio(unit, MODELO); }

}  // namespace SOLUCAO70
