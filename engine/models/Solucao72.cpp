// Model 72: y = B(r) + g(j) + C(p) + Q(i) + P(c) + U(k) + e, replicates fixed
// (those of every location), the genotypes' effects g (variance Vg), plots C
// (Vparc), the permanent effect Q of each measured plant (Vperm),
// genotype-by-location cells P (Vint), the lattices' incomplete blocks U
// (Vbloc) and the residual (Ve); several plants per plot, several locations,
// repeated measures. Model 130 is this report with a covariate (modelo()).
// The repeated-measures report (GenotiposRepetidos.h) from this model's row.
#include "models/Solucao72.h"

#include "relatorio/GenotiposRepetidos.h"

namespace SOLUCAO72 {

namespace {
using genotiposRepetidos::Bloco;
using genotiposRepetidos::Papel;
constexpr genotiposRepetidos::Componente COMPONENTES[] = {
    {"   Vparc       = ", "   c2parc      = ", Bloco::C},
    {"   Vperm       = ", "   c2perm      = ", Bloco::Q, Papel::Permanente},
    {"   Vint        = ", "   c2int       = ", Bloco::P, Papel::Interacao},
    {"   Vbloc       = ", "   c2bloc      = ", Bloco::U}};
constexpr std::string_view DADAS[] = {"   c2          = ", "   c21         = ", "   c22         = ", "   c24         = "};
constexpr genotiposRepetidos::Modelo MODELO{
    .componentes = COMPONENTES,
    .dadas = DADAS,
    .reescreverH2 = true,
    .rAposC2 = true,
    .tabela = {"Selecao de Genotipos", "  Ordem Genotipo", "         g      u + g      Ganho Nova Média", 7},
};
}  // namespace

const genotiposRepetidos::Modelo& modelo() { return MODELO; }

void RESOLVER72(int unit) { genotiposRepetidos::relatorio(unit, MODELO); }

}  // namespace SOLUCAO72
