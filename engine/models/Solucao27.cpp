// Model 27: y = B(b) + g(j) + C(p) + Q(k) + e, blocks fixed, the hybrids'
// genotypic effects g (variance Vg), plots C (Vparc), the permanent effect Q of
// each measured plant, all its records sharing the factor-4 code (Vperm), and
// the residual (Ve); several plants per plot, repeated measures. Model 9's
// report with the hybrids' labels.
// The repeated-measures report (GenotiposRepetidos.h) from this model's row.
#include "models/Solucao27.h"

#include "relatorio/GenotiposRepetidos.h"

namespace SOLUCAO27 {

namespace {
using genotiposRepetidos::Bloco;
using genotiposRepetidos::Papel;
constexpr genotiposRepetidos::Componente COMPONENTES[] = {
    {"   Vparc       = ", "   c2parc      = ", Bloco::C},
    {"   Vperm       = ", "   c2perm      = ", Bloco::Q, Papel::Permanente}};
constexpr std::string_view DADAS[] = {"   c2          = ", "   c21         = "};
constexpr genotiposRepetidos::Modelo MODELO{
    .componentes = COMPONENTES,
    .dadas = DADAS,
    .tabela = {"Seleção de Hibridos", "  Ordem Hibrido", "          g      u + g     Ganho Nova Média", 7},
};
}  // namespace

void RESOLVER27(int unit) { genotiposRepetidos::relatorio(unit, MODELO); }

}  // namespace SOLUCAO27
