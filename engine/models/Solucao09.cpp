// Model 9: y = B(b) + g(j) + C(p) + Q(k) + e, blocks fixed, the clones'
// genotypic effects g (variance Vg), plots C (Vparc), the permanent effect Q of
// each measured plant, all its records sharing the factor-4 code (Vperm), and
// the residual (Ve); several plants per plot, repeated measures.
// The repeated-measures report (MedidasRepetidas.h) from this model's row.
#include "models/Solucao09.h"

#include "relatorio/MedidasRepetidas.h"

namespace SOLUCAO09 {

namespace {
using medidasRepetidas::Bloco;
using medidasRepetidas::Papel;
constexpr medidasRepetidas::Componente COMPONENTES[] = {
    {"   Vparc       = ", "   c2parc      = ", Bloco::C},
    {"   Vperm       = ", "   c2perm      = ", Bloco::Q, Papel::Permanente}};
constexpr std::string_view DADAS[] = {"   c2          = ", "   c21         = "};
constexpr medidasRepetidas::Modelo MODELO{
    .componentes = COMPONENTES,
    .dadas = DADAS,
    .tabela = {"Seleção de Clones", "  Ordem   Clone", "          g      u + g     Ganho Nova Média", 7},
};
}  // namespace

void RESOLVER09(int unit) { medidasRepetidas::relatorio(unit, MODELO); }

}  // namespace SOLUCAO09
