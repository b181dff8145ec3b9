#include "AnaliseCompeticaoEspacialFrm.h"

// Masks: h2, c2, c21, c22, c23, c24 (x shown, - hidden).
const CatalogoModelos& CatalogoAnaliseCompeticaoEspacial() {
    static const CatalogoModelos catalogo = {
        {"", false,
         {
          {"183. Modelo Variáveis Categóricas com 2 Fatores Aleatórios e 1 Fixo", "xx----"},
         }},
    };
    return catalogo;
}

TfrmAnaliseCompeticaoEspacial::TfrmAnaliseCompeticaoEspacial()
    : TfrmListaUnica("frmAnaliseCompeticaoEspacial", CatalogoAnaliseCompeticaoEspacial()) {
    CriarLinhaPedigree();
    rgREML_BLUP->SetItemIndex(0);
    rgREML_BLUP->setEnabled(false);
    rgConsiderarZeros->SetItemIndex(0);
    rgConsiderarZeros->setEnabled(false);
    ed_c21->SetVisible(false);
    ed_c22->SetVisible(false);
    ed_c23->SetVisible(false);
    ed_c24->SetVisible(false);
    // The latent-scale loop compares the ratios of two weighted passes, each
    // an iteration stopped at this same tolerance, so the ratios carry an
    // error above it: at 0.00001 the loop rarely settles in its ten cycles.
    // At 0.001 (ratios to three decimals, far inside their standard errors)
    // it settles on either convergence criterion.
    edTaxaErro->SetText("0.001");
}

void TfrmAnaliseCompeticaoEspacial::cbModeloClick() {
    TfrmListaUnica::cbModeloClick();
    MostrarLinhaPedigree(true);
    edVf->SetVisible(false);
    rgConsiderarZeros->SetItemIndex(0);
    rgConsiderarZeros->setEnabled(false);
}

void TfrmAnaliseCompeticaoEspacial::CompletarValores(ExecCmd::ValoresParametros& v) {
    v.zeros = "S";
    v.metodo = "R";
    v.varFenotipica = 0.0;
    v.arquivoPedigree = RegistroPedigree();
    v.blupHeterogeneo = "N";
}
