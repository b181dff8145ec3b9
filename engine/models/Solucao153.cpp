// Model 153: y = B(b) + A(g) + C(p) + Q(gl) + P(k) + e, fixed levels B (each
// belongs to one location; the checks are among them), genotypes A
// (variance Vg), the single plant of the plot measured at every measurement
// C (its permanent effect, variance Vperm), genotype-by-location cells Q,
// the factor-4 levels (variance Vint), the random blocks of the lattice or
// of the augmented layout P, the factor-5 levels (variance Vbloc), and the
// residual (Ve). The tree number is the number of the measurement.
// Section 1 is the model's own, on the mean of all fixed-level solutions.
// Section 2 is the stability frame's with the means of the first records:
// the general mean is the solution of the first record's fixed level and
// each location's mean that of its first record whose level's solution is
// not 0 (so the order of the data file matters).
#include "models/Solucao153.h"

#include <cmath>

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Arvores.h"
#include "relatorio/Estabilidade.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO153 {

void RESOLVER153(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARP;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    const double media = SOLUCAO::MEDIAGERAL;
    const double VF = VARA + VARC + VARQ + VARP + VARRESIDUAL;
    const estabilidade::Parametros p = estabilidade::parametros(VF, VARC);
    const double b = static_cast<double>(CONSTANTES::NBLOCOS);
    const double m = ARVORES::ARVOREMAXIMA;  // the number of measurements
    // The heritability of a genotype's mean, its denominator summed in this
    // order: the permanent term over the fixed levels, Vg, the interaction
    // over the cells per genotype, the residual over measurements x levels.
    const double H2MP = VARA / (VARC / b + VARA + VARQ / estabilidade::celulasPorGenotipo() + VARRESIDUAL / (m * b));
    const double CVE = std::sqrt(VARRESIDUAL / m + VARC) * 100.0 / media;

    // Section 1: variance components and genetic parameters, or the given
    // proportions.
    estabilidade::secao1(unit,
                         {{"   Vg          = ", VARA},
                          {"   Vperm       = ", VARC},
                          {"   Vint        = ", VARQ},
                          {"   Vbloc       = ", VARP},
                          {"   Ve          = ", VARRESIDUAL},
                          {"   Vf          = ", VF},
                          {"   h2g         = ", p.H2G, p.H2G_DP},
                          {"   h2mg        = ", H2MP},
                          {"   r           = ", (VARA + VARC + VARQ) / VF},
                          {"   Acgen       = ", std::sqrt(H2MP)},
                          {"   c2perm      = ", VARC / VF},
                          {"   c2int       = ", VARQ / VF},
                          {"   c2bloc      = ", VARP / VF},
                          {"   rgloc       = ", p.RGLOC},
                          {"   CVgi%       = ", p.CVGI},
                          {"   CVe%        = ", CVE},
                          {"   Media geral = ", media}},
                         {{"   h2          = ", PARAMETROS::H2DADO},
                          {"   c2          = ", PARAMETROS::C2DADO},
                          {"   c21         = ", PARAMETROS::C21DADO},
                          {"   c22         = ", PARAMETROS::C22DADO},
                          {"   Média geral = ", media}});

    // Capacity check (on the console).
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2 on the first records' means; the general one stays in
    // MEDIAGERAL, where the genotypic-value file adds it to every genotype.
    RELATORIO::SECAO2TITULO(unit);
    const estabilidade::Ensaio e = estabilidade::ensaioFator4(estabilidade::Medias::PrimeiroRegistro);
    SOLUCAO::MEDIAGERAL = e.MEDIAGERAL;
    estabilidade::selecao(unit, e);

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO153
