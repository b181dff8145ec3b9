// Model 66: y = B(r) + g(j) + C(p) + Q(k) + P(i) + e, replicates fixed, the
// genotypes' effects g (variance Vg), plots C (Vparc), incomplete blocks Q
// (Vbloc), the permanent effect P of each measured plant (Vperm) and the
// residual (Ve); a lattice, several plants per plot, one location, repeated
// measures.
// The repeated-measures report (GenotiposRepetidos.h) from this model's row.
#include "models/Solucao66.h"

#include "relatorio/GenotiposRepetidos.h"

namespace SOLUCAO66 {

namespace {
using genotiposRepetidos::Bloco;
using genotiposRepetidos::Papel;
constexpr genotiposRepetidos::Componente COMPONENTES[] = {
    {"   Vparc       = ", "   c2parc      = ", Bloco::C},
    {"   Vbloc       = ", "   c2bloc      = ", Bloco::Q},
    {"   Vperm       = ", "   c2perm      = ", Bloco::P, Papel::Permanente}};
constexpr std::string_view DADAS[] = {"   c2          = ", "   c21         = ", "   c22         = "};
constexpr genotiposRepetidos::Modelo MODELO{
    .componentes = COMPONENTES,
    .dadas = DADAS,
    .reescreverH2 = true,
    .r = genotiposRepetidos::Forma::Razoes,  // r summed from the printed shares: Vparc/Vf + h2g + Vbloc/Vf + Vperm/Vf
    .tabela = {"Seleção de Genotipos", "  Ordem Genotipo", "         g      u + g      Ganho Nova Média", 7},
};
}  // namespace

void RESOLVER66(int unit) { genotiposRepetidos::relatorio(unit, MODELO); }

}  // namespace SOLUCAO66
