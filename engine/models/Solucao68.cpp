// Model 68: y = B(t) + g(j) + C(k) + Q(i) + e, the checks fixed (B, the
// fixed column), the genotypes' effects g (variance Vg), the blocks of the
// augmented design C (Vbloc), the permanent effect Q of each measured plant
// (Vperm) and the residual (Ve); one plant per plot, repeated measures, with
// the checks' means.
// The repeated-measures report (GenotiposRepetidos.h) from this model's row.
#include "models/Solucao68.h"

#include "relatorio/GenotiposRepetidos.h"

namespace SOLUCAO68 {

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
    .testemunhas = true,
    .tabela = {"Seleção de Genotipos", "  Ordem Genotipo", "         g      u + g     Ganho Nova Média", 7},
};
}  // namespace

void RESOLVER68(int unit) { genotiposRepetidos::relatorio(unit, MODELO); }

}  // namespace SOLUCAO68
