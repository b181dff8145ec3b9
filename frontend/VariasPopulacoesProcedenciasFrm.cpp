#include "VariasPopulacoesProcedenciasFrm.h"

namespace {
// Each line is shown exactly as written; the mask tells which starting-value
// edits the model shows (h2, c2, c21, c22, c23, c24).
const std::vector<Delineamento>& catalogo() {
    static const std::vector<Delineamento> c = {{"", true, {
        {"005. Blocos ao acaso, progênies de meios-irmãos, várias plantas por parcela, várias populações", "xxx---"},
        {"014. Blocos ao acaso, progênies de meios-irmãos, várias plantas por parcela, várias populações, vários locais", "xxxx--"},
        {"024. Blocos ao acaso, teste de populações ou procedências, várias plantas por parcela", "xxx---"},
    }, 0}};
    return c;
}
}  // namespace

TfrmVariasPopulacoesProcedencias::TfrmVariasPopulacoesProcedencias() : TfrmListaUnica("frmVariasPopulacoesProcedencias", catalogo()) {
    // The heterogeneous-variance run is offered for every model.
    chbBLUP_Heterogeneo->setVisible(true);
}

// The populations test reads ed_c21 as the heritability within populations.
void TfrmVariasPopulacoesProcedencias::cbModeloClick() {
    TfrmListaUnica::cbModeloClick();
    ed_c21->EditLabel()->setText(ModeloAtual() == 24 ? "h2d" : "c21");
}
