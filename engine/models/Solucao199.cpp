// Model 199: y = B(b) + 0.5·(A(father) + A(mother)) + 0.5·(T(father, l) +
// T(mother, l)) + C(c x l) + Q(c) + P(p) + e at several locations l: blocks
// fixed (each within one location), the parents' effects A (variance VARA)
// and their cells at each location T (VART), both scaled by 1 / (1 + F) as
// additive variances among parents of inbreeding coefficient F, the
// crosses' specific combining ability Q (Vfam) and their cells at each
// location C (Vint(d), named in the plot column), plots P (Vparc), and a
// residual that holds 0.5·(1 - F)·(VARA + VART) of segregation within the
// crosses besides Ve. F enters section 1 only; the crosses' Vgc, the
// parents' a and the location sections are those of the several-location
// diallels. Model 190 is this report with F = 1.
#include "models/Solucao199.h"

#include "Parametros.h"
#include "relatorio/Dialelo.h"
#include "relatorio/DialeloLocais.h"
#include "relatorio/Relatorio.h"
#include "solucao/Solucao.h"

namespace SOLUCAO199 {

void relatorio(int unit, double F, SomaVf soma) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARP;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    using SOLUCAO::VART;
    const bool linhagens = soma == SomaVf::Linhagens;
    const double VE = VARRESIDUAL - 0.5 * (1.0 - F) * (VARA + VART);
    const double VF = linhagens ? 0.5 * VARA + VARC + VE + VARQ + VARP + 0.5 * VART
                                : (VARA + VART) / (1.0 + F) + VARC + VE + VARQ + VARP;
    const double H2A = VARA / (1.0 + F) / VF;
    const double H2A_DP = RELATORIO::erroPadrao(1.0, H2A);
    // The given proportions of Vint(d), Vfam, Vparc and Vint(a) (h2's line is
    // the frame's).
    const meiosIrmaos::Proporcao dadas[] = {{"   c2          = ", PARAMETROS::C2DADO},
                                            {"   c21         = ", PARAMETROS::C21DADO},
                                            {"   c22         = ", PARAMETROS::C22DADO},
                                            {"   c23         = ", PARAMETROS::C23DADO}};

    // Section 1: variance components and genetic parameters, or the given
    // proportions (the same in both models, F not printed). rgloc keeps the
    // factor 0.5 whatever F.
    dialelo::secao1(unit,
                    {{"   Va          = ", VARA / (1.0 + F)},
                     {"   Vint(d)     = ", VARC},
                     {"   Vfam        = ", VARQ},
                     {"   Vparc       = ", VARP},
                     {"   Vint(a)     = ", VART / (1.0 + F)},
                     {"   Ve          = ", VE},
                     {"   Vf          = ", VF},
                     {"   h2a         = ", H2A, H2A_DP},
                     {"   h2g         = ", (VARA / (1.0 + F) + 4.0 * VARQ / ((1.0 + F) * (1.0 + F))) / VF},
                     {"   c2int(d)    = ", VARC / VF},
                     {"   c2fam       = ", VARQ / VF},
                     {"   c2parc      = ", VARP / VF},
                     {"   c2int(a)    = ", linhagens ? VART / (2.0 * VF) : VART / (1.0 + F) / VF},
                     {"   rgloc       = ", (0.5 * VARA + VARQ) / (0.5 * VARA + 0.5 * VART + VARQ + VARC)},
                     {"   Média geral = ", SOLUCAO::MEDIAGERAL}},
                    dadas);

    // Section 2: the crosses (factor 4) ranked by Vgc and their CEC effects,
    // codes whole, and the parents ranked by a, laid out as the other
    // several-location diallels lay them out (a cross without one of its
    // parents named in the error file).
    const dialelo::Cruzamentos cruzamentos = dialeloLocais::cruzamentos();
    const dialelo::Disposicao disposicao = dialeloLocais::disposicao();
    RELATORIO::SECAO2TITULO(unit);
    dialelo::tabelaCruzamentos(unit, cruzamentos, disposicao);
    dialelo::tabelaCEC(unit, cruzamentos, disposicao);
    dialelo::tabelaGenitores(unit, disposicao);

    // The parents' and the crosses' interactions with the locations; close.
    dialeloLocais::IMPRIMIRLOCAIS(unit, "Local           Genitor            Aditivo");
}

void RESOLVER199(int unit) { relatorio(unit, PARAMETROS::FGENITORES, SomaVf::Endogamia); }

}  // namespace SOLUCAO199
