// Model 180: y = B(b) + A(f) + C(p) + Q(fg) + e, blocks fixed (each belongs
// to one generation, so they carry the generation means), families A
// (variance Va), plots C (Vbloc), family-by-generation cells Q, the factor-4
// levels (Vint), and the residual (Ve). The generation is the record's
// location code, S1 to S4.
// Sections 2 on are the multi-generation index frame's
// (indiceGeracoes::secao2), as in model 186; section 1 and the accuracy line
// are the model's own.
#include "models/Solucao180.h"

#include <cmath>

#include "Parametros.h"
#include "relatorio/Estabilidade.h"
#include "relatorio/Relatorio.h"
#include "runtime/Formato.h"
#include "solucao/Solucao.h"

namespace SOLUCAO180 {

void RESOLVER180(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    const double VF = VARA + VARC + VARQ + VARRESIDUAL;
    const auto [H2A, H2A_DP] = indiceGeracoes::herdabilidade(VF);  // as in model 186

    // Section 1: variance components and genetic parameters, or the given
    // proportions.
    estabilidade::secao1(unit,
                         {{"   Va          = ", VARA},
                          {"   Vbloc       = ", VARC},
                          {"   Vint        = ", VARQ},
                          {"   Ve          = ", VARRESIDUAL},
                          {"   Vf          = ", VF},
                          {"   h2a         = ", H2A, H2A_DP},
                          {"   c2bloc      = ", VARC / VF},
                          {"   c2int       = ", VARQ / VF},
                          {"   rgger       = ", VARA / (VARA + VARQ)},
                          {"   CVgi%       = ", 100.0 * std::sqrt(VARA) / m},
                          {"   CVe%        = ", 100.0 * std::sqrt(VARRESIDUAL) / m},
                          {"   Média geral = ", m}},
                         {{"   h2          = ", PARAMETROS::H2DADO},
                          {"   c2          = ", PARAMETROS::C2DADO},
                          {"   c21         = ", PARAMETROS::C21DADO},
                          {"   Média geral = ", m}});

    // Capacity check, section 2, the index and the close. The accuracy
    // label's field keeps its first 8 characters ("Acuracia").
    indiceGeracoes::secao2(unit, H2A,
                           {" Interacao gger",
                            [](int u, double ACURACIA) {
                                rt::write(u, "(/,/,A8,F14.4,/,/)", {"Acuracia : ", ACURACIA});
                            },
                            {}});
}

}  // namespace SOLUCAO180
