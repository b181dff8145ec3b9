// Model 164: y = B(b) + a(f) + d(f) + e, blocks fixed (or a completely
// random layout), each genetic unit's additive value a (variance Va; a unit
// is related to its parents that are units as well as to its sibs) and
// dominance value d (variance Vd), one plant per plot. A parent's clone and
// its seedlings are units of their own; the records' codes pool them into
// families.
// Shares model 30's section 1 (clonesAparentados::parametrosUmaPlanta) but
// keeps its h2g to itself.
#include "models/Solucao164.h"

#include "relatorio/ClonesAparentados.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO164 {

void RESOLVER164(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARDOM;
    using SOLUCAO::VARRESIDUAL;
    const clonesAparentados::ParametrosUmaPlanta p = clonesAparentados::parametrosUmaPlanta();

    // Section 1: variance components and genetic parameters, or the given
    // proportions.
    clonesAparentados::secao1(unit, {{"   Va          = ", VARA},
                                     {"   Vd          = ", VARDOM},
                                     {"   Ve          = ", VARRESIDUAL},
                                     {"   Vf          = ", p.VF},
                                     {"   h2a         = ", VARA / p.VF},
                                     {"   c2d         = ", VARDOM / p.VF},
                                     {"   h2g         = ", p.H2G, clonesAparentados::erroH2G(p.H2G)},
                                     {"   h2mc        = ", p.H2MP},
                                     {"   Acclon      = ", p.ACPROG},
                                     {"   Média geral = ", SOLUCAO::MEDIAGERAL}});

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: the units ranked by g = a + d, then the families (records
    // of one code) ranked by the mean a of their records.
    clonesAparentados::selecaoClones(unit);
    clonesAparentados::selecaoFamilias(unit);

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO164
