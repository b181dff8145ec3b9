// Model 85: y = B(b) + q·A(s) + Q(k) + e, several records per animal: the
// fixed-effect levels B (block column), the sires' additive values A
// (variance Va, the family column), the animals' permanent effects Q
// (variance Vperm, the factor-4 column: the animal itself) and a residual
// that holds 0.75·Va and the environmental variance Ve of one record. The
// permanent effect carries the animal's own Mendelian share, weighted by
// λ = 0.75·Va/Vperm in a record's value; the tree column is the animal's
// number.
#include "models/Solucao85.h"

#include <utility>
#include <vector>

#include "Constantes.h"
#include "Parametros.h"
#include "relatorio/Permanentes.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO85 {

void RESOLVER85(int unit, double FATOREFEITO) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARQ;
    permanentes::Grupo g(CONSTANTES::MAXFATOR4);
    const double VE = SOLUCAO::VARRESIDUAL - 0.75 * VARA;
    const double VF = VARA + VE + VARQ;
    const double R = (VARA + VARQ) / VF;
    const double R_DP = RELATORIO::erroPadrao(8.0, R);
    const double H2A = VARA / VF;
    const double H2A_DP = RELATORIO::erroPadrao(32.0, H2A);
    // The proportion as the run holds it: given, or the solution's last
    // iterate (the heterogeneous-variance run's call reads it so).
    const double h2 = PARAMETROS::H2DADO;

    // Section 1 on both calls: the components with the repeatability r, or
    // the given h2 and c21.
    RELATORIO::secao1Escrever(unit,
                              {{"   Va          = ", VARA},
                               {"   Vperm       = ", VARQ},
                               {"   Ve          = ", VE},
                               {"   Vf          = ", VF},
                               {"   h2a         = ", H2A, H2A_DP},
                               {"   r           = ", R, R_DP},
                               {"   c2perm      = ", VARQ / VF},
                               {"   Média geral = ", SOLUCAO::MEDIAGERAL}},
                              {{"   h2          = ", h2},
                               {"   c21         = ", PARAMETROS::C21DADO},
                               {"   Média geral = ", SOLUCAO::MEDIAGERAL}});
    const double LAMBDA = PARAMETROS::METODOANALISE == 'R' ? 0.75 * VARA / VARQ : 0.75 * h2 / PARAMETROS::C21DADO;

    // Capacity check on the console: the sires' slots, then the animals'.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit, CONSTANTES::NFATOR4);

    // Section 2: every record's a = q·A(s) + λ·Q(k), averaged per animal
    // (the grouping stops the run when λ is not a finite number); the
    // animals (d = 0.5·Va/Vperm·Q(k)), the sires by A and both together.
    PARAMETROS::H2DADO = LAMBDA;
    permanentes::agrupar(g, FATOREFEITO, unit);
    RELATORIO::SECAO2TITULO(unit);
    permanentes::tabelaIndividuos(unit, g, true, permanentes::Colunas::Animal);
    std::vector<int> genitores = RELATORIO::tabelaGenitores(unit);
    permanentes::tabelaGeracoes(unit, g, std::move(genitores), permanentes::Colunas::Animal);
    PARAMETROS::H2DADO = h2;

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO85
