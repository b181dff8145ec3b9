#include "ModelosMistosTratamentosEfeitosFixosFrm.h"

// Masks: h2, c2, c21, c22, c23, c24 (x shown, - hidden); ed_h2 is labelled b2.
const CatalogoModelos& CatalogoModelosMistosTratamentosEfeitosFixos() {
    static const CatalogoModelos catalogo = {
        {"", false,
         {
          {"097. ANOVA e REML : Blocos ao acaso, tratamento fixo, várias plantas por parcela", "xx----"},
          {"099. ANOVA e REML : Blocos ao acaso, tratamento fixo, uma planta por parcela", "x-----"},
          {"156. ANOVA e REML : DIC, tratamento fixo, várias plantas por parcela", "-x----"},
          {"157. ANOVA e REML : DIC, tratamento fixo, uma planta por parcela", "------"},
         }},
    };
    return catalogo;
}

TfrmModelosMistosTratamentosEfeitosFixos::TfrmModelosMistosTratamentosEfeitosFixos() : TfrmListaUnica("frmModelosMistosTratamentosEfeitosFixos", CatalogoModelosMistosTratamentosEfeitosFixos()) {
    // No method choice and no phenotypic variance: always REML/BLUP.
    rgREML_BLUP->setVisible(false);
    edVf->SetVisible(false);
    ed_h2->EditLabel()->setText("b2");
}

void TfrmModelosMistosTratamentosEfeitosFixos::cbModeloClick() {
    TfrmListaUnica::cbModeloClick();
    ed_h2->EditLabel()->setText("b2");
    ed_h2->setToolTip(QString::fromUtf8("b2: a fração da variância fenotípica devida aos blocos, tomados como efeito "
                                        "aleatório. É o ponto de partida das iterações do REML, que a estimam."));
    // The completely randomised designs have no block proportion: its edit is
    // hidden and cleared, so the block models afterwards start from 0.0.
    if (ModeloAtual() == 156 || ModeloAtual() == 157) ed_h2->SetText("0.0");
}

void TfrmModelosMistosTratamentosEfeitosFixos::CompletarValores(ExecCmd::ValoresParametros& v) {
    v.metodo = "R";
    v.varFenotipica = 0.0;
    v.blupHeterogeneo = "N";
}
