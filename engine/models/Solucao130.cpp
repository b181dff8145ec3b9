// Model 130: y = B(r) + beta·x + g(j) + C(p) + Q(i) + P(c) + U(k) + e, model 72
// with a covariate x fitted as it was read (replicates fixed, the genotypes'
// effects g with variance Vg, plots C with Vparc, the permanent effect Q of
// each measured plant with Vperm, genotype-by-location cells P with Vint, the
// lattices' incomplete blocks U with Vbloc, the residual Ve). Its means are
// taken at the mean covariate (Covariavel.h).
// The repeated-measures report (GenotiposRepetidos.h) from this model's row.
#include "models/Solucao130.h"

#include "relatorio/GenotiposRepetidos.h"

namespace SOLUCAO130 {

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
    .covariavel = true,
    .tabela = {"Selecao de Genotipos", "  Ordem Genotipo", "         g      u + g      Ganho Nova Média", 7},
};
}  // namespace

void RESOLVER130(int unit) { genotiposRepetidos::relatorio(unit, MODELO); }

}  // namespace SOLUCAO130
