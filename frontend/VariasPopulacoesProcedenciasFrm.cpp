#include "VariasPopulacoesProcedenciasFrm.h"

// Masks: h2, c2, c21, c22, c23, c24 (x shown, - hidden). The heterogeneous-variance run is
// offered for every model.
const CatalogoModelos& CatalogoVariasPopulacoesProcedencias() {
    static const CatalogoModelos catalogo = {
        {"", true,
         {
          {"005. Blocos ao acaso, progênies de meios-irmãos, várias plantas por parcela, várias populações", "xxx---"},
          {"014. Blocos ao acaso, progênies de meios-irmãos, várias plantas por parcela, várias populações, vários locais", "xxxx--"},
          {"024. Blocos ao acaso, teste de populações ou procedências, várias plantas por parcela", "xxx---"},
         }},
    };
    return catalogo;
}

TfrmVariasPopulacoesProcedencias::TfrmVariasPopulacoesProcedencias() : TfrmListaUnica("frmVariasPopulacoesProcedencias", CatalogoVariasPopulacoesProcedencias()) {
    // The heterogeneous-variance run is offered for every model.
    chbBLUP_Heterogeneo->setVisible(true);
}

// The populations test reads ed_c21 as the heritability within populations.
void TfrmVariasPopulacoesProcedencias::cbModeloClick() {
    TfrmListaUnica::cbModeloClick();
    ed_c21->EditLabel()->setText(ModeloAtual() == 24 ? "h2d" : "c21");
}
