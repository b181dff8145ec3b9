/*
 * Builds a one-model form that shows h2, c2 and c21.
 */
#include "AnaliseEspacialFrm.h"

// Masks: h2, c2, c21, c22, c23, c24 (x shown, - hidden).
const CatalogoModelos& CatalogoAnaliseEspacial() {
    static const CatalogoModelos catalogo = {
        {"", false,
         {
          {"185. Interação Planta x Patógeno", "xxx---"},
         }},
    };
    return catalogo;
}

TfrmAnaliseEspacial::TfrmAnaliseEspacial() : TfrmListaUnica("frmAnaliseEspacial", CatalogoAnaliseEspacial()) {
    for (auto* ausente : {ed_c22, ed_c23, ed_c24}) ausente->SetVisible(false);
    cbModelo->OnClick = [this] { cbModeloChange(); };
    // Qt also emits this when a chosen line replaces the text, so the handler can run twice for
    // one choice.
    connect(cbModelo, &QComboBox::editTextChanged, this, [this] { cbModeloChange(); });
}
