// Model 63: y = B(b) + fp(j) + e, the basic repeatability model: blocks fixed,
// the permanent effect fp of each individual measured repeatedly (the family
// column; variance Vfp) and the temporary effect of each measurement, the
// residual (Vet). The repeatability r = Vfp/Vf, the repeatability of the mean
// of NBLOCOS·ARVOREMAXIMA measurements and the efficiency of 1 to 10 measures;
// the individuals ranked by fp.
#include "models/Solucao63.h"

#include <cmath>

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Arvores.h"
#include "relatorio/Genotipos.h"
#include "relatorio/GenotiposRepetidos.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO63 {

namespace {
constexpr genotipos::Tabela TABELA{"Selecao Individuos", "  Ordem   Indiv", "         fp     u + fp      Ganho Nova Média", 7};
}  // namespace

void RESOLVER63(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARRESIDUAL;
    const double VF = VARA + VARRESIDUAL;
    const double R = VARA / VF;
    const double R_DP = RELATORIO::erroPadrao(8.0, R);
    // The mean of NBLOCOS measurements (the reader leaves ARVOREMAXIMA at 1).
    const double RM = VARA / (VARA + VARRESIDUAL / (static_cast<double>(CONSTANTES::NBLOCOS) * ARVORES::ARVOREMAXIMA));

    // Section 1: variance components and the repeatability, or the given
    // proportion; then H2DADO rewritten for the second call.
    genotipos::secao1(unit,
                      {{"   Vfp         = ", VARA},
                       {"   Vet         = ", VARRESIDUAL},
                       {"   Vf          = ", VF},
                       {"   r           = ", R, R_DP},
                       {"   rm          = ", RM},
                       {"   Acm         = ", std::sqrt(RM)},
                       {"   Média geral = ", SOLUCAO::MEDIAGERAL}},
                      {{"   h2          = ", PARAMETROS::H2DADO}, {"   Média geral = ", SOLUCAO::MEDIAGERAL}});
    genotipos::h2dadoReescrever({});

    // The efficiency of 1 to 10 measures, in both modes, from the components
    // of the solution.
    genotiposRepetidos::eficienciaRepetibilidadeEscrever(unit, VARA, VARRESIDUAL, R);

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: the individuals ranked by their permanent effect.
    genotipos::secao2(unit, TABELA);

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO63
