// Model 64: y = B(b) + g(j) + C(p) + Q(i) + P(c) + e, blocks fixed (those of
// every location), the genotypes' effects g (variance Vg), plots C (Vparc), the
// permanent effect Q of each measured plant (Vperm), genotype-by-location
// cells P (Vint) and the residual (Ve); several plants per plot, several
// locations, repeated measures.
// The repeated-measures report (GenotiposRepetidos.h) from this model's row.
#include "models/Solucao64.h"

#include "relatorio/GenotiposRepetidos.h"

namespace SOLUCAO64 {

namespace {
using genotiposRepetidos::Bloco;
using genotiposRepetidos::Papel;
constexpr genotiposRepetidos::Componente COMPONENTES[] = {
    {"   Vparc       = ", "   c2parc      = ", Bloco::C},
    {"   Vperm       = ", "   c2perm      = ", Bloco::Q, Papel::Permanente},
    {"   Vint        = ", "   c2int       = ", Bloco::P, Papel::Interacao}};
constexpr std::string_view DADAS[] = {"   c2          = ", "   c21         = ", "   c22         = "};
constexpr genotiposRepetidos::Modelo MODELO{
    .componentes = COMPONENTES,
    .dadas = DADAS,
    .reescreverH2 = true,
    .r = genotiposRepetidos::Forma::Razoes,  // r summed from the printed shares: Vparc/Vf + h2g + Vperm/Vf + Vint/Vf
    .tabela = {"Seleção de Genotipos", "  Ordem Genotipo", "         g      u + g      Ganho Nova Média", 7},
};
}  // namespace

void RESOLVER64(int unit) { genotiposRepetidos::relatorio(unit, MODELO); }

}  // namespace SOLUCAO64
