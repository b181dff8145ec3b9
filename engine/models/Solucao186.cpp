// Model 186: y = B(b) + A(f) + C(p) + Q(fg) + e, as model 180 with the plot
// column read as the family's population: C(p) is the population effect
// (variance Vpop), NPARCELAS the number of populations and FAMILIAPARCELA(f)
// the population of family f.
// Sections 2 on are the multi-generation index frame's
// (indiceGeracoes::secao2), as in model 180; it differs in section 1 (Vpop,
// c2pop, Fst), in its accuracy lines (with the population means' h2pop), in
// an interaction table without title and in the selection with the
// population effect that ends it.
#include "models/Solucao186.h"

#include <cmath>
#include <vector>

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Dados.h"
#include "dados/Familias.h"
#include "relatorio/Estabilidade.h"
#include "relatorio/Relatorio.h"
#include "runtime/Formato.h"
#include "runtime/Vetor.h"
#include "solucao/Solucao.h"

namespace SOLUCAO186 {

void RESOLVER186(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    const double VF = VARA + VARC + VARQ + VARRESIDUAL;
    const double C2POP = VARC / VF;
    const double FST = VARC / (2.0 * VARA + VARC);
    const auto [H2A, H2A_DP] = indiceGeracoes::herdabilidade(VF);  // as in model 180

    // Section 1: variance components and genetic parameters, or the given
    // proportions.
    estabilidade::secao1(unit,
                         {{"   Va          = ", VARA},
                          {"   Vpop        = ", VARC},
                          {"   Vint        = ", VARQ},
                          {"   Ve          = ", VARRESIDUAL},
                          {"   Vf          = ", VF},
                          {"   h2a         = ", H2A, H2A_DP},
                          {"   c2pop       = ", C2POP},
                          {"   c2int       = ", VARQ / VF},
                          {"   rgger       = ", VARA / (VARA + VARQ)},
                          {"   CVgi%       = ", 100.0 * std::sqrt(VARA) / m},
                          {"   CVe%        = ", 100.0 * std::sqrt(VARRESIDUAL) / m},
                          {"   Média geral = ", m},
                          {"   Fst         = ", FST}},
                         {{"   h2          = ", PARAMETROS::H2DADO},
                          {"   c2          = ", PARAMETROS::C2DADO},
                          {"   c21         = ", PARAMETROS::C21DADO},
                          {"   Média geral = ", m}});

    // The accuracy of the index, and with the population effect: h2pop is
    // the population variance over the variance of a population mean (the
    // additive variance over the families per population, the population
    // variance, the residual over the records per population, the
    // interaction over the cells per family). The two ratios of counts are
    // single precision.
    auto acuracia = [FST](int u, double ACURACIA) {
        const int NFAMILIAS = CONSTANTES::NFAMILIAS, NPARCELAS = CONSTANTES::NPARCELAS;
        const double FATOR_F =
            static_cast<rt::RealSimples>(NFAMILIAS) / static_cast<rt::RealSimples>(NPARCELAS);
        const double CELULAS =
            static_cast<rt::RealSimples>(CONSTANTES::NFATOR4) / static_cast<rt::RealSimples>(NFAMILIAS);
        const double H2POP = VARC / (VARA / FATOR_F + VARC +
                                     static_cast<double>(NPARCELAS) * VARRESIDUAL /
                                         static_cast<double>(CONSTANTES::NINDIVIDUOS) +
                                     VARQ / CELULAS);
        const double ACURACIA_SIPPPG = std::sqrt(ACURACIA * ACURACIA + H2POP * FST);
        rt::write(u, "(/,/,A,F14.4,/,/)", {"Acuracia        : ", ACURACIA});
        rt::write(u, "(/,/,A,F14.4,/,/)", {"Acuracia SIPPPG : ", ACURACIA_SIPPPG});
        rt::write(u, "(/,/,A,F14.4,/,/)", {"h2pop           : ", H2POP});
        if (!std::isfinite(ACURACIA_SIPPPG)) RELATORIO::avisoNaoFinito("Acuracia SIPPPG");
        if (!std::isfinite(H2POP)) RELATORIO::avisoNaoFinito("h2pop");
    };

    // The families again, each with its population's effect added (weight 1).
    auto selecaoSIPPPG = [](int u, const indiceGeracoes::ValoresIndice& indice) {
        std::vector<double> valor(indice);
        for (std::size_t f = 0; f < valor.size(); ++f) {
            const int PARCELA = FAMILIAS::FAMILIAPARCELA(static_cast<int>(f) + 1);
            valor[f] = valor[f] + RELATORIO::efeito(DADOS::C, PARCELA);
        }
        indiceGeracoes::familiasOrdenar(valor);
        RELATORIO::TABELATITULO(u, " Selecao SIPPPG", 2, {"  Ordem  Familia      g+ge+pop            VG"});
        indiceGeracoes::selecaoLinhas(u, " Selecao SIPPPG");
    };

    // Capacity check, section 2, the index and the close; the interaction
    // table has no title.
    indiceGeracoes::secao2(unit, H2A, {"", acuracia, selecaoSIPPPG});
}

}  // namespace SOLUCAO186
