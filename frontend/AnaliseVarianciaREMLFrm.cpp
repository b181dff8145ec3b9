#include "AnaliseVarianciaREMLFrm.h"

namespace {
// Each line is shown exactly as written; the mask tells which starting-value
// edits the model shows (h2, c2, c21, c22, c23, c24).
const std::vector<Delineamento>& catalogo() {
    static const std::vector<Delineamento> c = {{"", false, {
        {"093. ANOVA e REML : Blocos ao acaso, progênies de meios irmãos, várias plantas por parcela", "xx----"},
        {"094. ANOVA e REML : Blocos ao acaso, teste de clones não aparentados, várias plantas por parcela", "xx----"},
        {"095. ANOVA e REML : Blocos ao acaso, progênies de meios irmãos, uma planta por parcela", "x-----"},
        {"096. ANOVA e REML : Blocos ao acaso, teste de clones não aparentados, uma planta por parcela", "x-----"},
    }, 0}};
    return c;
}
}  // namespace

TfrmAnaliseVarianciaREML::TfrmAnaliseVarianciaREML() : TfrmListaUnica("frmAnaliseVarianciaREML", catalogo()) {}
