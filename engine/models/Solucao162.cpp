// Model 162: y = B(b) + q·(A(father) + A(mother)) + C(c) + Q(k) + P(l) + e,
// the replicates fixed, the parents' additive values A (variance Va), the
// clones within their cross C (variance Vclone/fam), the crosses' specific
// combining ability Q (variance Vfam), the incomplete blocks of the lattice
// P (variance Vbloc), and a residual that holds the within-family additive
// variance 0.5·Va besides Ve. The plants are clones: a clone's own effect C
// carries its share of the within-family additive value, so a plant's
// additive value is r·C(c) + q·(A(father) + A(mother)) and its clone's
// genotypic value g = C(c) + Q(k) + q·(A(father) + A(mother)).
// The diallel frame's tables, with the crosses in factor 4 and g as the
// last column of the table of individuals.
#include "models/Solucao162.h"

#include "Parametros.h"
#include "dados/Dados.h"
#include "dados/Individuos.h"
#include "relatorio/Dialelo.h"
#include "relatorio/Relatorio.h"
#include "solucao/Solucao.h"

namespace SOLUCAO162 {

void RESOLVER162(int unit, double FATOREFEITO) {
    using RELATORIO::efeito;
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARP;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    const double q = FATOREFEITO;
    const double VE = VARRESIDUAL - 0.5 * VARA;
    // Built from Ve as printed: the same as Vc + Vq + Vp + Vr but for rounding.
    const double VF = 0.5 * VARA + VARC + VE + VARQ + VARP;
    const double H2A = VARA / VF;
    const double C2EPIST = ((VARC - 0.5 * VARA) - 3.0 * VARQ) / VF;
    // The given proportions of Vclone/fam, Vfam and Vbloc (h2's line is the frame's).
    const meiosIrmaos::Proporcao dadas[] = {{"   c2          = ", PARAMETROS::C2DADO},
                                            {"   c21         = ", PARAMETROS::C21DADO},
                                            {"   c22         = ", PARAMETROS::C22DADO}};

    // Section 1: variance components and genetic parameters, or the given
    // proportions; the ratio r of a plant's values by the same choice.
    dialelo::secao1(unit,
                    {{"   Va          = ", VARA},
                     {"   Vclone/fam  = ", VARC},
                     {"   Vfam        = ", VARQ},
                     {"   Vbloc       = ", VARP},
                     {"   Ve          = ", VE},
                     {"   Vf          = ", VF},
                     {"   h2a         = ", H2A, RELATORIO::erroPadrao(16.0, H2A)},
                     {"   h2g         = ", (VARA + 4.0 * VARQ) / VF},
                     {"   c2epist     = ", C2EPIST},
                     {"   c2fam       = ", VARQ / VF},
                     {"   c2bloc      = ", VARP / VF},
                     {"   h2epist     = ", 4.0 * C2EPIST},
                     {"   Média geral = ", SOLUCAO::MEDIAGERAL}},
                    dadas);
    const double r = PARAMETROS::METODOANALISE == 'R' ? 0.5 * VARA / VARC
                                                      : 0.5 * PARAMETROS::H2DADO / PARAMETROS::C2DADO;

    // Capacity check, before any slot above the records is written (the
    // crosses' slots come first in section 2).
    const dialelo::Cruzamentos cruzamentos = dialelo::cruzamentosFator4();
    dialelo::capacidadeVerificar(unit, cruzamentos);

    // Section 2: the crosses ranked by Vgc, their CEC effects, the plants
    // ranked by a with their clone's g, the parents, and parents and plants
    // together.
    // a = r·C(c) + q·(A(mother) + A(father))
    const auto aditivo = [q, r](int i) {
        return r * efeito(DADOS::C, INDIVIDUOS::INDIVIDUOPARCELA(i)) + q * dialelo::somaGenitores(i);
    };
    // g = C(c) + Q(k) + q·(A(mother) + A(father))
    const dialelo::ColunasFinais clone{"          g", [q](int i, double, std::vector<rt::Item>& itens) {
                                           using namespace INDIVIDUOS;
                                           itens.push_back((efeito(DADOS::C, INDIVIDUOPARCELA(i)) +
                                                            efeito(DADOS::Q, INDIVIDUOFATOR4(i))) +
                                                           q * dialelo::somaGenitores(i));
                                       }};
    dialelo::secao2(unit, cruzamentos, aditivo, clone);

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO162
