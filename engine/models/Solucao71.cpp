// Model 71: y = B(r) + g(j) + C(k) + Q(i) + P(c) + e, replicates fixed (those
// of every location), the genotypes' effects g (variance Vg), incomplete blocks
// C in the plot column (Vbloc), the permanent effect Q of each measured plant
// (Vperm), genotype-by-location cells P (Vint) and the residual (Ve); a
// lattice, one plant per plot, several locations, repeated measures.
// The repeated-measures report (GenotiposRepetidos.h) from this model's row.
#include "models/Solucao71.h"

#include "relatorio/GenotiposRepetidos.h"

namespace SOLUCAO71 {

namespace {
using genotiposRepetidos::Bloco;
using genotiposRepetidos::Papel;
constexpr genotiposRepetidos::Componente COMPONENTES[] = {
    {"   Vbloc       = ", "   c2bloc      = ", Bloco::C},
    {"   Vperm       = ", "   c2perm      = ", Bloco::Q, Papel::Permanente},
    {"   Vint        = ", "   c2int       = ", Bloco::P, Papel::Interacao}};
constexpr std::string_view DADAS[] = {"   c2          = ", "   c21         = ", "   c22         = "};
constexpr genotiposRepetidos::Modelo MODELO{
    .componentes = COMPONENTES,
    .dadas = DADAS,
    .reescreverH2 = true,
    .tabela = {"Seleção de Genotipos", "  Ordem Genotipo", "         g      u + g      Ganho Nova Média", 7},
};
}  // namespace

void RESOLVER71(int unit) { genotiposRepetidos::relatorio(unit, MODELO); }

}  // namespace SOLUCAO71
