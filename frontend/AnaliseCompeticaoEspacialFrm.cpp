#include "AnaliseCompeticaoEspacialFrm.h"

namespace {
const std::vector<Delineamento>& catalogo() {
    static const std::vector<Delineamento> c = {{"", false, {
        {"183. Modelo Variáveis Categóricas com 2 Fatores Aleatórios e 1 Fixo", "xx----"},
    }}};
    return c;
}
}  // namespace

TfrmAnaliseCompeticaoEspacial::TfrmAnaliseCompeticaoEspacial()
    : TfrmListaUnica("frmAnaliseCompeticaoEspacial", catalogo()) {
    CriarLinhaPedigree();
    rgREML_BLUP->SetItemIndex(0);
    rgREML_BLUP->setEnabled(false);
    rgConsiderarZeros->SetItemIndex(0);
    rgConsiderarZeros->setEnabled(false);
    ed_c21->SetVisible(false);
    ed_c22->SetVisible(false);
    ed_c23->SetVisible(false);
    ed_c24->SetVisible(false);
}

// Activation only refreshes the data file; no model handler runs.
void TfrmAnaliseCompeticaoEspacial::FormActivate() { edArquivo->SetText(ExecCmd::ArquivoDados); }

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
