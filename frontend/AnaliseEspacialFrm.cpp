#include "AnaliseEspacialFrm.h"

namespace {
const std::vector<Delineamento>& catalogo() {
    static const std::vector<Delineamento> c = {{"", false, {
        {"185. Interação Planta x Patógeno", "xxx---"},
    }}};
    return c;
}
}  // namespace

TfrmAnaliseEspacial::TfrmAnaliseEspacial() : TfrmListaUnica("frmAnaliseEspacial", catalogo()) {
    for (auto* ausente : {ed_c22, ed_c23, ed_c24}) ausente->SetVisible(false);
    cbModelo->OnClick = [this] { cbModeloChange(); };
    connect(cbModelo, &QComboBox::editTextChanged, this, [this] { cbModeloChange(); });
}

// Activation only refreshes the data file; the model is set at the first
// choice in the list or at the run.
void TfrmAnaliseEspacial::FormActivate() { edArquivo->SetText(ExecCmd::ArquivoDados); }
